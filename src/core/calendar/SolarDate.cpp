/*
 * Converts between QDate and "year/month/day" text in Qt's Jalali calendar, or in a passed
 * calendar. Writing pads the month and day, but not the year. Reading trims the text, splits it on
 * "/", reads each part's digits whatever their script, and hands the numbers to the calendar,
 * which rejects days that do not exist.
 */
#include "core/calendar/SolarDate.h"

#include <QList>

namespace orv {

namespace {

// The value of an ASCII, Persian or Arabic-Indic digit, or -1.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    // Each script's digits are contiguous code points, so subtracting the zero of the range gives
    // the value, e.g. Persian four (0x06F4) gives 4.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x06F0 && u <= 0x06F9) // Extended Arabic-Indic (Persian)
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic
        return u - 0x0660;
    return -1;
}

// A run of 1..maxDigits digits as a number, or -1.
int parseNumber(QStringView part, qsizetype maxDigits)
{
    // The digit limit keeps the value within int: at most six digits, so 999999.
    if (part.isEmpty() || part.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : part) {
        const int digit = digitValue(c);
        if (digit < 0)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

QString twoDigits(int n)
{
    // Pads to two digits with zeros: 5 gives "05", 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QCalendar SolarDate::calendar()
{
    return QCalendar(QCalendar::System::Jalali);
}

bool SolarDate::isLeapYear(int year)
{
    return calendar().isLeapYear(year);
}

QDate SolarDate::fromSolar(int year, int month, int day)
{
    const QCalendar solar = calendar();
    if (!solar.isDateValid(year, month, day))
        return {};
    return QDate(year, month, day, solar);
}

QString SolarDate::toText(QDate date)
{
    return toText(date, calendar());
}

QString SolarDate::toText(QDate date, const QCalendar& calendar)
{
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    // A date outside the calendar's range yields invalid parts, and then empty text.
    if (!parts.isValid())
        return {};
    return QString::number(parts.year) + u'/' + twoDigits(parts.month) + u'/' + twoDigits(parts.day);
}

QDate SolarDate::fromText(QStringView text)
{
    return fromText(text, calendar());
}

QDate SolarDate::fromText(QStringView text, const QCalendar& calendar)
{
    // "1393/1/5" splits into three parts; "1393/01" or "1393/01/05/1" give another count and are
    // refused.
    const QList<QStringView> parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    const int year = parseNumber(parts[0], 6);
    const int month = parseNumber(parts[1], 2);
    const int day = parseNumber(parts[2], 2);
    // A failed part is -1, which isDateValid refuses; a year of 0 or -1 is refused here, e.g.
    // "0/01/01".
    if (year <= 0 || !calendar.isDateValid(year, month, day))
        return {};
    return calendar.dateFromParts(year, month, day);
}

} // namespace orv
