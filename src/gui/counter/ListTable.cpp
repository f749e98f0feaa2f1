/*
 * Fills a read-only QTableWidget from columns set once and from rows that each pair a receipt
 * number with the row's texts. Every cell stores that number under Qt::UserRole, so receiptAt()
 * reads it back from column 0, and a double-click hands it out through receiptChosen().
 */
#include "gui/counter/ListTable.h"

#include <QHeaderView>

namespace orv {

ListTable::ListTable(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // A row without a first item gives 0, and 0 emits nothing.
        if (const qlonglong number = receiptAt(row))
            emit receiptChosen(number);
    });
}

void ListTable::setColumns(const QList<Column>& columns)
{
    m_columns = columns;
    setColumnCount(int(columns.size()));
    QStringList captions;
    for (const Column& column : columns)
        captions << column.caption;
    setHorizontalHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width);
}

void ListTable::setRows(const QList<std::pair<qlonglong, QStringList>>& rows)
{
    clearContents();
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const auto& [number, texts] = rows[row];
        // The column count comes from m_columns, so setColumns() must come first. Texts beyond the
        // columns are dropped, and missing texts become empty cells through value().
        for (int column = 0; column < m_columns.size(); ++column) {
            auto* item = new QTableWidgetItem(texts.value(column));
            item->setTextAlignment(m_columns[column].alignment);
            item->setData(Qt::UserRole, number);
            setItem(row, column, item);
        }
    }
    // The first row is selected, so a filled list always opens with a row marked.
    if (!rows.isEmpty())
        selectRow(0);
}

qlonglong ListTable::receiptAt(int row) const
{
    const QTableWidgetItem* first = item(row, 0);
    // Reads the number stored on the row's first cell; 0 when the row has none.
    return first ? first->data(Qt::UserRole).toLongLong() : 0;
}

QList<QStringList> ListTable::texts() const
{
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < columnCount(); ++column)
            texts << (item(row, column) ? item(row, column)->text() : QString());
        rows << texts;
    }
    return rows;
}

} // namespace orv
