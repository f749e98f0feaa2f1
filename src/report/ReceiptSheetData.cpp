/*
 * Holds the receipt row, the settings row and the named values one sheet reads. A sheet reaches
 * only the receipt and settings columns listed from the schema, matched by name without regard to
 * letter case.
 */
#include "report/ReceiptSheetData.h"

#include "core/data/Schema.h"

namespace orv {

namespace {

// Value of `column` in `row`, if `column` is one of `exposed`; letter case ignored both ways.
QVariant exposedValue(const QVariantMap& row, const QStringList& exposed, const QString& column)
{
    if (!exposed.contains(column, Qt::CaseInsensitive))
        return {};
    // An exact key is tried first; only then are the keys scanned ignoring case, and the first
    // match in the map's key order wins.
    const auto exact = row.constFind(column);
    if (exact != row.constEnd())
        return exact.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

}  // namespace

ReceiptSheetData::ReceiptSheetData(const QVariantMap& receipt, const QVariantMap& settings, const QVariantMap& values)
    : m_receipt(receipt), m_settings(settings), m_values(values)
{
}

QVariant ReceiptSheetData::receiptField(const QString& column) const
{
    return exposedValue(m_receipt, receiptColumns(), column);
}

QVariant ReceiptSheetData::settingsField(const QString& column) const
{
    return exposedValue(m_settings, settingsColumns(), column);
}

const QStringList& ReceiptSheetData::receiptColumns()
{
    // Every receipt column but the storage place, which no sheet prints.
    static const QStringList columns = [] {
        QStringList names;
        for (const ColumnInfo& column : Schema::receipts().columns) {
            if (column.name != QLatin1String("PlaceName"))
                names << column.name;
        }
        return names;
    }();
    return columns;
}

const QStringList& ReceiptSheetData::settingsColumns()
{
    // Every settings column of the schema, built once on first use.
    static const QStringList columns = [] {
        QStringList names;
        for (const ColumnInfo& column : Schema::settings().columns)
            names << column.name;
        return names;
    }();
    return columns;
}

}  // namespace orv
