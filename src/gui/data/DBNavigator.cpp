/*
 * A strip of tool buttons, one per Button value, each running the matching DataSet command through
 * press. Their enabled state follows the data set's state, current row and row count:
 * updateButtons runs after each press and on the set's stateChanged, currentRowChanged and
 * rowsReset. connectDataSet moves those connections whenever the source changes data sets. Which
 * buttons show is kept apart from which are enabled.
 */
#include "gui/data/DBNavigator.h"

#include "core/data/DataSet.h"
#include "core/data/DataSource.h"
#include "gui/app/Prompts.h"

#include <QHBoxLayout>
#include <QMetaEnum>
#include <QToolButton>

namespace orv {

namespace {

struct ButtonLook
{
    const char* glyph;
    const char* hint;
};

// Entries follow the order of Button: looks[i] dresses the button for value i, so each new Button
// value needs its entry at the same position here.
constexpr ButtonLook looks[] = {
    {"|\u25C0", "First record"}, {"\u25C0", "Prior record"},  {"\u25B6", "Next record"},
    {"\u25B6|", "Last record"},  {"+", "Insert record"},       {"\u2212", "Delete record"},
    {"\u25B2", "Edit record"},   {"\u2714", "Post edit"},      {"\u2716", "Cancel edit"},
    {"\u21BB", "Refresh data"},
};

} // namespace

DBNavigator::DBNavigator(QWidget* parent)
    : QWidget(parent)
{
    // The buttons read left to right whatever the window's direction, like a player's controls.
    setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Each button is named "nb" plus its enum key, e.g. "nbFirst", so it can be found by name.
    const QMetaEnum names = QMetaEnum::fromType<Button>();
    for (int i = First; i <= Refresh; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("nb") + QLatin1String(names.valueToKey(i)));
        button->setText(QString::fromUtf8(looks[i].glyph));
        button->setToolTip(QString::fromLatin1(looks[i].hint));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // With no focus policy a click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, i] { press(Button(i)); });
        layout->addWidget(button);
        // m_buttons is indexed by Button value, which updateButtons and setVisibleButtons depend
        // on.
        m_buttons << button;
    }
    // Every button shows until the caller chooses otherwise.
    setVisibleButtons({First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh});
}

void DBNavigator::setDataSource(DataSource* source)
{
    m_source = source;
    // When the source switches to another data set, the buttons are connected to the new one.
    if (m_source)
        connect(m_source, &DataSource::dataSetChanged, this, &DBNavigator::connectDataSet);
    connectDataSet();
}

void DBNavigator::connectDataSet()
{
    // Drops the old connections so an earlier data set no longer drives the buttons.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (DataSet* set = m_source ? m_source->dataSet() : nullptr) {
        m_connections << connect(set, &DataSet::stateChanged, this, &DBNavigator::updateButtons);
        m_connections << connect(set, &DataSet::currentRowChanged, this, &DBNavigator::updateButtons);
        m_connections << connect(set, &DataSet::rowsReset, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<Button>& buttons)
{
    m_visible = buttons;
    for (int i = First; i <= Refresh; ++i)
        m_buttons[i]->setVisible(buttons.contains(Button(i)));
}

void DBNavigator::press(Button which)
{
    DataSet* set = m_source ? m_source->dataSet() : nullptr;
    // With no source or no data set, a press does nothing.
    if (!set)
        return;
    switch (which) {
    case First: set->first(); break;
    case Prior: set->prior(); break;
    case Next: set->next(); break;
    case Last: set->last(); break;
    case Insert: set->insert(); break;
    case Delete:
        // The row is removed only after the user confirms.
        if (Prompts::confirm(this, QStringLiteral("Delete record?")))
            set->remove();
        break;
    case Edit: set->edit(); break;
    case Post: set->post(); break;
    case Cancel: set->cancel(); break;
    case Refresh: set->refresh(); break;
    }
    // Updating here also covers a command that changes nothing the connected signals report.
    updateButtons();
}

void DBNavigator::updateButtons()
{
    DataSet* set = m_source ? m_source->dataSet() : nullptr;
    const bool active = set && set->isActive();
    const bool editing = active && set->isEditing();
    const bool rows = active && !set->isEmpty();
    // Example: five rows with recNo 0 gives atStart true and atEnd false, so First and Prior are
    // off and Next and Last on; recNo 4 gives the reverse; an empty set has both true.
    const bool atStart = !rows || set->recNo() <= 0;
    const bool atEnd = !rows || set->recNo() >= set->recordCount() - 1;
    const bool writable = active && !set->isReadOnly();
    m_buttons[First]->setEnabled(active && !atStart);
    m_buttons[Prior]->setEnabled(active && !atStart);
    m_buttons[Next]->setEnabled(active && !atEnd);
    m_buttons[Last]->setEnabled(active && !atEnd);
    m_buttons[Insert]->setEnabled(writable);
    m_buttons[Delete]->setEnabled(writable && rows);
    // Edit is offered only while not editing; Post and Cancel only while editing.
    m_buttons[Edit]->setEnabled(writable && !editing);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
    m_buttons[Refresh]->setEnabled(active);
}

} // namespace orv
