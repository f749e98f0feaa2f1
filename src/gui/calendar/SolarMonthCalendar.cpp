/*
 * Builds a month calendar from a header row, a SolarDayGrid and a today link; it starts on the
 * solar calendar and can switch to Gregorian. The grid's selected date is the only stored current
 * day. The year arrows, the month menu and paging all reach moveTo, which clamps the day and calls
 * setCurrentDate; updateHead then rewrites the header from the page the grid shows. The Clock
 * supplies today for the link and the grid's frame, and is read again on each show and each click
 * on the link.
 */
#include "gui/calendar/SolarMonthCalendar.h"

#include "core/calendar/Clock.h"
#include "core/calendar/SolarDate.h"
#include "gui/calendar/SolarDayGrid.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QColor headTop(200, 200, 200);
const QColor frame(150, 150, 150);

// Header buttons take no focus, so clicking one leaves the keyboard focus where it was.
QToolButton* makeHeadButton(QWidget* parent, const char* objectName, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

// Any kind but Solar gives the Gregorian calendar.
QCalendar calendarOf(SolarMonthCalendar::DateKind kind)
{
    return kind == SolarMonthCalendar::DateKind::Solar ? SolarDate::calendar()
                                                       : QCalendar(QCalendar::System::Gregorian);
}

} // namespace

SolarMonthCalendar::SolarMonthCalendar(QWidget* parent)
    : SolarMonthCalendar(Clock::system(), parent)
{
}

// Only the clock's address is kept, so the clock must outlive the widget; setClock runs last, once
// every child exists.
SolarMonthCalendar::SolarMonthCalendar(const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(&clock)
{
    // The Persian locale supplies month names and digits to the header, the menu and the cells;
    // the grid is given it explicitly too.
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    setLocale(persian);
    setLayoutDirection(Qt::RightToLeft);

    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("head"));
    m_previousYear = makeHeadButton(m_head, "previousYearButton", QStringLiteral("سال قبل"));
    m_nextYear = makeHeadButton(m_head, "nextYearButton", QStringLiteral("سال بعد"));
    m_month = makeHeadButton(m_head, "monthButton", QStringLiteral("انتخاب ماه"));
    m_switch = makeHeadButton(m_head, "calendarSwitchButton", QString());
    m_month->setPopupMode(QToolButton::InstantPopup);
    m_month->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_month->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; }"
                                          "QToolButton::menu-indicator { image: none; }"));
    m_switch->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #999; border-radius: 6px;"
                                           " padding: 0 4px; background: white; }"));

    m_monthMenu = new QMenu(this);
    m_monthMenu->setObjectName(QStringLiteral("monthMenu"));
    auto* months = new QActionGroup(m_monthMenu);
    // Each action's data is its month number: updateCalendarNames reads it to name the action, and
    // the aboutToShow handler reads it to check the shown month.
    for (int month = 1; month <= 12; ++month) {
        QAction* action = m_monthMenu->addAction(QString());
        action->setCheckable(true);
        action->setData(month);
        months->addAction(action);
        connect(action, &QAction::triggered, this, [this, month] { setMonth(month); });
    }
    // Checks are refreshed at each opening, so the menu marks whatever month the grid shows then,
    // however the page got there.
    connect(m_monthMenu, &QMenu::aboutToShow, this, [this] {
        const int shown = m_days->monthShown();
        for (QAction* action : m_monthMenu->actions())
            action->setChecked(action->data().toInt() == shown);
    });
    m_month->setMenu(m_monthMenu);

    auto* headLayout = new QHBoxLayout(m_head);
    headLayout->setContentsMargins(2, 1, 2, 1);
    headLayout->setSpacing(1);
    headLayout->addWidget(m_previousYear);
    headLayout->addWidget(m_month, 1);
    headLayout->addWidget(m_nextYear);
    headLayout->addWidget(m_switch);

    m_days = new SolarDayGrid(this);
    m_days->setObjectName(QStringLiteral("days"));
    m_days->setLocale(persian);
    // dateKind reads the calendar back from the grid, so no separate kind is stored.
    m_days->setCalendar(SolarDate::calendar());
    // Weeks run Saturday to Friday, so Friday ends each row.
    m_days->setFirstDayOfWeek(Qt::Saturday);
    // Qt's own navigation bar is hidden; the header row above takes its place.
    m_days->setNavigationBarVisible(false);
    m_days->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_days->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_days->setDateEditEnabled(false);
    m_days->setGridVisible(false);

    QPalette palette = m_days->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_days->setPalette(palette);

    // The day names: Friday, the weekly holiday, in red; not Qt's default red Saturday and Sunday.
    QTextCharFormat normalDay;
    normalDay.setForeground(Qt::black);
    QTextCharFormat holiday;
    holiday.setForeground(Qt::red);
    // Qt::Monday (1) to Qt::Sunday (7) covers each weekday once.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        m_days->setWeekdayTextFormat(Qt::DayOfWeek(day), day == Qt::Friday ? holiday : normalDay);
    QTextCharFormat header;
    header.setFontWeight(QFont::Bold);
    m_days->setHeaderTextFormat(header);

    // The grid takes the focus when clicked (the press), and is no Tab stop. A calendar hidden because its
    // date edit lost the focus to that press still gets the release, and so the pick.
    m_days->setFocusPolicy(Qt::ClickFocus);
    // The inner item view is what receives the press, so it gets the same focus policy as the
    // grid.
    if (auto* view = m_days->findChild<QAbstractItemView*>())
        view->setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_days);

    // Made with the header-button helper so it takes no focus; its style sheet makes it look like
    // a link.
    m_todayLink = makeHeadButton(this, "todayLink", QString());
    m_todayLink->setCursor(Qt::PointingHandCursor);
    m_todayLink->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: #0000c0;"
                                          " text-decoration: underline; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_head);
    layout->addWidget(m_days, 1);
    layout->addWidget(m_todayLink, 0, Qt::AlignHCenter);

    connect(m_previousYear, &QToolButton::clicked, this, [this] { stepYear(-1); });
    connect(m_nextYear, &QToolButton::clicked, this, [this] { stepYear(1); });
    connect(m_switch, &QToolButton::clicked, this, [this] {
        setDateKind(dateKind() == DateKind::Solar ? DateKind::Gregorian : DateKind::Solar);
    });
    connect(m_todayLink, &QToolButton::clicked, this, &SolarMonthCalendar::goToToday);
    // Qt reports a day clicked only for a press and release on it; the keyboard selects without it.
    connect(m_days, &QCalendarWidget::clicked, this, &SolarMonthCalendar::dayClicked);
    connect(m_days, &QCalendarWidget::selectionChanged, this, &SolarMonthCalendar::updateHead);
    connect(m_days, &QCalendarWidget::currentPageChanged, this, &SolarMonthCalendar::keepSelectionOnPage);

    // Both need the head buttons and the month menu, so they run only after every child is made.
    updateArrows();
    updateCalendarNames();
    setClock(clock);
}

SolarMonthCalendar::~SolarMonthCalendar() = default;

void SolarMonthCalendar::setClock(const Clock& clock)
{
    m_clock = &clock;
    updateToday();
    // A new clock also moves the selection to that clock's today.
    setCurrentDate(m_clock->today());
}

QDate SolarMonthCalendar::currentDate() const
{
    return m_days->selectedDate();
}

QString SolarMonthCalendar::outDate() const
{
    // The text follows the calendar shown, solar or Gregorian.
    return SolarDate::toText(currentDate(), calendar());
}

void SolarMonthCalendar::setCurrentDate(QDate date)
{
    // An invalid date leaves the selection as it is.
    if (!date.isValid())
        return;
    m_days->setSelectedDate(date);
    updateHead();
}

SolarMonthCalendar::DateKind SolarMonthCalendar::dateKind() const
{
    // Any calendar that is not Gregorian counts as solar.
    return calendar().isGregorian() ? DateKind::Gregorian : DateKind::Solar;
}

void SolarMonthCalendar::setDateKind(DateKind kind)
{
    if (kind == dateKind())
        return;
    // Read before the calendar changes; a QDate names the same day in either calendar, only its
    // month page differs.
    const QDate current = currentDate();
    m_days->setCalendar(calendarOf(kind));
    // Selecting the day again shows its month in the new calendar and moves the highlight to its cell.
    m_days->setSelectedDate(current);
    // Month names, today's text and the header all depend on the calendar, so each is redone.
    updateCalendarNames();
    updateToday();
    updateHead();
}

QCalendar SolarMonthCalendar::calendar() const
{
    return m_days->calendar();
}

void SolarMonthCalendar::setMonth(int month)
{
    // The year and day stay; moveTo clamps the day, so day 31 moved to a month of 30 days becomes
    // day 30.
    const QCalendar::YearMonthDay current = calendar().partsFromDate(currentDate());
    moveTo(current.year, month, current.day);
}

void SolarMonthCalendar::stepYear(int years)
{
    const QCalendar::YearMonthDay current = calendar().partsFromDate(currentDate());
    // Negative years step back; a Gregorian 29 February stepped one year forward to a common year
    // becomes 28 February through moveTo's clamp.
    moveTo(current.year + years, current.month, current.day);
}

void SolarMonthCalendar::goToToday()
{
    // The clock is read again first, so the link and the frame are current even after midnight has
    // passed while the calendar was open.
    updateToday();
    setCurrentDate(m_clock->today());
}

QWidget* SolarMonthCalendar::dayGrid() const
{
    // The viewport of the grid's inner item view, or null when no such view is found.
    auto* view = m_days->findChild<QAbstractItemView*>();
    return view ? view->viewport() : nullptr;
}

QRect SolarMonthCalendar::dayRect(QDate date) const
{
    const QCalendar::YearMonthDay day = calendar().partsFromDate(date);
    auto* view = m_days->findChild<QAbstractItemView*>();
    // Only a valid date in the shown month has a rectangle; any other gives an empty one.
    if (!view || !day.isValid() || day.year != m_days->yearShown() || day.month != m_days->monthShown())
        return {};
    // The grid's cells hold day numbers row by row; the shown month runs on from the first cell holding 1.
    const QAbstractItemModel* model = view->model();
    const int columns = model->columnCount();
    for (int cell = 0; cell < model->rowCount() * columns; ++cell) {
        const QVariant value = model->index(cell / columns, cell % columns).data();
        // The first Int cell equal to 1 is day 1: the leading days of the previous month come from
        // its end, so none of them is 1.
        if (value.typeId() == QMetaType::Int && value.toInt() == 1) {
            // With 7 columns and day 1 in cell 10, day 15 is cell 24, which is row 3, column 3.
            const int target = cell + day.day - 1;
            return view->visualRect(model->index(target / columns, target % columns));
        }
    }
    return {};
}

QSize SolarMonthCalendar::sizeHint() const
{
    // A fixed preferred size, whatever the font or content.
    return {217, 170};
}

void SolarMonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The header strip is shaded from grey at its top to white at its bottom; the rest is white
    // inside a one-pixel grey frame kept within the widget by the adjustment.
    QLinearGradient shade(m_head->geometry().topLeft(), m_head->geometry().bottomLeft());
    shade.setColorAt(0, headTop);
    shade.setColorAt(1, Qt::white);
    painter.fillRect(m_head->geometry(), shade);
    painter.setPen(frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SolarMonthCalendar::showEvent(QShowEvent* event)
{
    // Today is read again at each show, so a calendar shown on a later day frames the new today
    // without moving the selection.
    updateToday();
    QWidget::showEvent(event);
}

void SolarMonthCalendar::changeEvent(QEvent* event)
{
    // The null check skips the change event that setLayoutDirection sends in the constructor
    // before the head buttons exist.
    if (event->type() == QEvent::LayoutDirectionChange && m_previousYear)
        updateArrows();
    QWidget::changeEvent(event);
}

void SolarMonthCalendar::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a right click on the day grid opens the month menu; elsewhere the event is ignored and
    // passes on to the parent.
    if (!m_days->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    m_monthMenu->popup(event->globalPos());
}

// Whatever moved the page (a wheel turn, say), the current date stays in the month shown.
void SolarMonthCalendar::keepSelectionOnPage(int year, int month)
{
    const QCalendar::YearMonthDay current = calendar().partsFromDate(currentDate());
    // When the page changed because of a selection, it already matches and nothing moves; paging
    // from a selected day 31 to a month of 30 days selects day 30.
    if (current.year != year || current.month != month)
        moveTo(year, month, current.day);
    updateHead();
}

void SolarMonthCalendar::moveTo(int year, int month, int day)
{
    const QCalendar shown = calendar();
    const int lastDay = shown.daysInMonth(month, year);
    // daysInMonth gives 0 for a month or year the calendar does not have, and then nothing moves.
    if (lastDay <= 0)
        return;
    setCurrentDate(shown.dateFromParts(year, month, qMin(day, lastDay)));
}

void SolarMonthCalendar::updateHead()
{
    QLocale numbers = locale();
    // Without a group separator the year shows as plain digits.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const int year = m_days->yearShown();
    const int month = m_days->monthShown();
    // The header shows the page, not the selected date, so it follows paging.
    m_month->setText(calendar().standaloneMonthName(locale(), month, year) + u' ' + numbers.toString(year));
}

void SolarMonthCalendar::updateCalendarNames()
{
    const QList<QAction*> actions = m_monthMenu->actions();
    for (QAction* action : actions)
        action->setText(calendar().standaloneMonthName(locale(), action->data().toInt()));
    m_switch->setText(dateKind() == DateKind::Solar ? QStringLiteral("میلادی") : QStringLiteral("شمسی"));
    m_switch->setToolTip(dateKind() == DateKind::Solar ? QStringLiteral("نمایش تقویم میلادی")
                                                       : QStringLiteral("نمایش تقویم شمسی"));
}

void SolarMonthCalendar::updateToday()
{
    const QDate today = m_clock->today();
    // Today's date is written in the calendar shown, so switching calendars rewrites it.
    m_todayLink->setText(QStringLiteral("امروز : ") + SolarDate::toText(today, calendar()));
    m_days->setToday(today);
}

void SolarMonthCalendar::updateArrows()
{
    // The previous year sits where reading starts: on the right in a right-to-left calendar.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_previousYear->setArrowType(rightToLeft ? Qt::RightArrow : Qt::LeftArrow);
    m_nextYear->setArrowType(rightToLeft ? Qt::LeftArrow : Qt::RightArrow);
}

} // namespace orv
