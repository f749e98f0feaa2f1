/*
 * Binds one field of the data set behind a DataSource to a control's show and read callbacks.
 * setDataSource and the source's dataSetChanged both pass through connectDataSet, which rewires
 * the data set's signals and reloads the control. Row changes, changes to this field and
 * recordChanged call reset, which clears m_modified and shows the row's text;
 * updateRecordRequested writes a modified text back through read.
 */
#include "core/data/FieldLink.h"

#include "core/data/DataSet.h"
#include "core/data/DataSource.h"

namespace orv {

FieldLink::FieldLink(QObject* parent)
    : QObject(parent)
{
}

void FieldLink::setDataSource(DataSource* source)
{
    // Drops every connection from the old source to this link, so its dataSetChanged no longer
    // rewires it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &DataSource::dataSetChanged, this, &FieldLink::connectDataSet);
    connectDataSet();
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    reset();
}

DataSet* FieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

int FieldLink::fieldIndex() const
{
    DataSet* set = dataSet();
    return set ? set->fieldIndex(m_fieldName) : -1;
}

const ColumnInfo* FieldLink::column() const
{
    DataSet* set = dataSet();
    const int index = fieldIndex();
    return index < 0 ? nullptr : &set->fields()[index];
}

bool FieldLink::isActive() const
{
    DataSet* set = dataSet();
    return set && set->isActive();
}

void FieldLink::connectDataSet()
{
    // Connections are kept in a list because the source may already hand out a new data set,
    // leaving the old sender out of reach for disconnecting.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (DataSet* set = dataSet()) {
        m_connections << connect(set, &DataSet::recordChanged, this, &FieldLink::reset);
        m_connections << connect(set, &DataSet::fieldChanged, this, [this](int field) {
            if (field == fieldIndex())
                reset();
        });
        m_connections << connect(set, &DataSet::updateRecordRequested, this, &FieldLink::updateRecord);
        m_connections << connect(set, &DataSet::stateChanged, this, &FieldLink::activeChanged);
    }
    reset();
    emit activeChanged();
}

bool FieldLink::edit()
{
    return m_source && m_source->requestEdit();
}

bool FieldLink::startTyping()
{
    DataSet* set = dataSet();
    if (!set || !set->isActive() || set->isReadOnly()) {
        reset();
        return false;
    }
    if (set->isEditing())
        return true;
    // If the edit request throws, the row's value is still put back before the exception goes on,
    // so no half-typed text stays shown.
    try {
        if (edit())
            return true;
    } catch (...) {
        reset();
        throw;
    }
    reset();
    return false;
}

QString FieldLink::fieldText() const
{
    DataSet* set = dataSet();
    const int index = fieldIndex();
    return (set && index >= 0) ? set->displayText(index) : QString();
}

void FieldLink::reset()
{
    m_modified = false;
    if (show)
        show(fieldText());
}

void FieldLink::updateRecord()
{
    // Nothing is written unless the text was marked pending and can be read back; m_modified stays
    // set if setFieldText throws.
    if (!m_modified || !read)
        return;
    DataSet* set = dataSet();
    const int index = fieldIndex();
    if (!set || index < 0)
        return;
    set->setFieldText(index, read()); // throws when the column cannot take the text
    m_modified = false;
}

} // namespace orv
