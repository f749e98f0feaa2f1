// A machine without Qt's PostgreSQL driver (its package not installed): a shop on a server is told so in
// Persian, once, and a shop on a file works as ever.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/text/LeftToRight.h"
#include "gui/app/Application.h"

#include <QLibraryInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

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
    const QString installed = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const char* plugin : {"sqldrivers/libqsqlite.so", "platforms/libqoffscreen.so"}) {
        const QString name = QString::fromLatin1(plugin);
        QDir(plugins.path()).mkpath(name.section(u'/', 0, 0));
        if (!QFile::link(installed + u'/' + name, plugins.filePath(name)))
            qFatal("cannot link %s", plugin);
    }
    QCoreApplication::setLibraryPaths({plugins.path()});
    Application app(argc, argv);
    Application::applyLook(app);
    ServerDriverTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serverdriver.moc"
