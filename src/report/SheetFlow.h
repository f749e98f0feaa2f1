#pragma once

#include "report/ReportTemplate.h"

#include <QStringList>

namespace orv {

// Fits a sheet cut from a roll to one receipt's content before it is laid out. Each text box that
// stretches takes the height its whole text needs at its designed size (never less than designed); what
// lies below its designed bottom moves down by as much as the stretched boxes above it grew (two boxes
// side by side move what is below them by the larger growth, not by both), and the page grows with the
// lowest of them. Nothing else changes: a text that does not fit its width is set smaller or cut by the
// layout as on any sheet. A sheet whose page does not grow is returned as it is.
class SheetFlow {
public:
    // `contents`: the text each object of `sheet` shows, in its order, digits as printed.
    static ReportTemplate fitted(const ReportTemplate& sheet, const QStringList& contents);
};

}  // namespace orv
