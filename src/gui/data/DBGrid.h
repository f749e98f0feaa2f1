#pragma once

#include "core/data/DataSource.h"

#include "gui/data/DataSetTableModel.h"

#include <QTableView>

namespace orv {

// A grid over a data source, for viewing: a heading row, a narrow indicator column at the leading edge,
// no editing in place. A click makes its row the data set's current row; the grid follows the data set.
class DBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    void setColumns(const QList<DataSetTableModel::Column>& columns, const QList<int>& widths);
    DataSetTableModel* tableModel() const { return m_model; }
    // The last column takes whatever width the grid has beyond the others; its set width is its least.
    void setLastColumnFills(bool fills);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillLastColumn();

    void followDataSet();
    void onCurrentChanged(const QModelIndex& current);

    DataSetTableModel* m_model;
    QPointer<DataSource> m_source;
    QList<int> m_widths;
    bool m_following = false;
    bool m_lastColumnFills = false;
};

} // namespace orv
