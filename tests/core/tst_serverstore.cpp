// The server store: addresses and their passwords, two counters at once, and a server that goes away.
#include "TestDatabase.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/data/ServerTimeLimit.h"
#include "core/data/TableDataSet.h"
#include "core/register/RegisterStatement.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QTest>

#include <cstdio>
#include <utility>
#include <QProcess>

using namespace orv;

namespace {

// Ends every other connection to the test database, as a server restart does.
void dropConnections(TestDatabase& db)
{
    db.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
            "WHERE datname = current_database() AND pid <> pg_backend_pid()");
}

// While false, the server refuses new connections to the test database (it is "down" for the program).
void acceptConnections(TestDatabase& db, bool accept)
{
    TestDatabase::onServer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                .arg(ServerAddress::parse(db.path())->databaseName(), accept ? "true" : "false"));
}

// Receipts added through the data layer from a connection of its own; their numbers.
QList<qint64> addReceipts(const QString& location, const QString& connection, int count)
{
    QList<qint64> numbers;
    QString error;
    if (!Database::open(location, connection, &error))
        return {};
    {
        TableDataSet table(connection, Schema::receipts());
        table.open();
        for (int i = 0; i < count; ++i) {
            table.insert();
            table.setFieldText("moshtariname", connection);
            table.post();
            numbers << table.value("ResidNum").toLongLong();
        }
    }
    Database::close(connection);
    return numbers;
}

// The test server reached as another user, with a password or none, on the database of `uri`.
QString asUser(const QString& uri, const QString& user, const QString& password = QString())
{
    QUrl url(uri);
    url.setUserName(user);
    url.setPassword(password);
    return url.toString();
}

// A login role of this test run, dropped at the end; `withPassword` puts it among the roles the test
// server asks for their password.
class TestRole
{
public:
    explicit TestRole(const char* kind, bool withPassword = false)
        : name(QStringLiteral("orv_%1_%2").arg(QLatin1String(kind)).arg(QCoreApplication::applicationPid()))
    {
        TestDatabase::onServer(QStringLiteral("DO $$ BEGIN CREATE ROLE orv_password_users NOLOGIN; "
                                              "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$"));
        TestDatabase::onServer(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name));
        TestDatabase::onServer(withPassword
            ? QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'right' IN ROLE orv_password_users").arg(name)
            : QStringLiteral("CREATE ROLE %1 LOGIN").arg(name));
    }
    ~TestRole() { TestDatabase::onServer(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name)); }
    const QString name;
};

// The client's time limit shortened for as long as it lives.
class ShortTimeLimit
{
public:
    explicit ShortTimeLimit(int seconds) : m_before(ServerTimeLimit::seconds()) { ServerTimeLimit::setSeconds(seconds); }
    ~ShortTimeLimit() { ServerTimeLimit::setSeconds(m_before); }

private:
    int m_before;
};

// Sets an environment variable for as long as it lives.
class Environment
{
public:
    Environment(const char* name, const QByteArray& value) : m_name(name), m_before(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment()
    {
        if (m_was)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_before;
    bool m_was;
};

} // namespace

class ServerStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::newRow("host and port") << "postgresql://shop:s3cret@db.example:5433/orv" << "db.example" << 5433
                                       << "shop" << "orv";
        QTest::newRow("short scheme, socket folder") << "postgres://shop@/orv?host=/run/pg&port=6000&password=s3cret"
                                                     << "/run/pg" << 6000 << "shop" << "orv";
        QTest::newRow("encoded socket folder, defaults from libpq")
            << "postgresql:///orv?host=%2Fvar%2Frun%2Fpostgresql" << "/var/run/postgresql" << -1 << "" << "orv";
    }
    void addresses()
    {
        QFETCH(QString, location);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, database);
        QVERIFY(ServerAddress::isServerUri(location));
        const auto address = ServerAddress::parse(location);
        QVERIFY(address);
        QCOMPARE(address->host(), host);
        QCOMPARE(address->port(), port);
        QCOMPARE(address->user(), user);
        QCOMPARE(address->databaseName(), database);
        // The password reaches the driver only.
        QVERIFY(!ServerAddress::shown(location).contains("s3cret"));
        QVERIFY(!address->shown().contains("s3cret"));
        QVERIFY(ServerAddress::shown(location).contains("orv"));
    }

    void filePathsAreNoServer()
    {
        for (const char* path : {"/srv/orv.db", "postgresql.db", "C:/shop/orv.db"})
            QVERIFY(!ServerAddress::isServerUri(QString::fromUtf8(path)));
        // A file is shown as the system writes its names.
        QCOMPARE(ServerAddress::shown("/srv/orv.db"), QDir::toNativeSeparators(QStringLiteral("/srv/orv.db")));
    }

    void unreachableServerIsAnErrorWithoutThePassword()
    {
        QString error;
        QVERIFY(!Database::open("postgresql://shop:s3cret@127.0.0.1:1/orv", "away", &error));
        QVERIFY2(error.contains("postgresql://shop@127.0.0.1:1/orv"), qPrintable(error));
        QVERIFY2(!error.contains("s3cret"), qPrintable(error));
        QVERIFY(!QSqlDatabase::contains("away"));
    }

    // Two counters adding receipts at the same moment: every number once, none handed out again. Each
    // counter is a program of its own, as at a shop.
    void twoCountersAddingAtOnce()
    {
        TestDatabase db;
        QProcess counterA, counterB;
        for (auto [counter, name] : {std::pair{&counterA, "counter-a"}, std::pair{&counterB, "counter-b"}}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("ORV_COUNTER_DATABASE"), db.path());
            counter->setProcessEnvironment(environment);
            counter->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--counter"), QLatin1String(name)});
        }
        QList<qint64> first, second;
        for (auto [counter, numbers] : {std::pair{&counterA, &first}, std::pair{&counterB, &second}}) {
            QVERIFY(counter->waitForFinished(120000));
            for (const QByteArray& line : counter->readAllStandardOutput().split('\n')) {
                if (!line.trimmed().isEmpty())
                    *numbers << line.trimmed().toLongLong();
            }
        }
        QCOMPARE(first.size(), 60);
        QCOMPARE(second.size(), 60);
        const QSet<qint64> numbers = QSet<qint64>(first.cbegin(), first.cend()) + QSet<qint64>(second.cbegin(), second.cend());
        QCOMPARE(numbers.size(), 120);
        QCOMPARE(db.scalar("SELECT count(DISTINCT ResidNum) FROM PAZIRESH").toInt(), 120);
        const qint64 highest = *std::max_element(numbers.cbegin(), numbers.cend());
        db.exec("DELETE FROM PAZIRESH WHERE ResidNum = ?", {highest});
        QCOMPARE(addReceipts(db.path(), "counter-c", 1), QList<qint64>{highest + 1});
    }

    // The connection drops between two actions (a server restart): the action fails with the message,
    // the typed receipt stays pending, and once the server takes connections again the next action
    // reconnects by itself and stores the receipt once.
    void serverThatGoesAwayBetweenTwoActions()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has no server to lose");
        TestDatabase db;
        db.addReceipt({{"moshtariname", "first"}});
        QString error;
        QVERIFY(Database::open(db.path(), "counter", &error));
        TableDataSet table("counter", Schema::receipts());
        table.open();
        QueryDataSet reg("counter");
        const auto all = RegisterStatement::showAll("PAZIRESH.residnum", " ASC", true);
        reg.setKeyedStatement(all.keys, all.values, RegisterStatement::rowSelect(), RegisterStatement::keyColumn(),
                              RegisterStatement::fields());
        reg.open();
        table.insert();
        table.setFieldText("moshtariname", QString::fromUtf8("رضا"));

        dropConnections(db);
        acceptConnections(db, false);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                table.post();
                QFAIL("saved on a lost connection");
            } catch (const DataError& e) {
                QVERIFY2(e.text().startsWith(Database::lostConnectionMessage()), qPrintable(e.text()));
            }
            QCOMPARE(table.state(), DataSet::State::Insert);
            QCOMPARE(table.value("moshtariname").toString(), QString::fromUtf8("رضا"));
        }
        QVERIFY_THROWS_EXCEPTION(DataError, reg.refresh());

        acceptConnections(db, true);
        table.post();
        QCOMPARE(table.state(), DataSet::State::Browse);
        reg.close();
        reg.open();
        QCOMPARE(reg.recordCount(), 2);
        QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH WHERE moshtariname = ?", {QString::fromUtf8("رضا")}).toInt(), 1);

        // A drop while nothing is pending: the next re-read reports it, the one after works.
        dropConnections(db);
        QVERIFY_THROWS_EXCEPTION(DataError, table.refresh());
        table.refresh();
        QCOMPARE(table.recordCount(), 2);
        Database::close("counter");
    }

    // The connection drops while a new receipt is being sent. Whether or not the server stored it before
    // the answer was lost, saving again stores it once, under the number the first try took.
    void savedAgainAfterALostAnswerIsStoredOnce_data()
    {
        QTest::addColumn<bool>("storedBeforeTheLoss");
        QTest::newRow("stored, answer lost") << true;
        QTest::newRow("not stored") << false;
    }
    void savedAgainAfterALostAnswerIsStoredOnce()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has no server to lose");
        QFETCH(bool, storedBeforeTheLoss);
        TestDatabase db;
        // The connection that sends this customer's receipt is cut off in the middle of the insert.
        db.exec("CREATE FUNCTION cut_off() RETURNS trigger AS $$ BEGIN "
                "IF NEW.moshtariname = 'cut off' THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                "PERFORM pg_sleep(5); END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER cut_off BEFORE INSERT ON PAZIRESH FOR EACH ROW EXECUTE FUNCTION cut_off()");
        QString error;
        QVERIFY(Database::open(db.path(), "counter", &error));
        {
            TableDataSet table("counter", Schema::receipts());
            table.open();
            table.insert();
            table.setFieldText("moshtariname", "cut off");
            try {
                table.post();
                QFAIL("saved on a connection cut off");
            } catch (const DataError& e) {
                QVERIFY2(e.text().startsWith(Database::lostConnectionMessage()), qPrintable(e.text()));
            }
            QCOMPARE(table.state(), DataSet::State::Insert);
            db.exec("DROP TRIGGER cut_off ON PAZIRESH");
            const qint64 taken = db.scalar("SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence('paziresh', "
                                           "'residnum') AS regclass))").toLongLong();
            if (storedBeforeTheLoss)
                db.exec("INSERT INTO PAZIRESH (ResidNum, moshtariname) VALUES (?, 'cut off')", {taken});

            table.post();
            QCOMPARE(table.state(), DataSet::State::Browse);
            QCOMPARE(table.value("ResidNum").toLongLong(), taken);
            QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH WHERE moshtariname = 'cut off'").toInt(), 1);
            QCOMPARE(db.scalar("SELECT ResidNum FROM PAZIRESH WHERE moshtariname = 'cut off'").toLongLong(), taken);

            // The next new receipt takes a number of its own.
            table.insert();
            table.setFieldText("moshtariname", "next");
            table.post();
            QVERIFY(table.value("ResidNum").toLongLong() > taken);
        }
        Database::close("counter");
    }

    // An edit whose answer is lost after the server stored it: saving again finds the row already as
    // saved, which is no conflict with another counter.
    void editSavedAgainAfterALostAnswerIsNoConflict()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has no server to lose");
        TestDatabase db;
        db.addReceipt({{"moshtariname", "before"}});
        db.exec("CREATE FUNCTION cut_off() RETURNS trigger AS $$ BEGIN "
                "IF NEW.moshtariname = 'after' THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                "PERFORM pg_sleep(5); END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER cut_off BEFORE UPDATE ON PAZIRESH FOR EACH ROW EXECUTE FUNCTION cut_off()");
        QString error;
        QVERIFY(Database::open(db.path(), "counter", &error));
        {
            TableDataSet table("counter", Schema::receipts());
            table.open();
            table.edit();
            table.setFieldText("moshtariname", "after");
            QVERIFY_THROWS_EXCEPTION(DataError, table.post());
            db.exec("DROP TRIGGER cut_off ON PAZIRESH");
            db.exec("UPDATE PAZIRESH SET moshtariname = 'after'"); // what the lost answer had stored

            table.post();
            QCOMPARE(table.state(), DataSet::State::Browse);
            QCOMPARE(db.scalar("SELECT moshtariname FROM PAZIRESH").toString(), QStringLiteral("after"));
            QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH").toInt(), 1);
        }
        Database::close("counter");
    }

    // A server that keeps the connection without answering (here: a save it holds in a trigger for 4 s,
    // past the client's limit, shortened to 2 s for the test, and short of its own statement limit) ends
    // the action at the client's limit: the clerk reads that the server did not answer, the typed receipt
    // stays, and once the server answers again the next save reconnects and stores it once (the first try
    // went through in the end: the second finds it).
    void serverThatStopsAnsweringIsCutOffAtTheLimit()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has no server to wait for");
        TestDatabase db;
        db.addReceipt({{"moshtariname", "first"}});
        db.exec("CREATE FUNCTION stall() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(4); RETURN NEW; END $$ "
                "LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER stall BEFORE INSERT ON PAZIRESH FOR EACH ROW EXECUTE FUNCTION stall()");
        const ShortTimeLimit limit(2);
        QString error;
        QVERIFY2(Database::open(db.path(), "counter", &error), qPrintable(error));
        {
            TableDataSet table("counter", Schema::receipts());
            table.open();
            table.insert();
            table.setFieldText("moshtariname", QString::fromUtf8("رضا"));
            try {
                table.post();
                QFAIL("saved through a server that does not answer");
            } catch (const DataError& e) {
                QCOMPARE(e.text(), Database::noAnswerMessage());
                QVERIFY(!e.detail().contains("INSERT"));
            }
            QCOMPARE(table.state(), DataSet::State::Insert);
            QCOMPARE(table.value("moshtariname").toString(), QString::fromUtf8("رضا"));

            db.exec("DROP TRIGGER stall ON PAZIRESH"); // once the first try's insert is over
            table.post();
            QCOMPARE(table.state(), DataSet::State::Browse);
        }
        Database::close("counter");
        QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH WHERE moshtariname = ?", {QString::fromUtf8("رضا")}).toInt(), 1);
    }

    // A save that waits on a table another connection holds locked gives up at the server's lock limit,
    // with the values kept; once the lock is gone the save goes through.
    void saveWaitingOnALockGivesUpInTime()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file locks as a whole and reports it busy");
        TestDatabase db;
        db.addReceipt({{"moshtariname", "before"}});
        QString error;
        QVERIFY(Database::open(db.path(), "counter", &error));
        QVERIFY(Database::open(db.path(), "maintenance", &error));
        {
            TableDataSet table("counter", Schema::receipts());
            table.open();
            table.edit();
            table.setFieldText("moshtariname", "after");
            QSqlDatabase holder = QSqlDatabase::database("maintenance");
            QVERIFY(holder.transaction());
            QVERIFY(QSqlQuery(holder).exec("LOCK TABLE PAZIRESH IN ACCESS EXCLUSIVE MODE"));
            try {
                table.post();
                QFAIL("saved past a lock");
            } catch (const DataError& e) {
                QCOMPARE(e.text(), Database::noAnswerMessage());
                QVERIFY2(e.detail().contains("55P03"), qPrintable(e.detail()));
            }
            QCOMPARE(table.state(), DataSet::State::Edit);
            QCOMPARE(table.value("moshtariname").toString(), QStringLiteral("after"));
            QVERIFY(holder.rollback());
            table.post();
            QCOMPARE(db.scalar("SELECT moshtariname FROM PAZIRESH").toString(), QStringLiteral("after"));
        }
        Database::close("counter");
        Database::close("maintenance");
    }

    // Opening a server database names the real cause of a failure, never with the password.
    void openingNamesTheCause()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a server's failures");
        const TestRole password("password", true), noRights("norights"); // dropped after the database
        TestDatabase db;
        TestDatabase::onServer(QStringLiteral("GRANT ALL ON DATABASE %1 TO %2")
                                   .arg(ServerAddress::parse(db.path())->databaseName(), password.name));
        db.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(password.name));
        db.exec(QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(password.name));
        db.exec(QStringLiteral("GRANT SELECT ON PAZIRESH TO %1").arg(noRights.name)); // reading alone is not enough
        const QString empty = TestDatabase::makeServerDatabase();
        const Environment noPasswordFile("PGPASSFILE", "/nonexistent/pgpass"), noPassword("PGPASSWORD", QByteArray());

        struct Case { QString location; OpenFailure::Cause cause; QString said; };
        QUrl unknownDatabase(db.path());
        unknownDatabase.setPath("/orv_no_such_database");
        const QList<Case> cases{
            {asUser(db.path(), password.name, "wrong-s3cret"), OpenFailure::Cause::PasswordRefused, password.name},
            {asUser(db.path(), password.name), OpenFailure::Cause::PasswordMissing, password.name},
            {empty, OpenFailure::Cause::NoTables, "orv init-db"},
            {asUser(db.path(), noRights.name), OpenFailure::Cause::NoRights, noRights.name},
            {"postgresql://shop:wrong-s3cret@127.0.0.1:1/orv", OpenFailure::Cause::ServerUnreachable, "127.0.0.1:1"},
            {unknownDatabase.toString(), OpenFailure::Cause::DatabaseMissing, "orv_no_such_database"},
        };
        for (const Case& c : cases) {
            QString error;
            OpenFailure failure;
            QVERIFY2(!Database::open(c.location, "startup", &error, &failure), qPrintable(c.location));
            QCOMPARE(int(failure.cause), int(c.cause));
            QVERIFY2(failure.message().contains(c.said), qPrintable(failure.message()));
            for (const QString& text : {failure.message(), failure.detail, error})
                QVERIFY2(!text.contains("s3cret"), qPrintable(text));
            QVERIFY(!QSqlDatabase::contains("startup"));
        }
        // The right password opens it.
        QString error;
        QVERIFY2(Database::open(asUser(db.path(), password.name, "right"), "startup", &error), qPrintable(error));
        Database::close("startup");

        // Without rights, the command line names them too, and init-db does not claim the tables are missing.
        OpenFailure failure;
        QVERIFY(!Database::open(asUser(db.path(), noRights.name), "startup", &error, &failure));
        QVERIFY2(error.contains(QStringLiteral("permission denied for role %1").arg(noRights.name)), qPrintable(error));
        QVERIFY2(failure.message().contains("PAZIRESH"), qPrintable(failure.message()));
        QVERIFY(!Database::createNew(asUser(db.path(), noRights.name), &error));
        QVERIFY2(error.contains("already has the register's tables") && error.contains("permission denied"), qPrintable(error));
        TestDatabase::dropServerDatabase(empty);
    }

    // An action a user without the right to change a table tries is refused in the clerk's words.
    void actionWithoutRightsSaysSo()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a server's rights");
        const TestRole reader("reader"); // dropped after the database
        TestDatabase db;
        db.addReceipt({{"moshtariname", "before"}});
        db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(reader.name));
        QSqlDatabase counter = QSqlDatabase::addDatabase("QPSQL", "reader");
        ServerAddress::parse(asUser(db.path(), reader.name))->applyTo(counter);
        QVERIFY(counter.open());
        {
            TableDataSet table("reader", Schema::receipts());
            table.open();
            table.edit();
            table.setFieldText("moshtariname", "after");
            try {
                table.post();
                QFAIL("changed without the right to");
            } catch (const DataError& e) {
                QVERIFY2(e.text().contains(reader.name), qPrintable(e.text()));
                QVERIFY2(e.detail().contains("permission denied"), qPrintable(e.detail()));
                QVERIFY2(!e.detail().contains("UPDATE"), qPrintable(e.detail()));
            }
            QCOMPARE(table.state(), DataSet::State::Edit);
        }
        counter = QSqlDatabase();
        Database::close("reader");
    }

    // On a server a long register reads its first page of keys at once and the rest when needed: the
    // rows, their order and the count are those of reading everything.
    void firstPageThenTheRest()
    {
        TestDatabase db;
        for (int n = 1; n <= 10; ++n)
            db.addReceipt({{"moshtariname", QStringLiteral("n%1").arg(n)}, {"datein", QStringLiteral("1405/01/%1").arg(n % 3, 2, 10, QLatin1Char('0'))}});
        const auto statement = *RegisterStatement::search(SearchMode::CustomerName, "n", "PAZIRESH.datein", " DESC", db.isServer());
        QueryDataSet query(db.connectionName());
        query.setKeyedStatement(statement.keys, statement.values, RegisterStatement::rowSelect(),
                                RegisterStatement::keyColumn(), RegisterStatement::fields(), 3);
        query.open();
        QCOMPARE(query.loadedRecordCount(), db.isServer() ? 3 : 10);
        QCOMPARE(query.hasMoreRecords(), db.isServer());
        QStringList walked;
        for (query.first(); !query.eof(); query.next())
            walked << query.displayText(0);
        QCOMPARE(walked, QStringList({"8", "5", "2", "10", "7", "4", "1", "9", "6", "3"}));
        QCOMPARE(query.recordCount(), 10);
        QVERIFY(!query.hasMoreRecords());
    }
};

// Started as "--counter NAME": adds 60 receipts to the database in ORV_COUNTER_DATABASE and prints their
// numbers, one a line.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--counter") == 0) {
        const QList<qint64> numbers =
            addReceipts(qEnvironmentVariable("ORV_COUNTER_DATABASE"), QString::fromLocal8Bit(argv[2]), 60);
        for (qint64 number : numbers)
            std::printf("%lld\n", static_cast<long long>(number));
        return numbers.size() == 60 ? 0 : 1;
    }
    ServerStoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serverstore.moc"
