// The command-line program: init-db, backup and export run by the built `orv`, as a user would.
#include "OrvVersion.h"

#include "OrvCommands.h"
#include "TestDatabase.h"
#include "WorkbookCells.h"

#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/register/RegisterStatement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

using namespace orv;
using namespace orv::test;

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initDbNeverOverwrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.db"));
        Run run = runOrv({QStringLiteral("init-db"), path});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo(path).isFile());
        const QByteArray before = digest(path);

        run = runOrv({QStringLiteral("init-db"), path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.err.isEmpty());
        QCOMPARE(digest(path), before);
    }

    void backupWritesAValidCopyAndPrintsItsPath()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;

        Run run = runOrv({QStringLiteral("backup"), dir.path()}, db.path());
        QCOMPARE(run.exitCode, 0);
        static const QRegularExpression name(QStringLiteral("^ORV-\\d{6,8}-\\d{3,6}\\.db$"));
        QCOMPARE(QFileInfo(run.out).absolutePath(), QDir(dir.path()).absolutePath());
        QVERIFY2(name.match(QFileInfo(run.out).fileName()).hasMatch(), qPrintable(run.out));
        QCOMPARE(namesIn(run.out), (QStringList{"رضا", "مریم", "Ali"}));

        run = runOrv({QStringLiteral("backup"), dir.filePath(QStringLiteral("no/such/folder"))}, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(QStringLiteral("no/such/folder")));
    }

    // `orv restore` shows what a backup holds and asks; "no", or no answer, changes nothing. Agreed, it puts
    // the backup (holding other receipts than the database now) back while another program has the database
    // open and is reading: that program reads on in what it had, then reads the restored database, sound,
    // and its next receipt takes a number after every number given out. The database as it was is kept. A
    // file that is no backup of the program is refused, and a server's database that holds receipts too.
    void restorePutsABackupBackWhileAnotherProgramReads()
    {
        QTemporaryDir userData; // where a server's backups go
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", userData.path().toUtf8());
        const auto restoreDataHome = qScopeGuard([&dataHome] { qputenv("XDG_DATA_HOME", dataHome); });
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir folder;
        Run run = runOrv({QStringLiteral("backup"), folder.path()}, db.path());
        QCOMPARE(run.exitCode, 0);
        const QString backup = run.out;
        db.exec(QStringLiteral("DELETE FROM PAZIRESH WHERE moshtariname = 'Ali'"));
        db.addReceipt({{"moshtariname", QStringLiteral("Sara")}});
        db.addReceipt({{"moshtariname", QStringLiteral("Nima")}});
        const auto count = [&db](const char* where) {
            return db.scalar(QStringLiteral("SELECT count(*) FROM PAZIRESH WHERE ") + QString::fromUtf8(where)).toInt();
        };

        for (const QByteArray& answer : {QByteArray("n\n"), QByteArray()}) {
            run = runOrvAnswering({QStringLiteral("restore"), backup}, db.path(), answer);
            if (db.isServer())
                break;
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.out.contains(QStringLiteral("holds 3 receipts, the last number 3 (date in 1405/01/15)"))
                         && run.out.contains(QStringLiteral("(4 receipts now)")) && run.out.endsWith(QStringLiteral("[y/N]")),
                     qPrintable(run.out));
            QVERIFY2(run.err.contains(QStringLiteral("not confirmed; nothing was changed")), qPrintable(run.err));
            QCOMPARE(count("moshtariname = 'Ali'"), 0);
        }
        if (db.isServer()) {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QStringLiteral("only into an empty database")), qPrintable(run.err));
            QCOMPARE(count("1 = 1"), 4);
            for (const char* table : {"PAZIRESH", "Colors", "Models"})
                db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        }

        // A file that is no backup of the program.
        const QString notes = folder.filePath(QStringLiteral("notes.db"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a database") > 0);
        file.close();
        run = runOrv({QStringLiteral("restore"), notes, QStringLiteral("--yes")}, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("is not a backup of this program: it is not a database")), qPrintable(run.err));
        QCOMPARE(count("1 = 1"), db.isServer() ? 0 : 4);

        QSqlDatabase other;
        if (!db.isServer()) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(db.path());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN")));
            QSqlQuery before(QStringLiteral("SELECT count(*) FROM PAZIRESH"), other);
            QVERIFY(before.next() && before.value(0).toInt() == 4);
        }
        const auto closeOther = qScopeGuard([&other] {
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        run = runOrvAnswering({QStringLiteral("restore"), backup}, db.path(), "y\n");
        QCOMPARE(run.exitCode, 0);
        static const QRegularExpression kept(QStringLiteral("Restored 3 receipts from .*; the database as it was is kept in (.*)$"));
        const QRegularExpressionMatch said = kept.match(run.out);
        QVERIFY2(said.hasMatch(), qPrintable(run.out));
        QCOMPARE(namesIn(said.captured(1)), db.isServer() ? QStringList() : (QStringList{"رضا", "مریم", "Sara", "Nima"}));
        QCOMPARE(count("moshtariname IN ('رضا', 'مریم', 'Ali')"), 3);
        QCOMPARE(count("1 = 1"), 3);

        if (!db.isServer()) {
            QSqlQuery read(other);
            QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM PAZIRESH")) && read.next());
            QCOMPARE(read.value(0).toInt(), 4); // what it was reading
            read.finish();
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
            QVERIFY(read.exec(QStringLiteral("PRAGMA integrity_check")) && read.next());
            QCOMPARE(read.value(0).toString(), QStringLiteral("ok"));
            QVERIFY(read.exec(QStringLiteral("INSERT INTO PAZIRESH (moshtariname) VALUES ('Tara') RETURNING ResidNum")) && read.next());
            QCOMPARE(read.value(0).toInt(), 6);
            read.finish();
            QCOMPARE(namesIn(db.path()), (QStringList{"رضا", "مریم", "Ali", "Tara"}));
        }
    }

    // A backup with pages of another size (a database made elsewhere) is restored into the database, whose
    // write-ahead log takes pages of its own size only.
    void restoreTakesABackupOfAnotherPageSize()
    {
        if (TestDatabase::serverStore())
            QSKIP("a file's pages");
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir folder;
        const QString other = folder.filePath(QStringLiteral("elsewhere.db"));
        {
            QSqlDatabase made = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
            made.setDatabaseName(other);
            QVERIFY(made.open());
            QSqlQuery query(made);
            QVERIFY(query.exec(QStringLiteral("PRAGMA page_size=16384")));
            for (const QString& statement : Schema::creationStatements(made))
                QVERIFY2(query.exec(statement), qPrintable(statement));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO PAZIRESH (moshtariname) VALUES ('Kian')")));
            QVERIFY(query.exec(QStringLiteral("PRAGMA page_size")) && query.next());
            QCOMPARE(query.value(0).toInt(), 16384);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("made"));
        const Run run = runOrv({QStringLiteral("restore"), other, QStringLiteral("--yes")}, db.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(namesIn(db.path()), QStringList{"Kian"});
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA page_size")).toInt(), 4096);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // No command writes a file under the name of a database's -wal, -shm or -journal: the database's next
    // opening would remove it, or read it into the database.
    void companionNamesAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments"); // LIVE is the database, MDB the old Access file
        QTest::addColumn<QString>("target");
        QTest::newRow("copy-db into a journal") << QStringList{"copy-db", "LIVE", "LIVE-journal"} << "LIVE-journal";
        QTest::newRow("import-mdb into shared memory") << QStringList{"import-mdb", "MDB", "LIVE-shm"} << "LIVE-shm";
        QTest::newRow("init-db as a log") << QStringList{"init-db", "LIVE-wal"} << "LIVE-wal";
        QTest::newRow("export as a log") << QStringList{"export", "LIVE-wal"} << "LIVE-wal";
        QTest::newRow("print as a journal") << QStringList{"print", "1", "--pdf", "LIVE-journal"} << "LIVE-journal";
    }
    void companionNamesAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        TestDatabase db;
        if (db.isServer())
            QSKIP("a database on a server has no companion files");
        threeReceipts(db);
        Database::close(db.connectionName()); // the database rests; its next opening is what would remove the file
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("LIVE"), db.path()).replace(QStringLiteral("MDB"), QStringLiteral(ORV_TEST_DATA "/legacy/orv.mdb"));
        target.replace(QStringLiteral("LIVE"), db.path());
        const Run run = runOrv(arguments, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("companion")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(namesIn(db.path()), (QStringList{"رضا", "مریم", "Ali"}));
    }

    // An empty file or another program's database: backup, export and print refuse it and write nothing,
    // not even to the file itself.
    void foreignFilesAreRefusedAndLeftAsTheyAre_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty file") << true;
        QTest::newRow("another program's database") << false;
    }
    void foreignFilesAreRefusedAndLeftAsTheyAre()
    {
        QFETCH(bool, empty);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shop.db"));
        if (empty) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
                QVERIFY(query.exec(QStringLiteral("INSERT INTO notes VALUES ('keep me')")));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        const QByteArray before = digest(path);
        QTemporaryDir out;
        const QList<QStringList> commands{{"backup", out.path()},
                                          {"export", out.filePath("register.xlsx")},
                                          {"print", "1", "--form", "a5", "--pdf", out.filePath("receipt.pdf")}};
        for (const QStringList& command : commands) {
            const Run run = runOrv(command, path);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QStringLiteral("is not this program's database")), qPrintable(run.err));
            QVERIFY2(run.err.contains(QStringLiteral("PAZIRESH")), qPrintable(run.err));
        }
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(digest(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shop.db"});
    }

    // `orv print` writes a new PDF and never replaces a file, not even the database it reads.
    void printNeverOverwritesAFile()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("receipt.pdf"));
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an older receipt");
        file.close();

        // (On the server run, the database is no file to overwrite.)
        const QStringList existingFiles = db.isServer() ? QStringList{older} : QStringList{db.path(), older};
        for (const QString& existing : existingFiles) {
            const QByteArray before = digest(existing);
            const Run run = runOrv({"print", "1", "--form", "a5", "--pdf", existing}, db.path());
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QStringLiteral("already exists")), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
            QCOMPARE(digest(existing), before);
        }
        if (!db.isServer())
            QCOMPARE(namesIn(db.path()), (QStringList{"رضا", "مریم", "Ali"}));

        const QString fresh = dir.filePath(QStringLiteral("new.pdf"));
        const Run run = runOrv({"print", "2", "--form", "a4", "--pdf", fresh}, db.path());
        QCOMPARE(run.exitCode, 0);
        QFile pdf(fresh);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.pdf", "receipt.pdf"}));
    }

    // `orv report`: the totals of a range of Solar Hijri days, dates in either digits, sums exact (0.1 + 0.2
    // is 0.3, never 0.30000000000000004); --pdf prints them into a new file, never over one.
    void reportPrintsTheTotals()
    {
        TestDatabase db;
        db.addReceipt({{"datein", "1404/01/05"}, {"dateout", "1404/01/20"}, {"statuss", "تحویل شده"},
                       {"prepay", "0.1"}, {"totalprice", "1250000.55"}});
        db.addReceipt({{"datein", "1404/01/31"}, {"dateout", "1404/02/10"}, {"statuss", "آماده"}, {"prepay", "0.2"}});
        db.addReceipt({{"datein", "1404/01/31"}, {"statuss", "درحال تعمیر"}});
        db.addReceipt({{"datein", "1404/02/01"}, {"statuss", "درحال تعمیر"}, {"prepay", 1000}}); // after the range
        db.addReceipt({{"datein", "1403/12/20"}, {"dateout", "1404/02/01"}, {"statuss", "تحویل شده"},
                       {"totalprice", 9}}); // delivered after the range

        Run run = runOrv({"report", "--from", QString::fromUtf8("۱۴۰۴/۰۱/۰۱"), "--to", "1404/01/31"}, db.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Totals from 1404/01/01 to 1404/01/31\n"
                                         "Receipts taken in                   3\n"
                                         "Devices delivered                   1\n"
                                         "Ready, waiting for the customer     1\n"
                                         "In the workshop                     1\n"
                                         "Deposits taken                      0.3\n"
                                         "Final charges of devices delivered  1250000.55"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("totals.pdf"));
        run = runOrv({"report", "--from", "1404/01/01", "--to", "1404/01/31", "--pdf", pdf}, db.path());
        QCOMPARE(run.exitCode, 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        const QByteArray written = digest(pdf);
        run = runOrv({"report", "--pdf", pdf}, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("not overwritten")), qPrintable(run.err));
        QCOMPARE(digest(pdf), written);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"totals.pdf"});
    }

    void exportWritesTheWholeRegisterOnce()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("register.xlsx"));

        Run run = runOrv({QStringLiteral("export"), path}, db.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(path), qPrintable(run.out));
        const WorkbookCells book = WorkbookCells::read(path);
        QCOMPARE(book.row(1), RegisterStatement::captions());
        QCOMPARE(book.column(QStringLiteral("B"), 2), (QStringList{"مریم", "رضا", "Ali"})); // newest first
        const QByteArray written = digest(path);

        // An existing file is left as it is.
        run = runOrv({QStringLiteral("export"), path}, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("not overwritten")));
        QCOMPARE(digest(path), written);

        // No database: nothing written.
        const QString other = dir.filePath(QStringLiteral("other.xlsx"));
        run = runOrv({QStringLiteral("export"), other}, dir.filePath(QStringLiteral("missing.db")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("missing.db")));
        QVERIFY(!QFileInfo::exists(other));
    }

    // Every command checks its arguments by the same rules: a refusal names the fault, shows the command's
    // usage line, writes nothing to the output and exits with 2.
    void refusesArgumentsOutsideItsSyntax_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("usage");
        const QString print = QStringLiteral("orv print NUMBER --pdf FILE [--form a5|a4|a5x2|label|thermal]");
        QTest::newRow("init-db extra") << QStringList{"init-db", "a.db", "b.db"} << "unexpected argument 'b.db'"
                                       << "orv init-db [PATH]";
        QTest::newRow("init-db option") << QStringList{"init-db", "--force", "a.db"} << "unknown option '--force'"
                                        << "orv init-db [PATH]";
        QTest::newRow("import-mdb none") << QStringList{"import-mdb"} << "missing OLD.mdb"
                                         << "orv import-mdb OLD.mdb [NEW.db]";
        QTest::newRow("import-mdb extra") << QStringList{"import-mdb", "a.mdb", "b.db", "c"}
                                          << "unexpected argument 'c'" << "orv import-mdb OLD.mdb [NEW.db]";
        QTest::newRow("print no pdf") << QStringList{"print", "1"} << "missing --pdf FILE" << print;
        QTest::newRow("print pdf without value") << QStringList{"print", "1", "--pdf"} << "--pdf needs a value"
                                                 << print;
        QTest::newRow("print unknown form") << QStringList{"print", "1", "--form", "a3", "--pdf", "r.pdf"}
                                            << "--form takes a5|a4|a5x2|label|thermal, not 'a3'" << print;
        QTest::newRow("print twice") << QStringList{"print", "1", "--pdf=a.pdf", "--pdf", "b.pdf"}
                                     << "--pdf is given twice" << print;
        QTest::newRow("print extra") << QStringList{"print", "1", "2", "--pdf", "r.pdf"}
                                     << "unexpected argument '2'" << print;
        QTest::newRow("backup none") << QStringList{"backup"} << "missing FOLDER" << "orv backup FOLDER";
        QTest::newRow("backup option") << QStringList{"backup", "-q", "/tmp"} << "unknown option '-q'"
                                       << "orv backup FOLDER";
        QTest::newRow("export extra") << QStringList{"export", "a.xlsx", "b.xlsx"} << "unexpected argument 'b.xlsx'"
                                      << "orv export FILE.xlsx";
        const QString report = QStringLiteral("orv report [--from DATE] [--to DATE] [--pdf FILE]");
        QTest::newRow("report no date") << QStringList{"report", "--from", "1404/13/01"}
                                        << "--from 1404/13/01 is not a Solar Hijri date" << report;
        QTest::newRow("report backwards") << QStringList{"report", "--from", "1404/02/01", "--to", "1404/01/31"}
                                          << "--from 1404/02/01 comes after --to 1404/01/31" << report;
        QTest::newRow("report extra") << QStringList{"report", "today"} << "unexpected argument 'today'" << report;
    }

    void refusesArgumentsOutsideItsSyntax()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, fault);
        QFETCH(QString, usage);
        QTemporaryDir dir;
        const Run run = runOrv(arguments, dir.filePath(QStringLiteral("orv.db")), dir.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QVERIFY2(run.err.contains(QStringLiteral(": ") + fault), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("Usage: ") + usage), qPrintable(run.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void versionAndHelp()
    {
        Run run = runOrv({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("orv " ORV_VERSION));

        run = runOrv({QStringLiteral("export"), QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("orv export FILE.xlsx")), qPrintable(run.out));

        run = runOrv({QStringLiteral("frobnicate")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("unknown command 'frobnicate'")));
    }

    // A folder where a file belongs is called a folder, by the name the user gave; nothing is written.
    void namesAFolderWhereAFileBelongs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("database");
        QTest::newRow("init-db") << QStringList{"init-db", "box"} << "";
        QTest::newRow("import-mdb old") << QStringList{"import-mdb", "box", "new.db"} << "";
        QTest::newRow("import-mdb new") << QStringList{"import-mdb", ORV_TEST_DATA "/legacy/orv.mdb", "box"} << "";
        QTest::newRow("print pdf") << QStringList{"print", "1", "--pdf", "box"} << "orv.db";
        QTest::newRow("export") << QStringList{"export", "box"} << "orv.db";
        QTest::newRow("database") << QStringList{"export", "out.xlsx"} << "box";
    }

    void namesAFolderWhereAFileBelongs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, database);
        if (TestDatabase::serverStore())
            QSKIP("about file names; the file run covers it");
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("box")));
        QVERIFY(QFile::copy(db.path(), dir.filePath(QStringLiteral("orv.db"))));
        const Run run = runOrv(arguments, database, dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral(": box is a directory")), qPrintable(run.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"box", "orv.db"}));
        QVERIFY(QDir(dir.filePath(QStringLiteral("box"))).isEmpty());
    }

    // Messages name a file as the user gave it, relative names included.
    void namesFilesAsGiven()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        Run run = runOrv({QStringLiteral("export"), QStringLiteral("register.xlsx")}, db.path(), dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Wrote 3 receipts to register.xlsx"));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("register.xlsx"))));

        run = runOrv({QStringLiteral("export"), QStringLiteral("register.xlsx")}, db.path(), dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.section(QLatin1Char('\n'), -1),
                 QStringLiteral("orv export: register.xlsx already exists; it is not overwritten"));

        run = runOrv({QStringLiteral("backup"), QStringLiteral("no-such")}, db.path(), dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.section(QLatin1Char('\n'), -1), QStringLiteral("orv backup: no-such: there is no such folder"));
    }

    // copy-db takes a whole shop to a new file (from either store) and never into one holding receipts.
    void copyDbMovesAShopAndRefusesAFullTarget()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("moved.db"));
        Run run = runOrv({QStringLiteral("copy-db"), db.path(), target});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(QStringLiteral("Copied 3 receipts")), qPrintable(run.out));
        QCOMPARE(namesIn(target), (QStringList{"رضا", "مریم", "Ali"}));

        run = runOrv({QStringLiteral("copy-db"), db.path(), target});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("PAZIRESH")));
        QCOMPARE(namesIn(target).size(), 3);
    }

    void initDbOnAServerRefusesOneWithTheTables()
    {
        if (!TestDatabase::serverStore())
            QSKIP("the server run makes a server database");
        const QString uri = TestDatabase::makeServerDatabase();
        Run run = runOrv({QStringLiteral("init-db"), uri});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains(QStringLiteral("NOTICE")), qPrintable(run.err)); // no notices of the server
        run = runOrv({QStringLiteral("init-db"), uri});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("already has")));
        TestDatabase::dropServerDatabase(uri);
    }

    // A password in the address reaches the server only: no output of any command shows it.
    void passwordIsNeverPrinted()
    {
        const QString uri = QStringLiteral("postgresql://shop:s3cret@127.0.0.1:1/orv?sslmode=disable");
        QTemporaryDir dir;
        const QList<QPair<QStringList, QString>> runs{
            {{QStringLiteral("init-db"), uri}, QString()},
            {{QStringLiteral("copy-db"), uri, dir.filePath(QStringLiteral("x.db"))}, QString()},
            {{QStringLiteral("copy-db"), dir.filePath(QStringLiteral("x.db")), uri}, QString()},
            {{QStringLiteral("export"), dir.filePath(QStringLiteral("x.xlsx"))}, uri},
            {{QStringLiteral("backup"), dir.path()}, uri},
            {{QStringLiteral("print"), QStringLiteral("1"), QStringLiteral("--form"), QStringLiteral("a5"),
              QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf"))}, uri},
        };
        for (const auto& [arguments, database] : runs) {
            const Run run = runOrv(arguments, database);
            QVERIFY2(run.exitCode == 1, qPrintable(arguments.first()));
            QVERIFY2(!(run.out + run.err).contains(QStringLiteral("s3cret")), qPrintable(run.err));
        }
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
