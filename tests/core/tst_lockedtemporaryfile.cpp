// Temporaries written beside a backup or a new database: what a killed process left is cleaned up,
// what a running one is writing is not.
#include "core/files/LockedTemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cstdio>

#include <optional>

using namespace orv;

namespace {

void touch(const QDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList namesIn(const QDir& dir)
{
    return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class LockedTemporaryFileTest : public QObject
{
    Q_OBJECT

private slots:
    void removesOnlyUnlockedTemporariesOfItsOwnKind()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QString prefix = QStringLiteral(".ORV-backup-");
        const QString suffix = QStringLiteral(".part");

        // Left by a killed backup: the copy and its journal; a journal whose copy is already gone.
        touch(dir, ".ORV-backup-Ab3xYz.part");
        touch(dir, ".ORV-backup-Ab3xYz.part-journal");
        touch(dir, ".ORV-backup-Qq0000.part-journal");
        // Not ours: backups, the database, another kind of temporary, names of another shape.
        const QStringList others{"ORV-2024111-1153.db", "orv.db", "orv.db-wal", ".orv.db.import-Ab3xYz",
                                 ".ORV-backup-Ab3xYz.part.keep", ".ORV-backup-toolongname.part"};
        for (const QString& name : others)
            touch(dir, name);

        // A backup still running holds its copy locked.
        std::optional<LockedTemporaryFile> running;
        running.emplace(dir.path(), prefix, suffix);
        QString error;
        QVERIFY2(running->create(&error), qPrintable(error));
        const QString runningName = QFileInfo(running->path()).fileName();
        touch(dir, runningName + "-journal");

        const QStringList removed = LockedTemporaryFile::removeStale(dir.path(), prefix, suffix);
        QCOMPARE(removed, (QStringList{".ORV-backup-Ab3xYz.part", ".ORV-backup-Qq0000.part-journal"}));
        QStringList expected = others + QStringList{runningName, runningName + "-journal"};
        expected.sort();
        QCOMPARE(namesIn(dir), expected);

        // Once the running backup gives up, its files go with it; a kept one stays.
        {
            LockedTemporaryFile kept(dir.path(), prefix, suffix);
            QVERIFY(kept.create(&error));
            QVERIFY(QFile::rename(kept.path(), dir.filePath("ORV-1.db")));
            kept.keep();
        }
        running.reset();
        expected = others + QStringList{"ORV-1.db"};
        expected.sort();
        QCOMPARE(namesIn(dir), expected);
    }

    // A process killed while it writes (kill -9, TerminateProcess, a power cut) holds nothing any more:
    // the next run removes what it left, while the temporary of a process still running stays.
    void aKilledProcessLeavesNothingForLong()
    {
        QTemporaryDir folder;
        QProcess killed, running;
        for (QProcess* process : {&killed, &running}) {
            process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), folder.path()});
            QVERIFY(process->waitForReadyRead(30000));
        }
        const QString killedFile = QString::fromLocal8Bit(killed.readLine()).trimmed();
        const QString runningFile = QString::fromLocal8Bit(running.readLine()).trimmed();
        QVERIFY(QFile::exists(killedFile) && QFile::exists(runningFile));
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));

        const QStringList removed =
            LockedTemporaryFile::removeStale(folder.path(), QStringLiteral(".ORV-backup-"), QStringLiteral(".part"));
        QCOMPARE(removed, QStringList{QFileInfo(killedFile).fileName()});
        QVERIFY(QFile::exists(runningFile));
        running.kill();
        running.waitForFinished(30000);
    }
};

// Started as "--hold FOLDER": makes a temporary there, says its name, and waits to be killed.
int holdUntilKilled(const QString& folder)
{
    LockedTemporaryFile held(folder, QStringLiteral(".ORV-backup-"), QStringLiteral(".part"));
    QString error;
    if (!held.create(&error))
        return 1;
    std::fprintf(stdout, "%s\n", qPrintable(held.path()));
    std::fflush(stdout);
    QThread::sleep(120);
    return 0;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0)
        return holdUntilKilled(QString::fromLocal8Bit(argv[2]));
    LockedTemporaryFileTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lockedtemporaryfile.moc"
