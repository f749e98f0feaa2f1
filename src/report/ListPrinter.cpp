/*
 * Splits a list's rows over sheets and paints them with ReportRenderer. Each sheet becomes its own
 * ReportTemplate, holding copies of the row objects under renamed names. It also gets its own
 * ReceiptSheetData, whose values use those same renamed keys. sheetTemplate and sheetData must
 * therefore agree on rowValueName and on which rows fall on a given sheet. paint and renderToImage
 * build both for every sheet they draw, and job defers to paint.
 */
#include "report/ListPrinter.h"

#include "report/FontSubstitutions.h"
#include "report/ReportRenderer.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace orv {

namespace {

// The name under which a row's value reaches the sheet: the row's place on it and the value's own name.
QString rowValueName(int place, const QString& name)
{
    // Place 2 and name "price" give "row2.price". The place counts from 0 on each sheet, so every
    // sheet reuses the same names.
    return QStringLiteral("row%1.%2").arg(place).arg(name);
}

void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

}  // namespace

int ListPrinter::sheetCount(const ListTemplate& list, const ListPrintData& data)
{
    const int perSheet = list.rowsPerSheet();
    // A list without rows, or data without rows, still prints one sheet of the shared values.
    if (perSheet == 0 || data.rows.isEmpty())
        return 1;
    // Rounds up: 25 rows at 10 per sheet give (25 + 9) / 10 = 3 sheets.
    return int((data.rows.size() + perSheet - 1) / perSheet);
}

ReportTemplate ListPrinter::sheetTemplate(const ListTemplate& list, const ListPrintData& data, int index)
{
    ReportTemplate sheet = list.sheet;
    const int perSheet = list.rowsPerSheet();
    const int first = index * perSheet;
    // The last sheet stops at the end of the data, so its unused places get no objects; an index
    // past the end adds none.
    for (int place = 0; place < perSheet && first + place < data.rows.size(); ++place) {
        const qreal top = list.rowsTopMm + place * list.rowHeightMm;
        for (ReportObject object : list.row) {
            object.name = rowValueName(place, object.name);
            // Moves the row down to its place: top 40, height 8 and place 2 put it at 56 mm.
            object.geometryMm.translate(0, top);
            // Only value-sourced content names a value, so only that content is renamed to match
            // the keys sheetData inserts.
            if (object.contentSource == ReportObject::ContentSource::Value)
                object.content = rowValueName(place, object.content);
            sheet.objects << object;
        }
    }
    return sheet;
}

ReceiptSheetData ListPrinter::sheetData(const ListTemplate& list, const ListPrintData& data, int index)
{
    QVariantMap values = data.values;
    values.insert(QStringLiteral("sheet"), QStringLiteral("%1 / %2").arg(index + 1).arg(sheetCount(list, data)));
    const int perSheet = list.rowsPerSheet();
    const int first = index * perSheet;
    for (int place = 0; place < perSheet && first + place < data.rows.size(); ++place) {
        const QVariantMap& row = data.rows.at(first + place);
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            values.insert(rowValueName(place, it.key()), it.value());
    }
    return ReceiptSheetData({}, data.settings, values);
}

bool ListPrinter::paint(const ListTemplate& list, const ListPrintData& data, QPagedPaintDevice& device, QString* error)
{
    FontSubstitutions::install();
    // Set before begin() so that the first page already has the list's page layout.
    device.setPageLayout(list.sheet.page.pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QCoreApplication::translate("orv::ReceiptPrinter", "The printer could not start printing."));
        return false;
    }
    const ReportRenderer renderer(device.logicalDpiX());
    const int sheets = sheetCount(list, data);
    for (int index = 0; index < sheets; ++index) {
        // Every sheet after the first needs a new page. If the device refuses one, the painter is
        // still ended before returning false.
        if (index > 0 && !device.newPage()) {
            setError(error, QCoreApplication::translate("orv::ReceiptPrinter", "The printer refused a new page."));
            painter.end();
            return false;
        }
        renderer.render(painter, sheetTemplate(list, data, index), sheetData(list, data, index));
    }
    if (!painter.end()) {
        setError(error, QCoreApplication::translate("orv::ReceiptPrinter", "Printing did not finish."));
        return false;
    }
    return true;
}

SheetPrintJob ListPrinter::job(const ListTemplate& list, const ListPrintData& data)
{
    // The lambda captures list and data by value, so the job keeps its own copies and can paint
    // after the caller's objects are gone.
    return {list.sheet.name, list.sheet.page.pageLayout(),
            [list, data](QPagedPaintDevice& device, QString* error) { return paint(list, data, device, error); },
            {}};
}

QImage ListPrinter::renderToImage(const ListTemplate& list, const ListPrintData& data, int index, qreal dotsPerInch)
{
    FontSubstitutions::install();
    const ReportPage& page = list.sheet.page;
    const qreal pxPerMm = dotsPerInch / 25.4;
    // The image covers the whole paper: A4's 210 mm at 96 dpi is 793.7, rounded to 794 px.
    QImage image(QSize(qRound(page.sizeMm.width() * pxPerMm), qRound(page.sizeMm.height() * pxPerMm)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Template positions count from the printable area's corner, so the renderer's origin is moved
    // in by the margins.
    const QPointF origin(page.marginsMm.left() * pxPerMm, page.marginsMm.top() * pxPerMm);
    ReportRenderer(dotsPerInch, origin).render(painter, sheetTemplate(list, data, index), sheetData(list, data, index));
    painter.end();
    return image;
}

}  // namespace orv
