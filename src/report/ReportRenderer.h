#pragma once

#include "report/ReceiptSheetData.h"
#include "report/ReportObject.h"
#include "report/ReportTemplate.h"
#include "report/TextBoxLayout.h"

#include <QHash>
#include <QPointF>
#include <QRectF>

#include <memory>

class QFont;
class QPaintDevice;
class QPainter;

namespace orv {

class BarcodeSymbol;

// Draws a report template with one sheet's data onto a painter. Works on any
// paint device: millimetres are converted to device pixels from the device's
// resolution (the painter is never scaled, so point sizes stay true).
class ReportRenderer {
public:
    // dotsPerInch: the device's resolution; originPx: where the top-left
    // corner of the page's printable area lies in painter coordinates.
    explicit ReportRenderer(qreal dotsPerInch, const QPointF& originPx = QPointF());

    void render(QPainter& painter, const ReportTemplate& layout, const ReceiptSheetData& data) const;
    void renderObject(QPainter& painter, const ReportObject& object, const ReceiptSheetData& data) const;

    // The text a text box or barcode shows for the sheet's data.
    static QString contentText(const ReportObject& object, const ReceiptSheetData& data);
    // Credit line naming the program and its version.
    static QString creditText();

    // Barcode box in mm as drawn: the template's left edge, top and height,
    // the width recomputed from the symbol (1 module = 1 unit of 1/96 inch).
    static QRectF barcodeBoxMm(const ReportObject& object, const BarcodeSymbol& symbol);
    // Height in mm of the text strip under the bars (font height + 4 units).
    static qreal barcodeTextStripMm(const ReportObject& object);

    // How a text box of a sheet sets `text` on `device`, as drawn. layout: the
    // whole sheet, to keep an amount clear of labels laid over its box; may be null.
    std::unique_ptr<TextBoxLayout> textLayout(QPaintDevice* device, const ReportObject& object, const QString& text,
                                              const ReportTemplate* layout) const;

    static constexpr qreal kMmPerUnit = 25.4 / 96.0;

private:
    // A sheet being drawn: its template, and the labels laid over an amount's box
    // that are drawn smaller (as a share of their size) to leave the amount room.
    struct Sheet {
        const ReportTemplate* layout = nullptr;
        QHash<const ReportObject*, qreal> labelScale;
    };

    qreal mmToPx(qreal mm) const { return mm * m_dpi / 25.4; }
    qreal unitsToPx(qreal units) const { return units * m_dpi / 96.0; }
    QRectF toDevice(const QRectF& mm) const;
    QFont fontFor(const ReportObject& object, qreal maxPointSize = 0) const;

    void drawObject(QPainter& painter, const ReportObject& object, const ReceiptSheetData& data,
                    const Sheet& sheet) const;
    std::unique_ptr<TextBoxLayout> textLayout(QPaintDevice* device, const ReportObject& object, const QString& text,
                                              const Sheet& sheet) const;
    void drawTextBox(QPainter& painter, const ReportObject& object, const QString& text, const Sheet& sheet) const;
    void keepClearOfLabels(QPaintDevice* device, const ReportObject& object, const Sheet& sheet, const QRectF& box,
                           TextBoxLayout::Style& style) const;
    // Labels over the box of an amount that would be cut even at its smallest
    // size are drawn smaller, step by step down to the same floor, until it fits.
    void makeRoomForAmount(QPaintDevice* device, const ReportObject& amount, const QString& text, Sheet& sheet) const;
    void drawTurnedText(QPainter& painter, const ReportObject& object, const QString& text) const;
    void drawLine(QPainter& painter, const ReportObject& object) const;
    void drawShape(QPainter& painter, const ReportObject& object) const;
    void drawBarcode(QPainter& painter, const ReportObject& object, const QString& value) const;

    qreal m_dpi;
    QPointF m_origin;
};

}  // namespace orv
