#pragma once

#include "core/data/DataSet.h"

namespace orv {

// A data set over a whole table, in key order, that can edit, insert and delete rows.
//
// Saving is optimistic: a row is updated or deleted only while it still holds every value it had when
// it was read, so a change made meanwhile by another running copy is never overwritten; the save then
// fails and the row keeps the user's values.
class TableDataSet : public DataSet
{
    Q_OBJECT

public:
    TableDataSet(const QString& connectionName, const TableInfo& table, QObject* parent = nullptr);

    const TableInfo& table() const { return m_table; }
    bool isReadOnly() const override { return false; }

protected:
    QVariant storeRow(bool inserting, const QVariantList& values, const QVariantList& original) override;
    void deleteRow(const QVariantList& original) override;
    void newRowEnded() override;

private:
    // On a server a new row's number is taken before the row is sent, so that a save tried again after
    // a lost connection stores it once: the row of the first try may have been stored with its answer lost.
    QVariant storeNewRowOnServer(const QVariantList& values);
    QVariant takeNextKey();
    QString sameAs(const QString& column) const;
    QString originalMatch(const QVariantList& original, QVariantList* binds) const;
    // Whether a row with this key is in the table now (a refused save tells "changed" from "deleted").
    bool rowExists(const QVariant& key) const;
    // Whether the row with values' key holds exactly these values now.
    bool rowHolds(const QVariantList& values) const;

    const TableInfo& m_table;
    int m_keyField = 0;
    QVariant m_takenKey;          // the number taken for the new row being entered, on a server
    QVariantList m_valuesSent;    // what the last try sent under that number
};

} // namespace orv
