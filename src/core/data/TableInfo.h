#pragma once

#include "core/data/ColumnKind.h"

#include <QList>
#include <QString>

namespace orv {

struct ColumnInfo
{
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int size = 0;        // characters, for text columns
    bool hidden = false; // a key the program keeps for itself (not part of the table as users know it)
};

// One table as the program knows it: names exactly as the database carries them.
struct TableInfo
{
    QString name;
    QString keyColumn;
    QList<ColumnInfo> columns;

    // Case-insensitive look-up; nullptr when the table has no such column.
    const ColumnInfo* column(const QString& columnName) const;
    int columnIndex(const QString& columnName) const;
};

} // namespace orv
