/*
 * Answers questions about an import report: the row count of a table found by its name without
 * regard to case (0 when absent), and a text summary with one line per table followed by the
 * notes, ending in a newline.
 */
#include "core/import/ImportReport.h"

namespace orv {

qint64 ImportReport::rows(const QString& table) const
{
    for (const TableRows& entry : tables) {
        if (entry.table.compare(table, Qt::CaseInsensitive) == 0)
            return entry.rows;
    }
    return 0;
}

QString ImportReport::summary() const
{
    QStringList lines;
    for (const TableRows& entry : tables) {
        QString line = QStringLiteral("%1: %2 %3").arg(entry.table).arg(entry.rows)
                           .arg(entry.rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        // The receipt range is added only for PAZIRESH, matched with case here, and only when it
        // has rows.
        if (entry.table == QLatin1String("PAZIRESH") && entry.rows > 0)
            line += QStringLiteral(" (receipt numbers up to %1)").arg(highestReceiptNumber);
        lines << line;
    }
    for (const QString& note : notes)
        lines << QStringLiteral("Note: ") + note;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace orv
