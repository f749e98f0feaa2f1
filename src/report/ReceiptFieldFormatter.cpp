#include "report/ReceiptFieldFormatter.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace orv {

namespace {

// Splits plain decimal text ("-1250000.5000") into sign, whole digits and decimals.
bool splitDecimal(const QString& text, QString& sign, QString& whole, QString& decimals)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    sign = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    whole = match.captured(2);
    decimals = match.captured(3);
    return true;
}

QString decimalTextOf(const QVariant& value, bool* isNumber)
{
    *isNumber = true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            *isNumber = false;
            return value.toString();
        }
        // Fixed notation: never an exponent, whatever the size.
        return QString::number(number, 'f', 4);
    }
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    QString sign, whole, decimals;
    if (splitDecimal(text, sign, whole, decimals))
        return text;
    // Text such as "1.25E6": read it as a number rather than print the exponent.
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && std::isfinite(number))
        return QString::number(number, 'f', 4);
    *isNumber = false;
    return value.toString();
}

}  // namespace

QString ReceiptFieldFormatter::displayText(const QString& column, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isMoneyColumn(column))
        return groupedAmount(value);
    return value.toString();
}

bool ReceiptFieldFormatter::isMoneyColumn(const QString& column)
{
    static const QStringList columns{QStringLiteral("minprice"), QStringLiteral("prepay"),
                                     QStringLiteral("ghatatprice"), QStringLiteral("totalprice")};
    return columns.contains(column, Qt::CaseInsensitive);
}

QString ReceiptFieldFormatter::groupedAmount(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    bool isNumber = false;
    const QString text = decimalTextOf(value, &isNumber);
    QString sign, whole, decimals;
    if (!isNumber || !splitDecimal(text.trimmed(), sign, whole, decimals))
        return text;

    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (whole == QLatin1String("0") && decimals.isEmpty())
        sign.clear();  // no "-0"

    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    return sign + grouped + (decimals.isEmpty() ? QString() : QLatin1Char('.') + decimals);
}

}  // namespace orv
