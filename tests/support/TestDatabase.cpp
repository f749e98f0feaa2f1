/*
 * Test databases and their server: each test gets a fresh register, a SQLite file in its own
 * temporary folder or a newly created database on the test server, and runs statements on it that
 * abort the test on any error. Server databases are named from the process id and a counter, made
 * through one lazily opened maintenance connection, and dropped with FORCE when the test's
 * TestDatabase is destroyed. The server URI is read once per process from the file that
 * ORV_TEST_SERVER_STATE names; without it the process exits as skipped or, under CI, fails.
 */
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/ServerAddress.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>
#include <cstdio>
#include <cstdlib>

namespace orv {

void TestDatabase::onServer(const QString& statement)
{
    const QString connection = QStringLiteral("test-server-admin");
    {
        QString error;
        // Opens the maintenance connection only when isServer() does not report the existing
        // "test-server-admin" connection as a server one; later calls reuse it.
        if (!Database::isServer(QSqlDatabase::database(connection, false))) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            ServerAddress::parse(TestDatabase::serverUri())->applyTo(db);
            if (!db.open())
                qFatal("Cannot reach the test server: %s", qPrintable(db.lastError().text()));
        }
        QSqlQuery query(QSqlDatabase::database(connection, false));
        // Any failure ends the test process through qFatal, naming the statement.
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
}

namespace {

// A server prepares only plain statements (no DDL): those without values run directly.
bool run(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (values.isEmpty())
        return query.exec(statement);
    query.prepare(statement);
    // Values bind by position, in list order, to the statement's "?" marks.
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

QString databaseNameOf(const QString& uri)
{
    return ServerAddress::parse(uri)->databaseName();
}

} // namespace

bool TestDatabase::serverStore()
{
    // Only the exact value "server" selects the server store; unset or anything else means the
    // SQLite file store.
    return qEnvironmentVariable("ORV_TEST_STORE") == QLatin1String("server");
}

QString TestDatabase::serverUri()
{
    // The static lambda runs once per process, so every later call returns the same URI without
    // reading the file again.
    static const QString uri = [] {
        QFile state(qEnvironmentVariable("ORV_TEST_SERVER_STATE"));
        QString text;
        if (state.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(state.readAll()).trimmed();
        if (text.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                qFatal("No test server (%s): under CI the server tests must run", qPrintable(state.fileName()));
            std::fprintf(stderr, "SKIP: no PostgreSQL test server; install the postgresql package to run these tests\n");
            // 77 is the exit code the header names for a skipped run.
            std::exit(77);
        }
        return text;
    }();
    return uri;
}

QString TestDatabase::makeServerDatabase()
{
    static QAtomicInt counter;
    // The process id keeps parallel test processes apart and the counter repeated calls in one
    // process, e.g. pid 4242 on its second call gives "orv_test_4242_1".
    const QString name = QStringLiteral("orv_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddOrdered(1));
    // Drops a database of that name first, such as one left by an earlier process that had the
    // same id.
    onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    onServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE template1 ENCODING 'UTF8'").arg(name));
    QUrl url(serverUri());
    // Only the path changes, so the URI keeps the maintenance URI's user, host and query.
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

void TestDatabase::dropServerDatabase(const QString& uri)
{
    onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databaseNameOf(uri)));
}

TestDatabase::TestDatabase(const QString& connectionName)
    : m_path(m_dir.filePath(QStringLiteral("orv.db"))), m_connection(connectionName)
{
    if (serverStore()) {
        m_path = makeServerDatabase();
        // A non-empty m_serverName is what makes isServer() true and the destructor drop the
        // database.
        m_serverName = databaseNameOf(m_path);
    }
    QString error;
    if (!Database::createNew(m_path, &error))
        qFatal("Cannot create the test database: %s", qPrintable(error));
    if (!Database::open(m_path, m_connection, &error))
        qFatal("Cannot open the test database: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    // The test's connection is closed before the database is dropped.
    Database::close(m_connection);
    if (isServer())
        dropServerDatabase(m_path);
}

void TestDatabase::closeConnection()
{
    Database::close(m_connection);
}

qint64 TestDatabase::addReceipt(const QVariantMap& values)
{
    QStringList names, marks;
    QVariantList binds;
    // QVariantMap iterates keys in sorted order, and names, marks and binds grow together, so each
    // mark binds the value of its column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        binds << it.value();
    }
    // No columns gives DEFAULT VALUES; {datein, moshtariname} gives "INSERT INTO PAZIRESH
    // (datein,moshtariname) VALUES (?,?) RETURNING ResidNum". Keys go into the statement as column
    // names as they stand.
    const QString statement = names.isEmpty()
        ? QStringLiteral("INSERT INTO PAZIRESH DEFAULT VALUES RETURNING ResidNum")
        : QStringLiteral("INSERT INTO PAZIRESH (%1) VALUES (%2) RETURNING ResidNum")
              .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    return scalar(statement, binds).toLongLong();
}

void TestDatabase::exec(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (!run(query, statement, values))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}

QVariant TestDatabase::scalar(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (!run(query, statement, values))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    // The first column of the first row, or an invalid QVariant when the statement returns no
    // rows.
    return query.next() ? query.value(0) : QVariant();
}

} // namespace orv
