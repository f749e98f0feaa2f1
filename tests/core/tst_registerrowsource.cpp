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
#include <QThread>

#include <atomic>
#include <thread>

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

    // Reading a whole register takes longer than one of the clerk's actions may (here: it waits a moment
    // for a table another connection holds, past a statement limit made short): the read goes on to its
    // end, and the connection keeps its own limit for the next action.
    void longReadOutlastsTheStatementLimit()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has no statement limit");
        TestDatabase db;
        db.exec("INSERT INTO PAZIRESH (moshtariname) SELECT 'n' || g FROM generate_series(1, 2000) g");
        QSqlDatabase connection = QSqlDatabase::database(db.connectionName());
        QVERIFY(QSqlQuery(connection).exec("SET statement_timeout = '100ms'"));
        std::atomic<bool> locked{false};
        std::thread holder([&] {
            QString error;
            if (!Database::open(db.path(), "holder", &error))
                qFatal("%s", qPrintable(error));
            {
                QSqlDatabase held = QSqlDatabase::database("holder");
                held.transaction();
                QSqlQuery(held).exec("LOCK TABLE PAZIRESH IN ACCESS EXCLUSIVE MODE");
                locked = true;
                QThread::msleep(600);
                held.rollback();
            }
            Database::close("holder");
        });
        while (!locked)
            QThread::msleep(5);
        const auto all = RegisterStatement::showAll(QStringLiteral("PAZIRESH.residnum"), QStringLiteral(" ASC"), true);
        int read = 0;
        QString failure;
        {
            RegisterRowSource rows(connection, all.keys, all.values);
            for (QStringList fields; rows.next(fields);)
                ++read;
            failure = rows.errorText();
        }
        holder.join();
        QCOMPARE(failure, QString());
        QCOMPARE(read, 2000);
        QSqlQuery limit(connection);
        QVERIFY(limit.exec("SHOW statement_timeout") && limit.next());
        QCOMPARE(limit.value(0).toString(), QStringLiteral("10s")); // the program's own, not the lifted one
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
