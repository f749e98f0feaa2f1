#pragma once

#include "core/data/TableInfo.h"

#include <QByteArray>
#include <QVarLengthArray>

namespace orv {

// One cell on its way from a source table to a target table: its text in UTF-8 (numbers in their decimal
// form, amounts in their canonical one: "1250000", "12500.5"), or null. The bytes belong to the reader and
// stay valid until it reads the next row.
struct CopyCell
{
    const char* data = nullptr;
    int size = 0;
    bool null = true;

    static CopyCell of(const char* data, int size) { return {data, size, false}; }
};

using CopyRow = QVarLengthArray<CopyCell, 24>;

// How messages name a row: "receipt 17" for the register, "ID 3 of Colors" for the others.
inline QString describeRow(const TableInfo& table, const CopyRow& row)
{
    const int keyIndex = table.columnIndex(table.keyColumn);
    const QString key = keyIndex >= 0 && keyIndex < row.size() && !row[keyIndex].null
        ? QString::fromUtf8(row[keyIndex].data, row[keyIndex].size)
        : QStringLiteral("?");
    if (table.name == QLatin1String("PAZIRESH"))
        return QStringLiteral("receipt %1 (table PAZIRESH)").arg(key);
    return QStringLiteral("%1 %2 of table %3").arg(table.keyColumn, key, table.name);
}

} // namespace orv
