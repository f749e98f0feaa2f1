#include "core/backup/ServerBackupDay.h"

#include "core/data/ServerTimeLimit.h"

#include <QSysInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace orv {

namespace {

// The session lock of the daily backup: one number, the same for every counter of the program.
constexpr qint64 lockKey = 0x6F72760001LL;

bool run(QSqlDatabase& db, const QString& statement, const QVariantList& values, QString* error,
         QSqlQuery* answer = nullptr)
{
    ServerTimeLimit limit(db);
    QSqlQuery query(db);
    bool ok = values.isEmpty() ? query.exec(statement) : query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (ok && !values.isEmpty())
        ok = query.exec();
    if (!ok && error)
        *error = query.lastError().databaseText().trimmed();
    if (ok && answer) {
        ok = query.next();
        *answer = query;
    }
    return ok;
}

} // namespace

const QString& ServerBackupDay::tableName()
{
    static const QString name = QStringLiteral("DailyBackupDone");
    return name;
}

ServerBackupDay::Claim ServerBackupDay::claim(QSqlDatabase db, QDate day, QString* error)
{
    // Made by the first counter that needs it; a user who may not make tables can still use it once made.
    QSqlQuery found;
    const QString exists = QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                          "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                                          "AND c.relname = ?");
    if (!run(db, exists, {tableName().toLower()}, error, &found))
        return Claim::Unavailable;
    if (found.value(0).toInt() == 0
        && !run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (BackupDay DATE PRIMARY KEY, "
                                   "MadeAt TIMESTAMP WITH TIME ZONE NOT NULL DEFAULT now(), MadeBy VARCHAR(100))")
                        .arg(tableName()),
                {}, error))
        return Claim::Unavailable;
    QSqlQuery answer;
    if (!run(db, QStringLiteral("SELECT pg_try_advisory_lock(?)"), {lockKey}, error, &answer))
        return Claim::Unavailable;
    if (!answer.value(0).toBool())
        return Claim::BeingMade;
    // Looked at only under the lock: a counter that held it a moment ago may just have made the mark.
    if (isDone(db, day)) {
        release(db);
        return Claim::Done;
    }
    return Claim::Ours;
}

bool ServerBackupDay::isDone(QSqlDatabase db, QDate day)
{
    QSqlQuery answer;
    return run(db, QStringLiteral("SELECT 1 FROM %1 WHERE BackupDay = ?").arg(tableName()), {day}, nullptr, &answer);
}

bool ServerBackupDay::markDone(QSqlDatabase db, QDate day, QString* error)
{
    return run(db, QStringLiteral("INSERT INTO %1 (BackupDay, MadeBy) VALUES (?, ?) ON CONFLICT (BackupDay) DO NOTHING")
                       .arg(tableName()),
               {day, QSysInfo::machineHostName().left(100)}, error);
}

void ServerBackupDay::release(QSqlDatabase db)
{
    run(db, QStringLiteral("SELECT pg_advisory_unlock(?)"), {lockKey}, nullptr);
}

} // namespace orv
