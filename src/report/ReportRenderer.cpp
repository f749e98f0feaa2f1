#include "report/ReportRenderer.h"

#include "report/BarcodeSymbol.h"
#include "report/ReceiptFieldFormatter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

namespace orv {

namespace {

// Inner gaps of a text box, in units of 1/96 inch.
constexpr qreal kTextGapX = 2;
constexpr qreal kTextGapY = 1;
// Extra space between wrapped lines, in units.
constexpr qreal kLineSpacing = 2;
// A line may run this far (units) into the inner gap before it wraps. The
// substitutes of the layout fonts measure a hair wider than the originals;
// without this slack a label that just fitted loses its last word.
constexpr qreal kWrapSlack = 0.5;
// Human-readable text under a barcode: never larger than this.
constexpr qreal kBarcodeMaxPointSize = 9;
// Strip under the bars: the font's character height plus this many units.
constexpr qreal kBarcodeStripExtra = 4;
// Character height in units of a font size given in points.
constexpr qreal kUnitsPerPoint = 1 / 0.75;

// Lines break only at blanks: a text without any ("1,250,000", a serial, a
// date) is one word and stays on one line, whatever Qt's own rules would allow.
bool hasBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            return true;
    }
    return false;
}

QString withLineSeparators(QString text)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

}  // namespace

ReportRenderer::ReportRenderer(qreal dotsPerInch, const QPointF& originPx)
    : m_dpi(dotsPerInch), m_origin(originPx)
{
}

void ReportRenderer::render(QPainter& painter, const ReportTemplate& layout, const ReceiptSheetData& data) const
{
    for (const ReportObject& object : layout.objects)
        renderObject(painter, object, data);
}

void ReportRenderer::renderObject(QPainter& painter, const ReportObject& object, const ReceiptSheetData& data) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    switch (object.kind) {
    case ReportObject::Kind::Text:
        drawTextBox(painter, object, contentText(object, data));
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
        return object.content == QLatin1String("credit") ? creditText() : QString();
    }
    return {};
}

QString ReportRenderer::creditText()
{
    return QStringLiteral("ORV repair-counter register " ORV_VERSION);
}

QRectF ReportRenderer::toDevice(const QRectF& mm) const
{
    return QRectF(m_origin.x() + mmToPx(mm.x()), m_origin.y() + mmToPx(mm.y()), mmToPx(mm.width()),
                  mmToPx(mm.height()));
}

QFont ReportRenderer::fontFor(const ReportObject& object, qreal maxPointSize) const
{
    QFont font(object.fontFamily);
    qreal size = object.fontPointSize;
    if (maxPointSize > 0)
        size = qMin(size, maxPointSize);
    font.setPointSizeF(size);
    font.setBold(object.fontBold);
    // Outlines at the device's resolution, not grid-fitted for the screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void ReportRenderer::drawTextInBox(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                                   ReportObject::HorizontalAlignment horizontal,
                                   ReportObject::VerticalAlignment vertical, bool wrap, bool innerGaps) const
{
    if (text.isEmpty())
        return;
    const QRectF inner = innerGaps ? box.adjusted(unitsToPx(kTextGapX), unitsToPx(kTextGapY), -unitsToPx(kTextGapX),
                                                  -unitsToPx(kTextGapY))
                                   : box;

    QTextLayout layout(withLineSeparators(text), font, painter.device());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);  // lines are placed below
    // Every text runs left to right as a paragraph: the labels keep their
    // colon first in the string so that it stands at their left end.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(wrap && hasBlank(text) ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);

    const qreal breakWidth = qMax<qreal>(inner.width() + unitsToPx(kWrapSlack), 0);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(breakWidth);
        lines.append(line);
    }
    layout.endLayout();

    const qreal spacing = unitsToPx(kLineSpacing);
    qreal height = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QTextLine& line = lines[i];
        // The last line keeps its trailing blanks, as the stored labels count on;
        // a wrapped line does not count the blank it was broken at.
        const qreal width = i + 1 == lines.size() ? line.horizontalAdvance() : line.naturalTextWidth();
        qreal x = 0;
        if (horizontal == ReportObject::HorizontalAlignment::Center)
            x = (inner.width() - width) / 2;
        else if (horizontal == ReportObject::HorizontalAlignment::Right)
            x = inner.width() - width;
        if (i > 0)
            height += spacing;
        line.setPosition(QPointF(x, height));
        height += line.height();
    }

    qreal top = inner.top();
    if (vertical == ReportObject::VerticalAlignment::Middle)
        top += (inner.height() - height) / 2;

    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(inner.left(), top));
}

void ReportRenderer::drawTextBox(QPainter& painter, const ReportObject& object, const QString& text) const
{
    if (text.isEmpty())
        return;
    const QRectF box = toDevice(object.geometryMm);
    // The box never grows: whatever does not fit is cut off at its edges.
    painter.setClipRect(box, Qt::IntersectClip);
    drawTextInBox(painter, box, text, fontFor(object), object.horizontalAlignment, object.verticalAlignment, true,
                  true);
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
    const QRectF turned(0, 0, box.height(), box.width());
    painter.setClipRect(turned, Qt::IntersectClip);
    drawTextInBox(painter, turned, text, fontFor(object), object.horizontalAlignment, object.verticalAlignment, true,
                  true);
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

qreal ReportRenderer::barcodeTextStripMm(const ReportObject& object)
{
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

    const bool showText = !symbol.text().isEmpty();
    const qreal strip = showText ? mmToPx(barcodeTextStripMm(object)) : 0;
    const QRectF bars(box.left(), box.top(), box.width(), qMax<qreal>(box.height() - strip, 0));

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(bars, Qt::white);
    const qreal module = unitsToPx(1);
    for (const auto& [first, length] : symbol.barRuns())
        painter.fillRect(QRectF(bars.left() + first * module, bars.top(), length * module, bars.height()), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);

    if (showText) {
        const QRectF textStrip(box.left(), bars.bottom(), box.width(), strip);
        drawTextInBox(painter, textStrip, symbol.text(), font, ReportObject::HorizontalAlignment::Center,
                      ReportObject::VerticalAlignment::Middle, false, false);
    }
    if (object.barcodeFramed) {
        painter.setPen(QPen(Qt::black, unitsToPx(1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

}  // namespace orv
