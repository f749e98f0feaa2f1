#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QIODevice;
class QPagedPaintDevice;

namespace orv {

// What a print preview needs of a printed document (receipt sheets, a printed list): its paper, and
// painting its sheets onto a printer, a preview or a PDF writer.
struct SheetPrintJob
{
    QString title; // the PDF's title
    QPageLayout pageLayout;
    // Paints every sheet, from the first, setting the device's page layout; false with a message when the
    // device refuses.
    std::function<bool(QPagedPaintDevice&, QString*)> paint;
    // Set when there is nothing to print (why, for the clerk): the preview stays empty and no PDF is made.
    QString nothingToPrint;

    // Writes the sheets into a PDF file at 300 dpi: under a temporary name first, so that a failure leaves
    // no half-written file. Nothing to print is a failure.
    bool writePdf(const QString& path, QString* error) const;
    // The same into an open device, for a caller that writes its own temporary and puts it in place.
    bool writePdf(QIODevice& device, QString* error) const;

    static constexpr int kPdfResolution = 300;
};

}  // namespace orv
