#include "gui/receipt/ReceiptPreviewDialog.h"

#include "report/ReceiptPrinter.h"

namespace orv {

namespace {

SheetPreviewDialog::Document receiptDocument(const ReceiptPrintData& data, const QString& databasePath)
{
    const QString number = data.receiptRows.isEmpty()
                               ? QString()
                               : data.receiptRows.first().value(QStringLiteral("ResidNum")).toString();
    return {QStringLiteral("رسید"), QStringLiteral("رسید-") + number + QStringLiteral(".pdf"), databasePath};
}

} // namespace

ReceiptPreviewDialog::ReceiptPreviewDialog(ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath,
                                           QWidget* parent)
    // No receipt row paints nothing: the preview stays empty.
    : SheetPreviewDialog(ReceiptPrinter::job(form, data), receiptDocument(data, databasePath), parent)
{
    setObjectName(QStringLiteral("ReceiptPreview"));
}

} // namespace orv
