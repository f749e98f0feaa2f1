#pragma once

#include "gui/print/SheetPreviewDialog.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"

namespace orv {

// The print preview of a receipt sheet: the sheet at 100 %, from which the clerk prints on paper or saves
// a PDF ("رسید-<number>.pdf" is offered).
class ReceiptPreviewDialog : public SheetPreviewDialog
{
    Q_OBJECT

public:
    ReceiptPreviewDialog(ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath,
                         QWidget* parent = nullptr);
};

} // namespace orv
