#pragma once

#include <QString>

namespace orv {

// Fills a register database with realistic receipts: Persian names, addresses and models, telephone
// numbers, Solar Hijri dates over five years, amounts and statuses. Deterministic for a given seed.
class ReceiptGenerator
{
public:
    // Creates a new database at `path` holding `count` receipts. Returns false with `error` on failure.
    static bool createDatabase(const QString& path, int count, QString* error, unsigned seed = 1);

    // The same kind of receipts on a server: makes the register in the empty server database `uri` and
    // adds `count` receipts with one INSERT ... SELECT over generate_series (the server draws the values).
    static bool fillServer(const QString& uri, int count, QString* error);

};

} // namespace orv
