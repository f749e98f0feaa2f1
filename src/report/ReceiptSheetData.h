#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace orv {

// The data one printed sheet reads: a receipt row and the settings row.
// Only the fields the receipt sheets may show are reachable: 21 receipt
// columns (never the storage place, PlaceName) and the 9 settings columns.
// A printed list's sheet reads the settings row and values of its own, by name.
class ReceiptSheetData {
public:
    ReceiptSheetData() = default;
    ReceiptSheetData(const QVariantMap& receipt, const QVariantMap& settings, const QVariantMap& values = {});

    // Value of an exposed receipt column, letter case ignored; invalid QVariant
    // for a column that is missing or not exposed to the sheets.
    QVariant receiptField(const QString& column) const;
    QVariant settingsField(const QString& column) const;
    // A value the sheet was given by name, as given; invalid when it has none of that name.
    QVariant value(const QString& name) const { return m_values.value(name); }

    static const QStringList& receiptColumns();
    static const QStringList& settingsColumns();

private:
    QVariantMap m_receipt;
    QVariantMap m_settings;
    QVariantMap m_values;
};

}  // namespace orv
