// The register's statements against a real database: search modes, literal matching, keyboards, order.
#include "TestDatabase.h"

#include "core/data/QueryDataSet.h"
#include "core/register/RegisterStatement.h"

#include <QTest>

using namespace orv;

namespace {

// Receipt numbers listed by a statement, in order; "-" when nothing is run.
QString listed(TestDatabase& db, const std::optional<RegisterStatement::Statement>& statement)
{
    // A missing statement gives "-", which is kept apart from "", a statement that ran and found
    // no rows.
    if (!statement)
        return QStringLiteral("-");
    QueryDataSet query(db.connectionName());
    // Column 0 of the register is the receipt number, which is what is collected below.
    query.setKeyedStatement(statement->keys, statement->values, RegisterStatement::rowSelect(),
                            RegisterStatement::keyColumn(), RegisterStatement::fields());
    query.open();
    QStringList numbers;
    for (int row = 0; row < query.recordCount(); ++row)
        numbers << query.displayTextAt(row, 0);
    return numbers.join(QLatin1Char(','));
}

// Receipts are added in this order, so they carry numbers 1 to 6, which the expected lists below
// rely on.
void addReceipts(TestDatabase& db)
{
    // 1..6, with dates, charges, statuses, and nulls in the searched columns.
    db.addReceipt({{"moshtariname", QString::fromUtf8("علی رضایی")}, {"partModel", "15.6\" laptop"},
                   {"PartSN", "SN_1"}, {"datein", "1405/05/02"}, {"totalprice", 500}, {"statuss", "b"}});
    db.addReceipt({{"moshtariname", QString::fromUtf8("كريم")}, {"partModel", "100% new"}, {"PartSN", "SNX1"},
                   {"datein", "1405/11/01"}, {"totalprice", 70}, {"statuss", "a"}});
    db.addReceipt({{"moshtariname", QString::fromUtf8("مریم کریمی")}, {"partModel", QString::fromUtf8("مدل ۱۲")},
                   {"datein", "1404/12/29"}, {"totalprice", 3500000000LL}, {"statuss", "c"}});
    // Receipt 4 has no name, so name searches never list it, and its model holds text shaped like
    // SQL.
    db.addReceipt({{"partModel", "x' OR 1=1 --"}, {"datein", "1405/05/03"}});
    // Receipt 5's name is empty text rather than NULL, so an empty name search still lists it.
    db.addReceipt({{"moshtariname", ""}, {"datein", "1403/01/01"}});
    db.addReceipt({{"moshtariname", QString::fromUtf8("یاسر")}, {"datein", "1405/09/21"}, {"totalprice", 12500.5}});
}

} // namespace

class RegisterStatementTest : public QObject
{
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("sortOrder");
        QTest::addColumn<QString>("expected");
        const int number = int(SearchMode::ReceiptNumber), name = int(SearchMode::CustomerName),
                  model = int(SearchMode::DeviceModel), serial = int(SearchMode::SerialNumber);
        const QString byNumber = "PAZIRESH.residnum", asc = " ASC", desc = " DESC";

        QTest::newRow("number") << number << "2" << byNumber << asc << "2";
        QTest::newRow("number, Persian digits") << number << QString::fromUtf8("۳") << byNumber << asc << "3";
        // Numbers match whole: there are only 6 receipts, so "12" finds none.
        QTest::newRow("number, none such") << number << "12" << byNumber << asc << "";
        // Empty text runs no statement at all, which shows as "-".
        QTest::newRow("number, empty runs nothing") << number << "" << byNumber << asc << "-";
        // Text that is not digits still runs, finds nothing, and never widens to every row.
        QTest::newRow("number, not digits") << number << "1 OR 1=1" << byNumber << asc << "";
        QTest::newRow("name, middle of a name") << name << QString::fromUtf8("رضا") << byNumber << asc << "1";
        QTest::newRow("name, empty lists non-null") << name << "" << byNumber << asc << "1,2,3,5,6";
        QTest::newRow("name, Arabic keyboard finds Persian") << name << QString::fromUtf8("كريمي") << byNumber << asc << "3";
        QTest::newRow("name, Persian keyboard finds Arabic") << name << QString::fromUtf8("کریم") << byNumber << asc << "2,3";
        QTest::newRow("model, double quote literal") << model << "15.6\"" << byNumber << asc << "1";
        // % matches only itself: "100%" finds receipt 2 alone.
        QTest::newRow("model, percent literal") << model << "100%" << byNumber << asc << "2";
        QTest::newRow("model, quote and SQL are text") << model << "' OR 1=1" << byNumber << asc << "4";
        QTest::newRow("model, ASCII digits find Persian") << model << "12" << byNumber << asc << "3";
        // If _ stood for any character, "N_" would also match "SNX1" on receipt 2; only receipt 1
        // matches, so the underscore is taken literally.
        QTest::newRow("serial, underscore literal") << serial << "N_" << byNumber << asc << "1";
        // Only receipts 1 and 2 have serials; DESC lists 2 first.
        QTest::newRow("serial, empty lists non-null") << serial << "" << byNumber << desc << "2,1";
        // Receipt 4 is left out because its name is NULL. Text order 1403/01/01, 1404/12/29,
        // 1405/05/02, 1405/09/21, 1405/11/01 gives 5,3,1,6,2, which is also date order because
        // months always have two digits.
        QTest::newRow("date order, months two digits") << name << "" << "PAZIRESH.datein" << asc << "5,3,1,6,2";
        // Compared as text, "70" would sort above "500"; compared as numbers, it gives 3
        // (3500000000), 1 (500), 2 (70), with receipt 4, which has no charge, last.
        QTest::newRow("final charge, numeric") << model << "" << "PAZIRESH.totalprice" << desc << "3,1,2,4";
    }
    // Each row gets a fresh database, so results never depend on an earlier row.
    void search()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, sortField);
        QFETCH(QString, sortOrder);
        QFETCH(QString, expected);
        TestDatabase db;
        addReceipts(db);
        QCOMPARE(listed(db, RegisterStatement::search(SearchMode(mode), text, sortField, sortOrder, db.isServer())), expected);
    }

    void showAllListsEveryReceipt()
    {
        TestDatabase db;
        addReceipts(db);
        // Unlike a search, showAll includes receipt 4, whose date 1405/05/03 falls between
        // receipts 6 and 1.
        QCOMPARE(listed(db, RegisterStatement::showAll("PAZIRESH.datein", " DESC", db.isServer())), QStringLiteral("2,6,4,1,3,5"));
        QCOMPARE(listed(db, RegisterStatement::showAll("PAZIRESH.residnum", " ASC", db.isServer())), QStringLiteral("1,2,3,4,5,6"));
    }

    void registerColumnsCarryTheirCaptions()
    {
        TestDatabase db;
        addReceipts(db);
        QueryDataSet query(db.connectionName());
        const auto all = RegisterStatement::showAll("PAZIRESH.residnum", " ASC", db.isServer());
        query.setKeyedStatement(all.keys, all.values, RegisterStatement::rowSelect(), RegisterStatement::keyColumn(),
                                RegisterStatement::fields());
        query.open();
        QCOMPARE(query.fieldCount(), 22);
        QCOMPARE(query.fields().first().name, QString::fromUtf8("شماره رسید"));
        QCOMPARE(query.fields().last().name, QString::fromUtf8("محل نگهداری"));
        // Rows are numbered from 0, so row 5 is the sixth receipt, number 6, whose final charge is
        // 12500.5.
        query.moveTo(5);
        QCOMPARE(query.displayText(QString::fromUtf8("هزینه نهایی")), QStringLiteral("12500.5"));
    }
};

QTEST_GUILESS_MAIN(RegisterStatementTest)
#include "tst_registerstatement.moc"
