#pragma once

#include <QCalendar>
#include <QDate>
#include <QWidget>

class QMenu;
class QToolButton;

namespace orv {

class Clock;
class SolarDayGrid;

// A month calendar of the Solar Hijri calendar that can be switched to the Gregorian one.
//
// It keeps a current date, given out as a date text ("1403/12/30", or a Gregorian "2025/03/20" while the
// calendar shows the Gregorian calendar). The current date starts as the clock's today when the calendar
// is created and does not follow the clock afterwards. Picking a day with the mouse makes it current and
// emits dayClicked(); the arrow keys, the month menu, the year buttons, the today link and the calendar
// switch move the current date without it.
class SolarMonthCalendar : public QWidget
{
    Q_OBJECT

public:
    enum class DateKind { Solar, Gregorian };
    Q_ENUM(DateKind)

    // Today comes from the machine's clock.
    explicit SolarMonthCalendar(QWidget* parent = nullptr);
    // Today comes from the given clock, which must outlive the calendar.
    explicit SolarMonthCalendar(const Clock& clock, QWidget* parent = nullptr);
    ~SolarMonthCalendar() override;

    // Reads today from this clock from now on and starts again from its today, as at creation. For a
    // calendar made by a form, right after the form is set up.
    void setClock(const Clock& clock);

    QDate currentDate() const;
    // The current date as a date text in the calendar shown.
    QString outDate() const;
    // Moves the calendar to the day; emits no dayClicked(). Invalid dates are ignored.
    void setCurrentDate(QDate date);

    DateKind dateKind() const;
    void setDateKind(DateKind kind);
    QCalendar calendar() const;

    // The same day of another month or year of the calendar shown, or its last day where the month is
    // shorter.
    void setMonth(int month);
    void stepYear(int years);
    // The today link.
    void goToToday();

    // The widget that takes the mouse clicks on days, and a day's cell in its coordinates (empty when the
    // day is not in the month shown).
    QWidget* dayGrid() const;
    QRect dayRect(QDate date) const;

    QSize sizeHint() const override;

signals:
    // A day was picked with the mouse; outDate() is now that day.
    void dayClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void keepSelectionOnPage(int year, int month);
    void moveTo(int year, int month, int day);
    void updateHead();
    void updateCalendarNames();
    void updateToday();
    void updateArrows();

    const Clock* m_clock;
    SolarDayGrid* m_days = nullptr;
    QWidget* m_head = nullptr;
    QToolButton* m_previousYear = nullptr;
    QToolButton* m_nextYear = nullptr;
    QToolButton* m_month = nullptr;
    QToolButton* m_switch = nullptr;
    QToolButton* m_todayLink = nullptr;
    QMenu* m_monthMenu = nullptr;
};

} // namespace orv
