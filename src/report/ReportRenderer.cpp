/*
 * Draws the objects of a report template onto a QPainter, converting each object's millimetre box
 * to device pixels from the given resolution and origin. render runs two passes. It first shrinks
 * fixed labels laid over money amounts until each amount fits, recording a scale per label in the
 * Sheet, and then draws every object with those scales. Each object is drawn between save and
 * restore, so clips, transforms and render hints set for one object never reach the next. Text
 * boxes, turned text and barcodes take their text from contentText; lines and shapes need no data.
 */
#include "report/ReportRenderer.h"

#include "report/BarcodeSymbol.h"
#include "report/ReceiptFieldFormatter.h"
#include "report/TextBoxLayout.h"
#include "OrvVersion.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace orv {

namespace {

// Inner gap of a text box at left and right, in units.
constexpr qreal kTextGapX = 2;
// Least room (units) left between an amount and a label laid over its box.
constexpr qreal kLabelClearance = 1;
// Human-readable text under a barcode: never larger than this.
constexpr qreal kBarcodeMaxPointSize = 9;
// Strip under the bars: the font's character height plus this many units.
constexpr qreal kBarcodeStripExtra = 4;
// Character height in units of a font size given in points.
constexpr qreal kUnitsPerPoint = 1 / 0.75;

// A box counts as an amount only when it shows a receipt column the formatter calls money; only
// amounts get label clearance and room-making.
TextBoxLayout::Style styleOf(const ReportObject& object)
{
    TextBoxLayout::Style style;
    style.horizontal = object.horizontalAlignment;
    style.vertical = object.verticalAlignment;
    style.amount = object.contentSource == ReportObject::ContentSource::ReceiptField
                   && ReceiptFieldFormatter::isMoneyColumn(object.content);
    return style;
}

}  // namespace

ReportRenderer::ReportRenderer(qreal dotsPerInch, const QPointF& originPx)
    : m_dpi(dotsPerInch), m_origin(originPx)
{
}

void ReportRenderer::render(QPainter& painter, const ReportTemplate& layout, const ReceiptSheetData& data) const
{
    Sheet sheet{&layout, {}};
    // This pass must finish before drawing starts, since a label drawn before its amount already
    // needs its shrunk size.
    for (const ReportObject& object : layout.objects) {
        if (object.kind == ReportObject::Kind::Text && styleOf(object).amount)
            makeRoomForAmount(painter.device(), object, contentText(object, data), sheet);
    }
    for (const ReportObject& object : layout.objects)
        drawObject(painter, object, data, sheet);
}

void ReportRenderer::renderObject(QPainter& painter, const ReportObject& object, const ReceiptSheetData& data) const
{
    // An empty Sheet has no template, so no label clearance or shrinking applies to a lone object.
    drawObject(painter, object, data, Sheet());
}

void ReportRenderer::drawObject(QPainter& painter, const ReportObject& object, const ReceiptSheetData& data,
                                const Sheet& sheet) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    switch (object.kind) {
    case ReportObject::Kind::Text:
        drawTextBox(painter, object, contentText(object, data), sheet);
        break;
    case ReportObject::Kind::TurnedText:
        drawTurnedText(painter, object, contentText(object, data));
        break;
    case ReportObject::Kind::Line:
        drawLine(painter, object);
        break;
    case ReportObject::Kind::Rectangle:
    case ReportObject::Kind::RoundedRectangle:
        drawShape(painter, object);
        break;
    case ReportObject::Kind::Barcode:
        drawBarcode(painter, object, contentText(object, data));
        break;
    }
    painter.restore();
}

QString ReportRenderer::contentText(const ReportObject& object, const ReceiptSheetData& data)
{
    switch (object.contentSource) {
    case ReportObject::ContentSource::None: return {};
    case ReportObject::ContentSource::FixedText: return object.content;
    case ReportObject::ContentSource::ReceiptField:
        return ReceiptFieldFormatter::displayText(object.content, data.receiptField(object.content));
    case ReportObject::ContentSource::SettingsField:
        return ReceiptFieldFormatter::displayText(object.content, data.settingsField(object.content));
    case ReportObject::ContentSource::ProgramField:
        // Only the "credit" program field has text; any other name prints nothing.
        return object.content == QLatin1String("credit") ? creditText() : QString();
    }
    return {};
}

QString ReportRenderer::creditText()
{
    // The version macro is joined to the literal at compile time.
    return QStringLiteral("ORV repair-counter register " ORV_VERSION);
}

QRectF ReportRenderer::toDevice(const QRectF& mm) const
{
    // At 300 dpi, a box at x = 25.4 mm lands 300 px to the right of the origin.
    return QRectF(m_origin.x() + mmToPx(mm.x()), m_origin.y() + mmToPx(mm.y()), mmToPx(mm.width()),
                  mmToPx(mm.height()));
}

QFont ReportRenderer::fontFor(const ReportObject& object, qreal maxPointSize) const
{
    QFont font(object.fontFamily);
    qreal size = object.fontPointSize;
    // A positive cap can only lower the designed size; barcodes cap their text at 9 pt this way.
    if (maxPointSize > 0)
        size = qMin(size, maxPointSize);
    font.setPointSizeF(size);
    font.setBold(object.fontBold);
    // Outlines at the device's resolution, not grid-fitted for the screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::unique_ptr<TextBoxLayout> ReportRenderer::textLayout(QPaintDevice* device, const ReportObject& object,
                                                         const QString& text, const ReportTemplate* layout) const
{
    Sheet sheet{layout, {}};
    // Labels can only be found when a template is given; this shrinks labels for this one amount,
    // not for the whole sheet.
    if (layout && object.kind == ReportObject::Kind::Text && styleOf(object).amount)
        makeRoomForAmount(device, object, text, sheet);
    return textLayout(device, object, text, sheet);
}

std::unique_ptr<TextBoxLayout> ReportRenderer::textLayout(QPaintDevice* device, const ReportObject& object,
                                                         const QString& text, const Sheet& sheet) const
{
    const QRectF box = toDevice(object.geometryMm);
    TextBoxLayout::Style style = styleOf(object);
    // Clearance from the sheet's labels is worked out before the font is chosen, and it moves the
    // style's clear edges.
    if (style.amount && sheet.layout)
        keepClearOfLabels(device, object, sheet, box, style);
    QFont font = fontFor(object);
    // A label shrunk by makeRoomForAmount is set at its scaled size, e.g. 10 pt at scale 0.85
    // becomes 8.5 pt.
    if (const auto scale = sheet.labelScale.constFind(&object); scale != sheet.labelScale.constEnd())
        font.setPointSizeF(font.pointSizeF() * scale.value());
    return std::make_unique<TextBoxLayout>(text, font, box, style, device, m_dpi);
}

void ReportRenderer::drawTextBox(QPainter& painter, const ReportObject& object, const QString& text,
                                 const Sheet& sheet) const
{
    if (text.isEmpty())
        return;
    // The box never grows: whatever does not fit is cut off at its edges.
    painter.setClipRect(toDevice(object.geometryMm), Qt::IntersectClip);
    textLayout(painter.device(), object, text, sheet)->draw(painter);
}

void ReportRenderer::keepClearOfLabels(QPaintDevice* device, const ReportObject& object, const Sheet& sheet,
                                       const QRectF& box, TextBoxLayout::Style& style) const
{
    // Some labels ("toman") are laid over one end of their amount's box: the
    // amount keeps out of the label's text, whatever the fonts' widths.
    const qreal innerLeft = box.left() + unitsToPx(kTextGapX);
    for (const ReportObject& other : sheet.layout->objects) {
        if (&other == &object || other.kind != ReportObject::Kind::Text
            || other.contentSource != ReportObject::ContentSource::FixedText)
            continue;
        const QRectF otherBox = toDevice(other.geometryMm);
        if (!otherBox.intersects(box))
            continue;
        // The label's measured ink, cut to its own box, decides overlap rather than its designed
        // box, so a label whose box overlaps the amount but whose text does not is ignored.
        const QRectF ink = textLayout(device, other, other.content, sheet)->textRect().intersected(otherBox);
        if (ink.bottom() <= box.top() || ink.top() >= box.bottom() || ink.right() <= box.left()
            || ink.left() >= box.right())
            continue;
        // A label on the left half pushes the text's left limit to the right; one on the right
        // half pulls the right limit in. On each side the tightest label wins.
        if (ink.center().x() < box.center().x())
            style.clearLeft = qMax(style.clearLeft, ink.right() + unitsToPx(kLabelClearance) - innerLeft);
        else
            style.clearRight = qMin(style.clearRight, ink.left() - unitsToPx(kLabelClearance) - innerLeft);
    }
}

void ReportRenderer::makeRoomForAmount(QPaintDevice* device, const ReportObject& amount, const QString& text,
                                       Sheet& sheet) const
{
    // Nothing is shrunk when the amount is empty or already fits.
    if (text.isEmpty() || !textLayout(device, amount, text, sheet)->isCut())
        return;
    QList<const ReportObject*> labels;
    for (const ReportObject& other : sheet.layout->objects) {
        // Labels are chosen here by overlapping designed boxes in millimetres, not by ink.
        if (other.kind == ReportObject::Kind::Text && other.contentSource == ReportObject::ContentSource::FixedText
            && other.geometryMm.intersects(amount.geometryMm))
            labels << &other;
    }
    constexpr qreal step = 0.05;
    // Scales go 0.95, 0.90 and on down to kShrinkFloor, stopping at the first that lets the amount
    // fit. The 1e-9 keeps the floor itself despite rounding in the repeated subtraction. If no
    // scale fits, the labels stay at the last scale tried.
    for (qreal scale = 1 - step; scale > TextBoxLayout::kShrinkFloor - 1e-9; scale -= step) {
        for (const ReportObject* label : labels)
            sheet.labelScale[label] = qMin(sheet.labelScale.value(label, 1), scale);
        if (!textLayout(device, amount, text, sheet)->isCut())
            return;
    }
}

void ReportRenderer::drawTurnedText(QPainter& painter, const ReportObject& object, const QString& text) const
{
    if (text.isEmpty())
        return;
    const QRectF box = toDevice(object.geometryMm);
    // Turned 90 degrees counter-clockwise about the box's bottom-left corner:
    // the text reads from bottom to top, its "top" along the box's left edge.
    painter.translate(box.bottomLeft());
    painter.rotate(-90);
    // Inside the turned frame, the box's height becomes the line length and its width becomes the
    // text's height.
    const QRectF turned(0, 0, box.height(), box.width());
    painter.setClipRect(turned, Qt::IntersectClip);
    TextBoxLayout(text, fontFor(object), turned, styleOf(object), painter.device(), m_dpi).draw(painter);
}

void ReportRenderer::drawLine(QPainter& painter, const ReportObject& object) const
{
    const QRectF line = toDevice(object.geometryMm);
    const qreal width = object.outlineWidthUnits > 0 ? object.outlineWidthUnits : 1;
    // A width of zero or less draws a 1-unit line; flat caps keep the line's ends at its designed
    // points.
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

qreal ReportRenderer::barcodeTextStripMm(const ReportObject& object)
{
    // Example: a 10 pt font is capped at 9 pt, giving 12 + 4 = 16 units, about 4.23 mm.
    const qreal points = qMin(object.fontPointSize, kBarcodeMaxPointSize);
    return (points * kUnitsPerPoint + kBarcodeStripExtra) * kMmPerUnit;
}

QRectF ReportRenderer::barcodeBoxMm(const ReportObject& object, const BarcodeSymbol& symbol)
{
    QRectF box = object.geometryMm;
    if (symbol.hasBars())
        box.setWidth(symbol.moduleCount() * kMmPerUnit);
    return box;
}

void ReportRenderer::drawBarcode(QPainter& painter, const ReportObject& object, const QString& value) const
{
    const BarcodeSymbol symbol = object.symbology == ReportObject::Symbology::Code39 ? BarcodeSymbol::code39(value)
                                                                                     : BarcodeSymbol::code128(value);
    const QFont font = fontFor(object, kBarcodeMaxPointSize);
    QRectF box = toDevice(barcodeBoxMm(object, symbol));
    if (!symbol.hasBars()) {
        // No bars rather than bars that lie: the value is printed as text only,
        // in a box wide enough to show it.
        const qreal textWidth = QFontMetricsF(font, painter.device()).horizontalAdvance(symbol.text());
        box.setWidth(qMax(box.width(), textWidth + 2 * unitsToPx(kTextGapX)));
    }

    // With no text the bars take the whole box height; otherwise the strip is taken from the
    // bottom, and the bars never get a negative height.
    const bool showText = !symbol.text().isEmpty();
    const qreal strip = showText ? mmToPx(barcodeTextStripMm(object)) : 0;
    const QRectF bars(box.left(), box.top(), box.width(), qMax<qreal>(box.height() - strip, 0));

    // Bars are filled without antialiasing so their edges are not blended into grey; the hint is
    // turned back on for the text.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(bars, Qt::white);
    const qreal module = unitsToPx(1);
    // Each run starts `first` modules from the left edge and is `length` modules wide.
    for (const auto& [first, length] : symbol.barRuns())
        painter.fillRect(QRectF(bars.left() + first * module, bars.top(), length * module, bars.height()), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);

    if (showText) {
        const QRectF textStrip(box.left(), bars.bottom(), box.width(), strip);
        TextBoxLayout::Style style;
        style.horizontal = ReportObject::HorizontalAlignment::Center;
        style.vertical = ReportObject::VerticalAlignment::Middle;
        style.wrap = false;
        style.innerGaps = false;
        TextBoxLayout(symbol.text(), font, textStrip, style, painter.device(), m_dpi).draw(painter);
    }
    // The frame encloses the whole box, text strip included.
    if (object.barcodeFramed) {
        painter.setPen(QPen(Qt::black, unitsToPx(1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

}  // namespace orv
