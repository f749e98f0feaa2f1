#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

namespace orv {

// One object of a report template. Geometry is in millimetres from the
// origin of the page's printable area; line and outline widths are in screen
// units of 1/96 inch, the unit the layouts were designed in.
struct ReportObject {
    enum class Kind { Text, TurnedText, Line, Rectangle, RoundedRectangle, Barcode };
    // A barcode is placed in its box by the horizontal alignment too (left or centred).
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle };
    enum class OutlineStyle { None, Solid, Dash, DashDot, Hairline };
    // Where a text box or barcode takes its text from.
    // Value: a value the printed list or sheet supplies by name (ReceiptSheetData::value()).
    enum class ContentSource { None, FixedText, ReceiptField, SettingsField, ProgramField, Value };
    enum class Symbology { Code39, Code128 };

    QString name;
    Kind kind = Kind::Text;
    QRectF geometryMm;  // lines: zero height (horizontal) or zero width (vertical)

    QString fontFamily;
    qreal fontPointSize = 0;
    bool fontBold = false;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;

    QColor fill;  // invalid: no fill
    OutlineStyle outlineStyle = OutlineStyle::None;
    qreal outlineWidthUnits = 0;

    ContentSource contentSource = ContentSource::None;
    QString content;  // the fixed text, or the field name for the other sources

    // A text box that grows downwards to hold its whole text at its designed size; what lies below it on
    // the sheet moves down with it (on a sheet whose page grows with its content).
    bool stretches = false;

    Symbology symbology = Symbology::Code128;
    bool barcodeFramed = false;
    // The designed width of a module (the narrowest bar), mm; 0: one unit of 1/96 inch.
    qreal barcodeModuleMm = 0;
    // Modules left blank on either side of the bars, inside the box, so that a scanner finds the symbol's
    // ends (a quiet zone); 0 where the sheet leaves room around the box itself.
    int barcodeQuietModules = 0;
};

}  // namespace orv
