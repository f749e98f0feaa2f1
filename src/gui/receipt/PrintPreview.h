#pragma once

#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"

#include <functional>

class QPrintPreviewDialog;
class QWidget;

namespace orv {

// The print preview of a receipt sheet: modal, maximised, at 100 %, from which the user prints through
// the print dialog (the default printer, one copy; without a printer, to a PDF file).
class PrintPreview
{
public:
    // Printing to a file never writes over the database at `databasePath` or its companions.
    static void show(QWidget* parent, ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath);

    // For tests: instead of waiting for the user, the prepared dialog and what it shows are handed to
    // `inspect`, and the dialog is closed.
    static void setInspector(std::function<void(QPrintPreviewDialog&, ReceiptForm, const ReceiptPrintData&)> inspect);
};

} // namespace orv
