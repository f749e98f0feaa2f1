/*
 * Finds a customer's other receipts by telephone number. canSearch() turns the typed number into
 * its match form and requires a digit in it. read() then builds a statement that compares each
 * receipt's stored telephone, in the same match form, with the typed one, leaving out one receipt
 * number. The rows come back through StoredRows and are sorted here, because dates are stored as
 * text that may have been typed in another form.
 */
#include "core/counter/CustomerHistory.h"

#include "core/calendar/SolarDate.h"
#include "core/counter/StoredRows.h"
#include "core/counter/TelephoneNumber.h"

#include <algorithm>

namespace orv {

bool CustomerHistory::canSearch(const QString& telephone)
{
    const QString form = TelephoneNumber::matchForm(telephone);
    // A text of only blanks or dashes has an empty match form, which would match every receipt
    // stored with no telephone; requiring a digit keeps such searches empty.
    return std::any_of(form.cbegin(), form.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QList<CustomerHistory::Entry> CustomerHistory::read(const QString& connectionName, const QString& telephone,
                                                    qlonglong exceptNumber)
{
    if (!canSearch(telephone))
        return {};
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // This must run before the statement: on SQLite the expression below calls the program's own
    // function, which exists on the connection only once prepare() has registered it.
    TelephoneNumber::prepare(db);
    const QString statement =
        QStringLiteral("SELECT ResidNum, datein, moshtariname, partCompany, partModel, statuss, totalprice "
                       "FROM PAZIRESH WHERE %1 = ? AND ResidNum <> ?")
            .arg(TelephoneNumber::matchFormExpression(QStringLiteral("moshtariTel"), db));
    const QList<QVariantList> rows =
        StoredRows::read(connectionName, statement, {TelephoneNumber::matchForm(telephone), exceptNumber});
    QList<Entry> entries;
    for (const QVariantList& row : rows) {
        Entry entry;
        entry.number = row[0].toLongLong();
        entry.dateIn = row[1].toString();
        entry.name = row[2].toString();
        entry.company = row[3].toString();
        entry.model = row[4].toString();
        entry.status = row[5].toString();
        entry.finalCharge = row[6];
        entries << entry;
    }
    // Dates are compared after SolarDate::fromText has read them, whatever digits they were typed
    // in. For example, #7 and #9 dated 1403/05/01 and #3 with an unreadable date come out as #9,
    // #7, #3.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const QDate inA = SolarDate::fromText(a.dateIn), inB = SolarDate::fromText(b.dateIn);
        if (inA.isValid() != inB.isValid())
            return inA.isValid();
        if (inA != inB)
            return inA > inB;
        return a.number > b.number;
    });
    return entries;
}

} // namespace orv
