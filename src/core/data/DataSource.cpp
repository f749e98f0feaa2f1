/*
 * Keeps the data set that bound controls use, signals when it changes, and turns a control's edit
 * request into editing only when automatic editing is on and the data set is writable.
 */
#include "core/data/DataSource.h"

#include "core/data/DataSet.h"

namespace orv {

DataSource::DataSource(DataSet* dataSet, QObject* parent)
    : QObject(parent), m_dataSet(dataSet)
{
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    emit dataSetChanged();
}

bool DataSource::requestEdit()
{
    if (!m_dataSet || !m_dataSet->isActive())
        return false;
    if (m_dataSet->isEditing())
        return true;
    if (!m_autoEdit || m_dataSet->isReadOnly())
        return false;
    m_dataSet->edit();
    // Reports the state edit() reached rather than assuming it started editing.
    return m_dataSet->isEditing();
}

} // namespace orv
