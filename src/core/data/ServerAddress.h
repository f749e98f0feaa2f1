#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

// A PostgreSQL server store given as a connection URI, in the libpq forms:
//   postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME   (also postgres://)
//   postgresql:///DBNAME?host=/socket/folder&port=5433
// What the URI leaves out, libpq fills in as always: PGHOST, PGPORT, PGUSER, PGPASSWORD, ~/.pgpass.
// The password is only handed to the driver; shown() never carries it.
class ServerAddress
{
public:
    // True for a text in one of the URI forms above; anything else names a database file.
    static bool isServerUri(const QString& location);
    // nullopt when `location` is no server URI, or one that cannot be taken apart (error says why).
    static std::optional<ServerAddress> parse(const QString& location, QString* error = nullptr);
    // The location as messages and window titles may show it: a server URI without its password, a file
    // with the system's separators.
    static QString shown(const QString& location);

    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString databaseName() const { return m_database; }
    QString shown() const;

    // Gives a QPSQL connection the server, database, user, password and any further libpq options.
    void applyTo(QSqlDatabase& db) const;
    // The same server, another database on it (the tests make and drop databases this way).
    ServerAddress withDatabase(const QString& name) const;

private:
    QString m_host;
    int m_port = -1;
    QString m_user;
    QString m_password;
    QString m_database;
    QStringList m_options; // further key=value pairs for libpq, e.g. sslmode=require
};

} // namespace orv
