#pragma once

#include <QList>
#include <QString>

namespace orv {

// A linear barcode as modules (narrow-bar widths) plus the text printed
// under it. Encoding is done by zint.
class BarcodeSymbol {
public:
    // Code 39 with start/stop characters, wide:narrow 2:1, no check character.
    static BarcodeSymbol code39(const QString& value);
    // Code 128 with automatic code sets, so that a scanner reads back exactly
    // the value printed. Persian and Arabic-Indic digits are encoded as ASCII
    // digits. A value Code 128 cannot carry (anything outside printable ASCII)
    // gives no bars, only its text. An empty value gives the bare symbol of
    // start, check and stop characters (35 modules) with no text.
    static BarcodeSymbol code128(const QString& value);

    // True when the symbol has bars; false when the value could not be encoded.
    bool hasBars() const { return !m_modules.isEmpty(); }
    // Width in modules; 0 without bars.
    int moduleCount() const { return int(m_modules.size()); }
    // True for a dark module.
    bool isBar(int module) const { return m_modules.at(module); }
    // Runs of dark modules as (first module, length) pairs, left to right.
    QList<QPair<int, int>> barRuns() const;
    // The human-readable text: the value as given (Persian digits stay
    // Persian); empty for an empty value.
    QString text() const { return m_text; }
    // The text the bars carry (what a scanner reads); empty without bars.
    QString encodedText() const { return m_encodedText; }
    // Why the value has no bars, if it has none.
    QString error() const { return m_error; }

    // Persian (U+06F0..U+06F9) and Arabic-Indic (U+0660..U+0669) digits to ASCII.
    static QString withAsciiDigits(const QString& value);

private:
    static BarcodeSymbol encode(int symbology, const QString& value);
    static BarcodeSymbol fromWidths(const char* widths);

    QList<bool> m_modules;
    QString m_text;
    QString m_encodedText;
    QString m_error;
};

}  // namespace orv
