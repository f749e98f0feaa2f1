#include "gui/data/DBLookupComboBox.h"

#include "gui/data/DataSetListModel.h"

namespace orv {

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), m_model(new DataSetListModel(this))
{
    setModel(m_model);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_chosen = itemText(index);
        emit chosen();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBLookupComboBox::restoreChoice);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBLookupComboBox::restoreChoice);
}

void DBLookupComboBox::setListSource(DataSet* dataSet, const QString& fieldName)
{
    m_model->setSource(dataSet, fieldName);
    restoreChoice();
}

void DBLookupComboBox::restoreChoice()
{
    setCurrentIndex(m_chosen.isEmpty() ? -1 : findText(m_chosen));
}

void DBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    emit entered();
}

} // namespace orv
