#pragma once

#include <QString>
#include <QVariant>

namespace orv {

// The text a receipt field prints as. Amounts of money get thousands
// separators ("1,250,000") from the same exact routine as the register grid
// and the export; every other field prints as stored; an empty or null field
// prints nothing.
class ReceiptFieldFormatter {
public:
    static QString displayText(const QString& column, const QVariant& value);
    static bool isMoneyColumn(const QString& column);
};

}  // namespace orv
