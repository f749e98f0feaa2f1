// Where the database lives: beside a program in a folder of its own, in the user's data folder for an
// installed one, $ORV_DATABASE over both; the first start asks only for an installed program without one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "core/data/DatabaseChoice.h"
#include "core/data/DatabaseLocation.h"
#include "core/import/LegacyFileSearch.h"
#include "SystemPlaces.h"
#include "UserFolders.h"

using namespace orv;
using orv::test::SystemPlaces;

class DatabaseLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folders.emplace(); // no remembered choice, no database of the user's
        qunsetenv("ORV_DATABASE");
    }
    void cleanup() { m_folders.reset(); }

    void rules()
    {
        QTemporaryDir portableFolder;
        const QString dataFolder = m_folders->data() + QStringLiteral("/orv");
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

    // Asked only when not told where by $ORV_DATABASE and the user has no database yet: for a copy in a
    // folder of its own, while that folder holds neither orv.db nor the old program's orv.mdb (which comes
    // across by itself); another file chosen there holds only until an orv.db stands beside the program.
    void firstStartChoice()
    {
        QTemporaryDir portableFolder;
        const QString installed = SystemPlaces::installedProgramFolders().constFirst();
        const QDir portable(portableFolder.path());
        auto make = [](const QString& path) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        QVERIFY(DatabaseLocation::needsFirstStartChoice(portable.path()));
        make(portable.filePath(QStringLiteral("ORV.MDB")));
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(portable.path()));
        QVERIFY(QFile::remove(portable.filePath(QStringLiteral("ORV.MDB"))));
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("shop.db"));
        make(chosen);
        QString error;
        QVERIFY2(DatabaseChoice::remember(chosen, &error), qPrintable(error));
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(portable.path()));
        QCOMPARE(DatabaseLocation::defaultPath(portable.path()), chosen);
        make(portable.filePath(QStringLiteral("orv.db")));
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(portable.path()));
        QCOMPARE(DatabaseLocation::defaultPath(portable.path()), portable.filePath(QStringLiteral("orv.db")));
        QVERIFY(DatabaseChoice::forget(&error));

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

    // An old orv.mdb is looked for in the given folders only, in their order, whatever the case of its name;
    // the program's own folder is always among them.
    void oldFileSearch()
    {
        QTemporaryDir root;
        const QDir dir(root.path());
        auto put = [&](const QString& relative) {
            QVERIFY(dir.mkpath(QFileInfo(dir.filePath(relative)).path()));
            QFile file(dir.filePath(relative));
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        put(QStringLiteral("program/orv.exe"));
        put(QStringLiteral("stick/old/ORV.MDB"));         // below the folder: not looked in
        put(QStringLiteral("stick/تعمیرگاه/ORV.MDB"));    // the old program's folder, named in Persian
        put(QStringLiteral("other/orv.mdb"));
        QVERIFY(dir.mkpath(QStringLiteral("decoy/orv.mdb"))); // a folder of that name is no file
        auto in = [&](const QStringList& names) {
            QStringList folders;
            for (const QString& name : names)
                folders << dir.filePath(name);
            return folders;
        };
        QCOMPARE(LegacyFileSearch::findIn(in({"program", "stick", "decoy"})), QString());
        QCOMPARE(LegacyFileSearch::findIn(in({"program", "stick/تعمیرگاه", "other"})),
                 dir.filePath(QStringLiteral("stick/تعمیرگاه/ORV.MDB")));
        QCOMPARE(LegacyFileSearch::findIn(in({"other", "stick/تعمیرگاه"})), dir.filePath(QStringLiteral("other/orv.mdb")));
        QCOMPARE(LegacyFileSearch::findIn(in({"missing"})), QString());
        QCOMPARE(LegacyFileSearch::usualFolders(dir.filePath(QStringLiteral("program/"))).constFirst(),
                 dir.filePath(QStringLiteral("program")));
    }

private:
    std::optional<test::UserFolders> m_folders;
};

QTEST_GUILESS_MAIN(DatabaseLocationTest)
#include "tst_databaselocation.moc"
