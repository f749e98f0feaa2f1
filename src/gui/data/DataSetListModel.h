#pragma once

#include "core/data/DataSet.h"

#include <QAbstractListModel>
#include <QPointer>

namespace orv {

// The values of one field of every row of a data set, as a list.
class DataSetListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit DataSetListModel(QObject* parent = nullptr);

    void setSource(DataSet* dataSet, const QString& fieldName);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
};

} // namespace orv
