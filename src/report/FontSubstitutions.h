#pragma once

#include <QString>

namespace orv {

// The receipt layouts name Windows fonts ("B Titr", "B Nazanin", "B Mitra",
// "Tahoma", "Arial"). Where one is not installed, Qt is told which installed
// family to use instead; an installed original always wins. Call once after
// the QGuiApplication exists; later calls do nothing.
class FontSubstitutions {
public:
    static void install();

    // True for the layouts' Persian faces ("B Titr", "B Nazanin", "B Mitra"): they draw the digits 0–9 as
    // Persian figures, and so a sheet prints the digits of their texts as Persian digits.
    static bool drawsPersianDigits(const QString& layoutFamily);
};

}  // namespace orv
