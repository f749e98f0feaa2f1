/*
 * Presents a DataSet as a table whose columns are the configured fields, reading cells from the
 * set only when asked. It keeps its own row count, raised by fetchMore when the set has loaded or
 * can load more rows, and field indexes resolved once per reset. The vertical header marks the
 * current row with the edit state; m_indicatorRow remembers the last marked row so both the old
 * and the new header repaint when the row or state changes.
 */
#include "gui/data/DataSetTableModel.h"

#include "core/data/DataSet.h"

namespace orv {

DataSetTableModel::DataSetTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DataSetTableModel::setDataSet(DataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::rowsReset, this, &DataSetTableModel::reset);
        // Rows the set appends are added through fetchMore, which inserts only those beyond
        // m_rowCount.
        connect(m_dataSet, &DataSet::rowsAppended, this, [this] { fetchMore(QModelIndex()); });
        connect(m_dataSet, &DataSet::fieldChanged, this, [this] {
            const int row = m_dataSet->recNo();
            if (row >= 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        auto indicator = [this] {
            const int previous = m_indicatorRow;
            m_indicatorRow = m_dataSet->recNo();
            // The previous row may lie past the end after rows went away; it is then not
            // repainted.
            if (previous >= 0 && previous < rowCount())
                emit headerDataChanged(Qt::Vertical, previous, previous);
            if (m_indicatorRow >= 0)
                emit headerDataChanged(Qt::Vertical, m_indicatorRow, m_indicatorRow);
        };
        connect(m_dataSet, &DataSet::currentRowChanged, this, indicator);
        connect(m_dataSet, &DataSet::stateChanged, this, indicator);
    }
    reset();
}

void DataSetTableModel::setColumns(const QList<Column>& columns)
{
    m_columns = columns;
    reset();
}

void DataSetTableModel::reset()
{
    beginResetModel();
    m_fieldIndexes.clear();
    for (const Column& column : std::as_const(m_columns))
        m_fieldIndexes << (m_dataSet ? m_dataSet->fieldIndex(column.field) : -1);
    m_indicatorRow = m_dataSet ? m_dataSet->recNo() : -1;
    // Only rows already loaded count; the rest come through fetchMore.
    m_rowCount = m_dataSet ? m_dataSet->loadedRecordCount() : 0;
    endResetModel();
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_dataSet) ? 0 : m_rowCount;
}

bool DataSetTableModel::canFetchMore(const QModelIndex& parent) const
{
    // True also when the set has loaded rows the model does not show yet.
    return !parent.isValid() && m_dataSet
        && (m_dataSet->hasMoreRecords() || m_rowCount < m_dataSet->loadedRecordCount());
}

void DataSetTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Loads every remaining row at once; example: 100 rows shown and 250 loaded afterwards inserts
    // rows 100 to 249.
    m_dataSet->loadAllRecords();
    const int count = m_dataSet->loadedRecordCount();
    // Nothing new was loaded, so no rows are inserted.
    if (count <= m_rowCount)
        return;
    beginInsertRows(QModelIndex(), m_rowCount, count - 1);
    m_rowCount = count;
    endInsertRows();
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataSet || !index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_dataSet->displayTextAt(index.row(), m_fieldIndexes.value(index.column(), -1));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].alignment);
    return {};
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return {};
        const Column& column = m_columns[section];
        // An empty heading shows the field's name.
        return column.heading.isEmpty() ? column.field : column.heading;
    }
    // The indicator column: the current row, and whether it is being edited or is new.
    if (!m_dataSet || section != m_dataSet->recNo())
        return QString();
    // Edit shows "I", Insert shows "*", any other state the plain marker; rows other than the
    // current one show an empty string.
    switch (m_dataSet->state()) {
    case DataSet::State::Edit: return QStringLiteral("I");
    case DataSet::State::Insert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B8");
    }
}

} // namespace orv
