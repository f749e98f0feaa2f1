#include "gui/receipt/PrintPreview.h"

#include "core/data/DatabaseFiles.h"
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

void PrintPreview::show(QWidget* parent, ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReceiptPrinter::pageLayout(form));
    printer.setCopyCount(1);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("پیش نمایش چاپ"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [form, &data, databasePath](QPrinter* target) {
        // The print dialog asks before replacing a file, but the database must never become a PDF: the
        // file would be emptied as painting starts.
        if (DatabaseFiles::contains(databasePath, target->outputFileName())) {
            // "Not printed: this file is the program's own database and is never replaced; choose another name."
            ErrorReport::show(QStringLiteral("چاپ نشد: این فایل پایگاه داده خود برنامه است و جایگزین نمی‌شود. "
                                             "نام دیگری انتخاب کنید.\n")
                              + target->outputFileName());
            return;
        }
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
