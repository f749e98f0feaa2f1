// Bringing the old program's Access file across: every cell, the numbering after it, and files that must
// leave nothing behind.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/Money.h"
#include "core/import/ImportReport.h"
#include "core/import/MdbImporter.h"
#include "core/progress/Progress.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Folder of the old program's fixture files; it ends in a slash, so a file name can be appended
// straight on, as in legacy + "orv.mdb".
const QString legacy = QStringLiteral(ORV_TEST_DATA "/legacy/");

// A fixture that cannot be read stops the whole test run through qFatal instead of failing only
// one test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(path));
    return file.readAll();
}

// A short write counts as a failure as well. An empty array writes 0 of 0 bytes and passes, which
// is how the "empty" row makes a zero-length file.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
}

// Hidden files are listed too, so a leftover whose name begins with a dot still shows up; "." and
// ".." are left out so an empty folder gives an empty list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Imports into orv.db in its own folder and opens the result under the connection "imported".
struct Imported
{
    // Declared first because members are built in declaration order and path below reads it. It is
    // also destroyed last, after the destructor body has closed the connection to the file inside
    // it.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("orv.db"));
    ImportReport report;
    // Taken before Database::open, so it shows only what the import itself left and nothing
    // opening the database may add.
    QStringList filesAfterImport;

    // Runs in a fixed order: import, list the folder, then open. Any failure ends the run, so a
    // test body only ever sees a finished, open import.
    explicit Imported(const QString& mdb)
    {
        QString error;
        if (!MdbImporter::import(mdb, path, &report, &error))
            qFatal("Import failed: %s", qPrintable(error));
        filesAfterImport = entries(dir.path());
        if (!Database::open(path, QStringLiteral("imported"), &error))
            qFatal("Cannot open the imported database: %s", qPrintable(error));
    }
    // Runs before the member dir removes the folder, so the connection is gone before its file is.
    ~Imported() { Database::close(QStringLiteral("imported")); }

    // Values are bound by position in list order. A failed exec is fatal. The query comes back
    // positioned before its first row.
    QSqlQuery query(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("imported")));
        query.prepare(statement);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("%s failed", qPrintable(statement));
        return query;
    }
    // Gives the first column of the first row, or an invalid QVariant when the statement returns
    // no rows.
    QVariant scalar(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery q = query(statement, values);
        return q.next() ? q.value(0) : QVariant();
    }
};

} // namespace

class MdbImportTest : public QObject
{
    Q_OBJECT

private slots:
    void fixtureComesAcrossCellForCell()
    {
        Imported imported(legacy + "orv.mdb");
        QCOMPARE(imported.filesAfterImport, QStringList{"orv.db"}); // no temporary file left over

        // The expected file holds {"tables": {name: {"columns": [{"name", "type"}], "rows":
        // [{column: value}]}}}.
        const QJsonObject expected = QJsonDocument::fromJson(readAll(legacy + "orv.expected.json")).object();
        const QJsonObject tables = expected["tables"].toObject();
        QCOMPARE(tables.size(), 4);
        for (auto table = tables.begin(); table != tables.end(); ++table) {
            const QJsonArray columns = table->toObject()["columns"].toArray();
            const QJsonArray rows = table->toObject()["rows"].toArray();
            QStringList names;
            for (const QJsonValue& column : columns)
                names << column["name"].toString();
            // Rows in the old file's order: by number where there is one, Models by its hidden key.
            const QString key = table.key() == "PAZIRESH" ? "ResidNum" : "ID";
            // For PAZIRESH this gives "SELECT <columns joined by commas> FROM PAZIRESH ORDER BY
            // ResidNum", so the columns come back in the same order as names and the rows in the
            // same order as the file.
            QSqlQuery query = imported.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                 .arg(names.join(','), table.key(), key));
            // The report must count exactly the rows the expected file lists for each table.
            QCOMPARE(imported.report.rows(table.key()), rows.size());
            for (const QJsonValue& row : rows) {
                QVERIFY2(query.next(), qPrintable(table.key()));
                for (int c = 0; c < columns.size(); ++c) {
                    // query.at() is the zero-based row the query is on, which places a failure in
                    // the message.
                    const QString where = QStringLiteral("%1.%2 in row %3").arg(table.key(), names[c]).arg(query.at());
                    const QJsonValue cell = row[names[c]];
                    const QString type = columns[c]["type"].toString();
                    // A JSON null means the column must be NULL; the value checks below are then
                    // skipped.
                    if (cell.isNull()) {
                        QVERIFY2(query.isNull(c), qPrintable(where + " should be NULL"));
                        continue;
                    }
                    QVERIFY2(!query.isNull(c), qPrintable(where + " should not be NULL"));
                    // Text is compared as strings. Long is compared as an integer because JSON
                    // numbers arrive as doubles. Any other type is an amount, and both sides go
                    // through Money::toText so they are formatted the same way.
                    if (type == "Text")
                        QCOMPARE(query.value(c).toString(), cell.toString());
                    else if (type == "Long")
                        QCOMPARE(query.value(c).toLongLong(), qint64(cell.toDouble()));
                    else
                        QCOMPARE(Money::toText(query.value(c)), Money::toText(cell.toDouble()));
                }
            }
            // After the last expected row the query must be exhausted.
            QVERIFY2(!query.next(), qPrintable(table.key() + " has more rows than the old file"));
        }
        // Amounts are kept as exact numbers, not texts; an amount beyond 2^31 stays whole.
        QCOMPARE(imported.scalar("SELECT typeof(totalprice) || ' ' || totalprice FROM PAZIRESH WHERE ResidNum = 121")
                     .toString(), QStringLiteral("integer 3500000000"));
        // The amount in ghatatprice on the same receipt stays a real number, so fractions are
        // kept.
        QCOMPARE(imported.scalar("SELECT typeof(ghatatprice) FROM PAZIRESH WHERE ResidNum = 121").toString(),
                 QStringLiteral("real"));
        QCOMPARE(imported.report.highestReceiptNumber, 124);
        QVERIFY(imported.report.notes.isEmpty());
        QVERIFY2(imported.report.summary().startsWith("PAZIRESH: 12 rows (receipt numbers up to 124)\n"
                                                      "Colors: 8 rows\nModels: 6 rows\nSetting: 1 row\n"),
                 qPrintable(imported.report.summary()));
    }

    // Colors holds 8 rows, yet its next ID is 12. That shows numbering continues after the highest
    // imported ID, not after the row count.
    void laterRowsAreNumberedAfterTheHighestImported()
    {
        Imported imported(legacy + "orv.mdb");
        QCOMPARE(imported.scalar("INSERT INTO PAZIRESH (moshtariname) VALUES ('x') RETURNING ResidNum").toLongLong(),
                 125);
        QCOMPARE(imported.scalar("INSERT INTO Colors (ColorName) VALUES ('x') RETURNING ID").toLongLong(), 12);
        // The gaps stay gaps.
        QCOMPARE(imported.scalar("SELECT count(*) FROM PAZIRESH WHERE ResidNum IN (6, 10, 119)").toInt(), 0);
    }

    void namesMatchRegardlessOfCaseAndWhatIsLeftBehindIsNoted()
    {
        Imported imported(legacy + "orv-odd-names.mdb");
        QSqlQuery receipts = imported.query("SELECT ResidNum, moshtariname, partModel FROM PAZIRESH ORDER BY ResidNum");
        QVERIFY(receipts.next());
        QCOMPARE(receipts.value(0).toInt(), 40);
        QCOMPARE(receipts.value(1).toString(), QString::fromUtf8("علی"));
        QCOMPARE(receipts.value(2).toString(), QString::fromUtf8("مدل"));
        QVERIFY(receipts.next());
        QCOMPARE(receipts.value(0).toInt(), 41);
        // Receipt 41 has a name that is empty text but not NULL; the import keeps the two apart.
        QVERIFY(!receipts.isNull(1) && receipts.value(1).toString().isEmpty());
        // group_concat over the whole table gives "3" followed by the name, which means exactly
        // one color row, with ID 3.
        QCOMPARE(imported.scalar("SELECT group_concat(ID || ColorName) FROM Colors").toString(),
                 QString::fromUtf8("3سفید"));
        // Two equal model names stay two entries.
        QCOMPARE(imported.scalar("SELECT count(*) FROM Models WHERE ModelName = 'X1'").toInt(), 2);
        // The old settings row replaces the empty one a new database starts with, even without ID 1.
        QCOMPARE(imported.scalar("SELECT group_concat(ID) FROM Setting").toString(), QStringLiteral("2"));

        // Each fragment must appear somewhere in the notes: columns and a table that were not
        // imported, and the settings row without ID 1.
        const QString notes = imported.report.notes.join('\n');
        for (const char* left : {"paziresh.Mobile", "paziresh.Discount", "models.ID", "Customers", "ID 1"})
            QVERIFY2(notes.contains(QLatin1String(left)), qPrintable(notes));
        QVERIFY(imported.report.summary().contains("Note: column paziresh.Mobile (Text)"));
    }

    void faultyFileLeavesNoDatabase_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        // 50000 is not a multiple of 4096, so the file ends partway through a page.
        QTest::newRow("cut in the middle of a page") << "cut:50000" << "breaks off";
        // 106496 = 26 × 4096, so the file ends exactly on a page boundary.
        QTest::newRow("cut at a page boundary") << "cut:106496" << "breaks off";
        // Page 16 covers bytes 65536 to 69631; with it zeroed, only 6 of the 12 receipts can be
        // read.
        QTest::newRow("a receipts page never written") << "zero-page:16" << "PAZIRESH breaks off after 6 of its 12";
        QTest::newRow("text file") << "text" << "not an Access database";
        QTest::newRow("empty file") << "empty" << "not an Access database";
        QTest::newRow("one of our own databases") << "sqlite" << "not an Access database";
        QTest::newRow("no receipts table") << "orv-no-paziresh.mdb" << "no table PAZIRESH";
        QTest::newRow("missing column") << "orv-missing-column.mdb" << "no column PlaceName";
        QTest::newRow("text longer than the column") << "orv-long-text.mdb" << "ColorName, which holds at most 20";
    }
    void faultyFileLeavesNoDatabase()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QTemporaryDir sourceDir;
        QString mdb = sourceDir.filePath("orv.mdb");
        const QByteArray fixture = readAll(legacy + "orv.mdb");
        if (source.startsWith("cut:")) {
            // For "cut:50000", mid(4) gives "50000", so the file keeps only its first 50000 bytes.
            writeAll(mdb, fixture.left(source.mid(4).toInt()));
        } else if (source.startsWith("zero-page:")) {
            QByteArray bytes = fixture;
            // mid(10) skips "zero-page:" and leaves the page number; that page's 4096 bytes become
            // zeros, and the file keeps its full length.
            bytes.replace(source.mid(10).toInt() * 4096, 4096, QByteArray(4096, '\0'));
            writeAll(mdb, bytes);
        } else if (source == "text") {
            writeAll(mdb, "ResidNum,moshtariname\n1,x\n");
        } else if (source == "empty") {
            writeAll(mdb, {});
        } else if (source == "sqlite") {
            // The copy is made while own is still in scope; mdb then names the copy, which
            // outlives it.
            TestDatabase own("own");
            QFile::copy(own.path(), sourceDir.filePath("own.db"));
            mdb = sourceDir.filePath("own.db");
        } else {
            // Any other row names a damaged fixture in the legacy folder.
            mdb = legacy + source;
        }

        QTemporaryDir targetDir;
        const QString target = targetDir.filePath("orv.db");
        ImportReport report;
        QString error;
        QVERIFY(!MdbImporter::import(mdb, target, &report, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        QVERIFY2(error.contains("Nothing was imported"), qPrintable(error));
        // The target folder must be empty: no orv.db and no temporary left beside it.
        QCOMPARE(entries(targetDir.path()), QStringList());
        QVERIFY(report.tables.isEmpty());
    }

    void existingTargetIsRefusedAndKept()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("orv.db");
        writeAll(target, "kept");
        QString error;
        // A null report is accepted. The existing file must not be overwritten.
        QVERIFY(!MdbImporter::import(legacy + "orv.mdb", target, nullptr, &error));
        // The message names the target with the platform's separators, for example backslashes on
        // Windows.
        QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("kept"));
        QCOMPARE(entries(dir.path()), QStringList{"orv.db"});
    }

    void startUpImportsOrvMdbOnlyWhenThereIsNoDatabase()
    {
        QTemporaryDir dir;
        const QString mdb = dir.filePath("orv.mdb");
        QVERIFY(QFile::copy(legacy + "orv.mdb", mdb));
        const QByteArray before = readAll(mdb);
        bool ok = false;
        // Returns a message for the user; ok reports success, and an empty message means there was
        // nothing to do.
        const QString message = MdbImporter::importAtStartup(dir.path(), &ok);
        QVERIFY(ok);
        QVERIFY2(message.contains("12 receipts"), qPrintable(message));
        QVERIFY(QFile::exists(dir.filePath("orv.db")));
        // The old file is only read, never changed.
        QCOMPARE(readAll(mdb), before);

        // With orv.db in place there is nothing to do, and a broken orv.mdb is then never looked at.
        writeAll(mdb, "broken");
        // With orv.db present, the call returns an empty message with ok set and never reads the
        // broken orv.mdb.
        QVERIFY(MdbImporter::importAtStartup(dir.path(), &ok).isEmpty());
        QVERIFY(ok);
        QVERIFY(QFile::remove(dir.filePath("orv.db")));
        // Once orv.db is removed, the broken file is read, the import fails, and no orv.db is
        // created.
        const QString failure = MdbImporter::importAtStartup(dir.path(), &ok);
        QVERIFY(!ok);
        QVERIFY2(failure.contains("not an Access database"), qPrintable(failure));
        QVERIFY(!QFile::exists(dir.filePath("orv.db")));
    }

    void cancelledStartUpImportLeavesNothing()
    {
        // Stops after the 5th row, as a Cancel button would.
        class CancelAfterFive : public Progress
        {
        public:
            void begin(qint64 total, Unit) override { this->total = total; }
            // Returning false asks for a stop. Calls with done = 1 to 4 return true; the call with
            // done = 5 returns false.
            bool update(qint64 done) override { return done < 5; }
            qint64 total = 0;
        } progress;

        QTemporaryDir dir;
        QVERIFY(QFile::copy(legacy + "orv.mdb", dir.filePath("orv.mdb")));
        bool ok = true;
        const QString message = MdbImporter::importAtStartup(dir.path(), &ok, &progress);
        QVERIFY(!ok);
        QVERIFY2(message.contains("cancelled"), qPrintable(message));
        // The receipts alone are 12 rows, so the total must be at least that.
        QVERIFY(progress.total >= 12); // every row of the old tables, receipts and lists
        // Only the source is left: no orv.db and no temporary.
        QCOMPARE(entries(dir.path()), QStringList{"orv.mdb"});
    }
};

QTEST_GUILESS_MAIN(MdbImportTest)
#include "tst_mdbimport.moc"
