// Reading the register's rows for export: one statement in the register's order, the grid's forms, one
// consistent snapshot while another connection changes the register.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/export/RegisterRowSource.h"
#include "core/register/RegisterStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace orv;

class RegisterRowSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfOneSnapshotInTheStatementsOrder()
    {
        TestDatabase db;
        for (int n = 1; n <= 7; ++n)
            db.addReceipt({{"datein", QStringLiteral("1405/01/0%1").arg(8 - n)}, {"moshtariname", QStringLiteral("n%1").arg(n)},
                           {"totalprice", n == 3 ? QVariant(1250000.5) : QVariant(n * 1000)}});
        db.addReceipt({{"moshtariname", QStringLiteral("other")}});
        const auto search = RegisterStatement::search(SearchMode::CustomerName, QStringLiteral("n"),
                                                      QStringLiteral("PAZIRESH.datein"), QStringLiteral(" ASC"), db.isServer());
        QVERIFY(search);
        RegisterRowSource rows(QSqlDatabase::database(db.connectionName()), search->keys, search->values);
        QCOMPARE(rows.count(), 7);

        QStringList first;
        QVERIFY(rows.next(first));
        QCOMPARE(first.size(), RegisterStatement::captions().size());
        QCOMPARE(first.value(0), QStringLiteral("7"));
        QCOMPARE(first.value(1), QStringLiteral("n7"));
        QCOMPARE(first.value(18), QStringLiteral("7000"));
        QVERIFY(first.value(2).isNull()); // no value stays apart from an empty text

        // Another copy of the program deletes a receipt and changes one while the export reads.
        {
            QString error;
            QVERIFY2(Database::open(db.path(), QStringLiteral("other"), &error), qPrintable(error));
            QSqlQuery change(QSqlDatabase::database(QStringLiteral("other")));
            QVERIFY2(change.exec(QStringLiteral("DELETE FROM PAZIRESH WHERE ResidNum = 4")), qPrintable(change.lastError().text()));
            QVERIFY(change.exec(QStringLiteral("UPDATE PAZIRESH SET moshtariname = 'changed' WHERE ResidNum = 2")));
        }
        Database::close(QStringLiteral("other"));

        QStringList numbers, names, totals;
        for (QStringList fields; rows.next(fields);) {
            numbers << fields.value(0);
            names << fields.value(1);
            totals << fields.value(18);
        }
        QCOMPARE(rows.errorText(), QString());
        QCOMPARE(numbers, (QStringList{"6", "5", "4", "3", "2", "1"}));
        QCOMPARE(names, (QStringList{"n6", "n5", "n4", "n3", "n2", "n1"}));
        QCOMPARE(totals.value(3), QStringLiteral("1250000.5"));
        QCOMPARE(rows.rowsRead(), 7);
    }

    void failureIsReported()
    {
        TestDatabase db;
        db.addReceipt({});
        RegisterRowSource rows(QSqlDatabase::database(db.connectionName()), QStringLiteral("SELECT nothing FROM nowhere"), {});
        QCOMPARE(rows.count(), -1);
        QStringList fields;
        QVERIFY(!rows.next(fields));
        QVERIFY(!rows.errorText().isEmpty());
    }
};

QTEST_MAIN(RegisterRowSourceTest)
#include "tst_registerrowsource.moc"
