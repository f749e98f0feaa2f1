/*
 * Tells whether a Windows printer writes into a file it asks the user for, judged from the port
 * names the spooler reports for it.
 */
#include "core/platform/PrinterPort.h"

#include <QStringList>

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace orv {

bool PrinterPort::asksForFileName(const QString& printerName)
{
    std::wstring name = printerName.toStdWString();
    HANDLE printer = nullptr;
    // A printer that cannot be opened counts as one that prints on paper.
    if (!OpenPrinterW(name.data(), &printer, nullptr))
        return false;
    DWORD needed = 0;
    // Called with no buffer, GetPrinterW only reports the size needed in `needed`; level 5 carries
    // the port names.
    GetPrinterW(printer, 5, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    QString port;
    if (needed > 0 && GetPrinterW(printer, 5, buffer.data(), needed, &needed)) {
        const auto* info = reinterpret_cast<const PRINTER_INFO_5W*>(buffer.data());
        if (info->pPortName)
            port = QString::fromWCharArray(info->pPortName).trimmed();
    }
    ClosePrinter(printer);
    // A printer may have several ports, listed with commas; any that prompts for a file counts.
    for (const QString& each : port.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString one = each.trimmed();
        // FILE: must be the whole name; prompting and XPS ports are recognised by their prefix.
        if (one.compare(QLatin1String("FILE:"), Qt::CaseInsensitive) == 0
            || one.startsWith(QLatin1String("PORTPROMPT"), Qt::CaseInsensitive)
            || one.startsWith(QLatin1String("XPSPort"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace orv
