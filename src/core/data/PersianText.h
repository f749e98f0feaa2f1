#pragma once

#include <QString>

namespace orv {

// Small text rules for Persian input.
class PersianText
{
public:
    // Persian (۰–۹) and Arabic-Indic (٠–٩) digits as ASCII digits; everything else unchanged.
    static QString toAsciiDigits(const QString& text);
    // ASCII digits (0–9) as Persian digits (۰–۹); everything else unchanged.
    static QString toPersianDigits(const QString& text);

    // The form in which searches compare text typed on different keyboards: Arabic yeh/kaf as the
    // Persian letters, every digit as an ASCII digit. Stored data is never changed to it.
    static QString searchForm(const QString& text);
};

} // namespace orv
