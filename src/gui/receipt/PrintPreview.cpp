/*
 * Builds a ReceiptPreviewDialog for one receipt and runs it modally, unless setInspector has
 * stored a test inspector in the function-local static. In that case the dialog, form and data are
 * handed to the inspector, and the dialog is destroyed unshown.
 */
#include "gui/receipt/PrintPreview.h"

#include "gui/receipt/ReceiptPreviewDialog.h"

namespace orv {

namespace {

std::function<void(ReceiptPreviewDialog&, ReceiptForm, const ReceiptPrintData&)>& inspector()
{
    static std::function<void(ReceiptPreviewDialog&, ReceiptForm, const ReceiptPrintData&)> inspect;
    return inspect;
}

} // namespace

void PrintPreview::setInspector(std::function<void(ReceiptPreviewDialog&, ReceiptForm, const ReceiptPrintData&)> inspect)
{
    inspector() = std::move(inspect);
}

void PrintPreview::show(QWidget* parent, ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath)
{
    ReceiptPreviewDialog dialog(form, data, databasePath, parent);
    if (inspector()) {
        inspector()(dialog, form, data);
        return;
    }
    dialog.exec();
}

} // namespace orv
