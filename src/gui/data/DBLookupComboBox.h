#pragma once

#include <QComboBox>

namespace orv {

class DataSet;
class DataSetListModel;

// A pick-list over one field of a data set's rows; not bound to a record. It keeps its last choice for as
// long as it lives, whatever the list's rows do, and reports every change of choice the user makes
// (mouse, arrow keys or typed letters on the closed list) as chosen().
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setListSource(DataSet* dataSet, const QString& fieldName);
    // The shown text: the last choice, empty before any.
    QString shownText() const { return m_chosen; }
    // Shows no choice, as before any (a new record starts with nothing chosen for it).
    void clearChoice();

signals:
    void chosen();
    // The user moved the focus into the list (Tab, Shift+Tab, a click, a shortcut).
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void restoreChoice();

    DataSetListModel* m_model;
    QString m_chosen;
};

} // namespace orv
