/*
 * Inserts rows into a SQLite table through one INSERT, prepared in the constructor and then bound,
 * stepped and reset for each row. Key and integer columns are bound as 64-bit integers read from
 * the cell's digits. Amounts and texts are bound as text without a copy, so each cell must stay
 * valid until the step runs. No transaction is opened or committed here, and finish() has nothing
 * left to do.
 */
#include "core/data/copy/SqliteTableWriter.h"

#include "core/data/copy/CopyFailed.h"

#include <QStringList>

#include <sqlite3.h>

namespace orv {

SqliteTableWriter::SqliteTableWriter(sqlite3* db, const TableInfo& table) : m_db(db), m_table(table)
{
    QStringList names, marks;
    for (const ColumnInfo& column : table.columns) {
        names << column.name;
        marks << QStringLiteral("?");
    }
    const QByteArray statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                     .toUtf8();
    if (sqlite3_prepare_v2(m_db, statement.constData(), int(statement.size()), &m_statement, nullptr) != SQLITE_OK)
        throw CopyFailed(QStringLiteral("writing table %1: %2").arg(table.name, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

SqliteTableWriter::~SqliteTableWriter()
{
    sqlite3_finalize(m_statement);
}

void SqliteTableWriter::write(const CopyRow& row)
{
    for (int i = 0; i < m_table.columns.size(); ++i) {
        const CopyCell& cell = row[i];
        // SQLite parameters count from 1, so column i binds to ? number i+1.
        const int index = i + 1;
        if (cell.null) {
            sqlite3_bind_null(m_statement, index);
            continue;
        }
        switch (m_table.columns[i].kind) {
        case ColumnKind::AutoKey:
        case ColumnKind::Integer:
            // The cell's bytes are read in place as the digits of a 64-bit integer.
            sqlite3_bind_int64(m_statement, index, QByteArray::fromRawData(cell.data, cell.size).toLongLong());
            break;
        case ColumnKind::Money:
        case ColumnKind::Text:
            // The bytes live until the reader's next row, long after this step.
            sqlite3_bind_text(m_statement, index, cell.data, cell.size, SQLITE_STATIC);
            break;
        }
    }
    const int step = sqlite3_step(m_statement);
    // The reset comes before the check, so the statement can take the next row whether or not this
    // one was accepted.
    sqlite3_reset(m_statement);
    if (step != SQLITE_DONE)
        throw CopyFailed(QStringLiteral("writing %1: %2").arg(describeRow(m_table, row), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace orv
