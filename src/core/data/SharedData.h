#pragma once

#include <QObject>
#include <QString>

namespace orv {

class DataSource;
class QueryDataSet;
class TableDataSet;

// The one connection and the data sets that several windows share: every receipt (`ADOTable1`), the
// register (`ADOQuery1`), the colour and model pick-lists, each with its data source. Windows hold no
// copies; they bind to these.
class SharedData : public QObject
{
    Q_OBJECT

public:
    explicit SharedData(const QString& databasePath, const QString& connectionName, QObject* parent = nullptr);
    ~SharedData() override;

    QString databasePath() const { return m_path; }
    QString connectionName() const { return m_connection; }

    // Opens the connection if it is not open; throws DataError with the reason when it cannot.
    void ensureConnected();
    bool isConnected() const;
    void disconnectDatabase();

    TableDataSet* receipts() const { return m_receipts; }       // ADOTable1
    DataSource* receiptsSource() const { return m_receiptsSource; } // DataSource1
    QueryDataSet* registerQuery() const { return m_register; }   // ADOQuery1
    DataSource* registerSource() const { return m_registerSource; } // DataSource2
    TableDataSet* colors() const { return m_colors; }           // ADOTableColor
    DataSource* colorsSource() const { return m_colorsSource; } // DataSourceColor
    TableDataSet* models() const { return m_models; }           // ADOTableModels
    DataSource* modelsSource() const { return m_modelsSource; } // DataSourceModels

private:
    QString m_path;
    QString m_connection;
    TableDataSet* m_receipts;
    DataSource* m_receiptsSource;
    QueryDataSet* m_register;
    DataSource* m_registerSource;
    TableDataSet* m_colors;
    DataSource* m_colorsSource;
    TableDataSet* m_models;
    DataSource* m_modelsSource;
};

} // namespace orv
