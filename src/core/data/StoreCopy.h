#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orv {

class Progress;

// Copies a whole shop from one store to another (a database file or a server, either way): every row
// of the four tables, cell for cell, receipt numbers and colour IDs kept, and numbering going on after
// the highest number ever used. All or nothing: the target gets everything or is left as it was.
//
// The source is read as one consistent snapshot (on a server, one repeatable-read transaction), so a
// copy taken while other counters save is still a state the shop was in.
class StoreCopy
{
public:
    // Copies into `target`, which must hold no receipts, colours or models (a new database: its default
    // settings row is replaced by the source's). A server database without the register's tables gets
    // them, within the same transaction.
    // `progress` is told the rows copied out of all the source's rows; when it asks to stop, the target is
    // left as it was.
    static bool copy(QSqlDatabase source, QSqlDatabase target, QString* error, int* receipts = nullptr,
                     Progress* progress = nullptr);

    // The copy-db command: `from` must exist; `to` is a database file (made when missing) or a server
    // URI. Returns the number of receipts copied through `receipts`.
    static bool copyStores(const QString& from, const QString& to, QString* error, int* receipts = nullptr,
                           Progress* progress = nullptr);

    // A snapshot of `source` as a new database file at `path` (which may exist as an empty file).
    static bool snapshotToFile(QSqlDatabase source, const QString& path, QString* error,
                               Progress* progress = nullptr);
};

} // namespace orv
