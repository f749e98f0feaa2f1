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

bool openSqlite(const QString& path, const QString& connectionName, const char* mode, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=") + QLatin1String(mode));
    if (!db.open())
        return fail(error, QStringLiteral("Cannot open the database '%1': %2").arg(path, db.lastError().text()));
    // Reading the catalogue tells a database from any other file; then make every save durable.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return fail(error, QStringLiteral("'%1' is not a database this program can open: %2")
                               .arg(path, probe.lastError().databaseText()));
    probe.finish();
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
    if (!openSqlite(path, connectionName, "rw", error)) {
        close(connectionName);
        return false;
    }
    return true;
}

bool Database::createNew(const QString& path, QString* error)
{
    if (QFileInfo(path).isDir())
        return fail(error, QStringLiteral("'%1' is a directory, not a database file.").arg(path));
    if (QFileInfo::exists(path))
        return fail(error, QStringLiteral("A file already exists at '%1'; it was left as it is.").arg(path));
    const QString connection = QStringLiteral("orv-create-") + path;
    bool ok = openSqlite(path, connection, "rwc", error);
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
