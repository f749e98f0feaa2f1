#pragma once

#include "core/data/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace orv {

// A data set's rows as a table for a grid. Cells are read from the data set only when the view asks for
// them, so a grid over 100,000 rows reads only what it shows.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString heading;          // the field's name when empty
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit DataSetTableModel(QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // Rows a data set has not read yet (a first page on a server) come when the view reaches them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void reset();

    QPointer<DataSet> m_dataSet;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;
    int m_indicatorRow = -1;
    int m_rowCount = 0;
};

} // namespace orv
