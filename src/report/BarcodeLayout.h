#pragma once

#include "report/BarcodeSymbol.h"
#include "report/ReportObject.h"
#include "report/TextBoxLayout.h"

#include <QRectF>

#include <memory>

namespace orv {

// How one barcode of a sheet is drawn, in mm. The symbol keeps its box's top and its left edge (or, when
// centred, its middle) and, at the designed module (1 unit, 1/96 inch, unless the template names a module
// of whole printer dots), takes the width its value and its quiet zones need. Where that would run into
// its neighbours (`roomMm` is what they leave to the right of the left edge), its modules are narrowed to
// what a 203 dpi label printer still prints so that scanners read it. Past that, or for a value the
// symbology cannot carry, the box shows the value as text alone, with a mark in place of the bars that
// says they were left out. The text under the bars is the stored value.
class BarcodeLayout {
public:
    BarcodeLayout(const ReportObject& object, const QString& value, qreal roomMm, qreal smallestPointSize);
    ~BarcodeLayout();
    BarcodeLayout(const BarcodeLayout&) = delete;
    BarcodeLayout& operator=(const BarcodeLayout&) = delete;

    const BarcodeSymbol& symbol() const { return m_symbol; }
    // True when the box shows the value as text alone, with the mark.
    bool barsLeftOut() const { return m_barsLeftOut; }
    // Width of one module (the narrowest bar), in mm.
    qreal moduleMm() const { return m_moduleMm; }
    // The box as drawn, quiet zones included (its frame, where it has one, lies on these edges).
    QRectF boxMm() const { return m_box; }
    // Where the bars, or the mark, stand: the box less its quiet zones and the text strip.
    QRectF barsMm() const { return m_bars; }
    // The value under the bars; null when there is none.
    const TextBoxLayout* text() const { return m_text.get(); }
    // The note in place of left-out bars; null when the bars are drawn.
    const TextBoxLayout* mark() const { return m_mark.get(); }

    // Height of the text strip under the bars: the font's character height plus 4 units.
    static qreal textStripMm(const ReportObject& object);

    // One module as designed: one unit of 1/96 inch.
    static constexpr qreal kDesignedModuleMm = 25.4 / 96;
    // The narrowed module: two dots of a 203 dpi label printer. A whole number of dots keeps every bar in
    // proportion on such a printer, wherever the symbol starts; bars of fractional dots come out a dot too
    // wide or too narrow here and there, and scanners then fail (tried with zbarimg on 203 and 300 dpi
    // renders: two dots read every time, anything narrower did not).
    static constexpr qreal kNarrowModuleMm = 2 * 25.4 / 203;
    // The note drawn where the bars were left out ("without barcode").
    static QString markText();

private:
    BarcodeSymbol m_symbol;
    bool m_barsLeftOut = false;
    qreal m_moduleMm = kDesignedModuleMm;
    QRectF m_box;
    QRectF m_bars;
    std::unique_ptr<TextBoxLayout> m_text;
    std::unique_ptr<TextBoxLayout> m_mark;
};

}  // namespace orv
