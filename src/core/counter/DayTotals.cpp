#include "core/counter/DayTotals.h"

#include "core/calendar/SolarDate.h"
#include "core/counter/RepairStatus.h"
#include "core/counter/StoredRows.h"
#include "core/data/MoneyTotal.h"

#include <QRegularExpression>
#include <QSet>

namespace orv {

namespace {

// A date text as the program writes it ("1404/01/05", ASCII digits): its order as text is the order of
// days, so the statements compare such texts and the store's indexes find them. Other texts (typed by
// hand in another form) are read one by one.
QString writtenForm(const QString& column, bool postgres)
{
    return postgres ? QStringLiteral("%1 ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'").arg(column)
                    : QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]'").arg(column);
}

bool isWrittenForm(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$"));
    return form.match(text).hasMatch();
}

bool inRange(const QDate& day, const QDate& from, const QDate& to)
{
    return day.isValid() && day >= from && day <= to;
}

void countStage(DayTotals& totals, const QString& status, int receipts)
{
    switch (RepairStatus::stageOf(status)) {
    case RepairStatus::Stage::Ready: totals.ready += receipts; break;
    case RepairStatus::Stage::InWorkshop: totals.waiting += receipts; break;
    case RepairStatus::Stage::Delivered:
    case RepairStatus::Stage::NotRepairable: break;
    }
}

} // namespace

DayTotals DayTotals::read(const QString& connectionName, QDate from, QDate to)
{
    DayTotals totals;
    totals.from = from;
    totals.to = to;
    const bool postgres = StoredRows::onServer(connectionName);
    const QString first = SolarDate::toText(from), last = SolarDate::toText(to);
    const QString columns = QStringLiteral("SELECT ResidNum, datein, dateout, statuss, prepay, totalprice FROM PAZIRESH");

    // The receipts of the range: taken in or due within it; and every receipt with a date in another form.
    QList<QVariantList> rows = StoredRows::read(
        connectionName,
        columns + QStringLiteral(" WHERE (datein >= ? AND datein <= ?) OR (dateout >= ? AND dateout <= ?)"),
        {first, last, first, last});
    rows += StoredRows::read(connectionName,
                             columns + QStringLiteral(" WHERE (datein <> '' AND NOT %1) OR (dateout <> '' AND NOT %2)")
                                           .arg(writtenForm(QStringLiteral("datein"), postgres),
                                                writtenForm(QStringLiteral("dateout"), postgres)));
    MoneyTotal deposits, finalCharges;
    QSet<qlonglong> seen;
    for (const QVariantList& row : rows) {
        if (seen.contains(row[0].toLongLong()))
            continue;
        seen.insert(row[0].toLongLong());
        const QString dateIn = row[1].toString(), status = row[3].toString();
        const QDate in = SolarDate::fromText(dateIn), out = SolarDate::fromText(row[2].toString());
        if (inRange(in, from, to)) {
            ++totals.takenIn;
            totals.amountsLeftOut += deposits.add(row[4]) ? 0 : 1;
        }
        if (RepairStatus::stageOf(status) == RepairStatus::Stage::Delivered && inRange(out, from, to)) {
            ++totals.delivered;
            totals.amountsLeftOut += finalCharges.add(row[5]) ? 0 : 1;
        }
        // The state now of a receipt whose date in the statement below cannot compare as text.
        if (!dateIn.isEmpty() && !isWrittenForm(dateIn) && in.isValid() && in <= to)
            countStage(totals, status, 1);
    }
    // The state now of everything taken in by the range's end, counted by the store.
    const QList<QVariantList> stages = StoredRows::read(
        connectionName,
        QStringLiteral("SELECT statuss, count(*) FROM PAZIRESH WHERE %1 AND datein <= ? GROUP BY statuss")
            .arg(writtenForm(QStringLiteral("datein"), postgres)),
        {last});
    for (const QVariantList& stage : stages)
        countStage(totals, stage[0].toString(), stage[1].toInt());
    totals.deposits = deposits.value();
    totals.finalCharges = finalCharges.value();
    return totals;
}

} // namespace orv
