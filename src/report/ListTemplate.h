#pragma once

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orv {

// A printed list as data (a JSON file in the program's resources, like the receipt sheets): the objects
// every sheet of it shows (headings, column captions, the sheet's number), and the objects of one row,
// set again under one another for every row, as many to a sheet as fit from the band's top to its bottom.
// A list without a row band is a single sheet of named values.
class ListTemplate
{
public:
    ReportTemplate sheet;     // what every sheet shows; positions in mm from the printable area's corner
    QList<ReportObject> row;  // one row; positions in mm from the row's own top-left corner
    qreal rowsTopMm = 0;
    qreal rowHeightMm = 0;
    qreal rowsBottomMm = 0;

    // How many rows one sheet holds; 0 for a list without rows.
    int rowsPerSheet() const;

    // Reads a list from its JSON text: a template's "name", "page" and "objects", and "rows" with "top",
    // "height", "bottom" and the row's "objects". Nullopt with a message on error.
    static std::optional<ListTemplate> fromJson(const QByteArray& json, QString* error = nullptr);
    // The built-in list of that name (":/report/lists/<name>.json"). Parsed once, then kept.
    static const ListTemplate& named(const QString& name);
};

}  // namespace orv
