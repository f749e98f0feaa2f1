#pragma once

#include <QString>

namespace orv {

// Where a printer sends what it prints, where Linux and Windows differ. Windows' "print to file" printers
// (Microsoft Print to PDF, the XPS writer, any printer on the FILE: port) ask for a file name in a dialog
// of their own, which this program cannot guard: the live database could be chosen there and overwritten
// by the spooler while the program has it open.
class PrinterPort
{
public:
    // Whether the named printer asks for a file to write into instead of printing on paper.
    static bool asksForFileName(const QString& printerName);
};

} // namespace orv
