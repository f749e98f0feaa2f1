#pragma once

#include "core/data/copy/TableReader.h"

#include <QByteArray>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace orv {

// The rows of one table of a database file, read through SQLite's own interface (UTF-8 as stored, no
// conversions on the way), in key order. An amount must be a number: a value a hand-edited file holds
// in an amount column that is no number ("abc") stops the copy, naming the row and the column, rather
// than becoming 0.
class SqliteTableReader : public TableReader
{
public:
    SqliteTableReader(sqlite3* db, const TableInfo& table);
    ~SqliteTableReader() override;
    SqliteTableReader(const SqliteTableReader&) = delete;
    SqliteTableReader& operator=(const SqliteTableReader&) = delete;

    bool next(CopyRow& row) override;

private:
    CopyCell amount(int column, const CopyRow& row);

    sqlite3* m_db;
    const TableInfo& m_table;
    sqlite3_stmt* m_statement = nullptr;
    QVector<QByteArray> m_amounts; // amounts written out for this row, one per column
};

} // namespace orv
