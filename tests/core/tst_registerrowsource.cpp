// Reading the register's rows for export: the key statement's order across blocks, rows gone meanwhile.
#include "TestDatabase.h"

#include "core/export/RegisterRowSource.h"
#include "core/register/RegisterStatement.h"

#include <QSqlDatabase>
#include <QTest>

using namespace orv;

class RegisterRowSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsInTheStatementsOrder_data()
    {
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<QStringList>("after"); // the rows after the first, receipt 4 deleted meanwhile
        QTest::newRow("one row a block") << 1 << QStringList{"6", "5", "3", "2", "1"};
        QTest::newRow("blocks of two") << 2 << QStringList{"6", "5", "3", "2", "1"};
        QTest::newRow("one block, read before the delete") << 500 << QStringList{"6", "5", "4", "3", "2", "1"};
    }

    void rowsInTheStatementsOrder()
    {
        QFETCH(int, blockSize);
        QFETCH(QStringList, after);
        TestDatabase db;
        for (int n = 1; n <= 7; ++n)
            db.addReceipt({{"datein", QStringLiteral("1405/01/0%1").arg(8 - n)}, {"moshtariname", QStringLiteral("n%1").arg(n)}});
        const auto search = RegisterStatement::search(SearchMode::CustomerName, QStringLiteral("n"),
                                                      QStringLiteral("PAZIRESH.datein"), QStringLiteral(" ASC"), db.isServer());
        QVERIFY(search);
        RegisterRowSource rows(QSqlDatabase::database(db.connectionName()), search->keys, search->values, blockSize);

        // Deleted after the keys were read and before its block: left out, the rest keep their order.
        QStringList first;
        QVERIFY(rows.next(first));
        QCOMPARE(first.size(), RegisterStatement::captions().size());
        QCOMPARE(first.value(0), QStringLiteral("7"));
        db.exec(QStringLiteral("DELETE FROM PAZIRESH WHERE ResidNum = 4"));
        QStringList numbers;
        for (QStringList fields; rows.next(fields);)
            numbers << fields.value(0);
        QCOMPARE(numbers, after);
        QCOMPARE(rows.errorText(), QString());
        QCOMPARE(rows.rowsRead(), after.size() + 1);
    }

    void failureIsReported()
    {
        TestDatabase db;
        db.addReceipt({});
        RegisterRowSource rows(QSqlDatabase::database(db.connectionName()), QStringLiteral("SELECT nothing FROM nowhere"), {});
        QStringList fields;
        QVERIFY(!rows.next(fields));
        QVERIFY(!rows.errorText().isEmpty());
    }
};

QTEST_MAIN(RegisterRowSourceTest)
#include "tst_registerrowsource.moc"
