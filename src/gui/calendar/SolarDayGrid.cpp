/*
 * Paints each day cell of the calendar grid itself instead of leaving it to Qt. setToday stores
 * the day to frame and repaints only when that day changes; paintCell reads it together with the
 * selected date and the shown page on every paint.
 */
#include "gui/calendar/SolarDayGrid.h"

#include <QPainter>

namespace orv {

namespace {

const QColor pickedBrush(220, 220, 220);
const QColor otherMonthDay(160, 160, 160);

} // namespace

SolarDayGrid::SolarDayGrid(QWidget* parent)
    : QCalendarWidget(parent)
{
}

void SolarDayGrid::setToday(QDate today)
{
    if (today == m_today)
        return;
    m_today = today;
    update();
}

void SolarDayGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const QCalendar::YearMonthDay day = calendar().partsFromDate(date);
    const bool picked = date == selectedDate();
    // A day of a neighbouring month is grey even when it is picked or a Friday.
    const bool inMonth = day.year == yearShown() && day.month == monthShown();

    painter->save();
    painter->fillRect(rect, picked ? pickedBrush : QColor(Qt::white));
    QColor text = Qt::black;
    if (!inMonth)
        text = otherMonthDay;
    else if (picked || date.dayOfWeek() == Qt::Friday)
        text = Qt::red;
    painter->setPen(text);
    painter->setFont(font());
    painter->drawText(rect, Qt::AlignCenter, locale().toString(day.day));
    if (date == m_today) {
        painter->setPen(Qt::black);
        // Inset by one pixel, and by two on the right and bottom, because a one-pixel pen draws
        // its rectangle one pixel wider and taller than asked.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

} // namespace orv
