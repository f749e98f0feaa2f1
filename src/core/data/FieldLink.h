#pragma once

#include "core/data/DataSet.h"
#include "core/data/DataSource.h"

#include "core/data/TableInfo.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

namespace orv {

// What a data-aware control shares with every other: it shows one field of the current row, reloads
// whenever the row moves, changes state or is re-read (dropping any pending text), and writes its pending
// text into the row when asked to update the record, or when the user leaves it.
//
// The control supplies how its text is shown (`show`) and read back (`read`).
class FieldLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldLink(QObject* parent = nullptr);

    std::function<void(const QString&)> show;
    std::function<QString()> read;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    void setFieldName(const QString& name);
    QString fieldName() const { return m_fieldName; }

    DataSet* dataSet() const;
    int fieldIndex() const;
    // The column behind the field (kind, size); nullptr when unbound.
    const ColumnInfo* column() const;
    bool isActive() const;

    // The control's edit request (see DataSource::requestEdit).
    bool edit();
    // What typing into the control does first: the edit request (which reloads every control). Returns
    // false, with the row's value put back into the control, when the row cannot be edited.
    bool startTyping();
    // The control's text differs from the row's value and is pending.
    void setModified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Puts the row's value back into the control.
    void reset();
    // Writes a pending text into the row (when the control is left, or the record is updated).
    void updateRecord();
    // The value of the field as display text.
    QString fieldText() const;

signals:
    void activeChanged();

private:
    void connectDataSet();

    QPointer<DataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace orv
