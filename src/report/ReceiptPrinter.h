#pragma once

#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"
#include "report/ReceiptSheetData.h"
#include "report/SheetPrintJob.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace orv {

// Prints receipt sheets: one page per receipt row, laid out by the form's template.
class ReceiptPrinter {
public:
    // Paper size, orientation and margins of the form's sheet as designed (a roll's least length).
    static QPageLayout pageLayout(ReceiptForm form);
    // ... and as the first receipt row prints it: a sheet cut from a roll is as long as its content.
    static QPageLayout pageLayout(ReceiptForm form, const ReceiptPrintData& data);

    // Paints one page per receipt row onto a printer or PDF writer (any
    // QPagedPaintDevice; QPrinter is one). Sets the device's page layout from
    // the sheet laid out for each row; positions are taken from the corner of the margins, as
    // QPrinter and QPdfWriter place the painter by default. No receipt row
    // paints no page and starts no painter. False with a message when the
    // device refuses to paint.
    static bool paint(ReceiptForm form, const ReceiptPrintData& data, QPagedPaintDevice& device,
                      QString* error = nullptr);

    // The sheets of the rows as a document for the print preview.
    static SheetPrintJob job(ReceiptForm form, const ReceiptPrintData& data);

    // Writes the sheets to a PDF file at 300 dpi. With no receipt row there is
    // nothing to print: false, and no file is written.
    static bool renderToPdf(ReceiptForm form, const ReceiptPrintData& data, const QString& path,
                            QString* error = nullptr);


    // One sheet as a picture of the whole paper (margins included) on white.
    static QImage renderToImage(ReceiptForm form, const ReceiptSheetData& sheet, qreal dotsPerInch);

    static constexpr int kPdfResolution = SheetPrintJob::kPdfResolution;
};

}  // namespace orv
