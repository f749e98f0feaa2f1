#pragma once

#include <QString>

class QWidget;

namespace orv {

class SharedData;

// The register's "Export to XLS" command: asks where to save, then writes every row of the register, in
// its current search and sort, into a new workbook with the captions in row 1. The grid stays where it is.
class RegisterExporter
{
public:
    // Asks, writes and tells the user how it went. Returns the file written, or empty.
    static QString run(QWidget* parent, SharedData& data);

    // What the save dialog offers: "MyData1.xlsx" in the user's documents folder.
    static QString suggestedPath();

    // For tests: the next save dialog is not shown and gives this answer instead (empty = cancelled).
    static void setNextFileName(const QString& path);
};

} // namespace orv
