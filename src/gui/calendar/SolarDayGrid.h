#pragma once

#include <QCalendarWidget>

namespace orv {

// The day grid of SolarMonthCalendar: Qt's calendar grid with the register's own day colours. Days of the
// shown month are black, Fridays (the weekly holiday) red, days of the neighbouring months grey; the picked
// day is red on a light grey brush; today has a black frame.
class SolarDayGrid : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit SolarDayGrid(QWidget* parent = nullptr);

    void setToday(QDate today);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QDate m_today;
};

} // namespace orv
