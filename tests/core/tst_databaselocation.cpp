// Where the database lives: beside a program in a folder of its own, in the user's data folder for an
// installed one, $ORV_DATABASE over both; the first start asks only for an installed program without one.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/data/DatabaseLocation.h"

using namespace orv;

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
        const QString dataBase = m_home.filePath(QStringLiteral("data/orv/orv.db"));
        struct Case { QString folder; bool portable; QString database; };
        const QList<Case> cases{
            {portableFolder.path(), true, portableFolder.filePath(QStringLiteral("orv.db"))},
            {portableFolder.path() + QLatin1Char('/'), true, portableFolder.filePath(QStringLiteral("orv.db"))},
            {QStringLiteral("/usr/bin/"), false, dataBase},
            {QStringLiteral("/usr/local/bin"), false, dataBase},
            {QStringLiteral("/opt/orv/bin"), false, dataBase},
        };
        for (const Case& c : cases) {
            QCOMPARE(DatabaseLocation::isPortable(c.folder), c.portable);
            QCOMPARE(DatabaseLocation::programDatabase(c.folder), c.database);
            QCOMPARE(DatabaseLocation::defaultPath(c.folder), c.database);
        }
        QCOMPARE(DatabaseLocation::userDataFolder(), m_home.filePath(QStringLiteral("data/orv")));

        qputenv("ORV_DATABASE", "/srv/shop/orv.db");
        QCOMPARE(DatabaseLocation::defaultPath(QStringLiteral("/usr/bin")), QStringLiteral("/srv/shop/orv.db"));
        QCOMPARE(DatabaseLocation::defaultPath(portableFolder.path()), QStringLiteral("/srv/shop/orv.db"));
    }

    void withoutXdgDataHomeTheDataFolderIsUnderHome()
    {
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(DatabaseLocation::userDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/orv"));
    }

    // Asked only when installed, not told where by $ORV_DATABASE, and the user has no database yet.
    void firstStartChoice()
    {
        QTemporaryDir portableFolder;
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(portableFolder.path())); // today's behaviour
        QVERIFY(DatabaseLocation::needsFirstStartChoice(QStringLiteral("/usr/bin")));
        qputenv("ORV_DATABASE", "/srv/shop/orv.db");
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(QStringLiteral("/usr/bin")));
        qunsetenv("ORV_DATABASE");
        QVERIFY(QDir().mkpath(DatabaseLocation::userDataFolder()));
        QFile existing(DatabaseLocation::userDataFolder() + QStringLiteral("/orv.db"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(QStringLiteral("/usr/bin")));
        QVERIFY(existing.remove());
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(DatabaseLocationTest)
#include "tst_databaselocation.moc"
