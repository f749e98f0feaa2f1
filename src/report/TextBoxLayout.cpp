#include "report/TextBoxLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace orv {

namespace {

// Inner gaps of a text box, in units of 1/96 inch.
constexpr qreal kGapX = 2;
constexpr qreal kGapY = 1;
// Extra space between wrapped lines, in units.
constexpr qreal kLineSpacing = 2;
// A line may run this far (units) into the inner gap before it counts as too
// wide. The substitutes of the layout fonts measure a hair wider than the
// originals; without this slack a label that just fitted loses its last word.
constexpr qreal kSlack = 0.5;
// Sizes tried while shrinking go down in steps of this many points.
constexpr qreal kShrinkStep = 0.25;
// A line may reach this far (device pixels) below the box and still count as whole.
constexpr qreal kBottomTolerance = 0.5;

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

TextBoxLayout::TextBoxLayout(const QString& text, const QFont& font, const QRectF& box, const Style& style,
                             QPaintDevice* device, qreal dotsPerInch)
    : m_device(device), m_unitPx(dotsPerInch / 96.0), m_box(box), m_style(style), m_font(font)
{
    m_inner = style.innerGaps ? box.adjusted(kGapX * m_unitPx, kGapY * m_unitPx, -kGapX * m_unitPx, -kGapY * m_unitPx)
                              : box;
    const qreal designed = font.pointSizeF();
    m_designedAscent = QFontMetricsF(font, device).ascent();
    m_oneLineHigh = m_inner.height() < 2 * QFontMetricsF(font, device).height() + kLineSpacing * m_unitPx;

    const QString shown = withLineSeparators(text);
    if (!m_oneLineHigh) {
        m_fitsAsDesigned = layOut(shown, designed, style.wrap);
        place();
        return;
    }

    // One line high: the largest size from the designed one down to the floor
    // at which the text stands on one line.
    const qreal floor = designed * kShrinkFloor;
    const auto shrinkToFit = [&](const QString& candidate) {
        for (qreal size = designed; size > floor - 1e-9; size -= kShrinkStep) {
            if (fitsOnOneLine(candidate, size))
                return true;
        }
        return fitsOnOneLine(candidate, floor);
    };
    m_fitsAsDesigned = fitsOnOneLine(shown, designed);
    if (m_fitsAsDesigned || shrinkToFit(shown)) {
        place();
        return;
    }
    if (style.amount) {
        // Past the floor an amount loses its separators first, and is cut
        // only if even that does not fit; the cut shows.
        QString plain = shown;
        plain.remove(QLatin1Char(','));
        if (!shrinkToFit(plain)) {
            m_font.setPointSizeF(floor);
            const qreal room = qMin(m_inner.width(), style.clearRight) - qMax<qreal>(0, style.clearLeft);
            const QString elided = QFontMetricsF(m_font, device).elidedText(plain, Qt::ElideRight, room);
            layOut(elided, floor, false);
            m_cut = true;
        }
        place();
        return;
    }
    // Anything else wraps at the floor size, as far as whole lines go.
    layOut(shown, floor, style.wrap);
    place();
}

TextBoxLayout::~TextBoxLayout() = default;

bool TextBoxLayout::fitsOnOneLine(const QString& text, qreal pointSize)
{
    return layOut(text, pointSize, false) && m_lines.size() == 1;
}

bool TextBoxLayout::layOut(const QString& text, qreal pointSize, bool wrap)
{
    m_text = text;
    m_font.setPointSizeF(pointSize);
    m_layout = std::make_unique<QTextLayout>(text, m_font, m_device);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);  // lines are placed by place()
    // Every text runs left to right as a paragraph: the labels keep their
    // colon first in the string so that it stands at their left end.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(wrap && hasBlank(text) ? QTextOption::WordWrap : QTextOption::NoWrap);
    m_layout->setTextOption(option);

    const qreal left = qMax<qreal>(0, m_style.clearLeft);
    const qreal right = qMin(m_inner.width(), m_style.clearRight);
    const qreal room = qMax<qreal>(right - left, 0) + kSlack * m_unitPx;
    m_lines.clear();
    bool tooWide = false;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(room);
        m_lines.append(Line());
    }
    m_layout->endLayout();

    qreal height = 0;
    const qreal spacing = kLineSpacing * m_unitPx;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // The last line keeps its trailing blanks, as the stored labels count on;
        // a wrapped line does not count the blank it was broken at.
        m_lines[i].width = i + 1 == m_lines.size() ? line.horizontalAdvance() : line.naturalTextWidth();
        m_lines[i].height = line.height();
        tooWide = tooWide || m_lines[i].width > room;
        height += (i > 0 ? spacing : 0) + line.height();
    }
    const bool allLinesWhole = m_lines.size() <= 1 || height <= m_box.bottom() - m_inner.top() + kBottomTolerance;
    return !tooWide && allLinesWhole;
}

void TextBoxLayout::place()
{
    const qreal left = qMax<qreal>(0, m_style.clearLeft);
    const qreal right = qMin(m_inner.width(), m_style.clearRight);
    const qreal spacing = kLineSpacing * m_unitPx;
    const qreal bottom = m_box.bottom() - m_inner.top() + kBottomTolerance;

    // Only lines that fit whole are shown; the first one always.
    qreal height = 0;
    m_shown = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const qreal top = i > 0 ? height + spacing : 0;
        if (i > 0 && top + m_lines[i].height > bottom)
            break;
        m_lines[i].position.setY(top);
        height = top + m_lines[i].height;
        ++m_shown;
    }
    for (int i = 0; i < m_shown; ++i) {
        Line& line = m_lines[i];
        qreal x = 0;
        if (m_style.horizontal == ReportObject::HorizontalAlignment::Center)
            x = (m_inner.width() - line.width) / 2;
        else if (m_style.horizontal == ReportObject::HorizontalAlignment::Right)
            x = m_inner.width() - line.width;
        // Kept clear of a label laid over the box, as far as the room allows.
        if (x + line.width > right)
            x = right - line.width;
        if (x < left)
            x = left;
        line.position.setX(x);
        m_layout->lineAt(i).setPosition(line.position);
        m_cut = m_cut || line.width > right - left + kSlack * m_unitPx;
    }
    m_cut = m_cut || m_shown < m_lines.size();

    qreal top = m_inner.top();
    if (m_style.vertical == ReportObject::VerticalAlignment::Middle)
        top += (m_inner.height() - height) / 2;
    else if (m_oneLineHigh && m_shown == 1)
        top += m_designedAscent - QFontMetricsF(m_font, m_device).ascent();  // a smaller text keeps the baseline
    m_origin = QPointF(m_inner.left(), top);
}

void TextBoxLayout::draw(QPainter& painter) const
{
    if (m_text.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(m_font);
    for (int i = 0; i < m_shown; ++i)
        m_layout->lineAt(i).draw(&painter, m_origin);
    painter.restore();
}

QRectF TextBoxLayout::textRect() const
{
    QRectF rect;
    for (int i = 0; i < m_shown; ++i)
        rect |= QRectF(m_origin + m_lines[i].position, QSizeF(m_lines[i].width, m_lines[i].height));
    if (m_shown == 1 && m_lines.size() == 1) {
        // Blanks at either end of a label (" : ...") print nothing.
        const QFontMetricsF metrics(m_font, m_device);
        qsizetype first = 0, last = m_text.size();
        while (first < last && m_text.at(first).isSpace())
            ++first;
        while (last > first && m_text.at(last - 1).isSpace())
            --last;
        rect.setLeft(rect.left() + metrics.horizontalAdvance(m_text.left(first)));
        rect.setRight(rect.right() - metrics.horizontalAdvance(m_text.mid(last)));
    }
    return rect;
}

}  // namespace orv
