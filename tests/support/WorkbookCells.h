#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace orv {

// The cell texts of a written workbook's first worksheet, read back from its XML.
class WorkbookCells
{
public:
    static WorkbookCells read(const QString& path);

    bool isValid() const { return m_valid; }
    QString text(const QString& cell) const { return m_cells.value(cell); }
    // The texts of one column from row `from` down to its last filled row ("A", 2 → A2, A3, ...).
    QStringList column(const QString& letters, int from = 1) const;
    // The texts of one row from column A to its last filled column.
    QStringList row(int number) const;

private:
    bool m_valid = false;
    QHash<QString, QString> m_cells; // "A1" → text
    int m_lastRow = 0;
};

} // namespace orv
