#pragma once

#include <QString>
#include <QVariant>

namespace orv {

// The text a receipt field prints as. Amounts of money get thousands
// separators ("1,250,000"); every other field prints as stored; an empty or
// null field prints nothing.
class ReceiptFieldFormatter {
public:
    static QString displayText(const QString& column, const QVariant& value);
    static bool isMoneyColumn(const QString& column);
    // An amount with "," between thousands and no trailing zero decimals.
    // Accepts integers, doubles and decimal text ("1250000.0000"); text that
    // is not a number comes back unchanged.
    static QString groupedAmount(const QVariant& value);
};

}  // namespace orv
