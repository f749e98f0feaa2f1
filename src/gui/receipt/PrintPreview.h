#pragma once

#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"

#include <functional>

class QWidget;

namespace orv {

class ReceiptPreviewDialog;

// Shows a receipt sheet in its print preview (ReceiptPreviewDialog): modal, maximised, at 100 %, from which
// the clerk prints on paper or saves a PDF, never over the database at `databasePath` or its companions.
class PrintPreview
{
public:
    static void show(QWidget* parent, ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath);

    // For tests: instead of waiting for the user, the prepared dialog and what it shows are handed to
    // `inspect`, and the dialog is closed.
    static void setInspector(std::function<void(ReceiptPreviewDialog&, ReceiptForm, const ReceiptPrintData&)> inspect);
};

} // namespace orv
