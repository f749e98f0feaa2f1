/*
 * Lays out one barcode report object inside the width it may take, in millimetres. The constructor
 * picks a module width and decides whether the bars fit at all. It then places the overall box,
 * the bars' rectangle, an optional text strip under the bars and, when the bars are left out, a
 * centred mark text in their place. Font sizes are capped at kMaxPointSize, and textStripMm gives
 * the strip height the constructor reserves under the bars.
 */
#include "report/BarcodeLayout.h"

#include <QFont>

namespace orv {

namespace {

constexpr qreal kMmPerUnit = 25.4 / 96;
// The text under the bars is never larger than this.
constexpr qreal kMaxPointSize = 9;
// The text strip: the font's character height plus this many units.
constexpr qreal kStripExtraUnits = 4;
constexpr qreal kUnitsPerPoint = 1 / 0.75;
// Inner gap at either end of a text shown without bars.
constexpr qreal kGapMm = 2 * kMmPerUnit;

QFont fontOf(const ReportObject& object)
{
    QFont font(object.fontFamily);
    // A larger designed size is cut down to 9 points, so the text matches the strip height
    // textStripMm reserves.
    font.setPointSizeF(qMin(object.fontPointSize, kMaxPointSize));
    font.setBold(object.fontBold);
    return font;
}

TextBoxLayout::Style oneCentredLine(qreal smallestPointSize)
{
    TextBoxLayout::Style style;
    style.horizontal = ReportObject::HorizontalAlignment::Center;
    style.vertical = ReportObject::VerticalAlignment::Middle;
    style.wrap = false;
    style.innerGaps = false;
    style.direction = Qt::LayoutDirectionAuto;
    style.smallestPointSize = smallestPointSize;
    return style;
}

}  // namespace

qreal BarcodeLayout::textStripMm(const ReportObject& object)
{
    const qreal points = qMin(object.fontPointSize, kMaxPointSize);
    // Example at 9 points: 9 × (1/0.75) = 12 units, plus 4 gives 16 units, times 25.4/96 gives
    // about 4.23 mm.
    return (points * kUnitsPerPoint + kStripExtraUnits) * kMmPerUnit;
}

QString BarcodeLayout::markText()
{
    return QStringLiteral("بدون بارکد");
}

BarcodeLayout::BarcodeLayout(const ReportObject& object, const QString& value, qreal roomMm, qreal smallestPointSize)
    : m_symbol(object.symbology == ReportObject::Symbology::Code39 ? BarcodeSymbol::code39(value)
                                                                   : BarcodeSymbol::code128(value))
{
    const QRectF designed = object.geometryMm;
    // Negative room counts as zero, which leaves no room for bars.
    const qreal room = qMax<qreal>(roomMm, 0);
    const QFont font = fontOf(object);
    // The mark uses the same size as the capped text font, in bold.
    QFont markFont(QStringLiteral("B Nazanin"));
    markFont.setPointSizeF(font.pointSizeF());
    markFont.setBold(true);

    qreal width = 0;
    const qreal designedModule = object.barcodeModuleMm > 0 ? object.barcodeModuleMm : kDesignedModuleMm;
    const int quiet = qMax(0, object.barcodeQuietModules);
    // A symbol with no bars goes straight to the text-only layout.
    m_barsLeftOut = !m_symbol.hasBars();
    if (m_symbol.hasBars()) {
        const int modules = m_symbol.moduleCount() + 2 * quiet;
        const qreal widest = room / modules;
        // If the designed module fits, it is used. Otherwise the narrow module is tried, never
        // wider than designed, and the bars are dropped only if even that does not fit.
        m_moduleMm = widest >= designedModule ? designedModule : qMin(designedModule, kNarrowModuleMm);
        m_barsLeftOut = widest < m_moduleMm;
        width = modules * m_moduleMm;
    }
    if (m_barsLeftOut) {
        // As wide as the text and the mark need, never narrower than designed, within the room.
        const qreal needed = qMax(TextBoxLayout::advanceMm(m_symbol.text(), font), TextBoxLayout::advanceMm(markText(), markFont)) + 2 * kGapMm;
        // Example: designed 40, needed 50, room 45 gives min(50, 45) = 45. With needed 25 and room
        // 30 the width stays the designed 40.
        width = qMin(qMax(designed.width(), needed), qMax(room, designed.width()));
    }

    const bool showText = !m_symbol.text().isEmpty();
    const qreal strip = showText ? textStripMm(object) : 0;
    // Only a box narrower than designed is centred; a wider one grows rightwards from the designed
    // left edge.
    const qreal left = object.horizontalAlignment == ReportObject::HorizontalAlignment::Center && width < designed.width()
                           ? designed.left() + (designed.width() - width) / 2
                           : designed.left();
    m_box = QRectF(left, designed.top(), width, designed.height());
    // Quiet-zone margins apply only when bars are drawn; the bars' rectangle lies inside them.
    const qreal margin = m_barsLeftOut ? 0 : quiet * m_moduleMm;
    m_bars = QRectF(m_box.left() + margin, m_box.top(), m_box.width() - 2 * margin,
                    qMax<qreal>(m_box.height() - strip, 0));
    if (showText) {
        m_text = std::make_unique<TextBoxLayout>(m_symbol.text(), font,
                                                 QRectF(m_box.left(), m_bars.bottom(), m_box.width(), strip),
                                                 oneCentredLine(smallestPointSize));
    }
    if (m_barsLeftOut) {
        TextBoxLayout::Style style = oneCentredLine(smallestPointSize);
        // Inner gaps keep the mark off the box edges, matching the 2 × kGapMm counted in the
        // needed width.
        style.innerGaps = true;
        m_mark = std::make_unique<TextBoxLayout>(markText(), markFont, m_bars, style);
    }
}

BarcodeLayout::~BarcodeLayout() = default;

}  // namespace orv
