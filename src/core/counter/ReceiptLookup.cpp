/*
 * Turns scanned or typed text into a receipt number, and asks the store whether that number
 * exists. numberOf() needs no connection.
 */
#include "core/counter/ReceiptLookup.h"

#include "core/counter/StoredRows.h"
#include "core/data/PersianText.h"

#include <QRegularExpression>

#include <limits>

namespace orv {

std::optional<qlonglong> ReceiptLookup::numberOf(const QString& text)
{
    const QString digits = PersianText::toAsciiDigits(text.trimmed());
    // The 18-digit cap keeps toLongLong from overflowing before the range check; for example, "
    // ۰۰۴۲ " gives 42.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    // Receipt numbers are counted from 1 and, on a server, kept in a 32-bit column.
    const qlonglong value = digits.toLongLong();
    if (value <= 0 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

bool ReceiptLookup::isStored(const QString& connectionName, qlonglong number)
{
    return !StoredRows::read(connectionName, QStringLiteral("SELECT ResidNum FROM PAZIRESH WHERE ResidNum = ?"),
                             {number})
                .isEmpty();
}

} // namespace orv
