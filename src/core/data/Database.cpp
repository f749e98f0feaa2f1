#include "core/data/Database.h"

#include "core/data/DatabaseLocation.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("Database", source);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool pragma(QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return fail(error, query.lastError().text());
    return true;
}

// Opens the file and reads its catalogue, which tells a database from any other file. Writes nothing.
bool openSqlite(const QString& path, const QString& connectionName, const char* mode, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=") + QLatin1String(mode));
    if (!db.open())
        return fail(error, translated("Cannot open the database '%1': %2").arg(path, db.lastError().text()));
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return fail(error, translated("'%1' is not a database this program can open: %2")
                               .arg(path, probe.lastError().databaseText()));
    return true;
}

// Makes every save durable. WAL is kept in the file itself, so only the program's own database gets it.
bool makeDurable(QSqlDatabase db, QString* error)
{
    return pragma(db, QStringLiteral("PRAGMA journal_mode=WAL"), error)
        && pragma(db, QStringLiteral("PRAGMA synchronous=FULL"), error);
}

// The register's tables on a server, as the catalogue names them (unquoted names fold to lower case).
int registerTablesOnServer(QSqlDatabase& db, QString* error)
{
    QStringList names;
    for (const TableInfo* table : Schema::tables())
        names << table->name.toLower();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND table_name IN (?, ?, ?, ?)"));
    for (const QString& name : std::as_const(names))
        query.addBindValue(name);
    if (!query.exec() || !query.next()) {
        fail(error, query.lastError().text());
        return -1;
    }
    return query.value(0).toInt();
}

bool openServer(const ServerAddress& address, const QString& connectionName, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!db.isValid())
        return fail(error, Database::missingDriverMessage());
    address.applyTo(db);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision); // amounts exactly as stored, never via a double
    if (!db.open())
        return fail(error, translated("Cannot open the database '%1': %2")
                               .arg(address.shown(), db.lastError().text().trimmed()));
    return true;
}

bool createOnServer(const QString& uri, QString* error)
{
    const auto address = ServerAddress::parse(uri, error);
    if (!address)
        return false;
    const QString connection = QStringLiteral("orv-create-server");
    bool ok = openServer(*address, connection, error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        const int tables = registerTablesOnServer(db, error);
        if (tables > 0)
            fail(error, QStringLiteral("The server database '%1' already has the register's tables; it was left as it is.")
                            .arg(ServerAddress::shown(uri)));
        ok = tables == 0 && Schema::create(db, error);
    }
    Database::close(connection);
    return ok;
}

} // namespace

const QString& Database::mainConnectionName()
{
    static const QString name = QStringLiteral("orv");
    return name;
}

QString Database::programFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
}

QString Database::defaultPath()
{
    return DatabaseLocation::defaultPath(programFolder());
}

bool Database::driverAvailable(const QString& location)
{
    // SQLite's driver comes with the program's own packages; the server's is named by the package too but
    // is missing from a build made elsewhere.
    return !ServerAddress::isServerUri(location) || QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"));
}

QString Database::missingDriverMessage()
{
    return translated("The PostgreSQL driver is not installed (Debian package libqt6sql6-psql).");
}

bool Database::open(const QString& path, const QString& connectionName, QString* error)
{
    close(connectionName);
    if (ServerAddress::isServerUri(path)) {
        const auto address = ServerAddress::parse(path, error);
        bool ok = address && openServer(*address, connectionName, error);
        if (ok) {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            const int tables = registerTablesOnServer(db, error);
            if (tables == 0)
                fail(error, translated("The server database '%1' holds no register; make one with: orv init-db %1")
                                .arg(ServerAddress::shown(path)));
            ok = tables > 0;
        }
        if (!ok)
            close(connectionName);
        return ok;
    }
    if (QFileInfo(path).isDir())
        return fail(error, translated("'%1' is a directory, not a database file.").arg(path));
    if (!QFileInfo(path).isFile())
        return fail(error, translated("Could not find file '%1'.").arg(path));
    // A file without the program's tables (an empty file, another program's database) is opened as it
    // is and never written to; whatever needs a table then reports it missing.
    if (!openSqlite(path, connectionName, "rw", error)
        || (missingTables(QSqlDatabase::database(connectionName, false)).isEmpty()
            && !makeDurable(QSqlDatabase::database(connectionName, false), error))) {
        close(connectionName);
        return false;
    }
    return true;
}

QStringList Database::missingTables(const QSqlDatabase& db)
{
    const QStringList present = db.tables(QSql::Tables);
    QStringList missing;
    for (const TableInfo* table : Schema::tables()) {
        if (!present.contains(table->name, Qt::CaseInsensitive))
            missing << table->name;
    }
    return missing;
}

QString Database::notProgramDatabaseMessage(const QString& path, const QStringList& missing)
{
    return translated("'%1' is not this program's database: it has no table %2. Nothing was done.")
        .arg(path, missing.join(QStringLiteral(", ")));
}

bool Database::createNew(const QString& path, QString* error)
{
    if (ServerAddress::isServerUri(path))
        return createOnServer(path, error);
    if (QFileInfo(path).isDir())
        return fail(error, translated("'%1' is a directory, not a database file.").arg(path));
    if (QFileInfo::exists(path))
        return fail(error, translated("A file already exists at '%1'; it was left as it is.").arg(path));
    const QString connection = QStringLiteral("orv-create-") + path;
    bool ok = openSqlite(path, connection, "rwc", error)
           && makeDurable(QSqlDatabase::database(connection, false), error);
    if (ok)
        ok = Schema::create(QSqlDatabase::database(connection, false), error);
    close(connection);
    if (!ok) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
    return ok;
}

bool Database::openServerDatabase(const QString& uri, const QString& connectionName, QString* error)
{
    close(connectionName);
    const auto address = ServerAddress::parse(uri, error);
    if (address && openServer(*address, connectionName, error))
        return true;
    close(connectionName);
    return false;
}

int Database::registerTableCount(QSqlDatabase db)
{
    return registerTablesOnServer(db, nullptr);
}

bool Database::isServer(const QSqlDatabase& db)
{
    return db.driverName().startsWith(QLatin1String("QPSQL"));
}

bool Database::connectionLost(QSqlDatabase db)
{
    if (!isServer(db))
        return false;
    if (db.isOpen()) {
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false;
    }
    db.close();
    return true;
}

bool Database::reconnect(QSqlDatabase db, QString* error)
{
    if (db.isOpen())
        return true;
    if (!isServer(db))
        return fail(error, translated("The database connection is not open."));
    if (db.open())
        return true;
    return fail(error, lostConnectionMessage() + QStringLiteral("\n") + db.lastError().text().trimmed());
}

QString Database::lostConnectionMessage()
{
    // The connection to the database server was lost. What was typed is still in the window: try again
    // once the server can be reached; nothing is stored twice (a save whose answer was lost is recognised).
    return QStringLiteral("ارتباط با سرور پایگاه داده قطع شد. آنچه نوشته بودید در پنجره مانده است؛ "
                          "وقتی سرور در دسترس است دوباره امتحان کنید. چیزی دو بار ذخیره نمی‌شود.");
}

void Database::close(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace orv
