#include "report/TextBoxLayout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace orv {

namespace {

constexpr qreal kPxPerMm = TextBoxLayout::kLayoutDpi / 25.4;
// One unit of the layouts (1/96 inch) in layout pixels.
constexpr qreal kUnit = TextBoxLayout::kLayoutDpi / 96.0;
// Inner gaps of a text box.
constexpr qreal kGapX = 2 * kUnit;
constexpr qreal kGapY = 1 * kUnit;
// Extra space between wrapped lines.
constexpr qreal kLineSpacing = 2 * kUnit;
// A line may run this far into the inner gap before it counts as too wide. The substitutes of the layout
// fonts measure a hair wider than the originals; without this slack a label that just fitted loses its
// last word.
constexpr qreal kSlack = 0.5 * kUnit;
// Sizes tried while shrinking go down in steps of this many points.
constexpr qreal kShrinkStep = 0.25;
// Rounding of positions compared against edges.
constexpr qreal kTolerance = 0.01 * kPxPerMm;

const QChar kEllipsis(0x2026);

// Every text is shaped and measured on this one device, whatever it is drawn on later.
QPaintDevice* layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(TextBoxLayout::kLayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(TextBoxLayout::kLayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

QRectF toPx(const QRectF& mm)
{
    return QRectF(mm.x() * kPxPerMm, mm.y() * kPxPerMm, mm.width() * kPxPerMm, mm.height() * kPxPerMm);
}

QRectF toMm(const QRectF& px)
{
    return QRectF(px.x() / kPxPerMm, px.y() / kPxPerMm, px.width() / kPxPerMm, px.height() / kPxPerMm);
}

// Lines break only at blanks: a text without any ("1,250,000", a serial, a date) is one word and stays
// on one line, whatever Qt's own rules would allow.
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

// The ink of a line's glyphs, relative to the line's top-left corner.
QRectF inkOf(const QTextLine& line)
{
    QRectF ink;
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = font.boundingRect(glyphs.at(i));
            if (!glyph.isEmpty())
                ink |= glyph.translated(positions.at(i));
        }
    }
    return ink;
}

bool insideRoundedRect(const QPointF& point, const QRectF& frame, qreal radius)
{
    if (!frame.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(point))
        return false;
    const qreal cx = qBound(frame.left() + radius, point.x(), frame.right() - radius);
    const qreal cy = qBound(frame.top() + radius, point.y(), frame.bottom() - radius);
    return std::hypot(point.x() - cx, point.y() - cy) <= radius + kTolerance;
}

}  // namespace

TextBoxLayout::TextBoxLayout(const QString& text, const QFont& font, const QRectF& boxMm, const Style& style)
    : m_box(toPx(boxMm)), m_style(style), m_font(font)
{
    m_inner = style.innerGaps ? m_box.adjusted(kGapX, kGapY, -kGapX, -kGapY) : m_box;
    m_free = style.freeMm.isNull() ? m_box : toPx(style.freeMm);
    if (style.frameRadiusMm > 0) {
        m_frame = toPx(style.frameMm);
        m_frameRadius = style.frameRadiusMm * kPxPerMm;
    }
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_designedSize = font.pointSizeF();
    m_designedAscent = QFontMetricsF(m_font, layoutDevice()).ascent();
    const qreal smallest =
        style.smallestPointSize > 0 && style.smallestPointSize < m_designedSize ? style.smallestPointSize : m_designedSize;

    const QString shown = withLineSeparators(text);
    m_fitsAsDesigned = (layOut(shown, m_designedSize) && place(true)) || shown.isEmpty();
    if (m_fitsAsDesigned || tryShrinking(shown, m_designedSize - kShrinkStep, smallest))
        return;
    if (style.amount) {
        // Past the smallest size an amount loses its separators first, and is cut only if even that does
        // not fit.
        QString plain = shown;
        plain.remove(QLatin1Char(','));
        if (plain != shown && tryShrinking(plain, m_designedSize, smallest))
            return;
        cutAtSmallest(plain, smallest);
        return;
    }
    cutAtSmallest(shown, smallest);
}

TextBoxLayout::~TextBoxLayout() = default;

qreal TextBoxLayout::advanceMm(const QString& text, const QFont& font)
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(unhinted, layoutDevice()).horizontalAdvance(text) / kPxPerMm;
}

bool TextBoxLayout::tryShrinking(const QString& text, qreal from, qreal to)
{
    qreal size = from;
    for (; size > to + 1e-9; size -= kShrinkStep) {
        if (layOut(text, size) && place(true))
            return true;
    }
    return layOut(text, to) && place(true);
}

bool TextBoxLayout::layOut(const QString& text, qreal pointSize)
{
    m_text = text;
    m_font.setPointSizeF(pointSize);
    m_layout = std::make_unique<QTextLayout>(text, m_font, layoutDevice());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);  // lines are placed by place()
    Qt::LayoutDirection direction = m_style.direction;
    if (direction == Qt::LayoutDirectionAuto)
        direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    option.setTextDirection(direction);
    option.setWrapMode(m_style.wrap && hasBlank(text) ? QTextOption::WordWrap : QTextOption::NoWrap);
    m_layout->setTextOption(option);

    const qreal room = qMin(m_inner.width(), m_free.width()) + kSlack;
    m_lines.clear();
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(qMax<qreal>(room, 1));
        line.setPosition(QPointF());
        m_lines.append(Line());
    }
    m_layout->endLayout();

    bool allWithinRoom = true;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        Line& entry = m_lines[i];
        entry.start = line.textStart();
        entry.length = line.textLength();
        // The last line keeps its trailing blanks, as the stored labels count on; a wrapped line does not
        // count the blank it was broken at.
        entry.width = i + 1 == m_lines.size() ? line.horizontalAdvance() : line.naturalTextWidth();
        entry.height = line.height();
        entry.ink = inkOf(line);
        allWithinRoom = allWithinRoom && entry.width <= room;
    }
    return allWithinRoom;
}

bool TextBoxLayout::fitsHorizontally(const Line& line) const
{
    if (line.ink.isEmpty())
        return true;
    const QRectF ink = line.ink.translated(line.position);
    return ink.left() >= m_free.left() - kTolerance && ink.right() <= m_free.right() + kTolerance
           && insideFrame(ink);
}

bool TextBoxLayout::insideFrame(const QRectF& ink) const
{
    if (m_frameRadius <= 0)
        return true;
    return insideRoundedRect(ink.topLeft(), m_frame, m_frameRadius)
           && insideRoundedRect(ink.topRight(), m_frame, m_frameRadius)
           && insideRoundedRect(ink.bottomLeft(), m_frame, m_frameRadius)
           && insideRoundedRect(ink.bottomRight(), m_frame, m_frameRadius);
}

bool TextBoxLayout::place(bool requireAll)
{
    m_shown = 0;
    if (m_lines.isEmpty())
        return true;
    const auto blockInk = [this](int count, qreal top) {
        QRectF ink;
        qreal y = top;
        for (int i = 0; i < count; ++i) {
            if (!m_lines[i].ink.isEmpty())
                ink |= m_lines[i].ink.translated(0, y);
            y += m_lines[i].height + kLineSpacing;
        }
        return ink;
    };

    // As many lines as the free part holds, with their ink; all of them when they must all fit.
    int count = int(m_lines.size());
    if (!requireAll) {
        while (count > 1 && blockInk(count, 0).height() > m_free.height() + kTolerance)
            --count;
    } else if (blockInk(count, 0).height() > m_free.height() + kTolerance) {
        return false;
    }

    qreal height = 0;
    for (int i = 0; i < count; ++i)
        height += (i > 0 ? kLineSpacing : 0) + m_lines[i].height;
    qreal top = m_inner.top();
    if (m_style.vertical == ReportObject::VerticalAlignment::Middle)
        top += (m_inner.height() - height) / 2;
    else if (count == 1)
        // A single line set smaller than designed keeps the designed baseline, level with its label.
        top += m_designedAscent - QFontMetricsF(m_font, layoutDevice()).ascent();

    // Moved just inside the free part where the aligned place sits across one of its edges.
    const QRectF ink = blockInk(count, top);
    if (!ink.isEmpty()) {
        qreal shift = 0;
        if (ink.bottom() > m_free.bottom())
            shift = m_free.bottom() - ink.bottom();
        if (ink.top() + shift < m_free.top())
            shift = m_free.top() - ink.top();
        top += shift;
    }

    bool fits = true;
    qreal y = top;
    for (int i = 0; i < count; ++i) {
        Line& line = m_lines[i];
        qreal x = 0;
        if (m_style.horizontal == ReportObject::HorizontalAlignment::Center)
            x = (m_inner.width() - line.width) / 2;
        else if (m_style.horizontal == ReportObject::HorizontalAlignment::Right)
            x = m_inner.width() - line.width;
        x += m_inner.left();
        if (!line.ink.isEmpty()) {
            // Kept clear of what the free part leaves out, as far as the room allows.
            if (x + line.ink.right() > m_free.right())
                x = m_free.right() - line.ink.right();
            if (x + line.ink.left() < m_free.left())
                x = m_free.left() - line.ink.left();
        }
        line.position = QPointF(x, y);
        fits = fits && fitsHorizontally(line);
        y += line.height + kLineSpacing;
    }
    m_shown = count;
    return fits && count == m_lines.size();
}

void TextBoxLayout::cutAtSmallest(const QString& text, qreal pointSize)
{
    // The lines the free part holds at the smallest size; the text is cut in the last of them.
    layOut(text, pointSize);
    place(false);
    const int last = qMax(0, m_shown - 1);
    const int end = m_lines.isEmpty() ? 0 : m_lines[last].start + m_lines[last].length;
    const auto cut = [&](int length) {
        QString shortened = text.left(length);
        if (!shortened.isEmpty() && shortened.back().isHighSurrogate())
            shortened.chop(1);
        while (!shortened.isEmpty() && (shortened.back().isSpace() || shortened.back() == QChar::LineSeparator))
            shortened.chop(1);
        return shortened + kEllipsis;
    };
    // The longest start of the text that fits whole with "…" after it.
    int low = 0;
    int high = qMin(end, int(text.size()) - 1);
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (layOut(cut(middle), pointSize) && place(true))
            low = middle;
        else
            high = middle - 1;
    }
    if (!(layOut(cut(low), pointSize) && place(true)))
        place(false);  // not even "…" fits: the first line shows, cut at the box
    m_cut = true;
}

void TextBoxLayout::draw(QPainter& painter, qreal dotsPerInch, const QPointF& originPx) const
{
    if (m_text.isEmpty() || m_shown == 0)
        return;
    painter.save();
    painter.translate(originPx);
    painter.scale(dotsPerInch / kLayoutDpi, dotsPerInch / kLayoutDpi);
    painter.setPen(Qt::black);
    for (int i = 0; i < m_shown; ++i) {
        const QList<QGlyphRun> runs = m_layout->lineAt(i).glyphRuns();
        for (const QGlyphRun& run : runs)
            painter.drawGlyphRun(m_lines[i].position, run);
    }
    painter.restore();
}

qreal TextBoxLayout::contentHeightMm() const
{
    qreal height = 0;
    for (int i = 0; i < m_shown; ++i)
        height += (i > 0 ? kLineSpacing : 0) + m_lines[i].height;
    // The ink may reach past the lines (tall marks over a letter): the box holds it too.
    const QRectF ink = inkRectMm();
    const qreal gaps = m_inner.top() - m_box.top() + m_box.bottom() - m_inner.bottom();
    return qMax(height + gaps, ink.isEmpty() ? 0 : ink.height() * kPxPerMm + gaps) / kPxPerMm;
}

QRectF TextBoxLayout::inkRectMm() const
{
    QRectF ink;
    for (int i = 0; i < m_shown; ++i) {
        if (!m_lines[i].ink.isEmpty())
            ink |= m_lines[i].ink.translated(m_lines[i].position);
    }
    return toMm(ink);
}

}  // namespace orv
