#include "core/platform/PrinterPort.h"

namespace orv {

bool PrinterPort::asksForFileName(const QString&)
{
    // CUPS printers print or write where their own settings say; none asks this program for a file name.
    return false;
}

} // namespace orv
