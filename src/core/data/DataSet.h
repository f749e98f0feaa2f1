#pragma once

#include "core/data/TableInfo.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace orv {

// A cursor over rows of the database with a current row, in the manner of the counter program's
// datasets: states inactive, browsing, editing and inserting; navigation; an edit buffer for the
// current row; and the settling rule (before a new row, a move or a re-read, a row being edited or
// inserted is updated from its controls, then stored if any column changed and dropped otherwise).
//
// Rows are a snapshot of keys taken when the data set opens or is refreshed; row contents are fetched
// on demand in small blocks and only a bounded number stay cached, so a data set over a large table
// costs little more than its keys. Data sets without a key column hold their (few) rows whole.
//
// Errors are thrown as DataError.
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit DataSet(const QString& connectionName, QObject* parent = nullptr);
    ~DataSet() override;

    QString connectionName() const { return m_connectionName; }
    QSqlDatabase database() const;
    // The connection for an action of the user: a lost server connection is opened again first; throws
    // DataError when the server cannot be reached.
    QSqlDatabase connectedDatabase() const;

    State state() const { return m_state; }
    bool isActive() const { return m_state != State::Inactive; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    void open();
    void close();
    // Settles a pending row, then re-reads the rows, staying on the same row where it still exists.
    void refresh();

    int recordCount() const;
    bool isEmpty() const;
    // A large result on a server is read a first page at a time: the rows read so far, whether more
    // follow, and reading them all (anything that needs the whole count or the end does so by itself).
    int loadedRecordCount() const { return m_rows.size(); }
    bool hasMoreRecords() const { return !m_keysComplete; }
    void loadAllRecords() const;
    int recNo() const { return m_current; } // 0-based; -1 when there are no rows
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Settles a pending row, then moves to the first row, in the data set's order, whose key equals
    // `key`. Returns false, without moving, when there is none.
    bool locateKey(const QVariant& key);

    // Fields of each row.
    int fieldCount() const { return m_fields.size(); }
    const QList<ColumnInfo>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when unknown
    int checkedFieldIndex(const QString& name) const; // throws "Field 'x' not found"

    // Values of the current row (the edit buffer while editing or inserting).
    QVariant value(const QString& field) const { return value(checkedFieldIndex(field)); }
    QVariant value(int field) const;
    QString displayText(const QString& field) const { return displayText(checkedFieldIndex(field)); }
    QString displayText(int field) const;
    // Values of any row of the snapshot (the current row shows its edit buffer).
    QVariant valueAt(int row, int field) const;
    QString displayTextAt(int row, int field) const;
    static QString displayForm(const QVariant& value, const ColumnInfo& column);

    // Sets a value of the current row; only while editing or inserting. Marks the row modified.
    void setValue(int field, const QVariant& value);
    void setValue(const QString& field, const QVariant& value) { setValue(checkedFieldIndex(field), value); }
    // Sets a value from its text as a user would type it; throws when the column cannot take it.
    void setFieldText(int field, const QString& text);
    void setFieldText(const QString& field, const QString& text) { setFieldText(checkedFieldIndex(field), text); }
    bool isModified() const { return m_modified; }
    // The row being edited or inserted was saved and the save failed (refused, disk full, database gone):
    // it still holds the user's values, which nothing stores until the user saves again or cancels.
    bool saveFailed() const { return isEditing() && m_saveFailed; }
    // Puts a value into the new row that the program chose by itself (a pre-filled date or status): it is
    // shown and stored with the row, but it is no change of the user's. A new row holding nothing else is
    // dropped when it is settled, never stored. Only while inserting.
    void fillIn(const QString& field, const QString& text);

    virtual bool isReadOnly() const { return true; }

    // Editing. edit() on a data set without rows starts a new row instead.
    void edit();
    void insert();
    void post();
    void cancel();
    void remove();
    // Asks the bound controls to write their pending texts into the current row.
    void updateRecord();
    // The settling rule.
    void checkBrowseMode();

signals:
    void stateChanged(orv::DataSet::State state);
    void recordChanged();           // the current row is another one, or was reloaded
    void fieldChanged(int field);   // one value of the current row was set
    void rowsReset();               // the rows themselves changed (opened, closed, re-read, added, removed)
    void rowsAppended();            // the rest of a first page's rows were read, after the rows read before
    void currentRowChanged(int row);
    void updateRecordRequested();   // bound controls: write your pending texts now

protected:
    struct KeyedSource
    {
        QString keyStatement; // yields the keys, in the data set's order
        QVariantList keyValues;
        QString rowSelect;    // "SELECT <fields> FROM <table>", the key being field `keyField`
        QString keyColumn;    // the key as the WHERE clause names it
        int keyField = 0;
        int firstPage = 0;    // on a server, keys read at first (the rest when needed); 0: all at once
    };

    // A data set reads either keyed (rows fetched on demand) or whole (every row read at once).
    void setKeyedSource(const KeyedSource& source, const QList<ColumnInfo>& fields);
    void setWholeSource(const QString& statement, const QVariantList& values, const QList<ColumnInfo>& fields);

    // Writing, for data sets over a table.
    virtual QVariant storeRow(bool inserting, const QVariantList& values, const QVariantList& original);
    virtual void deleteRow(const QVariantList& original);
    // The new row being entered is gone: stored, cancelled, or another one started.
    virtual void newRowEnded() {}
    QVariantList fetchRowByKey(const QVariant& key) const;

    // A failed statement: the database's text, or the lost-connection message when the server went away.
    // On a server: the Persian sentence for its cause, the server's words as the detail (see ServerFailure).
    [[noreturn]] void throwSqlError(const QString& context, const QSqlError& error) const;
    void requireActive() const;
    void requireBrowsable();
    // Before anything is written: the database file is still the one opened (Database::stillInPlace()).
    void requireDatabaseInPlace() const;

private:
    // Kept for every row of the data set (a million of them for a large register), so kept small:
    // the key as a whole number, and the row's values only while they are in the cache.
    struct Row
    {
        qint64 key = 0;
        bool hasKey = false; // a new row has none until it is stored
        mutable std::shared_ptr<QVariantList> values;

        static Row of(const QVariant& key, std::shared_ptr<QVariantList> values = {})
        {
            Row row;
            row.setKey(key);
            row.values = std::move(values);
            return row;
        }
        void setKey(const QVariant& value)
        {
            hasKey = value.isValid() && !value.isNull();
            key = hasKey ? value.toLongLong() : 0;
        }
        QVariant keyValue() const { return hasKey ? QVariant(key) : QVariant(); }
    };

    void loadRows(bool firstPageOnly = false);
    QVariantList rowValues(int row) const;
    void fetchAround(int row) const;
    void setCurrent(int row);
    void setState(State state);
    void announceRecord();
    QVariantList emptyRow() const;

    QString m_connectionName;
    State m_state = State::Inactive;
    QList<ColumnInfo> m_fields;
    bool m_keyed = false;
    KeyedSource m_keyedSource;
    QString m_wholeStatement;
    QVariantList m_wholeValues;

    mutable QVector<Row> m_rows;
    mutable bool m_keysComplete = true;
    mutable int m_cachedRows = 0;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;

    QVariantList m_buffer;   // the current row while editing or inserting
    QVariantList m_original; // its values as read
    bool m_modified = false;
    bool m_saveFailed = false;
    int m_rowBeforeInsert = -1;
};

} // namespace orv
