#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace orv {

// Where the register database lives, and how a connection to it is opened.
class Database
{
public:
    static const QString& mainConnectionName();

    // The folder of the running program file, ending in '/'. Not the working folder.
    static QString programFolder();

    // The database the program opens: $ORV_DATABASE when set, else its own (see DatabaseLocation). Either
    // a file path or a PostgreSQL server URI (see ServerAddress).
    static QString defaultPath();

    // Opens an existing database under the given connection name. A missing file is an error, never
    // silently created; writes are durable: WAL with synchronous FULL. A file that lacks the program's
    // tables is opened without writing anything to it (see missingTables()). A server URI opens the
    // register tables on that server.
    static bool open(const QString& path, const QString& connectionName, QString* error);

    // The program's tables that the open database lacks; empty for the program's own database.
    static QStringList missingTables(const QSqlDatabase& db);
    // Why a command refuses a file that is not the program's database.
    static QString notProgramDatabaseMessage(const QString& path, const QStringList& missing);

    // Makes a new database with every table, refusing to overwrite an existing file, or, for a server
    // URI, creates the tables in that (empty) server database, refusing one that already has them.
    static bool createNew(const QString& path, QString* error);

    // Opens a server database whether or not it holds the register yet (for making or filling one).
    static bool openServerDatabase(const QString& uri, const QString& connectionName, QString* error);
    // How many of the four register tables a server database has; -1 when it cannot be asked.
    static int registerTableCount(QSqlDatabase db);

    // Whether the driver a server `location` needs is installed (always true for a file).
    static bool driverAvailable(const QString& location);
    // What the user reads when it is not.
    static QString missingDriverMessage();

    // True when the connection is to a PostgreSQL server rather than a database file.
    static bool isServer(const QSqlDatabase& db);

    // After a statement failed: true when the cause is a lost server connection. The connection is then
    // closed, so that the next action opens it again (reconnect()).
    static bool connectionLost(QSqlDatabase db);
    // Opens a server connection that was lost; false, with the reason, while the server stays away.
    static bool reconnect(QSqlDatabase db, QString* error);
    // What the user reads when the server cannot be reached; nothing was stored by the failed action.
    static QString lostConnectionMessage();

    // Closes and forgets the connection.
    static void close(const QString& connectionName);
};

} // namespace orv
