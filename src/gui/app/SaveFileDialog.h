#pragma once

#include <QString>

class QWidget;

namespace orv {

// Asks where to save a new file (a workbook, a receipt's PDF): Qt's own dialog, whose file list reads no
// file (see FileViewGuard), which asks before replacing a file. The database and SQLite's files beside it
// are refused whatever way the name was given (typed, completed, picked, through a link): the clerk is told
// why, and nothing is returned.
class SaveFileDialog
{
public:
    struct Request
    {
        QString title;
        QString suggestedPath; // its folder when it exists, else the working folder
        QString filter;        // "Excel workbook (*.xlsx)"
        QString suffix;        // added to a name given without one: "xlsx"
        QString databasePath;  // the live database, never a target
        QString notMade;       // the refusal's first words: "فایل اکسل ساخته نشد"
    };

    // The chosen file, or empty when cancelled or refused.
    static QString ask(QWidget* parent, const Request& request);

    // For tests: the next dialog is not shown and gives this answer instead (empty = cancelled).
    static void setNextFileName(const QString& path);
};

} // namespace orv
