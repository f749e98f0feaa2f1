#include "core/data/SharedData.h"

#include "core/data/DataError.h"
#include "core/data/DataSource.h"
#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/data/TableDataSet.h"

#include <QSqlDatabase>

namespace orv {

namespace {

template <typename T>
T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace

SharedData::SharedData(const QString& databasePath, const QString& connectionName, QObject* parent)
    : QObject(parent),
      m_path(databasePath),
      m_connection(connectionName),
      m_receipts(named(new TableDataSet(connectionName, Schema::receipts(), this), "ADOTable1")),
      m_receiptsSource(named(new DataSource(m_receipts, this), "DataSource1")),
      m_register(named(new QueryDataSet(connectionName, this), "ADOQuery1")),
      m_registerSource(named(new DataSource(m_register, this), "DataSource2")),
      m_colors(named(new TableDataSet(connectionName, Schema::colors(), this), "ADOTableColor")),
      m_colorsSource(named(new DataSource(m_colors, this), "DataSourceColor")),
      m_models(named(new TableDataSet(connectionName, Schema::models(), this), "ADOTableModels")),
      m_modelsSource(named(new DataSource(m_models, this), "DataSourceModels"))
{
}

SharedData::~SharedData()
{
    disconnectDatabase();
}

bool SharedData::isConnected() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

void SharedData::ensureConnected()
{
    if (isConnected())
        return;
    QString error, detail;
    // A server connection that was lost is opened again with the settings it had.
    if (QSqlDatabase::contains(m_connection) && Database::isServer(QSqlDatabase::database(m_connection, false))) {
        if (!Database::reconnect(QSqlDatabase::database(m_connection, false), &error, &detail))
            throw DataError(error, detail);
        return;
    }
    OpenFailure failure;
    if (!Database::open(m_path, m_connection, &error, &failure)) {
        // On a server the clerk reads the cause in Persian; a file's failure keeps its own words.
        if (ServerAddress::isServerUri(m_path))
            throw DataError(failure.message(), failure.detail);
        throw DataError(error);
    }
}

void SharedData::disconnectDatabase()
{
    for (DataSet* set : {static_cast<DataSet*>(m_receipts), static_cast<DataSet*>(m_register),
                         static_cast<DataSet*>(m_colors), static_cast<DataSet*>(m_models)})
        set->close();
    Database::close(m_connection);
}

} // namespace orv
