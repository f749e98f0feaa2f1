#include "core/data/SettingsRow.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"
#include "core/data/ServerFailure.h"
#include "core/data/ServerTimeLimit.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orv {

namespace {

const QString chosenId = QStringLiteral("SELECT ID FROM Setting WHERE ID IS NOT NULL ORDER BY ID <> 1, ID LIMIT 1");

} // namespace

QString SettingsRow::statement()
{
    return QStringLiteral("SELECT * FROM Setting WHERE ID = (%1)").arg(chosenId);
}

QVariant SettingsRow::id(const QSqlDatabase& db)
{
    ServerTimeLimit limit(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(chosenId)) {
        if (Database::isServer(db))
            throw ServerFailure::errorOf(db, query.lastError());
        throw DataError(query.lastError().text());
    }
    return query.next() ? query.value(0) : QVariant();
}

} // namespace orv
