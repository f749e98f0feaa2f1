#include "TestDatabase.h"

#include "core/data/Database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariantMap>

namespace orv {

TestDatabase::TestDatabase(const QString& connectionName)
    : m_path(m_dir.filePath(QStringLiteral("orv.db"))), m_connection(connectionName)
{
    QString error;
    if (!Database::createNew(m_path, &error))
        qFatal("Cannot create the test database: %s", qPrintable(error));
    if (!Database::open(m_path, m_connection, &error))
        qFatal("Cannot open the test database: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    Database::close(m_connection);
}

qint64 TestDatabase::addReceipt(const QVariantMap& values)
{
    QStringList names, marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        binds << it.value();
    }
    const QString statement = names.isEmpty()
        ? QStringLiteral("INSERT INTO PAZIRESH DEFAULT VALUES RETURNING ResidNum")
        : QStringLiteral("INSERT INTO PAZIRESH (%1) VALUES (%2) RETURNING ResidNum")
              .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    return scalar(statement, binds).toLongLong();
}

void TestDatabase::exec(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}

QVariant TestDatabase::scalar(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return query.next() ? query.value(0) : QVariant();
}

} // namespace orv
