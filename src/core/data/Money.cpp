#include "core/data/Money.h"

#include "core/data/PersianText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace orv {

namespace {

// Canonical decimal text: no leading '+', no trailing zero decimals, no trailing '.'.
QString canonical(QString text)
{
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// An amount the database hands back as a binary floating-point number. The shortest text that
// reads back as the same number is the amount as it was stored (99999999999.9999, never
// 99999999999.99990845); four decimals are all an amount carries.
QString fromDouble(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && text.size() - point - 1 > 4)
        text = QString::number(value, 'f', 4);
    return canonical(text);
}

bool isPlainDecimal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return form.match(text).hasMatch();
}

} // namespace

bool Money::parse(const QString& text, QVariant* amount)
{
    QString typed = PersianText::toAsciiDigits(text.trimmed());
    typed.replace(QChar(0x066B), QLatin1Char('.')); // Arabic decimal separator
    if (typed.isEmpty()) {
        *amount = QVariant();
        return true;
    }
    static const QRegularExpression form(QStringLiteral("^-?\\d{1,18}(\\.\\d{0,4})?$"));
    if (!form.match(typed).hasMatch())
        return false;
    const QString exact = canonical(typed);
    if (!exact.contains(QLatin1Char('.'))) {
        *amount = exact.toLongLong();
        return true;
    }
    // The database keeps amounts with decimals to 15 significant digits; refuse what it could not keep.
    int digits = 0;
    for (const QChar c : exact)
        digits += c.isDigit() ? 1 : 0;
    if (digits > 15)
        return false;
    *amount = exact;
    return true;
}

QString Money::toText(const QVariant& amount)
{
    if (amount.isNull() || !amount.isValid())
        return {};
    switch (amount.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(amount.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(amount.toDouble());
    default: {
        const QString text = amount.toString().trimmed();
        bool ok = false;
        text.toDouble(&ok);
        if (!ok)
            return text;
        if (!isPlainDecimal(text.startsWith(QLatin1Char('+')) ? text.mid(1) : text))
            return fromDouble(text.toDouble()); // "1.25E6", ".5"
        return canonical(text.startsWith(QLatin1Char('+')) ? text.mid(1) : text);
    }
    }
}

QVariant Money::fromStore(const QVariant& amount)
{
    if (amount.typeId() != QMetaType::QString || amount.isNull())
        return amount;
    const QString text = toText(amount);
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    if (!text.contains(QLatin1Char('.'))) {
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return whole;
    }
    const double value = text.toDouble(&ok);
    return ok ? QVariant(value) : amount;
}

QString Money::grouped(const QVariant& amount)
{
    const QString text = toText(amount);
    if (!isPlainDecimal(text))
        return text; // empty, or text that is not a number: as stored
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const int point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point);
    QString result;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            result += QLatin1Char(',');
        result += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + result + fraction;
}

bool Money::isAmountCharacter(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QChar(0x066B);
}

} // namespace orv
