#include "core/data/Database.h"

#include "core/data/DatabaseLocation.h"
#include "core/data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace orv {

namespace {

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
        return fail(error, QStringLiteral("Cannot open the database '%1': %2").arg(path, db.lastError().text()));
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return fail(error, QStringLiteral("'%1' is not a database this program can open: %2")
                               .arg(path, probe.lastError().databaseText()));
    return true;
}

// Makes every save durable. WAL is kept in the file itself, so only the program's own database gets it.
bool makeDurable(QSqlDatabase db, QString* error)
{
    return pragma(db, QStringLiteral("PRAGMA journal_mode=WAL"), error)
        && pragma(db, QStringLiteral("PRAGMA synchronous=FULL"), error);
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

bool Database::open(const QString& path, const QString& connectionName, QString* error)
{
    close(connectionName);
    if (QFileInfo(path).isDir())
        return fail(error, QStringLiteral("'%1' is a directory, not a database file.").arg(path));
    if (!QFileInfo(path).isFile())
        return fail(error, QStringLiteral("Could not find file '%1'.").arg(path));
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
    return QStringLiteral("'%1' is not this program's database: it has no table %2. Nothing was done.")
        .arg(path, missing.join(QStringLiteral(", ")));
}

bool Database::createNew(const QString& path, QString* error)
{
    if (QFileInfo(path).isDir())
        return fail(error, QStringLiteral("'%1' is a directory, not a database file.").arg(path));
    if (QFileInfo::exists(path))
        return fail(error, QStringLiteral("A file already exists at '%1'; it was left as it is.").arg(path));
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
