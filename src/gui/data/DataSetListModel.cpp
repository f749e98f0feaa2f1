/*
 * Lists one field of each row of a DataSet, reading each value from the set when the view asks. A
 * rowsReset resets the whole list; a fieldChanged refreshes only the current row. Switching source
 * disconnects the old set first.
 */
#include "gui/data/DataSetListModel.h"

#include "core/data/DataSet.h"

namespace orv {

DataSetListModel::DataSetListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void DataSetListModel::setSource(DataSet* dataSet, const QString& fieldName)
{
    beginResetModel();
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::rowsReset, this, [this] {
            beginResetModel();
            endResetModel();
        });
        connect(m_dataSet, &DataSet::fieldChanged, this, [this] {
            // With no current row (recNo below zero) there is nothing to refresh.
            if (m_dataSet->recNo() >= 0)
                emit dataChanged(index(m_dataSet->recNo()), index(m_dataSet->recNo()));
        });
    }
    endResetModel();
}

int DataSetListModel::rowCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_dataSet) ? 0 : m_dataSet->recordCount();
}

QVariant DataSetListModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataSet || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The field's index is looked up by name on each call.
    return m_dataSet->displayTextAt(index.row(), m_dataSet->fieldIndex(m_fieldName));
}

} // namespace orv
