#pragma once

#include "core/data/OpenFailure.h"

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
    // register tables on that server: a server database without them, or whose tables the user may not
    // read and write, is refused. `failure`, when given, says why for the clerk.
    static bool open(const QString& path, const QString& connectionName, QString* error,
                     OpenFailure* failure = nullptr);

    // The program's tables that the open database lacks; empty for the program's own database.
    static QStringList missingTables(const QSqlDatabase& db);
    // Why a command refuses a file that is not the program's database.
    static QString notProgramDatabaseMessage(const QString& path, const QStringList& missing);

    // Makes a new database with every table, refusing to overwrite an existing file, or, for a server
    // URI, creates the tables in that (empty) server database, refusing one that already has them.
    static bool createNew(const QString& path, QString* error);

    // Makes a new database file without any table yet, durable like the program's own (WAL, synchronous
    // FULL): what a copy of a whole shop fills, tables first and indexes last. Refuses an existing file.
    static bool createEmptyFile(const QString& path, QString* error);

    // Opens a server database whether or not it holds the register yet (for making or filling one).
    static bool openServerDatabase(const QString& uri, const QString& connectionName, QString* error);
    // How many of the four register tables a server database has, whether or not the user may use
    // them; -1 when it cannot be asked.
    static int registerTableCount(QSqlDatabase db);
    // The register's tables on the server that the connection's user may not read and write (or whose
    // numbering it may not use); empty when it may use them all.
    static QStringList tablesWithoutRights(QSqlDatabase db, QString* error = nullptr);

    // Whether the driver a server `location` needs is installed (always true for a file).
    static bool driverAvailable(const QString& location);
    // What the user reads when it is not.
    static QString missingDriverMessage();

    // True when the connection is to a PostgreSQL server rather than a database file.
    static bool isServer(const QSqlDatabase& db);

    // After a statement failed: true when the cause is a lost server connection. The connection is then
    // closed, so that the next action opens it again (reconnect()).
    static bool connectionLost(QSqlDatabase db);
    // Opens a server connection that was lost; false, with the message and the driver's words, while the
    // server stays away.
    static bool reconnect(QSqlDatabase db, QString* error, QString* detail = nullptr);
    // What the user reads when the server cannot be reached; nothing was stored by the failed action.
    static QString lostConnectionMessage();
    // What the user reads when the server did not answer within its time limit.
    static QString noAnswerMessage();

    // A failure's text from the database library with the system's own cause added where SQLite hides it
    // ("disk I/O error" on a full disk: "No space left on device"), for FailureText to name in Persian.
    static QString failureText(const QSqlDatabase& db, const QString& text);

    // Whether the database file of the connection is still the file at the path it was opened from (by the
    // file's identity, never by opening it). A file removed, or replaced by another (a backup moved over it),
    // leaves SQLite writing into a file nobody will open again, or into a mix of two databases: once that is
    // seen, the connection stores nothing more until the program opens the database again. False, with the
    // clerk's message, then. A server, or a connection opened otherwise, is always in place.
    static bool stillInPlace(const QSqlDatabase& db, QString* error);

    // Closes and forgets the connection.
    static void close(const QString& connectionName);
};

} // namespace orv
