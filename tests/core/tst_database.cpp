// The register database: creation, opening, durability settings, keys and exact amounts.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/Money.h"
#include "core/data/Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace orv;

class DatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void newDatabaseHasTheFourTablesAsNamed()
    {
        TestDatabase db;
        QSqlDatabase connection = QSqlDatabase::database(db.connectionName());
        QStringList tables = connection.tables();
        // SQLite keeps tables of its own under the sqlite_ prefix, such as sqlite_sequence. They
        // are dropped so that only the program's tables are compared.
        tables.removeIf([](const QString& name) { return name.startsWith("sqlite_"); });
        // Both sides are sorted case-insensitively, so the comparison does not depend on the order
        // tables() returns.
        tables.sort(Qt::CaseInsensitive);
        // A server folds the unquoted names to lower case; statements name them in any case.
        const auto folded = [&db](QStringList names) {
            // folded takes its list by value, so each call lower-cases a copy. On a file the
            // expected names keep their case, so there the comparison also checks the exact
            // spelling.
            if (db.isServer()) {
                for (QString& name : names)
                    name = name.toLower();
            }
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        QCOMPARE(tables, folded({"Colors", "Models", "PAZIRESH", "Setting"}));

        // The record must be asked for by the spelling the database stored. On a server that is
        // the lower-case form.
        const QSqlRecord receipts = connection.record(db.isServer() ? "paziresh" : "PAZIRESH");
        QStringList columns;
        for (int i = 0; i < receipts.count(); ++i)
            columns << receipts.fieldName(i);
        columns.sort(Qt::CaseInsensitive);
        // The full column list is compared, so an added, dropped or renamed column fails here.
        QCOMPARE(columns, folded({"ResidNum", "moshtariname", "MoshtariAddress", "moshtariTel", "partCompany",
                                  "partModel", "partcolor", "PartSN", "datein", "dateout", "guaranty",
                                  "Problems", "minprice", "prepay", "molhaghat", "servicer", "ghataat",
                                  "ghatatprice", "totalprice", "statuss", "tozih", "PlaceName"}));
        // A new database holds one Setting row, keyed 1, whose CompanyName is the empty text. A
        // NULL there would not match = ''.
        QCOMPARE(db.scalar("SELECT count(*) FROM Setting WHERE ID = 1 AND CompanyName = ''").toInt(), 1);
        if (db.isServer()) {
            // Exact amounts, text sizes as on a file, and the sort and substring indexes.
            QCOMPARE(db.scalar("SELECT data_type FROM information_schema.columns WHERE table_name = 'paziresh' "
                               "AND column_name = 'totalprice'").toString(), QStringLiteral("numeric"));
            QCOMPARE(db.scalar("SELECT character_maximum_length FROM information_schema.columns "
                               "WHERE table_name = 'paziresh' AND column_name = 'problems'").toInt(), 200);
            // gin_trgm_ops is the pg_trgm trigram operator class, which lets LIKE '%…%' searches
            // use an index.
            QCOMPARE(db.scalar("SELECT count(*) FROM pg_indexes WHERE tablename = 'paziresh' "
                               "AND indexdef LIKE '%gin_trgm_ops%'").toInt(), 3);
            // The check is at least eight rather than exactly eight, so adding an index does not
            // break it.
            QVERIFY(db.scalar("SELECT count(*) FROM pg_indexes WHERE tablename = 'paziresh'").toInt() >= 8);
            return;
        }
        // In WAL mode readers keep reading while a writer commits.
        QCOMPARE(db.scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        // With WAL, FULL syncs the log at each commit, so a committed save survives power loss.
        QCOMPARE(db.scalar("PRAGMA synchronous").toInt(), 2); // FULL
        QVERIFY(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'PAZIRESH'")
                    .toInt() >= 4);
    }

    // Deleting the newest receipt must not free its number. If first is n, newest is n+1; after
    // its deletion the next receipt is n+2, where a reused rowid would give n+1 again.
    void receiptNumbersAreNeverReused()
    {
        TestDatabase db;
        // An empty field map adds a receipt with no values given; the call returns its ResidNum.
        const qint64 first = db.addReceipt({});
        const qint64 newest = db.addReceipt({});
        db.exec("DELETE FROM PAZIRESH WHERE ResidNum = ?", {newest});
        const qint64 next = db.addReceipt({});
        QCOMPARE(newest, first + 1);
        QCOMPARE(next, newest + 1);
    }

    void amountsAreKeptExactly_data()
    {
        // typed is what a clerk enters; stored is the text read back from the database. An empty
        // stored marks a value that parse must refuse.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << "1250000" << "1250000";
        // 3500000000 does not fit a 32-bit integer.
        QTest::newRow("beyond 2^31") << "3500000000" << "3500000000";
        // This value is above 2^53 and odd once halved, so a double could not hold it and would
        // change its last digits.
        QTest::newRow("beyond 2^53") << "90071992547409930" << "90071992547409930";
        // 13 whole and 3 decimal digits, 16 in all. The 17-digit whole number above is accepted,
        // so the refusal here goes with having decimals.
        QTest::newRow("too many digits with decimals") << "1234567890123.456" << "";
        QTest::newRow("four decimals") << "12500.1234" << "12500.1234";
        // toText drops trailing zeros of the fraction: 12500.5000 reads back as 12500.5.
        QTest::newRow("trailing zeros") << "12500.5000" << "12500.5";
        // Persian digits are parsed to their value and read back in ASCII digits.
        QTest::newRow("persian digits") << QString::fromUtf8("۱۲۵۰") << "1250";
        QTest::newRow("large with decimals") << "99999999999.9999" << "99999999999.9999";
        QTest::newRow("15 digits, 2 decimals") << "9999999999999.99" << "9999999999999.99";
    }
    void amountsAreKeptExactly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QVariant amount;
        if (stored.isEmpty()) {
            QVERIFY(!Money::parse(typed, &amount)); // more than 15 digits is refused, not rounded
            return;
        }
        QVERIFY(Money::parse(typed, &amount));
        TestDatabase db;
        // The amount goes through the totalprice column and back, so the test covers the column
        // type as well as Money.
        const qint64 number = db.addReceipt({{"totalprice", amount}});
        QCOMPARE(Money::toText(db.scalar("SELECT totalprice FROM PAZIRESH WHERE ResidNum = ?", {number})), stored);
    }

    // Opening a path that does not exist must fail, not create an empty database as a default
    // SQLite open would.
    void missingFileIsAnErrorAndIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("absent.db");
        QString error;
        QVERIFY(!Database::open(path, "missing", &error));
        // The error names the path with the platform's separators. QVERIFY2 prints the error if it
        // does not.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(!QFile::exists(path));

        // A folder is called a folder, by both opening and making.
        QVERIFY(!Database::open(dir.path(), "folder", &error));
        QCOMPARE(error, QStringLiteral("'%1' is a directory, not a database file.").arg(QDir::toNativeSeparators(dir.path())));
        QVERIFY(!Database::createNew(dir.path(), &error));
        QCOMPARE(error, QStringLiteral("'%1' is a directory, not a database file.").arg(QDir::toNativeSeparators(dir.path())));
    }

    void fileThatIsNotADatabaseIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("orv.db");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is filled with arbitrary bytes, so it lacks a database header.
        file.write(QByteArray(4096, 'x'));
        file.close();
        QString error;
        QVERIFY(!Database::open(path, "junk", &error));
        // Only a non-empty error is required, since the exact text comes from the driver.
        QVERIFY(!error.isEmpty());
    }

    void createNewRefusesAnExistingFile()
    {
        TestDatabase db;
        QString error;
        // createNew must refuse a path that already holds a database. The Setting count after it
        // shows the existing data was left alone.
        QVERIFY(!Database::createNew(db.path(), &error));
        // On a server the path is matched as given; on a file it is matched with native
        // separators.
        QVERIFY(error.contains(db.isServer() ? db.path() : QDir::toNativeSeparators(db.path())));
        QCOMPARE(db.scalar("SELECT count(*) FROM Setting").toInt(), 1);
    }
};

// Builds main() around a QCoreApplication. The .moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
