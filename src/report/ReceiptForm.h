#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orv {

// The printed sheets of a receipt.
enum class ReceiptForm {
    A5Single,        // one receipt on A5 landscape (template frxReport1)
    A4TwoCopies,     // two copies on A4 portrait (frxReport2)
    A5TwoCopies,     // two compact copies on A5 portrait (frxReport3)
    DeviceLabel,     // a 50 x 25 mm sticker for the device on the shelf (DeviceLabel)
    ThermalReceipt,  // the receipt on an 80 mm roll, as long as its content (ThermalReceipt)
};

// Every form, in the order above.
const QList<ReceiptForm>& receiptForms();

// "a5", "a4", "a5x2", "label" or "thermal" (letter case ignored), as the command line spells them.
std::optional<ReceiptForm> parseReceiptForm(const QString& name);
QString receiptFormName(ReceiptForm form);
// Name of the template the form prints, e.g. "frxReport1".
QString receiptFormTemplateName(ReceiptForm form);

}  // namespace orv
