#pragma once

#include <QString>

#include <optional>

namespace orv {

// Finding a receipt by the number a barcode scanner or a clerk gives.
class ReceiptLookup
{
public:
    // The receipt number in `text`: digits of any keyboard, blanks around them ignored; nullopt for
    // anything else, or for a number no receipt can have.
    static std::optional<qlonglong> numberOf(const QString& text);
    // Whether a receipt with that number is stored (also one another counter stored a moment ago).
    static bool isStored(const QString& connectionName, qlonglong number);
};

} // namespace orv
