#pragma once

#include "report/ListTemplate.h"
#include "report/ReceiptSheetData.h"
#include "report/SheetPrintJob.h"

#include <QImage>
#include <QList>
#include <QVariantMap>

class QPagedPaintDevice;

namespace orv {

// What a printed list shows: values every sheet shows (by name), its rows (each a set of named values),
// and the settings row (the shop's name and texts).
struct ListPrintData
{
    QVariantMap values;
    QList<QVariantMap> rows;
    QVariantMap settings;
};

// Prints a list (ListTemplate) with the receipts' renderer: each sheet is laid out as a template of its
// own, its rows' objects set in place, so that texts fit their boxes, keep off the rules and print the
// shop's Persian digits exactly as on the receipts. Every sheet also gets the value "sheet" ("1 / 3").
class ListPrinter
{
public:
    static int sheetCount(const ListTemplate& list, const ListPrintData& data);

    // Sheet `index` (from 0) as a template and the data it reads.
    static ReportTemplate sheetTemplate(const ListTemplate& list, const ListPrintData& data, int index);
    static ReceiptSheetData sheetData(const ListTemplate& list, const ListPrintData& data, int index);

    // Paints every sheet onto a printer or PDF writer, setting its page layout from the list's page.
    static bool paint(const ListTemplate& list, const ListPrintData& data, QPagedPaintDevice& device,
                      QString* error = nullptr);
    // The list as a document for the print preview and for a PDF file.
    static SheetPrintJob job(const ListTemplate& list, const ListPrintData& data);
    // One sheet as a picture of the whole paper on white.
    static QImage renderToImage(const ListTemplate& list, const ListPrintData& data, int index, qreal dotsPerInch);
};

}  // namespace orv
