// The command-line program where only Linux's own tools can show it: a command held at its rename by
// strace and killed there, the progress line on a pseudo-terminal, a database opened as a user who may
// only read it. (Windows runs the other command-line tests; these are listed as Linux-only.)
#include "OrvCommands.h"
#include "TestDatabase.h"
#include "WorkbookCells.h"

#include "core/data/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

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
    process.start(orvProgram, arguments);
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

// `orv` run under strace, which holds every rename for a minute: the command does all its work but
// cannot put its result in place.
class HeldProgram
{
public:
    HeldProgram(const QStringList& arguments, const QString& database)
    {
        prepare(m_tracer, database);
        m_tracer.start(QStringLiteral("strace"),
                       QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                                   "inject=rename,renameat,renameat2:delay_enter=60000000", orvProgram}
                           + arguments);
    }
    ~HeldProgram() { killHard(); }

    // The tracer lets go: the held rename and the rest of the program go ahead.
    void letGo()
    {
        m_tracer.terminate();
        m_tracer.waitForFinished(30000);
    }

    bool started() { return m_tracer.waitForStarted(); }

    // The traced program: strace's child.
    qint64 pid() const
    {
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (stat.open(QIODevice::ReadOnly)
                && stat.readAll().split(')').value(1).split(' ').value(2).toLongLong() == m_tracer.processId())
                return pid.toLongLong();
        }
        return 0;
    }

    // Ends it with SIGKILL, as `kill -9` or a power cut would; true once it is gone and its files closed.
    bool killHard()
    {
        if (m_tracer.state() == QProcess::NotRunning)
            return true;
        const qint64 program = pid();
        if (program > 0)
            ::kill(pid_t(program), SIGKILL);
        // A traced program dies once its tracer lets go; the rename it was held at is never made.
        m_tracer.kill();
        m_tracer.waitForFinished(30000);
        const QDir files(QStringLiteral("/proc/%1/fd").arg(program));
        QElapsedTimer waited;
        waited.start();
        while (program > 0 && files.exists() && !files.isEmpty() && waited.elapsed() < 30000)
            QThread::msleep(10);
        return program > 0 && (!files.exists() || files.isEmpty());
    }

private:
    QProcess m_tracer;
};

bool showsFile(const QString& folder, const QString& prefix)
{
    return !QDir(folder).entryList({prefix + "*"}, QDir::Files | QDir::Hidden).isEmpty();
}

} // namespace

class CommandLineLinuxTest : public QObject
{
    Q_OBJECT

private slots:
    void aKilledBackupOrImportLeavesNothingForLong()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir stick;

        // A backup killed while writing leaves its hidden copy behind; the next backup removes it.
        {
            HeldProgram backup({"backup", stick.path()}, db.path());
            QVERIFY2(backup.started(), "strace is needed (scripts/setup.sh installs it)");
            QTRY_VERIFY_WITH_TIMEOUT(showsFile(stick.path(), ".ORV-backup-"), 30000);
            QVERIFY(backup.killHard());
        }
        QVERIFY(!hiddenIn(stick.path()).isEmpty());
        Run run = runOrv({QStringLiteral("backup"), stick.path()}, db.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(hiddenIn(stick.path()), QStringList());
        QCOMPARE(namesIn(run.out), (QStringList{"رضا", "مریم", "Ali"}));

        // The same for an import of an old Access file.
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("orv.db"));
        const QString old = QStringLiteral(ORV_TEST_DATA "/legacy/orv.mdb");
        {
            HeldProgram import({"import-mdb", old, target}, {});
            QVERIFY(import.started());
            QTRY_VERIFY_WITH_TIMEOUT(showsFile(folder.path(), ".orv.db.import-"), 30000);
            QVERIFY(import.killHard());
        }
        QVERIFY(!hiddenIn(folder.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(target));
        run = runOrv({QStringLiteral("import-mdb"), old, target});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(hiddenIn(folder.path()), QStringList());
        QVERIFY(QFileInfo(target).isFile());
    }

    // An export or a copy-db killed just before it puts its file in place: no file under the name asked
    // for, and the hidden one it left is removed by the next run into that folder.
    void aKilledExportOrCopyLeavesNothingForLong_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("hidden"); // how the file being written is named
        QTest::newRow("export") << "export" << ".orv-export-";
        QTest::newRow("copy-db") << "copy-db" << ".shop.db.copy-";
    }
    void aKilledExportOrCopyLeavesNothingForLong()
    {
        QFETCH(QString, command);
        QFETCH(QString, hidden);
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir folder;
        const bool exporting = command == QLatin1String("export");
        const QString killed = folder.filePath(exporting ? QStringLiteral("register.xlsx") : QStringLiteral("shop.db"));
        const auto arguments = [&](const QString& target) {
            return exporting ? QStringList{command, target} : QStringList{command, db.path(), target};
        };
        {
            HeldProgram program(arguments(killed), db.path());
            QVERIFY2(program.started(), "strace is needed (scripts/setup.sh installs it)");
            QTRY_VERIFY_WITH_TIMEOUT(showsFile(folder.path(), hidden), 30000);
            QVERIFY(program.killHard());
        }
        QVERIFY(!hiddenIn(folder.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(killed));
        const QString next = exporting ? folder.filePath(QStringLiteral("other.xlsx")) : killed;
        const Run run = runOrv(arguments(next), db.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(hiddenIn(folder.path()), QStringList());
        if (exporting)
            QCOMPARE(WorkbookCells::read(next).column(QStringLiteral("B"), 2).size(), 3);
        else
            QCOMPARE(namesIn(next), (QStringList{"رضا", "مریم", "Ali"}));
    }

    // A file that appears under the export's name while the export runs is the user's: it is kept, and the
    // export says it did not write.
    void aFileAppearingDuringAnExportIsKept()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("register.xlsx"));
        HeldProgram program({QStringLiteral("export"), target}, db.path());
        QVERIFY(program.started());
        QTRY_VERIFY_WITH_TIMEOUT(showsFile(folder.path(), ".orv-export-"), 30000);
        QFile appeared(target);
        QVERIFY(appeared.open(QIODevice::WriteOnly));
        appeared.write("the user's own file");
        appeared.close();
        program.letGo(); // the rename it was held at goes ahead now
        QTRY_VERIFY_WITH_TIMEOUT(hiddenIn(folder.path()).isEmpty(), 30000);
        QCOMPARE(digest(target), QCryptographicHash::hash("the user's own file", QCryptographicHash::Sha256));
    }

    // A database the user may only read: the command says which file is read-only and opens nothing, so
    // no -shm is left that the user could not write once the database is writable again.
    void aReadOnlyDatabaseIsNamedAndLeavesNothing()
    {
        TestDatabase db;
        if (db.isServer())
            QSKIP("a database on a server has no file to make read-only");
        threeReceipts(db);
        Database::close(db.connectionName());
        QFile::setPermissions(db.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        QFile::setPermissions(db.path(), QFileDevice::ReadOwner | QFileDevice::ReadOther);
        QTemporaryDir stick;
        QFile::setPermissions(stick.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        // As a user without the right to write the file (root may write any file).
        QStringList command{orvProgram, QStringLiteral("backup"), stick.path()};
        if (::geteuid() == 0)
            command = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--")} + command;
        QProcess process;
        prepare(process, db.path());
        process.start(::geteuid() == 0 ? QStringLiteral("setpriv") : command.takeFirst(), command);
        QVERIFY(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains(db.path()) && err.contains(QStringLiteral("فقط خواندنی")), qPrintable(err));
        QVERIFY(!QFileInfo::exists(db.path() + QStringLiteral("-shm")));
        QVERIFY(!QFileInfo::exists(db.path() + QStringLiteral("-wal")));
        QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A backup that runs while another is still writing leaves the other's copy alone.
    void aRunningBackupKeepsItsCopy()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir stick;
        HeldProgram first({"backup", stick.path()}, db.path());
        QVERIFY(first.started());
        QTRY_VERIFY_WITH_TIMEOUT(showsFile(stick.path(), ".ORV-backup-"), 30000);
        static const QRegularExpression copy(QStringLiteral("\\.part$"));
        const QStringList writing = hiddenIn(stick.path()).filter(copy);
        QCOMPARE(writing.size(), 1);

        const Run second = runOrv({QStringLiteral("backup"), stick.path()}, db.path());
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(namesIn(second.out), (QStringList{"رضا", "مریم", "Ali"}));
        QCOMPARE(hiddenIn(stick.path()).filter(copy), writing);
    }

    void progressLinesOnATerminalOnly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("backup") << "backup";
        QTest::newRow("import-mdb") << "import-mdb";
        QTest::newRow("copy-db") << "copy-db";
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
            if (command == QLatin1String("copy-db"))
                return QStringList{command, db.path(), dir.filePath(name + QStringLiteral(".db"))};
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

};

QTEST_MAIN(CommandLineLinuxTest)
#include "tst_commandlinelinux.moc"
