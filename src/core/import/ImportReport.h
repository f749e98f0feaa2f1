#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// What an import brought across: rows per table, the highest receipt number, and notes on what the old
// file held that was left behind.
class ImportReport
{
public:
    struct TableRows
    {
        QString table; // as this program names it
        qint64 rows = 0;
    };

    QString sourcePath;
    QString targetPath;
    QList<TableRows> tables;
    qint64 highestReceiptNumber = 0; // 0 when no receipt came across
    QStringList notes;

    qint64 rows(const QString& table) const;

    // One line per table, then the notes, e.g.
    //   PAZIRESH: 12 rows (receipt numbers up to 124)
    //   Colors: 8 rows
    //   Note: column PAZIRESH.Extra (Text) was not imported.
    QString summary() const;
};

} // namespace orv
