/*
 * Lays out one receipt sheet before anything is drawn. The constructor turns each object's data
 * into printed text, lets SheetFlow fit a growing sheet, then sets barcodes, turned texts, labels
 * and values in that order; each later step reads what the earlier ones left in m_texts and
 * m_barcodes. setText carves a free rectangle out of a text's box by taking out strokes, barcodes
 * and the ink of the texts it gives way to, then hands it to TextBoxLayout. makeRoomForAmount
 * shrinks overlapping labels through m_labelScale, which fontFor reads, and sets them again.
 */
#include "report/SheetLayout.h"

#include "core/data/PersianText.h"
#include "report/FontSubstitutions.h"
#include "report/ReceiptFieldFormatter.h"
#include "report/SheetFlow.h"
#include "OrvVersion.h"

#include <QFont>

#include <cmath>

namespace orv {

namespace {

using Kind = ReportObject::Kind;

// One layout unit (1/96 inch) in mm, about 0.2646; an outline 3 units wide is about 0.79 mm.
constexpr qreal kMmPerUnit = 25.4 / 96;
// A hairline is one device pixel wide; this is one pixel of a coarse printer, with room to spare.
constexpr qreal kHairlineMm = 0.15;
// A neighbour counts for a barcode's room when it shares at least this much of the barcode's height.
constexpr qreal kSharedHeightMm = 1;
// Labels laid over an amount's box are set smaller in steps of this share, down to kLabelScaleFloor.
constexpr qreal kLabelScaleStep = 0.05;
constexpr qreal kLabelScaleFloor = 0.6;

bool isText(const ReportObject& object)
{
    return object.kind == Kind::Text || object.kind == Kind::TurnedText;
}

// Only upright fixed text counts as a label; a turned fixed text is handled by setTurnedText and
// is never shrunk for an amount.
bool isLabel(const ReportObject& object)
{
    return object.kind == Kind::Text && object.contentSource == ReportObject::ContentSource::FixedText;
}

bool isAmount(const ReportObject& object)
{
    return object.kind == Kind::Text && object.contentSource == ReportObject::ContentSource::ReceiptField
           && ReceiptFieldFormatter::isMoneyColumn(object.content);
}

qreal strokeMm(const ReportObject& object)
{
    if (object.outlineStyle == ReportObject::OutlineStyle::Hairline)
        return kHairlineMm;
    // A width of zero or less is drawn as one unit; e.g. a width of 2 gives 2 × 0.2646 ≈ 0.53 mm.
    return (object.outlineWidthUnits > 0 ? object.outlineWidthUnits : 1) * kMmPerUnit;
}

// The ink of a rule, or of a shape's outline, as thin rectangles.
QList<QRectF> strokesOf(const ReportObject& object)
{
    const QRectF g = object.geometryMm;
    const qreal half = strokeMm(object) / 2;
    // A rule is its geometry grown by half the stroke on every side, so a horizontal rule of zero
    // height becomes a strip one stroke tall.
    if (object.kind == Kind::Line)
        return {g.adjusted(-half, -half, half, half)};
    // Other kinds, and frames drawn without an outline, leave no ink to avoid.
    if ((object.kind != Kind::Rectangle && object.kind != Kind::RoundedRectangle)
        || object.outlineStyle == ReportObject::OutlineStyle::None)
        return {};
    // One strip along each side, centred on the edge, so each corner is covered by two strips.
    return {QRectF(g.left() - half, g.top() - half, g.width() + 2 * half, 2 * half),
            QRectF(g.left() - half, g.bottom() - half, g.width() + 2 * half, 2 * half),
            QRectF(g.left() - half, g.top() - half, 2 * half, g.height() + 2 * half),
            QRectF(g.right() - half, g.top() - half, 2 * half, g.height() + 2 * half)};
}

QRectF grown(const QRectF& rect, qreal by)
{
    return rect.adjusted(-by, -by, by, by);
}

// The part of `free` that `obstacle` leaves: the largest of the parts on its four sides.
QRectF takeOut(const QRectF& free, const QRectF& obstacle)
{
    // An obstacle outside the free part changes nothing.
    if (!free.intersects(obstacle))
        return free;
    // Left of, right of, above and below the obstacle, each spanning the free part's full other
    // extent; a part whose edge lies past the free part has a negative size and is skipped below.
    const QRectF parts[] = {
        QRectF(QPointF(free.left(), free.top()), QPointF(obstacle.left(), free.bottom())),
        QRectF(QPointF(obstacle.right(), free.top()), QPointF(free.right(), free.bottom())),
        QRectF(QPointF(free.left(), free.top()), QPointF(free.right(), obstacle.top())),
        QRectF(QPointF(free.left(), obstacle.bottom()), QPointF(free.right(), free.bottom())),
    };
    QRectF best(free.center(), QSizeF(1e-6, 1e-6));  // nothing left: no ink fits
    qreal bestArea = 0;
    for (const QRectF& part : parts) {
        // The largest positive area wins, and on a tie the earlier part stays. E.g. free 50 × 10
        // mm with a rule across it at y 4 to 4.5 leaves 200 mm² above and 275 mm² below, so the
        // text keeps below the rule.
        if (part.width() > 0 && part.height() > 0 && part.width() * part.height() > bestArea) {
            best = part;
            bestArea = part.width() * part.height();
        }
    }
    return best;
}

}  // namespace

SheetLayout::SheetLayout(const ReportTemplate& sheet, const ReceiptSheetData& data)
    : m_sheet(sheet), m_texts(sheet.objects.size()), m_barcodes(sheet.objects.size())
{
    FontSubstitutions::install();
    for (const ReportObject& object : sheet.objects) {
        // Contents are read against the template as given; the fitted sheet then replaces m_sheet,
        // and every later step uses the fitted geometry.
        const QString stored = contentText(object, data);
        // Only text kinds in a face that draws Persian digits are converted; barcodes and other
        // kinds keep the stored text.
        m_contents << (isText(object) && FontSubstitutions::drawsPersianDigits(object.fontFamily)
                           ? PersianText::toPersianDigits(stored)
                           : stored);
    }
    // SheetFlow gets the digits as printed, so the heights it needs are measured on the text as it
    // will be set.
    m_sheet = SheetFlow::fitted(sheet, m_contents);
    const QList<ReportObject>& objects = m_sheet.objects;
    const int count = int(objects.size());
    // Barcodes keep to their neighbours' boxes; texts then keep off the barcodes as drawn.
    for (int i = 0; i < count; ++i) {
        if (objects[i].kind == Kind::Barcode) {
            // No text is set yet, so the room comes from the neighbours' boxes, not their ink.
            m_barcodes[i] = std::make_unique<BarcodeLayout>(objects[i], m_contents[i], barcodeRoomMm(i),
                                                            m_sheet.page.smallestTextPointSize);
        }
    }
    // Turned texts are set before any upright text, because every upright text gives way to them
    // and needs their ink to exist.
    for (int i = 0; i < count; ++i) {
        if (objects[i].kind == Kind::TurnedText)
            setTurnedText(i);
    }
    // Labels first, the last drawn first: each gives way only to labels drawn after it.
    for (int i = count - 1; i >= 0; --i) {
        if (isLabel(objects[i]))
            setText(i);
    }
    // Values go second, last drawn first, so each value sees the ink of every label and of the
    // values drawn after it.
    for (int i = count - 1; i >= 0; --i) {
        if (objects[i].kind == Kind::Text && !isLabel(objects[i])) {
            setText(i);
            // The labels it shrinks are set again here; values drawn earlier, still unset, see the
            // smaller labels when their turn comes.
            makeRoomForAmount(i);
        }
    }
}

SheetLayout::~SheetLayout() = default;

const TextBoxLayout* SheetLayout::text(int index) const
{
    // An index out of range gives null rather than failing.
    return index >= 0 && size_t(index) < m_texts.size() ? m_texts[index].get() : nullptr;
}

const BarcodeLayout* SheetLayout::barcode(int index) const
{
    return index >= 0 && size_t(index) < m_barcodes.size() ? m_barcodes[index].get() : nullptr;
}

int SheetLayout::indexOf(const QString& objectName) const
{
    for (int i = 0; i < m_sheet.objects.size(); ++i) {
        if (m_sheet.objects[i].name == objectName)
            return i;
    }
    return -1;
}

QRectF SheetLayout::inkRectMm(int index) const
{
    const TextBoxLayout* layout = text(index);
    if (!layout)
        return {};
    const QRectF ink = layout->inkRectMm();
    // Upright texts are laid out in sheet millimetres, so their ink already lies where it is
    // drawn.
    if (m_sheet.objects[index].kind != Kind::TurnedText || ink.isEmpty())
        return ink;
    // Turned a quarter counter-clockwise about the box's bottom-left corner.
    const QRectF box = m_sheet.objects[index].geometryMm;
    // A point (x, y) of the upright layout lands at (left + y, bottom − x); e.g. ink x 0–20, y 1–4
    // in a box with left 10 and bottom 100 covers x 11–14, y 80–100.
    return QRectF(QPointF(box.left() + ink.top(), box.bottom() - ink.right()),
                  QPointF(box.left() + ink.bottom(), box.bottom() - ink.left()));
}

QString SheetLayout::contentText(const ReportObject& object, const ReceiptSheetData& data)
{
    switch (object.contentSource) {
    case ReportObject::ContentSource::None: return {};
    case ReportObject::ContentSource::FixedText: return object.content;
    case ReportObject::ContentSource::ReceiptField:
        return ReceiptFieldFormatter::displayText(object.content, data.receiptField(object.content));
    case ReportObject::ContentSource::SettingsField:
        return ReceiptFieldFormatter::displayText(object.content, data.settingsField(object.content));
    case ReportObject::ContentSource::ProgramField:
        // A program field shows only the credit line; any other name gives empty text.
        return object.content == QLatin1String("credit") ? creditText() : QString();
    case ReportObject::ContentSource::Value:
        return data.value(object.content).toString();
    }
    return {};
}

QString SheetLayout::creditText()
{
    return QStringLiteral("ORV repair-counter register " ORV_VERSION);
}

QFont SheetLayout::fontFor(int index) const
{
    const ReportObject& object = m_sheet.objects[index];
    QFont font(object.fontFamily);
    // m_labelScale holds a factor only for labels shrunk by makeRoomForAmount; e.g. a 10 pt label
    // at 0.85 is set at 8.5 pt, and every other object at its designed size.
    font.setPointSizeF(object.fontPointSize * m_labelScale.value(index, 1));
    font.setBold(object.fontBold);
    return font;
}

bool SheetLayout::givesWayTo(int index, int other) const
{
    const ReportObject& object = m_sheet.objects[index];
    const ReportObject& neighbour = m_sheet.objects[other];
    if (neighbour.kind == Kind::TurnedText)
        return true;
    // A label never gives way to a value; of labels at indexes 2 and 5, label 2 avoids 5 while 5
    // ignores 2.
    if (isLabel(object))
        return isLabel(neighbour) && other > index;
    // A value avoids every label whatever its index, and only the values drawn after it.
    return isLabel(neighbour) || other > index;
}

qreal SheetLayout::clearanceMm(int index, int other) const
{
    // An amount keeps a blank's width from a label beside it, between their glyphs as set, not only between
    // their ink.
    if (isAmount(m_sheet.objects[index]) && isLabel(m_sheet.objects[other]))
        return kClearanceMm + TextBoxLayout::advanceMm(QStringLiteral(" "), fontFor(index));
    // Every other pair, a label beside an amount included, keeps only the fixed clearance, so the
    // blank is kept from the amount's side alone.
    return kClearanceMm;
}

void SheetLayout::setText(int index)
{
    // Reset first, so a text that now shows nothing leaves no earlier layout behind when it is set
    // again after shrinking.
    m_texts[index].reset();
    const QString& text = m_contents[index];
    if (text.isEmpty())
        return;
    const QList<ReportObject>& objects = m_sheet.objects;
    const ReportObject& object = objects[index];
    const QRectF box = object.geometryMm;

    TextBoxLayout::Style style;
    style.horizontal = object.horizontalAlignment;
    style.vertical = object.verticalAlignment;
    style.amount = isAmount(object);
    // The stored labels were written for a left-to-right paragraph; what the shop types reads as typed.
    style.direction = isLabel(object) ? Qt::LeftToRight : Qt::LayoutDirectionAuto;
    style.smallestPointSize = m_sheet.page.smallestTextPointSize;

    // Each obstacle cuts the free part down to its largest remaining side, so the result depends
    // on the order in which strokes, barcodes and texts are taken out.
    QRectF free = box;
    for (int other = 0; other < objects.size(); ++other) {
        for (const QRectF& stroke : strokesOf(objects[other]))
            free = takeOut(free, grown(stroke, kClearanceMm));
    }
    for (int other = 0; other < objects.size(); ++other) {
        if (const BarcodeLayout* barcode = m_barcodes[other].get())
            free = takeOut(free, grown(barcode->boxMm(), kClearanceMm));
    }
    for (int other = 0; other < objects.size(); ++other) {
        // Only texts already set count, so the constructor's order decides which neighbours exist
        // at this point.
        if (other != index && m_texts[other] && givesWayTo(index, other)) {
            const QRectF ink = inkRectMm(other);
            if (!ink.isEmpty())
                free = takeOut(free, grown(ink, clearanceMm(index, other)));
        }
    }
    style.freeMm = free;

    // The innermost rounded frame the box lies in: the ink keeps inside its corners.
    qreal frameArea = -1;
    for (const ReportObject& frame : objects) {
        const QRectF rect = frame.geometryMm;
        // Keeps the rounded frame of smallest area that contains the box's centre; of equal areas
        // the first found stays.
        if (frame.kind != Kind::RoundedRectangle || !rect.contains(box.center())
            || (frameArea >= 0 && rect.width() * rect.height() >= frameArea))
            continue;
        const qreal inset = strokeMm(frame) / 2 + kClearanceMm;
        style.frameMm = rect.adjusted(inset, inset, -inset, -inset);
        // One eighth of the frame's shorter side less the inset, kept above zero so TextBoxLayout
        // still applies the frame; e.g. a 40 × 20 mm frame with a one-unit stroke gives 2.5 − 0.38
        // ≈ 2.12 mm.
        style.frameRadiusMm = qMax<qreal>(qMin(rect.width(), rect.height()) / 8 - inset, 1e-3);
        frameArea = rect.width() * rect.height();
    }
    m_texts[index] = std::make_unique<TextBoxLayout>(text, fontFor(index), box, style);
}

void SheetLayout::setTurnedText(int index)
{
    const QString& text = m_contents[index];
    if (text.isEmpty())
        return;
    const ReportObject& object = m_sheet.objects[index];
    TextBoxLayout::Style style;
    style.horizontal = object.horizontalAlignment;
    style.vertical = object.verticalAlignment;
    style.direction = Qt::LayoutDirectionAuto;
    style.smallestPointSize = m_sheet.page.smallestTextPointSize;
    // Laid out upright, width and height swapped, at origin (0, 0); it sets no free part or frame,
    // so a turned text keeps clear of nothing.
    const QRectF turned(QPointF(), object.geometryMm.size().transposed());
    m_texts[index] = std::make_unique<TextBoxLayout>(text, fontFor(index), turned, style);
}

void SheetLayout::makeRoomForAmount(int index)
{
    // Only an amount already cut at its smallest size asks for room.
    if (!isAmount(m_sheet.objects[index]) || !m_texts[index] || !m_texts[index]->isCut())
        return;
    const QRectF box = m_sheet.objects[index].geometryMm;
    QList<int> labels;
    for (int other = 0; other < m_sheet.objects.size(); ++other) {
        // Labels whose box overlaps the amount's box count, whatever their index.
        if (isLabel(m_sheet.objects[other]) && m_sheet.objects[other].geometryMm.intersects(box))
            labels << other;
    }
    if (labels.isEmpty())
        return;
    // Tries 0.95, 0.90 … 0.60, eight steps; the small epsilon keeps 0.60 despite rounding in the
    // repeated subtraction.
    for (qreal scale = 1 - kLabelScaleStep; scale > kLabelScaleFloor - 1e-9; scale -= kLabelScaleStep) {
        for (const int label : labels) {
            // qMin keeps the smallest scale any amount asked for, so a second amount never
            // enlarges a label.
            m_labelScale[label] = qMin(m_labelScale.value(label, 1), scale);
            setText(label);
        }
        setText(index);
        // Stops at the first scale where the amount fits whole; if none does, the labels stay at
        // 0.60 and the amount stays cut.
        if (!m_texts[index]->isCut())
            return;
    }
}

qreal SheetLayout::barcodeRoomMm(int index) const
{
    const QRectF box = m_sheet.objects[index].geometryMm;
    const ReportPage& page = m_sheet.page;
    // At most to the right edge of the printable area.
    qreal limit = page.sizeMm.width() - page.marginsMm.left() - page.marginsMm.right();
    const auto consider = [&](const QRectF& neighbour, qreal clearance) {
        // shared is the vertical overlap; e.g. a barcode at 10–20 mm and a neighbour at 18–30 mm
        // share 2 mm and count.
        const qreal shared = qMin(neighbour.bottom(), box.bottom()) - qMax(neighbour.top(), box.top());
        // A neighbour must start more than the clearance right of the barcode's left edge, so a
        // box beginning at or left of it never pulls the limit behind the barcode.
        if (shared >= kSharedHeightMm && neighbour.left() > box.left() + kClearanceMm)
            limit = qMin(limit, neighbour.left() - clearance);
    };
    for (int other = 0; other < m_sheet.objects.size(); ++other) {
        if (other == index)
            continue;
        const ReportObject& neighbour = m_sheet.objects[other];
        if (isText(neighbour) || neighbour.kind == Kind::Barcode) {
            consider(neighbour.geometryMm, 0);  // a text box keeps its own gap inside its edge
        } else {
            for (const QRectF& stroke : strokesOf(neighbour)) {
                // Horizontal strokes are skipped: a rule over or under the barcode does not narrow
                // it.
                if (stroke.width() < stroke.height())  // upright strokes only: rules and frame sides
                    consider(stroke, kClearanceMm);
            }
        }
    }
    // A centred symbol keeps within its own box, its middle where the box's is.
    if (m_sheet.objects[index].horizontalAlignment == ReportObject::HorizontalAlignment::Center)
        return qMin(limit - box.left(), box.width());
    // A symbol aligned left or right may run past its own box, up to the limit.
    return limit - box.left();
}

}  // namespace orv
