#pragma once

#include "core/data/copy/TableWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv {

// Rows into one table of a database file, through one prepared INSERT that is bound and reused for every
// row (the caller holds the transaction). Values are stored as the program stores them: keys as
// integers, amounts by the column's numeric affinity (whole ones as integers), texts as texts.
class SqliteTableWriter : public TableWriter
{
public:
    SqliteTableWriter(sqlite3* db, const TableInfo& table);
    ~SqliteTableWriter() override;
    SqliteTableWriter(const SqliteTableWriter&) = delete;
    SqliteTableWriter& operator=(const SqliteTableWriter&) = delete;

    void write(const CopyRow& row) override;
    void finish() override {}

private:
    sqlite3* m_db;
    const TableInfo& m_table;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace orv
