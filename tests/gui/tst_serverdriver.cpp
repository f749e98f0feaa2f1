// A machine without Qt's PostgreSQL driver (its package not installed): a shop on a server is told so in
// Persian, once, and a shop on a file works as ever.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/text/LeftToRight.h"
#include "gui/app/Application.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace orv;

class ServerDriverTest : public QObject
{
    Q_OBJECT

private slots:
    void aServerWithoutItsDriverIsOneClearMessage()
    {
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
        QVERIFY(!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")));
        const QString server = QStringLiteral("postgresql://shop@127.0.0.1:1/orv");
        QVERIFY(!Database::driverAvailable(server));

        // Persian, naming the package to install; the same words wherever the server is opened.
        const QString message = Database::missingDriverMessage();
        QVERIFY2(message.contains(LeftToRight::isolate(QStringLiteral("libqt6sql6-psql"))), qPrintable(message));
        QVERIFY2(message.startsWith(QStringLiteral("برنامه نمی‌تواند به سرور پایگاه داده وصل شود")), qPrintable(message));
        QString error;
        QVERIFY(!Database::open(server, QStringLiteral("server"), &error));
        QCOMPARE(error, message);
    }

    void aFileStillOpens()
    {
        TestDatabase db;
        QVERIFY(Database::driverAvailable(db.path()));
        QString error;
        QVERIFY2(Database::open(db.path(), QStringLiteral("file"), &error), qPrintable(error));
        Database::close(QStringLiteral("file"));
    }
};

int main(int argc, char* argv[])
{
    // Qt's plugins as a machine without the driver's package has them: the SQLite driver and the
    // headless platform, from a folder of their own.
    QTemporaryDir plugins;
    QString installed;
    {
        // Where Qt's plugins are is known once an application object exists (a qt.conf beside the program
        // names them on Windows).
        QCoreApplication probe(argc, argv);
        installed = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    }
    for (const auto& [folder, plugin] : {std::pair{"sqldrivers", "qsqlite"}, std::pair{"platforms", "qoffscreen"}}) {
        // libqsqlite.so on Linux, qsqlite.dll on Windows.
        const QDir from(installed + u'/' + QLatin1String(folder));
        const QStringList found = from.entryList({QStringLiteral("*%1.*").arg(QLatin1String(plugin))}, QDir::Files);
        QDir(plugins.path()).mkpath(QLatin1String(folder));
        if (found.isEmpty()
            || !QFile::copy(from.filePath(found.first()), plugins.filePath(QLatin1String(folder) + u'/' + found.first())))
            qFatal("cannot copy the plugin %s", plugin);
    }
    QCoreApplication::setLibraryPaths({plugins.path()});
    Application app(argc, argv);
    Application::applyLook(app);
    ServerDriverTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serverdriver.moc"
