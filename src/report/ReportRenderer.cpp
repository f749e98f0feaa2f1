#include "report/ReportRenderer.h"

#include "report/SheetLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace orv {

ReportRenderer::ReportRenderer(qreal dotsPerInch, const QPointF& originPx)
    : m_dpi(dotsPerInch), m_origin(originPx)
{
}

void ReportRenderer::render(QPainter& painter, const ReportTemplate& layout, const ReceiptSheetData& data) const
{
    draw(painter, SheetLayout(layout, data));
}

void ReportRenderer::draw(QPainter& painter, const SheetLayout& sheet,
                          const std::function<bool(const ReportObject&)>& wanted) const
{
    const QList<ReportObject>& objects = sheet.sheet().objects;
    for (int i = 0; i < objects.size(); ++i) {
        const ReportObject& object = objects[i];
        if (wanted && !wanted(object))
            continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        switch (object.kind) {
        case ReportObject::Kind::Text:
            drawTextBox(painter, object, sheet, i);
            break;
        case ReportObject::Kind::TurnedText:
            drawTurnedText(painter, object, sheet, i);
            break;
        case ReportObject::Kind::Line:
            drawLine(painter, object);
            break;
        case ReportObject::Kind::Rectangle:
        case ReportObject::Kind::RoundedRectangle:
            drawShape(painter, object);
            break;
        case ReportObject::Kind::Barcode:
            drawBarcode(painter, object, sheet, i);
            break;
        }
        painter.restore();
    }
}

QRectF ReportRenderer::toDevice(const QRectF& mm) const
{
    return QRectF(m_origin.x() + mmToPx(mm.x()), m_origin.y() + mmToPx(mm.y()), mmToPx(mm.width()),
                  mmToPx(mm.height()));
}

void ReportRenderer::drawTextBox(QPainter& painter, const ReportObject& object, const SheetLayout& sheet,
                                 int index) const
{
    const TextBoxLayout* layout = sheet.text(index);
    if (!layout)
        return;
    // The box never grows: whatever does not fit is cut off at its edges.
    painter.setClipRect(toDevice(object.geometryMm), Qt::IntersectClip);
    layout->draw(painter, m_dpi, m_origin);
}

void ReportRenderer::drawTurnedText(QPainter& painter, const ReportObject& object, const SheetLayout& sheet,
                                    int index) const
{
    const TextBoxLayout* layout = sheet.text(index);
    if (!layout)
        return;
    const QRectF box = toDevice(object.geometryMm);
    // Turned 90 degrees counter-clockwise about the box's bottom-left corner:
    // the text reads from bottom to top, its "top" along the box's left edge.
    painter.translate(box.bottomLeft());
    painter.rotate(-90);
    painter.setClipRect(QRectF(0, 0, box.height(), box.width()), Qt::IntersectClip);
    layout->draw(painter, m_dpi, QPointF());
}

void ReportRenderer::drawLine(QPainter& painter, const ReportObject& object) const
{
    const QRectF line = toDevice(object.geometryMm);
    const qreal width = object.outlineWidthUnits > 0 ? object.outlineWidthUnits : 1;
    painter.setPen(QPen(Qt::black, unitsToPx(width), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line.topLeft(), line.bottomRight());
}

void ReportRenderer::drawShape(QPainter& painter, const ReportObject& object) const
{
    const QRectF rect = toDevice(object.geometryMm);
    QPen pen(Qt::black);
    switch (object.outlineStyle) {
    case ReportObject::OutlineStyle::None: pen = Qt::NoPen; break;
    case ReportObject::OutlineStyle::Hairline: pen.setWidth(0); break;  // one device pixel
    case ReportObject::OutlineStyle::Solid: pen.setWidthF(unitsToPx(object.outlineWidthUnits)); break;
    case ReportObject::OutlineStyle::Dash:
    case ReportObject::OutlineStyle::DashDot: {
        pen.setWidthF(unitsToPx(object.outlineWidthUnits));
        // Qt scales dash patterns with the pen width; keep the pattern of a
        // 1-unit pen for thinner outlines so the dashes stay visible.
        const qreal scale = 1 / qMin<qreal>(object.outlineWidthUnits, 1);
        QList<qreal> pattern = object.outlineStyle == ReportObject::OutlineStyle::Dash
                                   ? QList<qreal>{4, 2}
                                   : QList<qreal>{4, 2, 1, 2};
        for (qreal& step : pattern)
            step *= scale;
        pen.setDashPattern(pattern);
        break;
    }
    }
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
    if (object.kind == ReportObject::Kind::RoundedRectangle) {
        // Corners are quarter ellipses a quarter of the shorter side across.
        const qreal radius = qMin(rect.width(), rect.height()) / 8;
        painter.drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    } else {
        painter.drawRect(rect);
    }
}

void ReportRenderer::drawBarcode(QPainter& painter, const ReportObject& object, const SheetLayout& sheet,
                                 int index) const
{
    const BarcodeLayout* barcode = sheet.barcode(index);
    if (!barcode)
        return;
    const QRectF box = toDevice(barcode->boxMm());
    if (!barcode->barsLeftOut()) {
        // Black bars with the spaces between them painted white.
        const QRectF bars = toDevice(barcode->barsMm());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(bars, Qt::white);
        const qreal module = mmToPx(barcode->moduleMm());
        for (const auto& [first, length] : barcode->symbol().barRuns())
            painter.fillRect(QRectF(bars.left() + first * module, bars.top(), length * module, bars.height()), Qt::black);
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    if (const TextBoxLayout* mark = barcode->mark())
        mark->draw(painter, m_dpi, m_origin);
    if (const TextBoxLayout* text = barcode->text())
        text->draw(painter, m_dpi, m_origin);
    if (object.barcodeFramed) {
        painter.setPen(QPen(Qt::black, unitsToPx(1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

}  // namespace orv
