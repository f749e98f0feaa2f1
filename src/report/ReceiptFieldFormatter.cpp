/*
 * Turns a receipt field's stored value into printed text: money columns go through Money::grouped,
 * every other column through QVariant::toString.
 */
#include "report/ReceiptFieldFormatter.h"

#include "core/data/Money.h"

#include <QStringList>

namespace orv {

QString ReceiptFieldFormatter::displayText(const QString& column, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isMoneyColumn(column))
        return Money::grouped(value);
    return value.toString();
}

bool ReceiptFieldFormatter::isMoneyColumn(const QString& column)
{
    static const QStringList columns{QStringLiteral("minprice"), QStringLiteral("prepay"),
                                     QStringLiteral("ghatatprice"), QStringLiteral("totalprice")};
    // Compares column names ignoring case, so "TotalPrice" counts as money.
    return columns.contains(column, Qt::CaseInsensitive);
}

}  // namespace orv
