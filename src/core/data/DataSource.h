#pragma once

#include <QObject>
#include <QPointer>

namespace orv {

class DataSet;

// Links data-aware controls to a data set. With automatic editing on, typing into a bound control
// puts a browsing data set into editing.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(DataSet* dataSet = nullptr, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet);

    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }

    // The edit request of a control: a browsing data set starts editing (one without rows starts a new
    // row); one already editing or inserting is left as it is. Returns whether the data set is now
    // editing or inserting. Errors of the data set are thrown.
    bool requestEdit();

signals:
    void dataSetChanged();

private:
    QPointer<DataSet> m_dataSet;
    bool m_autoEdit = true;
};

} // namespace orv
