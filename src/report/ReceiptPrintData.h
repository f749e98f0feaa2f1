#pragma once

#include <QList>
#include <QVariantMap>

namespace orv {

// What a receipt print reads: the rows of the print query (one sheet each)
// and the settings row. Maps are keyed by database column name; look-ups
// ignore letter case (the database is written "ResidNum" and "residnum").
struct ReceiptPrintData {
    // Normally the one stored row of the receipt; no row prints no page.
    QList<QVariantMap> receiptRows;
    // The settings row (ID 1, or the lowest ID); an empty map when there is none,
    // which leaves the head and foot texts of the sheet empty.
    QVariantMap settings;
};

}  // namespace orv
