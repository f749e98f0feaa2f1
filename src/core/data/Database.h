#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orv {

// Where the register database lives, and how a connection to it is opened.
class Database
{
public:
    static const QString& mainConnectionName();

    // The folder of the running program file, ending in '/'. Not the working folder.
    static QString programFolder();

    // The database the program opens: $ORV_DATABASE when set, else its own (see DatabaseLocation).
    static QString defaultPath();

    // Opens an existing database file under the given connection name. A missing file is an error,
    // never silently created. Writes are durable: WAL with synchronous FULL.
    static bool open(const QString& path, const QString& connectionName, QString* error);

    // Makes a new database with every table, refusing to overwrite an existing file.
    static bool createNew(const QString& path, QString* error);

    // Closes and forgets the connection.
    static void close(const QString& connectionName);
};

} // namespace orv
