#include "gui/receipt/PrintPreview.h"

#include "gui/app/ErrorReport.h"
#include "report/ReceiptPrinter.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace orv {

namespace {

std::function<void(QPrintPreviewDialog&, ReceiptForm, const ReceiptPrintData&)>& inspector()
{
    static std::function<void(QPrintPreviewDialog&, ReceiptForm, const ReceiptPrintData&)> inspect;
    return inspect;
}

} // namespace

void PrintPreview::setInspector(std::function<void(QPrintPreviewDialog&, ReceiptForm, const ReceiptPrintData&)> inspect)
{
    inspector() = std::move(inspect);
}

void PrintPreview::show(QWidget* parent, ReceiptForm form, const ReceiptPrintData& data)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReceiptPrinter::pageLayout(form));
    printer.setCopyCount(1);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("پیش نمایش چاپ"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [form, &data](QPrinter* target) {
        QString error;
        // No receipt row: nothing to paint, and the preview stays empty.
        if (!data.receiptRows.isEmpty() && !ReceiptPrinter::paint(form, data, *target, &error))
            ErrorReport::show(error);
    });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    dialog.setWindowState(Qt::WindowMaximized);
    if (inspector()) {
        inspector()(dialog, form, data);
        return;
    }
    dialog.exec();
}

} // namespace orv
