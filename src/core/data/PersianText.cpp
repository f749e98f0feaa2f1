/*
 * Maps characters between Persian, Arabic-Indic and ASCII digits and, for searching, folds Arabic
 * yeh, alef maksura and kaf into the Persian letters; each function copies the text and rewrites
 * it one code unit at a time, so length and positions stay the same.
 */
#include "core/data/PersianText.h"

namespace orv {

QString PersianText::toAsciiDigits(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return result;
}

QString PersianText::toPersianDigits(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    }
    return result;
}

QString PersianText::searchForm(const QString& text)
{
    QString result = toAsciiDigits(text);
    for (QChar& c : result) {
        if (c == QChar(0x064A) || c == QChar(0x0649)) // Arabic yeh, alef maksura
            c = QChar(0x06CC);
        else if (c == QChar(0x0643)) // Arabic kaf
            c = QChar(0x06A9);
    }
    return result;
}

} // namespace orv
