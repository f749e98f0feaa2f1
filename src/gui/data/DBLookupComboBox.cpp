#include "gui/data/DBLookupComboBox.h"

#include "gui/data/DataSetListModel.h"

#include <QFocusEvent>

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

void DBLookupComboBox::clearChoice()
{
    m_chosen.clear();
    setCurrentIndex(-1);
}

void DBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Entering is the user moving into the list inside its window; the window being shown or activated
    // again, or a closed menu, gives the focus back without entering.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        emit entered();
        break;
    default:
        break;
    }
}

} // namespace orv
