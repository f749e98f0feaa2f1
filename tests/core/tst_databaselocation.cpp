// Where the database lives: beside a program in a folder of its own, in the user's data folder for an
// installed one, $ORV_DATABASE over both; the first start asks only for an installed program without one.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/data/DatabaseLocation.h"
#include "SystemPlaces.h"

using namespace orv;
using orv::test::SystemPlaces;

class DatabaseLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8()); // no remembered choice
        qunsetenv("ORV_DATABASE");
    }

    void rules()
    {
        QTemporaryDir portableFolder;
        const QString dataFolder = SystemPlaces::dataFolder(m_home.path()) + QStringLiteral("/orv");
        const QString dataBase = dataFolder + QStringLiteral("/orv.db");
        struct Case { QString folder; bool portable; QString database; };
        QList<Case> cases{
            {portableFolder.path(), true, portableFolder.filePath(QStringLiteral("orv.db"))},
            {portableFolder.path() + QLatin1Char('/'), true, portableFolder.filePath(QStringLiteral("orv.db"))},
        };
        for (const QString& installed : SystemPlaces::installedProgramFolders())
            cases.append({installed, false, dataBase});
        for (const Case& c : cases) {
            QCOMPARE(DatabaseLocation::isPortable(c.folder), c.portable);
            QCOMPARE(DatabaseLocation::programDatabase(c.folder), c.database);
            QCOMPARE(DatabaseLocation::defaultPath(c.folder), c.database);
        }
        QCOMPARE(DatabaseLocation::userDataFolder(), dataFolder);

        const QString elsewhere = SystemPlaces::absolute(QStringLiteral("/srv/shop/orv.db"));
        qputenv("ORV_DATABASE", elsewhere.toUtf8());
        QCOMPARE(DatabaseLocation::defaultPath(SystemPlaces::installedProgramFolders().constFirst()), elsewhere);
        QCOMPARE(DatabaseLocation::defaultPath(portableFolder.path()), elsewhere);
    }

    void withoutXdgDataHomeTheDataFolderIsUnderHome()
    {
        if (SystemPlaces::onWindows())
            QSKIP("Windows keeps a user's data in AppData\\Local, whatever the environment says");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(DatabaseLocation::userDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/orv"));
    }

    // Asked only when installed, not told where by $ORV_DATABASE, and the user has no database yet.
    void firstStartChoice()
    {
        QTemporaryDir portableFolder;
        const QString installed = SystemPlaces::installedProgramFolders().constFirst();
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(portableFolder.path())); // today's behaviour
        QVERIFY(DatabaseLocation::needsFirstStartChoice(installed));
        qputenv("ORV_DATABASE", SystemPlaces::absolute(QStringLiteral("/srv/shop/orv.db")).toUtf8());
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(installed));
        qunsetenv("ORV_DATABASE");
        QVERIFY(QDir().mkpath(DatabaseLocation::userDataFolder()));
        QFile existing(DatabaseLocation::userDataFolder() + QStringLiteral("/orv.db"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(installed));
        QVERIFY(existing.remove());
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(DatabaseLocationTest)
#include "tst_databaselocation.moc"
