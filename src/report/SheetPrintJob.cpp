/*
 * Writes a print job's sheets to PDF, either into a file replaced only on success through
 * QSaveFile or into a device the caller opened. Both refuse when nothingToPrint is set, and the
 * drawing itself is left to the job's paint callback.
 */
#include "report/SheetPrintJob.h"

#include "report/SheetLayout.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace orv {

bool SheetPrintJob::writePdf(const QString& path, QString* error) const
{
    if (!nothingToPrint.isEmpty()) {
        if (error)
            *error = nothingToPrint;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!writePdf(file, error)) {
        // Dropping the temporary leaves any file already at the path as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool SheetPrintJob::writePdf(QIODevice& device, QString* error) const
{
    if (!nothingToPrint.isEmpty()) {
        if (error)
            *error = nothingToPrint;
        return false;
    }
    QPdfWriter writer(&device);
    writer.setResolution(kPdfResolution);
    writer.setCreator(SheetLayout::creditText());
    writer.setTitle(title);
    return paint(writer, error);
}

}  // namespace orv
