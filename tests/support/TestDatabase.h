#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace orv {

// A fresh register database, opened under its own connection name: a file in a temporary folder, or,
// when the test runs against the server store (ORV_TEST_STORE=server), a new database on the throwaway
// test server, dropped again at the end.
class TestDatabase
{
public:
    explicit TestDatabase(const QString& connectionName = QStringLiteral("orv"));
    ~TestDatabase();

    // Where the database is: a file path or a server URI; what ORV_DATABASE would name.
    QString path() const { return m_path; }
    QString connectionName() const { return m_connection; }
    QString folder() const { return m_dir.path(); }
    bool isServer() const { return !m_serverName.isEmpty(); }

    // Adds a receipt with the given column values; returns its number.
    qint64 addReceipt(const QVariantMap& values);
    // Closes the test's own connection (Windows removes no file that is open).
    void closeConnection();
    // Runs a statement with bound values; fails the test on error.
    void exec(const QString& statement, const QVariantList& values = {});
    QVariant scalar(const QString& statement, const QVariantList& values = {});

    // The store this test run is for: true for the server store.
    static bool serverStore();
    // The test server's URI (its maintenance database). Without a server the test run ends here: as
    // skipped (exit code 77), or, under CI (CI=true), as failed.
    static QString serverUri();
    // A new, empty database on the test server (no tables); its URI. Dropped by dropServerDatabase().
    static QString makeServerDatabase();
    static void dropServerDatabase(const QString& uri);
    // Runs one statement on the test server's maintenance database (CREATE/DROP/ALTER DATABASE).
    static void onServer(const QString& statement);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
    QString m_serverName;
};

} // namespace orv
