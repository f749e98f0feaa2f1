/*
 * Sums money amounts exactly by parsing each one's display text from Money::toText into a signed
 * count of ten-thousandths in a 128-bit integer, and turns that count back into Money's forms in
 * value().
 */
#include "core/data/MoneyTotal.h"

#include "core/data/Money.h"

#include <QRegularExpression>

#include <limits>

namespace orv {

namespace {

constexpr int kDecimals = 4;
constexpr __int128 kUnitsPerWhole = 10000;

QString digitsOf(__int128 value)
{
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

} // namespace

bool MoneyTotal::add(const QVariant& amount)
{
    const QString text = Money::toText(amount);
    if (text.isEmpty())
        return true;
    // Up to 30 whole digits and at most four decimals; exponent forms or a fifth decimal fail the
    // match, and add returns false.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{1,30})(?:\\.(\\d{1,4}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    __int128 units = 0;
    for (const QChar c : match.captured(2))
        units = units * 10 + (c.unicode() - u'0');
    QString fraction = match.captured(3);
    // For "12.5" the whole digits give 12, and the fraction padded to "5000" carries it on to
    // 125000 ten-thousandths.
    fraction = fraction.leftJustified(kDecimals, QLatin1Char('0'));
    for (const QChar c : fraction)
        units = units * 10 + (c.unicode() - u'0');
    m_units += match.captured(1).isEmpty() ? units : -units;
    return true;
}

QVariant MoneyTotal::value() const
{
    const bool negative = m_units < 0;
    const __int128 magnitude = negative ? -m_units : m_units;
    const __int128 whole = magnitude / kUnitsPerWhole;
    const __int128 fraction = magnitude % kUnitsPerWhole;
    if (fraction == 0 && whole <= std::numeric_limits<qint64>::max())
        return qlonglong(negative ? -qint64(whole) : qint64(whole));
    QString text = (negative ? QStringLiteral("-") : QString()) + digitsOf(whole);
    if (fraction != 0) {
        // A fraction of 500 units is padded to "0500" and trimmed to "05", so 12.05 is not shown
        // as 12.5.
        QString decimals = digitsOf(fraction).rightJustified(kDecimals, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return text;
}

} // namespace orv
