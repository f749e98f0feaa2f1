#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace orv {

// The one row of Setting that receipts print and the print settings window edits: the row with ID 1
// where there is one, otherwise the one with the lowest ID (an imported database may lack row 1).
class SettingsRow
{
public:
    // Selects that whole row; no row when the table is empty.
    static QString statement();
    // That row's ID; null when the table is empty. Throws DataError when the table cannot be read.
    static QVariant id(const QSqlDatabase& db);
};

} // namespace orv
