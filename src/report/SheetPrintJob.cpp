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
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setCreator(SheetLayout::creditText());
        writer.setTitle(title);
        if (!paint(writer, error)) {
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace orv
