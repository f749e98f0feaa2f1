#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace orv {

// A list for reading, not editing: a heading row, whole rows selected, each row carrying the receipt number
// it shows, which a double-click hands out (receiptChosen()). The last column takes the room left.
class ListTable : public QTableWidget
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        int width;
        Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    };

    explicit ListTable(QWidget* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    // One row per receipt: its number and the texts of the columns.
    void setRows(const QList<std::pair<qlonglong, QStringList>>& rows);

    qlonglong receiptAt(int row) const;
    // The texts shown, row by row (for the workbook and for tests).
    QList<QStringList> texts() const;

signals:
    void receiptChosen(qlonglong number);

private:
    QList<Column> m_columns;
};

} // namespace orv
