/*
 * Turns a value into a row of modules for Code 39 or Code 128. Each public builder converts
 * Persian and Arabic-Indic digits to ASCII, hands the result to zint through encode, and keeps the
 * original value as the text under the bars. Empty values skip zint, and fromWidths expands fixed
 * element widths instead. A value that fails leaves no modules and sets an error.
 */
#include "report/BarcodeSymbol.h"

#include <zint.h>

#include <memory>

namespace orv {

namespace {

// Lets unique_ptr release the zint symbol with ZBarcode_Delete on every return path of encode.
struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Element widths (bar, space, bar, ...) of symbols zint will not build from empty input.
constexpr const char* kEmptyCode128 = "211412" "212222" "2331112";  // start A, check 0, stop
constexpr const char* kEmptyCode39 = "121121211" "1" "121121211";   // start, gap, stop

// Accepts only codes 0x20 to 0x7E, so tab, newline and every non-Latin letter fail; an empty
// string passes.
bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

}  // namespace

// Maps each digit by its offset from its block's zero, so U+06F5 becomes '5'; every other
// character stays as it is.
QString BarcodeSymbol::withAsciiDigits(const QString& value)
{
    QString result = value;
    for (QChar& c : result) {
        const char16_t code = c.unicode();
        if (code >= 0x06F0 && code <= 0x06F9)
            c = QChar(u'0' + (code - 0x06F0));
        else if (code >= 0x0660 && code <= 0x0669)
            c = QChar(u'0' + (code - 0x0660));
    }
    return result;
}

BarcodeSymbol BarcodeSymbol::code39(const QString& value)
{
    if (value.isEmpty())
        return fromWidths(kEmptyCode39);
    BarcodeSymbol symbol = encode(BARCODE_CODE39, withAsciiDigits(value));
    symbol.m_text = value;  // the bars carry ASCII digits; the text under them is as stored
    return symbol;
}

BarcodeSymbol BarcodeSymbol::code128(const QString& value)
{
    if (value.isEmpty())
        return fromWidths(kEmptyCode128);
    const QString ascii = withAsciiDigits(value);
    // A value outside printable ASCII never reaches zint: the result keeps the text and an error
    // but no modules, so hasBars() is false.
    if (!isPrintableAscii(ascii)) {
        BarcodeSymbol symbol;
        symbol.m_text = value;
        symbol.m_error = QStringLiteral("Code 128 cannot carry this text");
        return symbol;
    }
    BarcodeSymbol symbol = encode(BARCODE_CODE128, ascii);
    symbol.m_text = value;  // the bars carry ASCII digits; the text under them is as stored
    return symbol;
}

BarcodeSymbol BarcodeSymbol::encode(int symbology, const QString& value)
{
    BarcodeSymbol result;
    result.m_text = value;
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.m_error = QStringLiteral("out of memory");
        return result;
    }
    symbol->symbology = symbology;
    symbol->input_mode = DATA_MODE;
    symbol->option_2 = 0;  // Code 39: no check character
    const QByteArray bytes = value.toLatin1();
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       int(bytes.size()));
    // A warning below ZINT_ERROR still yields bars; an error, or a symbol without a row, yields
    // zint's error text and no modules.
    if (status >= ZINT_ERROR || symbol->rows < 1) {
        result.m_error = QString::fromUtf8(symbol->errtxt);
        return result;
    }
    result.m_modules.reserve(symbol->width);
    for (int col = 0; col < symbol->width; ++col)
        result.m_modules.append(((symbol->encoded_data[0][col >> 3] >> (col & 7)) & 1) != 0);
    result.m_encodedText = value;
    return result;
}

BarcodeSymbol BarcodeSymbol::fromWidths(const char* widths)
{
    BarcodeSymbol result;
    bool bar = true;
    // Each digit is a run length, alternating bar and space and starting with a bar: "211" gives
    // dark, dark, light, dark.
    for (const char* w = widths; *w; ++w) {
        for (int i = 0; i < *w - '0'; ++i)
            result.m_modules.append(bar);
        bar = !bar;
    }
    return result;
}

QList<QPair<int, int>> BarcodeSymbol::barRuns() const
{
    QList<QPair<int, int>> runs;
    int start = -1;
    // Runs one step past the end, treating it as light, so a run that reaches the last module is
    // still closed: modules 1101 give (0,2) and (3,1).
    for (int i = 0; i <= m_modules.size(); ++i) {
        const bool dark = i < m_modules.size() && m_modules.at(i);
        if (dark && start < 0)
            start = i;
        else if (!dark && start >= 0) {
            runs.append({start, i - start});
            start = -1;
        }
    }
    return runs;
}

}  // namespace orv
