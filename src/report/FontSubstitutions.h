#pragma once

namespace orv {

// The receipt layouts name Windows fonts ("B Titr", "B Nazanin", "B Mitra",
// "Tahoma", "Arial"). Where one is not installed, Qt is told which installed
// family to use instead; an installed original always wins. Call once after
// the QGuiApplication exists; later calls do nothing.
class FontSubstitutions {
public:
    static void install();
};

}  // namespace orv
