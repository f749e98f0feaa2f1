/*
 * Turns stored receipt rows into printed sheets. Each row, with the settings row, is laid out by
 * the form's template through SheetLayout and drawn by ReportRenderer onto a paged device, a PDF
 * through SheetPrintJob, or an image. A template whose page grows with its content takes its page
 * size from each laid-out sheet rather than from the design, so page layouts are read only after
 * layout. The painting paths install font substitutions before any text is measured.
 */
#include "report/ReceiptPrinter.h"

#include "report/FontSubstitutions.h"
#include "report/ReportRenderer.h"
#include "report/SheetLayout.h"
#include "report/ReportTemplate.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>
#include <memory>

namespace orv {

namespace {

// Callers may pass no error pointer; the message is then dropped.
void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

}  // namespace

QPageLayout ReceiptPrinter::pageLayout(ReceiptForm form)
{
    return ReportTemplate::forForm(form).page.pageLayout();
}

QPageLayout ReceiptPrinter::pageLayout(ReceiptForm form, const ReceiptPrintData& data)
{
    const ReportTemplate& layout = ReportTemplate::forForm(form);
    // A fixed sheet, or no row to measure, keeps the designed page; otherwise the first row is
    // laid out so that a roll page takes that receipt's length.
    if (!layout.page.growsWithContent || data.receiptRows.isEmpty())
        return layout.page.pageLayout();
    return SheetLayout(layout, ReceiptSheetData(data.receiptRows.first(), data.settings)).sheet().page.pageLayout();
}

bool ReceiptPrinter::paint(ReceiptForm form, const ReceiptPrintData& data, QPagedPaintDevice& device, QString* error)
{
    // Returns success without beginning a painter, so the device receives no page.
    if (data.receiptRows.isEmpty())
        return true;
    FontSubstitutions::install();
    const ReportTemplate& layout = ReportTemplate::forForm(form);
    const auto sheetOf = [&](qsizetype row) {
        return std::make_unique<SheetLayout>(layout, ReceiptSheetData(data.receiptRows.at(row), data.settings));
    };
    // A printer may not offer the exact paper; it then prints on what it has. A page cut from a roll takes
    // the length of its own receipt.
    std::unique_ptr<SheetLayout> sheet = sheetOf(0);
    // Set before the painter begins, so the first page already has the first sheet's size.
    device.setPageLayout(sheet->sheet().page.pageLayout());

    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QCoreApplication::translate("orv::ReceiptPrinter", "The printer could not start printing."));
        return false;
    }
    // The device's logical dpi converts millimetres to pixels; the origin stays at zero because
    // the painter starts at the margin corner.
    const ReportRenderer renderer(device.logicalDpiX());
    for (qsizetype i = 0; i < data.receiptRows.size(); ++i) {
        if (i > 0) {
            sheet = sheetOf(i);
            // Fixed-size sheets keep the first page's layout; only a roll sheet sets a new length,
            // and it is set before newPage so that the new page takes it.
            if (layout.page.growsWithContent)
                device.setPageLayout(sheet->sheet().page.pageLayout());
            if (!device.newPage()) {
                setError(error, QCoreApplication::translate("orv::ReceiptPrinter", "The printer refused a new page."));
                // The painter is ended before returning so the device is not left in the middle of
                // a job.
                painter.end();
                return false;
            }
        }
        renderer.draw(painter, *sheet);
    }
    if (!painter.end()) {
        setError(error, QCoreApplication::translate("orv::ReceiptPrinter", "Printing did not finish."));
        return false;
    }
    return true;
}

SheetPrintJob ReceiptPrinter::job(ReceiptForm form, const ReceiptPrintData& data)
{
    // The paint callback captures form and data by value, so the job can paint later, after the
    // caller's data is gone.
    SheetPrintJob job{receiptFormTemplateName(form), pageLayout(form, data), // a roll as long as its content
                      [form, data](QPagedPaintDevice& device, QString* error) { return paint(form, data, device, error); },
                      {}};
    if (data.receiptRows.isEmpty())
        job.nothingToPrint = QCoreApplication::translate("orv::ReceiptPrinter", "There is no receipt to print.");
    return job;
}

bool ReceiptPrinter::renderToPdf(ReceiptForm form, const ReceiptPrintData& data, const QString& path, QString* error)
{
    return job(form, data).writePdf(path, error);
}

QImage ReceiptPrinter::renderToImage(ReceiptForm form, const ReceiptSheetData& sheet, qreal dotsPerInch)
{
    FontSubstitutions::install();
    const SheetLayout laidOut(ReportTemplate::forForm(form), sheet);
    const ReportTemplate& layout = laidOut.sheet();
    // At 300 dpi a millimetre is about 11.81 px, so an 80 mm wide sheet becomes 945 px.
    const qreal pxPerMm = dotsPerInch / 25.4;
    const QSize size(qRound(layout.page.sizeMm.width() * pxPerMm), qRound(layout.page.sizeMm.height() * pxPerMm));
    QImage image(size, QImage::Format_RGB32);
    // Stored as dots per metre, 300 dpi gives 11811, so the image carries its resolution.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);

    QPainter painter(&image);
    // The image covers the whole paper, so drawing starts at the margin corner rather than at
    // zero.
    const QPointF origin(layout.page.marginsMm.left() * pxPerMm, layout.page.marginsMm.top() * pxPerMm);
    ReportRenderer(dotsPerInch, origin).draw(painter, laidOut);
    painter.end();
    return image;
}

}  // namespace orv
