/*
 * Shows a data set as a read-only table and keeps the view's current row and the data set's
 * current row in step both ways. A click runs onCurrentChanged, which moves the data set. The data
 * set's currentRowChanged and the model's reset run followDataSet, which puts the view's current
 * index back on recNo; m_following stops that move from being taken as a click. The last column
 * can be widened to fill the viewport, and this is worked out again on each resize, column change
 * or change of that setting.
 */
#include "gui/data/DBGrid.h"

#include "core/data/DataSet.h"
#include "core/data/DataSource.h"

#include <QHeaderView>

namespace orv {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), m_model(new DataSetTableModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSortingEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(20);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setFixedHeight(22);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // This signal fires both for clicks and for followDataSet's own setCurrentIndex; m_following
    // tells the two apart.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followDataSet);
}

void DBGrid::setDataSource(DataSource* source)
{
    m_source = source;
    DataSet* set = source ? source->dataSet() : nullptr;
    m_model->setDataSet(set);
    if (set)
        connect(set, &DataSet::currentRowChanged, this, &DBGrid::followDataSet);
    followDataSet();
}

void DBGrid::setColumns(const QList<DataSetTableModel::Column>& columns, const QList<int>& widths)
{
    m_model->setColumns(columns);
    m_widths = widths;
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths[i]);
    fillLastColumn();
}

void DBGrid::setLastColumnFills(bool fills)
{
    m_lastColumnFills = fills;
    fillLastColumn();
}

void DBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fillLastColumn();
}

void DBGrid::fillLastColumn()
{
    // Only the last column's designed width is read, as its least width; the other columns count
    // at their live widths, so a column the user resized counts at its new width.
    const int last = m_model->columnCount() - 1;
    if (!m_lastColumnFills || last < 0 || last >= m_widths.size())
        return;
    int others = 0;
    for (int i = 0; i < last; ++i)
        others += columnWidth(i);
    // Example: live widths 80 and 100 before a last column designed at 60, viewport 400: others =
    // 180, last = max(60, 220) = 220; with a viewport of 200 it stays at 60 and the grid scrolls.
    setColumnWidth(last, qMax(m_widths[last], viewport()->width() - others));
}

void DBGrid::followDataSet()
{
    DataSet* set = m_model->dataSet();
    const int row = set ? set->recNo() : -1;
    m_following = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        // Keeps the column the user was in; with no current index, column() is -1 and column 0 is
        // used.
        const int column = qMax(0, currentIndex().column());
        setCurrentIndex(m_model->index(row, column));
    }
    m_following = false;
}

void DBGrid::onCurrentChanged(const QModelIndex& current)
{
    if (m_following || !current.isValid())
        return;
    DataSet* set = m_model->dataSet();
    // The data set moves only when it is open and the row really differs, so a click on the
    // current row does nothing.
    if (set && set->isActive() && set->recNo() != current.row()) {
        try {
            set->moveTo(current.row());
        } catch (...) {
            // The view is put back on the data set's row before the error goes on to the caller.
            followDataSet(); // the row could not be left: the grid stays on it
            throw;
        }
    }
}

} // namespace orv
