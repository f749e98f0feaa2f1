#pragma once

#include "report/ReceiptSheetData.h"
#include "report/ReportObject.h"
#include "report/ReportTemplate.h"

#include <QPointF>
#include <QRectF>

#include <functional>

class QPainter;

namespace orv {

class SheetLayout;

// Draws a sheet onto a painter. Works on any paint device: the sheet is laid out once, device
// independently (SheetLayout), and its millimetres are converted to device pixels from the device's
// resolution (the painter is never scaled to millimetres, so point sizes stay true).
class ReportRenderer {
public:
    // dotsPerInch: the device's resolution; originPx: where the top-left
    // corner of the page's printable area lies in painter coordinates.
    explicit ReportRenderer(qreal dotsPerInch, const QPointF& originPx = QPointF());

    // Lays the template out for the data and draws it.
    void render(QPainter& painter, const ReportTemplate& layout, const ReceiptSheetData& data) const;
    // Draws a laid-out sheet; with `wanted`, only the objects it picks (laid out as part of the whole sheet).
    void draw(QPainter& painter, const SheetLayout& sheet,
              const std::function<bool(const ReportObject&)>& wanted = {}) const;

    static constexpr qreal kMmPerUnit = 25.4 / 96.0;

private:
    qreal mmToPx(qreal mm) const { return mm * m_dpi / 25.4; }
    qreal unitsToPx(qreal units) const { return units * m_dpi / 96.0; }
    QRectF toDevice(const QRectF& mm) const;

    void drawTextBox(QPainter& painter, const ReportObject& object, const SheetLayout& sheet, int index) const;
    void drawTurnedText(QPainter& painter, const ReportObject& object, const SheetLayout& sheet, int index) const;
    void drawLine(QPainter& painter, const ReportObject& object) const;
    void drawShape(QPainter& painter, const ReportObject& object) const;
    void drawBarcode(QPainter& painter, const ReportObject& object, const SheetLayout& sheet, int index) const;

    qreal m_dpi;
    QPointF m_origin;
};

}  // namespace orv
