#pragma once

#include "report/ReportObject.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace orv {

// Sets a text into a box of a sheet and draws it. Lines break at blanks only
// and run left to right; wrapped lines stand 2 units apart; a box never grows
// and shows only lines that fit whole (the first line always shows).
//
// A box that is one line high first draws a text too wide for it smaller, step
// by step, down to kShrinkFloor of the designed size, before it wraps or cuts
// it. An amount that still does not fit drops its thousands separators and is
// then cut with a visible "…", never silently.
class TextBoxLayout {
public:
    struct Style {
        ReportObject::HorizontalAlignment horizontal = ReportObject::HorizontalAlignment::Left;
        ReportObject::VerticalAlignment vertical = ReportObject::VerticalAlignment::Top;
        bool wrap = true;       // break lines at blanks
        bool innerGaps = true;  // 2 units at left and right, 1 unit at top and bottom
        bool amount = false;    // digits with "," between thousands
        // Where the text may stand, in the box's coordinates; the whole inner box
        // when empty. A label laid over part of the box keeps the text out of it.
        qreal clearLeft = -1e9;
        qreal clearRight = 1e9;
    };

    static constexpr qreal kShrinkFloor = 0.6;

    // box: in painter coordinates on `device`, whose resolution is dotsPerInch.
    TextBoxLayout(const QString& text, const QFont& font, const QRectF& box, const Style& style,
                  QPaintDevice* device, qreal dotsPerInch);
    ~TextBoxLayout();
    TextBoxLayout(const TextBoxLayout&) = delete;
    TextBoxLayout& operator=(const TextBoxLayout&) = delete;

    void draw(QPainter& painter) const;

    // True when the box holds one line of its designed font, not two.
    bool isOneLineHigh() const { return m_oneLineHigh; }
    // True when the text fits whole at the designed size: nothing shrunk, cut or hidden.
    bool fitsAsDesigned() const { return m_fitsAsDesigned; }
    // True when part of the text is not shown: lines left out, or a line wider than the box.
    bool isCut() const { return m_cut; }
    qreal pointSize() const { return m_font.pointSizeF(); }
    QString shownText() const { return m_text; }
    int lineCount() const { return int(m_lines.size()); }
    int shownLineCount() const { return m_shown; }
    // Where the shown lines stand, in painter coordinates; blanks at the ends
    // of a single line are left out.
    QRectF textRect() const;

private:
    struct Line {
        QPointF position;  // relative to m_origin
        qreal width = 0;
        qreal height = 0;
    };

    // Lays `text` out at `pointSize`; true when it fits the box whole.
    bool layOut(const QString& text, qreal pointSize, bool wrap);
    bool fitsOnOneLine(const QString& text, qreal pointSize);
    void place();

    QPaintDevice* m_device;
    qreal m_unitPx;
    QRectF m_box;
    QRectF m_inner;
    Style m_style;
    QFont m_font;
    QString m_text;
    std::unique_ptr<QTextLayout> m_layout;
    QList<Line> m_lines;
    QPointF m_origin;
    qreal m_designedAscent = 0;
    int m_shown = 0;
    bool m_oneLineHigh = false;
    bool m_fitsAsDesigned = false;
    bool m_cut = false;
};

}  // namespace orv
