#pragma once

#include "report/ReportObject.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace orv {

// Sets one text into a box of a sheet, once, in millimetres, and draws that same setting on any
// device. The text is shaped and broken into lines at one fixed resolution, whatever the device;
// drawing places the very glyphs of that setting, scaled to the device. So the screen's preview, a
// printer and a PDF show every glyph of a sheet in the same place, and no device lays a text out again
// by itself (a print preview records drawn text and would otherwise shape each piece anew).
//
// Lines break at blanks only; wrapped lines stand 2 units apart. A text takes the largest size, from
// the designed one down to the smallest the sheet allows, at which all of it fits: the ink of every
// line inside the part of the box left free (`Style::freeMm`: rules, frames and neighbours taken out)
// and inside a rounded frame it lies in, no line wider than the box. A text that sits across a free
// edge at its aligned place is moved just inside it. An amount that does not fit even at the smallest
// size drops its thousands separators. Past that the text is cut: only whole lines show and the last
// one shown ends in "…", so that a cut is never silent.
class TextBoxLayout {
public:
    struct Style {
        ReportObject::HorizontalAlignment horizontal = ReportObject::HorizontalAlignment::Left;
        ReportObject::VerticalAlignment vertical = ReportObject::VerticalAlignment::Top;
        bool wrap = true;       // break lines at blanks
        bool innerGaps = true;  // 2 units at left and right, 1 unit at top and bottom
        bool amount = false;    // digits with "," between thousands
        // LeftToRight: the paragraph runs left to right, whatever its letters; the stored labels keep
        // their colon first in the string so that it stands at their left end. LayoutDirectionAuto: the
        // direction of the first letter that has one (Unicode's rule, as the windows lay texts out).
        Qt::LayoutDirection direction = Qt::LeftToRight;
        // The smallest size the text may take to fit; 0 or more than the designed size: the designed size.
        qreal smallestPointSize = 0;
        // Where the text's ink may lie, in the box's coordinates (mm); empty: the whole box.
        QRectF freeMm;
        // A rounded frame around the text: its ink keeps inside the frame's corners too.
        QRectF frameMm;
        qreal frameRadiusMm = 0;
    };

    // The one resolution at which every text of a sheet is set, whatever the device it is drawn on.
    static constexpr qreal kLayoutDpi = 1200;

    TextBoxLayout(const QString& text, const QFont& font, const QRectF& boxMm, const Style& style);
    ~TextBoxLayout();
    TextBoxLayout(const TextBoxLayout&) = delete;
    TextBoxLayout& operator=(const TextBoxLayout&) = delete;

    // How far a text advances on one line in `font`, in mm.
    static qreal advanceMm(const QString& text, const QFont& font);

    // Draws the text onto a painter in device pixels of `dotsPerInch`, where the point (0, 0) mm of the
    // box's coordinates lies at `originPx`.
    void draw(QPainter& painter, qreal dotsPerInch, const QPointF& originPx) const;

    // True when the whole text fits at its designed size.
    bool fitsAsDesigned() const { return m_fitsAsDesigned; }
    // True when part of the text is not shown (and the last line shown ends in "…").
    bool isCut() const { return m_cut; }
    qreal pointSize() const { return m_font.pointSizeF(); }
    // The text as set: without separators or cut with "…" where that was needed.
    QString shownText() const { return m_text; }
    int lineCount() const { return int(m_lines.size()); }
    int shownLineCount() const { return m_shown; }
    // The ink of the shown glyphs, in mm.
    QRectF inkRectMm() const;
    // The height the shown lines take with the box's inner gaps above and below them, in mm: what a box
    // needs to hold them at their size.
    qreal contentHeightMm() const;

private:
    struct Line {
        int start = 0;
        int length = 0;
        QPointF position;  // top-left corner, layout pixels
        qreal width = 0;   // advance
        qreal height = 0;
        QRectF ink;        // relative to the line's position
    };

    bool layOut(const QString& text, qreal pointSize);
    bool place(bool requireAll);
    bool fitsHorizontally(const Line& line) const;
    bool insideFrame(const QRectF& ink) const;
    bool tryShrinking(const QString& text, qreal from, qreal to);
    void cutAtSmallest(const QString& text, qreal pointSize);

    QRectF m_box;    // layout pixels
    QRectF m_inner;  // the box less its gaps
    QRectF m_free;   // where ink may lie
    QRectF m_frame;
    qreal m_frameRadius = 0;
    Style m_style;
    QFont m_font;
    qreal m_designedSize = 0;
    qreal m_designedAscent = 0;
    QString m_text;
    std::unique_ptr<QTextLayout> m_layout;
    QList<Line> m_lines;
    int m_shown = 0;
    bool m_fitsAsDesigned = false;
    bool m_cut = false;
};

}  // namespace orv
