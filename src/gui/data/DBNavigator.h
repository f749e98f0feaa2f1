#pragma once

#include "core/data/DataSource.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace orv {

// A row of buttons that move, edit and store a data source's rows. Which buttons show is configurable;
// Delete asks "Delete record?" first. Errors reach the application's error report.
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Q_ENUM(Button)

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    void setVisibleButtons(const QList<Button>& buttons);
    QList<Button> visibleButtons() const { return m_visible; }
    QToolButton* button(Button which) const { return m_buttons.value(which); }

    // Carries out a button's command, as a click does.
    void press(Button which);

private:
    void updateButtons();
    void connectDataSet();

    QPointer<DataSource> m_source;
    QList<QToolButton*> m_buttons;
    QList<Button> m_visible;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace orv
