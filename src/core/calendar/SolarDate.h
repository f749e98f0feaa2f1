#pragma once

#include <QCalendar>
#include <QDate>
#include <QString>
#include <QStringView>

namespace orv {

// The Solar Hijri (Persian) calendar and the date text that receipts store.
//
// A QDate is a day independent of any calendar; these functions read and write it as year, month and day
// of the official Iranian calendar (Qt's Jalali calendar, which follows the official tables for 1277-1435)
// or, where a calendar is passed, of that calendar.
//
// The date text is the year in ASCII digits without leading zeros, "/", the month as two digits, "/", the
// day as two digits: "1393/11/10". For four-digit years it is ten characters and sorts as text in date order.
class SolarDate final
{
public:
    SolarDate() = delete;

    static QCalendar calendar();

    static bool isLeapYear(int year);
    // The day with that solar year, month and day; an invalid QDate when there is no such day.
    static QDate fromSolar(int year, int month, int day);

    // The date text of a day in the solar calendar, or in the given one; empty for an invalid date.
    static QString toText(QDate date);
    static QString toText(QDate date, const QCalendar& calendar);

    // Reads a date text back; an invalid QDate when the text is not one or names no real day. Digits may be
    // ASCII, Persian or Arabic-Indic; the month and day may have one digit; spaces around the text are ignored.
    static QDate fromText(QStringView text);
    static QDate fromText(QStringView text, const QCalendar& calendar);
};

} // namespace orv
