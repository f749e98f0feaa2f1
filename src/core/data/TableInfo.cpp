/*
 * Finds a table's columns by name, ignoring case; the first match wins.
 */
#include "core/data/TableInfo.h"

namespace orv {

const ColumnInfo* TableInfo::column(const QString& columnName) const
{
    const int index = columnIndex(columnName);
    return index < 0 ? nullptr : &columns[index];
}

int TableInfo::columnIndex(const QString& columnName) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace orv
