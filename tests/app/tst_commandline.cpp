// The command-line program: init-db, backup and export run by the built `orv`, as a user would.
#include "TestDatabase.h"
#include "WorkbookCells.h"

#include "core/register/RegisterStatement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace orv;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runOrv(const QStringList& arguments, const QString& database = {}, const QString& workingFolder = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORV_DATABASE"), database);
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORV_BINARY_DIR "/app/orv"), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

// Runs orv with its standard error on a terminal; returns what the terminal received.
QByteArray runOrvOnTerminal(const QStringList& arguments, const QString& database)
{
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return "openpty failed";
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORV_DATABASE"), database);
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(ORV_BINARY_DIR "/app/orv"), arguments);
    process.waitForFinished(60000);
    ::close(slave);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    QByteArray received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(master);
    return received;
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList namesIn(const QString& path)
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT moshtariname FROM PAZIRESH ORDER BY ResidNum"), db);
            while (query.next())
                names << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return names;
}

void threeReceipts(TestDatabase& db)
{
    db.addReceipt({{"moshtariname", QStringLiteral("رضا")}, {"datein", QStringLiteral("1405/02/10")}});
    db.addReceipt({{"moshtariname", QStringLiteral("مریم")}, {"datein", QStringLiteral("1405/03/01")}});
    db.addReceipt({{"moshtariname", QStringLiteral("Ali")}, {"datein", QStringLiteral("1405/01/15")}});
}

} // namespace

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

    void progressLinesOnATerminalOnly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("backup") << "backup";
        QTest::newRow("import-mdb") << "import-mdb";
    }

    void progressLinesOnATerminalOnly()
    {
        QFETCH(QString, command);
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        const auto arguments = [&](const QString& name) {
            if (command == QLatin1String("export"))
                return QStringList{command, dir.filePath(name + QStringLiteral(".xlsx"))};
            if (command == QLatin1String("backup"))
                return QStringList{command, dir.path()};
            return QStringList{command, QStringLiteral(ORV_TEST_DATA "/legacy/orv.mdb"), dir.filePath(name + QStringLiteral(".db"))};
        };

        const QByteArray terminal = runOrvOnTerminal(arguments(QStringLiteral("shown")), db.path());
        QVERIFY2(terminal.startsWith('\r' + command.toUtf8() + ": 0"), terminal.constData());
        QVERIFY(terminal.endsWith("\r\x1b[K")); // cleared before the command's own output

        const Run redirected = runOrv(arguments(QStringLiteral("redirected")), db.path());
        QCOMPARE(redirected.exitCode, 0);
        QVERIFY2(!redirected.err.contains(QLatin1Char('\r')) && !redirected.err.contains(command + u':'),
                 qPrintable(redirected.err));
    }

    // Every command checks its arguments by the same rules: a refusal names the fault, shows the command's
    // usage line, writes nothing to the output and exits with 2.
    void refusesArgumentsOutsideItsSyntax_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("usage");
        const QString print = QStringLiteral("orv print NUMBER --pdf FILE [--form a5|a4|a5x2]");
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
                                            << "--form takes a5|a4|a5x2, not 'a3'" << print;
        QTest::newRow("print twice") << QStringList{"print", "1", "--pdf=a.pdf", "--pdf", "b.pdf"}
                                     << "--pdf is given twice" << print;
        QTest::newRow("print extra") << QStringList{"print", "1", "2", "--pdf", "r.pdf"}
                                     << "unexpected argument '2'" << print;
        QTest::newRow("backup none") << QStringList{"backup"} << "missing FOLDER" << "orv backup FOLDER";
        QTest::newRow("backup option") << QStringList{"backup", "-q", "/tmp"} << "unknown option '-q'"
                                       << "orv backup FOLDER";
        QTest::newRow("export extra") << QStringList{"export", "a.xlsx", "b.xlsx"} << "unexpected argument 'b.xlsx'"
                                      << "orv export FILE.xlsx";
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
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
