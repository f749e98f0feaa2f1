#pragma once

#include <QString>

#include <optional>

namespace orv {

// The three printed receipt sheets.
enum class ReceiptForm {
    A5Single,     // one receipt on A5 landscape (template frxReport1)
    A4TwoCopies,  // two copies on A4 portrait (frxReport2)
    A5TwoCopies,  // two compact copies on A5 portrait (frxReport3)
};

// "a5", "a4" or "a5x2" (letter case ignored), as the command line spells them.
std::optional<ReceiptForm> parseReceiptForm(const QString& name);
QString receiptFormName(ReceiptForm form);
// Name of the template the form prints, e.g. "frxReport1".
QString receiptFormTemplateName(ReceiptForm form);

}  // namespace orv
