/*
 * Lists the repairs that are ready and waiting for their owners, with how many days each has
 * waited. The query only narrows the rows by text, and RepairStatus decides which of them are
 * truly ready. The due day of each is its out date, or else its in date. The list is sorted oldest
 * due first.
 */
#include "core/counter/CallList.h"

#include "core/calendar/SolarDate.h"
#include "core/counter/RepairStatus.h"
#include "core/counter/StoredRows.h"

#include <algorithm>

namespace orv {

QDate CallList::dueDate(const QString& dateIn, const QString& dateOut)
{
    const QDate due = SolarDate::fromText(dateOut);
    // An empty or unreadable out date falls back to the in date; when both fail, the result is
    // invalid.
    return due.isValid() ? due : SolarDate::fromText(dateIn);
}

QList<CallList::Entry> CallList::read(const QString& connectionName, QDate today)
{
    // The statement finds the candidates; the status is then read as the totals read it.
    const QList<QVariantList> rows = StoredRows::read(
        connectionName,
        QStringLiteral("SELECT ResidNum, moshtariname, moshtariTel, partCompany, partModel, datein, dateout, "
                       "PlaceName, statuss FROM PAZIRESH WHERE statuss LIKE ?"),
        {QLatin1Char('%') + RepairStatus::ready() + QLatin1Char('%')});
    QList<Entry> entries;
    for (const QVariantList& row : rows) {
        // The LIKE pattern also matches statuses that merely contain the ready word, so each one
        // is checked again here.
        if (RepairStatus::stageOf(row[8].toString()) != RepairStatus::Stage::Ready)
            continue;
        Entry entry;
        // The row indexes follow the order of the columns in the SELECT above; changing one means
        // changing the other.
        entry.number = row[0].toLongLong();
        entry.name = row[1].toString();
        entry.telephone = row[2].toString();
        entry.company = row[3].toString();
        entry.model = row[4].toString();
        entry.dateIn = row[5].toString();
        entry.dateOut = row[6].toString();
        entry.place = row[7].toString();
        const QDate since = dueDate(entry.dateIn, entry.dateOut);
        if (since.isValid())
            entry.daysWaiting = int(qMax<qint64>(0, since.daysTo(today)));
        entries << entry;
    }
    // Oldest first by the day each was due (also among those not due yet), equal days by number.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const QDate dueA = dueDate(a.dateIn, a.dateOut), dueB = dueDate(b.dateIn, b.dateOut);
        // Entries with a valid due day come before those with none.
        if (dueA.isValid() != dueB.isValid())
            return dueA.isValid();
        if (dueA != dueB)
            return dueA < dueB;
        // The same due day falls back to the receipt number, so the order does not depend on the
        // order of the rows.
        return a.number < b.number;
    });
    return entries;
}

} // namespace orv
