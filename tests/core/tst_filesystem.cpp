// Putting finished files in place and telling which file a name leads to, as the backup, the export,
// the import and the live database's checks rely on.
#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written. WriteOnly truncates an existing
    // file, so writing again replaces the contents of the same file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A missing file yields a marker, so it compares unequal to any expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class FileSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void moveIntoPlace_data()
    {
        QTest::addColumn<bool>("targetThere");
        // These enum columns need the types to be known to Qt's meta-type system.
        QTest::addColumn<FileSystem::Existing>("existing");
        QTest::addColumn<FileSystem::Move>("result");
        QTest::addColumn<QByteArray>("atTarget");
        QTest::addColumn<bool>("sourceLeft");
        QTest::newRow("free name") << false << FileSystem::Existing::Keep << FileSystem::Move::Done
                                   << QByteArray("new") << false;
        // With Keep, a file already at the target is left alone; the result is TargetExists and
        // the source stays.
        QTest::newRow("a file there is kept") << true << FileSystem::Existing::Keep
                                              << FileSystem::Move::TargetExists << QByteArray("old") << true;
        // Replace overwrites the target and consumes the source.
        QTest::newRow("replaced when asked") << true << FileSystem::Existing::Replace << FileSystem::Move::Done
                                             << QByteArray("new") << false;
    }

    void moveIntoPlace()
    {
        QFETCH(bool, targetThere);
        QFETCH(FileSystem::Existing, existing);
        QFETCH(FileSystem::Move, result);
        QFETCH(QByteArray, atTarget);
        QFETCH(bool, sourceLeft);
        QTemporaryDir folder;
        // Persian file names, as a shop names its files.
        const QString from = folder.filePath(QStringLiteral(".رسید.part"));
        const QString to = folder.filePath(QStringLiteral("رسید ۱۲.pdf"));
        QVERIFY(writeFile(from, "new"));
        if (targetThere)
            QVERIFY(writeFile(to, "old"));
        QString error;
        QCOMPARE(FileSystem::moveIntoPlace(from, to, &error, existing), result);
        QCOMPARE(contents(to), atTarget);
        QCOMPARE(QFile::exists(from), sourceLeft);
    }

    void moveIntoMissingFolderFailsWithReason()
    {
        QTemporaryDir folder;
        const QString from = folder.filePath(QStringLiteral("a"));
        QVERIFY(writeFile(from, "x"));
        QString error;
        // A missing parent folder is not made. The move fails with a reason and keeps the source.
        QCOMPARE(FileSystem::moveIntoPlace(from, folder.filePath(QStringLiteral("no/such/b")), &error),
                 FileSystem::Move::Failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(QFile::exists(from));
    }

    void identityFollowsTheFileNotTheName()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("orv.db"));
        // A path with nothing at it has no identity.
        QVERIFY(!FileSystem::identity(path));
        QVERIFY(writeFile(path, "one"));
        const auto first = FileSystem::identity(path);
        QVERIFY(first);
        // Rewriting in place keeps the same file, so its identity is unchanged.
        QVERIFY(writeFile(path, "written again in place"));
        QCOMPARE(FileSystem::identity(path), first);

        // Another file moved over it, as a copied-in backup would be.
        const QString other = folder.filePath(QStringLiteral("copy.db"));
        QVERIFY(writeFile(other, "two"));
        QCOMPARE(FileSystem::moveIntoPlace(other, path, nullptr, FileSystem::Existing::Replace),
                 FileSystem::Move::Done);
        QVERIFY(FileSystem::identity(path));
        // A replace-move puts a different file under the same name, so the identity changes.
        QVERIFY(*FileSystem::identity(path) != *first);

        // Removed: no identity at all.
        QVERIFY(QFile::remove(path));
        QVERIFY(!FileSystem::identity(path));
    }

    void flushReportsSuccess()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("f")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
        QString error;
        // flush returns whether the data reached the file; on failure error holds the reason,
        // which QVERIFY2 prints.
        QVERIFY2(FileSystem::flush(file, &error), qPrintable(error));
    }
};

// Builds main() around a QCoreApplication. The .moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(FileSystemTest)
#include "tst_filesystem.moc"
