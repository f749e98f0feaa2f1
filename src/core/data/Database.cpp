#include "core/data/Database.h"

#include "core/data/DatabaseLocation.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/data/SqliteHandle.h"
#include "core/platform/FileSystem.h"
#include "core/data/ServerFailure.h"
#include "core/data/ServerHandle.h"
#include "core/data/ServerTimeLimit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace orv {

namespace {

// The database file each open connection was opened from, and which file that was.
struct OpenedFile
{
    QString path;
    FileIdentity identity;
    std::optional<FileIdentity> log, sharedMemory; // its -wal and -shm as SQLite made them
    bool gone = false; // seen removed or replaced once: the connection stays refused
};

const QString kLogSuffix = QStringLiteral("-wal");
const QString kSharedMemorySuffix = QStringLiteral("-shm");

// Another file now stands at the path, and SQLite's -wal and -shm of the file this connection opened
// still lie beside it under its name: the next program to open the path would read that log into the
// other file and mix two databases. They are renamed aside (kept, never deleted: the log may hold the
// last saves of the file that was moved away); SQLite goes on with the files it has open.
void setAsideLeftCompanions(const OpenedFile& opened)
{
    if (!QFileInfo::exists(opened.path))
        return;
    const QString mark = QStringLiteral(".left-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (const auto& [suffix, identity] : {std::pair{kLogSuffix, opened.log}, std::pair{kSharedMemorySuffix, opened.sharedMemory}}) {
        const QString companion = opened.path + suffix;
        if (identity && FileSystem::identity(companion) == identity)
            FileSystem::moveIntoPlace(companion, companion + mark, nullptr);
    }
}

QHash<QString, OpenedFile>& openedFiles()
{
    static QHash<QString, OpenedFile> files;
    return files;
}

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

// The first of the database file, its -wal and -shm and its folder that this program may not write (a
// read-only file, a write-protected stick), or nothing. SQLite would open such a database for reading and
// make its -shm with the database file's own permissions: a read-only file left behind, which keeps every
// later save failing as "read-only" once the database is writable again.
QString readOnlyPlace(const QString& path)
{
    if (!FileSystem::mayWrite(path))
        return path;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !FileSystem::mayWrite(companion))
            return companion;
    }
    const QString folder = QFileInfo(path).absolutePath();
    return FileSystem::mayWrite(folder) ? QString() : folder;
}

// Opens the file and reads its catalogue, which tells a database from any other file. Writes nothing.
bool openSqlite(const QString& path, const QString& connectionName, const char* mode, QString* error,
                bool* notADatabase = nullptr)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=") + QLatin1String(mode));
    if (!db.open()) {
        return fail(error, translated("Cannot open the database '%1': %2")
                               .arg(QDir::toNativeSeparators(path), Database::failureText(db, db.lastError().text())));
    }
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // Only a file that is no database at all is called one; a busy, unreadable or full disk says so.
        const sqlite3* handle = sqliteHandle(db);
        const int code = handle ? (sqlite3_errcode(const_cast<sqlite3*>(handle)) & 0xff) : 0;
        const QString cause = Database::failureText(db, probe.lastError().databaseText());
        if (notADatabase)
            *notADatabase = code == SQLITE_NOTADB;
        return fail(error, code == SQLITE_NOTADB
                               ? translated("'%1' is not a database this program can open: %2").arg(QDir::toNativeSeparators(path), cause)
                               : translated("Cannot open the database '%1': %2").arg(QDir::toNativeSeparators(path), cause));
    }
    return true;
}

// Makes every save durable. WAL is kept in the file itself, so only the program's own database gets it.
bool makeDurable(QSqlDatabase db, QString* error)
{
    return pragma(db, QStringLiteral("PRAGMA journal_mode=WAL"), error)
        && pragma(db, QStringLiteral("PRAGMA synchronous=FULL"), error);
}

// The register's tables on a server, as the catalogue names them (unquoted names fold to lower case).
// The catalogue itself, not information_schema: that lists only tables the user has rights on, and a user
// without rights would be told there is no register at all.
int registerTablesOnServer(QSqlDatabase& db, QString* error)
{
    QStringList names;
    for (const TableInfo* table : Schema::tables())
        names << table->name.toLower();
    ServerTimeLimit limit(db);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                                 "AND c.relname IN (?, ?, ?, ?)"));
    for (const QString& name : std::as_const(names))
        query.addBindValue(name);
    if (!query.exec() || !query.next()) {
        fail(error, query.lastError().text());
        return -1;
    }
    return query.value(0).toInt();
}

// Records why opening failed, when the caller wants to know.
void note(OpenFailure* failure, OpenFailure::Cause cause, const QString& location, const QString& detail,
          const QString& role = QString(), const QString& tables = QString())
{
    if (!failure)
        return;
    failure->cause = cause;
    failure->location = location;
    failure->detail = detail.trimmed();
    failure->role = role;
    failure->tables = tables;
}

bool openServer(const ServerAddress& address, const QString& connectionName, QString* error,
                OpenFailure* failure = nullptr)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!db.isValid()) {
        const QString text = Database::missingDriverMessage();
        note(failure, OpenFailure::Cause::Other, address.shown(), text, address.user());
        return fail(error, text);
    }
    address.applyTo(db);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision); // amounts exactly as stored, never via a double
    if (!db.open()) {
        // libpq's own words; Qt's "QPSQL: Unable to connect" adds nothing.
        const QString reason = db.lastError().databaseText().trimmed();
        note(failure, OpenFailure::ofConnectionText(reason), address.shown(), reason,
             address.user().isEmpty() ? qEnvironmentVariable("PGUSER", qEnvironmentVariable("USER")) : address.user());
        return fail(error, translated("Cannot open the database '%1': %2").arg(address.shown(), reason));
    }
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
        if (tables > 0) {
            QString reason;
            const QStringList refused = Database::tablesWithoutRights(db, &reason);
            fail(error, QStringLiteral("The server database '%1' already has the register's tables; it was left as it is.")
                            .arg(ServerAddress::shown(uri))
                            + (refused.isEmpty() ? QString()
                                                 : QStringLiteral(" The server user '%1' may not use them (permission "
                                                                  "denied for role %1 on %2): the server's "
                                                                  "administrator can grant it.")
                                                       .arg(ServerFailure::userOf(db), refused.join(QStringLiteral(", ")))));
        }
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

bool Database::open(const QString& path, const QString& connectionName, QString* error, OpenFailure* failure)
{
    close(connectionName);
    if (failure)
        *failure = OpenFailure();
    if (ServerAddress::isServerUri(path)) {
        const QString shown = ServerAddress::shown(path);
        const auto address = ServerAddress::parse(path, error);
        if (!address)
            note(failure, OpenFailure::Cause::Other, shown, error ? *error : QString());
        bool ok = address && openServer(*address, connectionName, error, failure);
        if (ok) {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            QString reason;
            const int tables = registerTablesOnServer(db, &reason);
            QStringList refused;
            if (tables < 0) {
                note(failure, OpenFailure::Cause::Other, shown, reason, ServerFailure::userOf(db));
                fail(error, QStringLiteral("Cannot read the catalogue of '%1': %2").arg(shown, reason));
            } else if (tables == 0) {
                note(failure, OpenFailure::Cause::NoTables, shown, QString(), ServerFailure::userOf(db));
                fail(error, translated("The server database '%1' holds no register; make one with: orv init-db %1")
                                .arg(shown));
            } else {
                refused = tablesWithoutRights(db, &reason);
                if (!reason.isEmpty()) {
                    note(failure, OpenFailure::Cause::Other, shown, reason, ServerFailure::userOf(db));
                    fail(error, QStringLiteral("Cannot read the rights on '%1': %2").arg(shown, reason));
                } else if (!refused.isEmpty()) {
                    const QString detail = QStringLiteral("permission denied for role %1 on %2")
                                               .arg(ServerFailure::userOf(db), refused.join(QStringLiteral(", ")));
                    note(failure, OpenFailure::Cause::NoRights, shown, detail, ServerFailure::userOf(db),
                         refused.join(QStringLiteral(", ")));
                    fail(error, QStringLiteral("The server user '%1' may not read and write the register's tables "
                                               "in '%2' (permission denied for role %1 on %3). The server's "
                                               "administrator can grant it, e.g.: GRANT SELECT, INSERT, UPDATE, "
                                               "DELETE ON ALL TABLES IN SCHEMA public TO %1; GRANT USAGE, SELECT ON "
                                               "ALL SEQUENCES IN SCHEMA public TO %1;")
                                    .arg(ServerFailure::userOf(db), shown, refused.join(QStringLiteral(", "))));
                }
            }
            ok = tables > 0 && reason.isEmpty() && refused.isEmpty();
        }
        if (!ok)
            close(connectionName);
        return ok;
    }
    if (QFileInfo(path).isDir()) {
        note(failure, OpenFailure::Cause::NotADatabase, path, QStringLiteral("a directory"));
        return fail(error, translated("'%1' is a directory, not a database file.").arg(QDir::toNativeSeparators(path)));
    }
    if (!QFileInfo(path).isFile()) {
        note(failure, OpenFailure::Cause::FileMissing, path, QString());
        return fail(error, translated("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    }
    if (const QString place = readOnlyPlace(path); !place.isEmpty()) {
        note(failure, OpenFailure::Cause::ReadOnly, QDir::toNativeSeparators(place), QStringLiteral("Read-only: %1").arg(place));
        // "This file or folder is read-only; the database was not opened, so that nothing is left that the
        // program could not write later: PATH. Allow writing to it (or unlock the stick) and open again."
        return fail(error, OpenFailure::readOnlyMessage(QDir::toNativeSeparators(place))
                           + QStringLiteral("\n\nRead-only: %1").arg(place));
    }
    // A file without the program's tables (an empty file, another program's database) is opened as it
    // is and never written to; whatever needs a table then reports it missing.
    QString reason;
    bool notADatabase = false;
    if (!openSqlite(path, connectionName, "rw", &reason, &notADatabase)) {
        // Only a file that is no database is called one; a busy, unreadable or full disk names its cause.
        note(failure, notADatabase ? OpenFailure::Cause::NotADatabase : OpenFailure::Cause::Other, path, reason);
        close(connectionName);
        return fail(error, reason);
    }
    const QStringList missing = missingTables(QSqlDatabase::database(connectionName, false));
    if (!missing.isEmpty())
        note(failure, OpenFailure::Cause::NotProgramDatabase, path, QString(), QString(),
             missing.join(QStringLiteral(", ")));
    if (missing.isEmpty() && !makeDurable(QSqlDatabase::database(connectionName, false), &reason)) {
        note(failure, OpenFailure::Cause::Other, path, reason);
        close(connectionName);
        return fail(error, reason);
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const auto identity = FileSystem::identity(absolute)) {
        openedFiles().insert(connectionName, OpenedFile{absolute, *identity, FileSystem::identity(absolute + kLogSuffix),
                                                        FileSystem::identity(absolute + kSharedMemorySuffix)});
    }
    return true;
}

QString Database::failureText(const QSqlDatabase& db, const QString& text)
{
    static const QList<int> systemCauses{SQLITE_IOERR, SQLITE_FULL, SQLITE_CANTOPEN, SQLITE_READONLY, SQLITE_PERM};
    QString cause;
    if (sqlite3* handle = sqliteHandle(db)) {
        const int system = sqlite3_system_errno(handle);
        if (system != 0 && systemCauses.contains(sqlite3_extended_errcode(handle) & 0xff))
            cause = FileSystem::errorText(system);
    }
    // SQLite's "disk I/O error" alone hides a full disk (making the -shm, say).
    if (cause.isEmpty() && !isServer(db) && text.contains(QLatin1String("I/O error"), Qt::CaseInsensitive)) {
        const QString name = db.databaseName();
        const QString file = name.startsWith(QLatin1String("file:")) ? QUrl(name).toLocalFile() : name;
        if (QStorageInfo(QFileInfo(file).absolutePath()).bytesAvailable() == 0)
            cause = QString::fromLocal8Bit(std::strerror(ENOSPC));
    }
    if (cause.isEmpty() || text.contains(cause))
        return text.trimmed();
    return text.trimmed() + QStringLiteral(" (") + cause + QLatin1Char(')');
}

bool Database::stillInPlace(const QSqlDatabase& db, QString* error)
{
    const auto opened = openedFiles().find(db.connectionName());
    if (opened == openedFiles().end())
        return true;
    if (!opened->gone && FileSystem::identity(opened->path) == opened->identity)
        return true;
    if (!opened->gone)
        setAsideLeftCompanions(*opened);
    opened->gone = true;
    // "The database file was deleted, moved, or replaced by another file while the program was open. So as
    // not to damage or lose data, nothing more is saved until the program is closed and opened again. What
    // you typed is still in the window: note it down, close the program and open it again."
    return fail(error, QStringLiteral("فایل پایگاه داده در این میان پاک، جابجا یا با فایل دیگری جایگزین شده است:\n%1\n"
                                      "تا داده‌ای خراب یا گم نشود، تا وقتی برنامه بسته و دوباره باز نشود چیزی ذخیره "
                                      "نمی‌شود. آنچه نوشته‌اید در پنجره مانده است؛ آن را یادداشت کنید، سپس برنامه را "
                                      "ببندید و دوباره باز کنید.")
                           .arg(QDir::toNativeSeparators(opened->path)));
}

QStringList Database::tablesWithoutRights(QSqlDatabase db, QString* error)
{
    if (!isServer(db))
        return {};
    QStringList pairs;
    QVariantList binds;
    for (const TableInfo* table : Schema::tables()) {
        pairs << QStringLiteral("(CAST(? AS text), CAST(? AS text), CAST(? AS text))");
        const ColumnInfo* key = table->column(table->keyColumn);
        binds << table->name << table->name.toLower()
              << (key && key->kind == ColumnKind::AutoKey ? table->keyColumn.toLower() : QString());
    }
    // A table counts only when the user may read, add, change and delete its rows, and take its numbers.
    const QString statement = QStringLiteral(
        "SELECT v.shown FROM (VALUES %1) AS v(shown, name, numbered) "
        "JOIN pg_catalog.pg_class c ON c.relname = v.name AND c.relkind IN ('r', 'p') "
        "AND c.relnamespace = (SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = current_schema()) "
        "WHERE NOT (has_table_privilege(c.oid, 'SELECT') AND has_table_privilege(c.oid, 'INSERT') "
        "AND has_table_privilege(c.oid, 'UPDATE') AND has_table_privilege(c.oid, 'DELETE') "
        "AND coalesce(v.numbered = '' OR has_sequence_privilege("
        "pg_get_serial_sequence(CAST(CAST(c.oid AS regclass) AS text), v.numbered), 'USAGE'), true))")
                                  .arg(pairs.join(QStringLiteral(", ")));
    ServerTimeLimit limit(db);
    QSqlQuery query(db);
    bool ok = query.prepare(statement);
    for (const QVariant& value : std::as_const(binds))
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok) {
        fail(error, query.lastError().text());
        return {};
    }
    QStringList refused;
    while (query.next())
        refused << query.value(0).toString();
    if (error)
        error->clear();
    return refused;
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
        .arg(QDir::toNativeSeparators(path), missing.join(QStringLiteral(", ")));
}

bool Database::createNew(const QString& path, QString* error)
{
    if (ServerAddress::isServerUri(path))
        return createOnServer(path, error);
    if (QFileInfo(path).isDir())
        return fail(error, translated("'%1' is a directory, not a database file.").arg(QDir::toNativeSeparators(path)));
    if (QFileInfo::exists(path))
        return fail(error, translated("A file already exists at '%1'; it was left as it is.").arg(QDir::toNativeSeparators(path)));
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

bool Database::createEmptyFile(const QString& path, QString* error)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(error, QStringLiteral("A file already exists at '%1'; it was left as it is.").arg(QDir::toNativeSeparators(path)));
    const QString connection = QStringLiteral("orv-create-empty-") + path;
    const bool ok = openSqlite(path, connection, "rwc", error) && makeDurable(QSqlDatabase::database(connection, false), error);
    close(connection);
    if (!ok) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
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
    PGconn* connection = serverHandle(db);
    if (db.isOpen() && connection && PQstatus(connection) == CONNECTION_OK) {
        ServerTimeLimit limit(db);
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false;
    }
    db.close();
    return true;
}

bool Database::reconnect(QSqlDatabase db, QString* error, QString* detail)
{
    if (db.isOpen())
        return true;
    if (!isServer(db))
        return fail(error, translated("The database connection is not open."));
    if (db.open())
        return true;
    if (detail)
        *detail = db.lastError().databaseText().trimmed();
    return fail(error, lostConnectionMessage());
}

QString Database::noAnswerMessage()
{
    // The database server did not answer in time and this action was not carried out. What was typed is
    // still in the window: try again a little later; nothing is stored twice.
    return QStringLiteral("سرور پایگاه داده به موقع پاسخ نداد و این کار انجام نشد. آنچه نوشته بودید در پنجره "
                          "مانده است؛ کمی بعد دوباره امتحان کنید. چیزی دو بار ذخیره نمی‌شود.");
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
    // SQLite keeps the -wal of a file that was moved away; it must not meet the file now at the path.
    const std::optional<OpenedFile> opened = openedFiles().contains(connectionName)
        ? std::optional(openedFiles().take(connectionName)) : std::nullopt;
    if (QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    if (opened && (opened->gone || FileSystem::identity(opened->path) != opened->identity))
        setAsideLeftCompanions(*opened);
}

} // namespace orv
