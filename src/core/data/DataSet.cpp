/*
 * Keeps a cursor over the rows of one statement for the windows and commands. With a keyed source,
 * only the key column is read up front (on a server, only its first page), and each row's values
 * are fetched in blocks by key when they are shown. With a whole source, every value is read at
 * once and a row's key is its position. Edits go to m_buffer, with m_original kept beside it, and
 * post() hands both to storeRow(). The signals rowsReset, currentRowChanged and recordChanged tell
 * views what moved.
 */
#include "core/data/DataSet.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"
#include "core/data/Money.h"
#include "core/data/PersianText.h"
#include "core/data/Schema.h"
#include "core/data/ServerFailure.h"
#include "core/data/ServerTimeLimit.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("DataSet", source);
}

// Rows fetched together when the view or the cursor reaches an unread row, and how many may stay cached.
constexpr int fetchBlock = 64;
// fetchAround() starts this many rows before the wanted one, so scrolling back a little finds rows
// already read.
constexpr int fetchBehind = 16;
// Once more values than this have been fetched, fetchAround() drops all of them but the current
// row's before reading the next block, which bounds memory on long lists.
constexpr int cacheLimit = 4096;

// Used when a whole source gives no fields or the wrong number of them. The first table in Schema
// with a column of this name decides its kind; otherwise the column is text with size 0, which
// setFieldText() treats as having no length limit.
ColumnInfo guessColumn(const QString& name)
{
    for (const TableInfo* table : Schema::tables()) {
        // Named as the table carries the column: a server hands back unquoted names in lower case.
        if (const ColumnInfo* column = table->column(name))
            return *column;
    }
    return {name, ColumnKind::Text, 0, false};
}

// A value of a row as read: amounts in the one form whatever the store (Money::fromStore()).
QVariant cell(const QSqlQuery& query, int index, const QList<ColumnInfo>& fields)
{
    const QVariant value = query.value(index);
    // Only a column known as Money is converted; a column past the end of fields is returned as
    // read.
    return index < fields.size() && fields[index].kind == ColumnKind::Money ? Money::fromStore(value) : value;
}

// Values bind by position, in the order of the statement's question marks. A false result means
// either prepare or exec failed, and query.lastError() tells which one.
bool bindAll(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

DataSet::DataSet(const QString& connectionName, QObject* parent)
    : QObject(parent), m_connectionName(connectionName)
{
}

DataSet::~DataSet() = default;

QSqlDatabase DataSet::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void DataSet::setKeyedSource(const KeyedSource& source, const QList<ColumnInfo>& fields)
{
    m_keyed = true;
    m_keyedSource = source;
    m_fields = fields;
}

void DataSet::setWholeSource(const QString& statement, const QVariantList& values, const QList<ColumnInfo>& fields)
{
    m_keyed = false;
    m_wholeStatement = statement;
    m_wholeValues = values;
    m_fields = fields;
}

QSqlDatabase DataSet::connectedDatabase() const
{
    QSqlDatabase db = database();
    QString error, detail;
    // Only a server connection that has closed is reconnected here. An SQLite connection comes
    // back as it is, and loadRows() reports it if it is closed.
    if (db.isValid() && !db.isOpen() && Database::isServer(db) && !Database::reconnect(db, &error, &detail))
        throw DataError(error, detail);
    return db;
}

void DataSet::throwSqlError(const QString& context, const QSqlError& error) const
{
    QSqlDatabase db = database();
    if (Database::isServer(db))
        throw ServerFailure::errorOf(db, error); // never the statement's text
    // For SQLite, an empty error text falls back to the context, which the callers here pass as
    // the failing statement.
    const QString text = error.text().trimmed();
    throw DataError(text.isEmpty() ? context : Database::failureText(db, text));
}

void DataSet::requireDatabaseInPlace() const
{
    QString error;
    if (!Database::stillInPlace(database(), &error))
        throw DataError(error);
}

void DataSet::requireActive() const
{
    if (m_state == State::Inactive)
        throw DataError(DataError::notOpen());
}

void DataSet::requireBrowsable()
{
    requireActive();
    // Leaving Edit or Insert through checkBrowseMode() may post the row, so any cursor move can
    // save pending values or throw a save error.
    checkBrowseMode();
}

void DataSet::loadRows(bool firstPageOnly)
{
    QSqlDatabase db = connectedDatabase();
    if (!db.isOpen())
        throw DataError(translated("The database connection is not open."));
    ServerTimeLimit limit(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QVector<Row> rows;
    // The key list counts as complete unless the keyed branch below reads only a first page.
    m_keysComplete = true;
    if (m_keyed) {
        // Rows are read later, a block at a time: their statement is checked now, so that a column the
        // table lacks is an error here rather than a list of blank rows.
        QSqlQuery rowCheck(db);
        const QString rowStatement =
            m_keyedSource.rowSelect + QStringLiteral(" WHERE ") + m_keyedSource.keyColumn + QStringLiteral(" = ?");
        if (!rowCheck.prepare(rowStatement))
            throwSqlError(rowStatement, rowCheck.lastError());
        // The first rows of a long list come at once from the server's index; the whole list of keys
        // only when something needs it (the end, the count, a scroll past the first page).
        const int page = firstPageOnly && Database::isServer(db) ? m_keyedSource.firstPage : 0;
        const QString statement = m_keyedSource.keyStatement
                                + (page > 0 ? QStringLiteral(" LIMIT %1").arg(page) : QString());
        if (!bindAll(query, statement, m_keyedSource.keyValues))
            throwSqlError(m_keyedSource.keyStatement, query.lastError());
        while (query.next())
            rows.push_back(Row::of(query.value(0)));
        // Fewer keys than the page asked for means the page already held them all. With firstPage
        // 100, reading 37 keys marks the list complete; reading exactly 100 leaves the rest to
        // loadAllRecords().
        m_keysComplete = page == 0 || rows.size() < page;
    } else {
        if (!bindAll(query, m_wholeStatement, m_wholeValues))
            throwSqlError(m_wholeStatement, query.lastError());
        const QSqlRecord record = query.record();
        // Fields given by the caller are kept only when their count matches the result's columns.
        // Otherwise they are guessed by name, so cell() converts Money only where the schema names
        // the column.
        if (m_fields.isEmpty() || m_fields.size() != record.count()) {
            m_fields.clear();
            for (int i = 0; i < record.count(); ++i)
                m_fields << guessColumn(record.fieldName(i));
        }
        while (query.next()) {
            QVariantList values;
            values.reserve(record.count());
            for (int i = 0; i < record.count(); ++i)
                values << cell(query, i, m_fields);
            // A whole-source row's key is its position and its values are read now, so
            // fetchAround() skips it.
            rows.push_back(Row::of(QVariant(qint64(rows.size())), std::make_shared<QVariantList>(std::move(values))));
        }
    }
    m_rows = std::move(rows);
    // m_cachedRows counts only the values fetched by key, so a fresh load starts it at zero.
    m_cachedRows = 0;
}

QVariantList DataSet::emptyRow() const
{
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i)
        values << QVariant();
    return values;
}

void DataSet::fetchAround(int row) const
{
    // Over the limit, every fetched row except the current one loses its values. A row without a
    // key, such as a new row being inserted, keeps its values, since it could not be fetched
    // again.
    if (m_cachedRows > cacheLimit) {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (i != m_current && m_rows[i].values && m_rows[i].hasKey)
                m_rows[i].values.reset();
        }
        m_cachedRows = 0;
    }
    QVariantList keys;
    QHash<qint64, int> wanted;
    // Gathers up to fetchBlock unread keyed rows, starting fetchBehind rows before the wanted one.
    // For example, asking for row 100 gathers unread rows from row 84 on, at most 64 of them.
    for (int i = qMax(0, row - fetchBehind); i < m_rows.size() && keys.size() < fetchBlock; ++i) {
        if (m_rows[i].values || !m_rows[i].hasKey)
            continue;
        keys << m_rows[i].keyValue();
        // The answer comes back in the store's order, so each key is mapped to its row index to
        // put the values back in place.
        wanted.insert(m_rows[i].key, i);
    }
    if (keys.isEmpty())
        return;
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i)
        marks << QStringLiteral("?");
    const QString statement = m_keyedSource.rowSelect + QStringLiteral(" WHERE ") + m_keyedSource.keyColumn
                            + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    ServerTimeLimit limit(database());
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // A failed read is only logged here. The loop below then turns every wanted row into an empty
    // row holding just its key, so the same block is not asked for again on every paint.
    if (!bindAll(query, statement, keys)) {
        qWarning("Reading rows failed: %s", qPrintable(query.lastError().text()));
        Database::connectionLost(database()); // the next action connects again
    } else {
        while (query.next()) {
            // The key is read from position keyField in rowSelect, which need not be the first
            // column.
            const qint64 key = query.value(m_keyedSource.keyField).toLongLong();
            const auto found = wanted.constFind(key);
            if (found == wanted.constEnd())
                continue;
            QVariantList values;
            values.reserve(m_fields.size());
            for (int i = 0; i < m_fields.size(); ++i)
                values << cell(query, i, m_fields);
            m_rows[*found].values = std::make_shared<QVariantList>(std::move(values));
            ++m_cachedRows;
            wanted.erase(found);
        }
    }
    // Rows gone from the database since the keys were read show as empty rows.
    for (const int i : std::as_const(wanted)) {
        QVariantList values = emptyRow();
        // The key is kept in the otherwise empty row, so the row still shows which key it stood
        // for.
        values[m_keyedSource.keyField] = m_rows[i].keyValue();
        m_rows[i].values = std::make_shared<QVariantList>(values);
        ++m_cachedRows;
    }
}

QVariantList DataSet::rowValues(int row) const
{
    // A row out of range reads as all-null instead of failing, so a view may ask past the end.
    if (row < 0 || row >= m_rows.size())
        return emptyRow();
    if (!m_rows[row].values)
        fetchAround(row);
    return m_rows[row].values ? *m_rows[row].values : emptyRow();
}

// Rereads one row by key after a save, so the list shows what the store now holds. It returns an
// empty list when the read fails or the row is gone, and post() then keeps the buffer.
QVariantList DataSet::fetchRowByKey(const QVariant& key) const
{
    ServerTimeLimit limit(database());
    QSqlQuery query(database());
    query.setForwardOnly(true);
    const QString statement = m_keyedSource.rowSelect + QStringLiteral(" WHERE ") + m_keyedSource.keyColumn
                            + QStringLiteral(" = ?");
    if (!bindAll(query, statement, {key}) || !query.next())
        return {};
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i)
        values << cell(query, i, m_fields);
    return values;
}

int DataSet::recordCount() const
{
    // A count needs every key, so on a server this first reads whatever the first page left out.
    loadAllRecords();
    return m_rows.size();
}

bool DataSet::isEmpty() const
{
    return m_rows.isEmpty(); // a first page without rows is the whole answer
}

void DataSet::loadAllRecords() const
{
    // The flag is set before the read, so a failed read is not retried until the next open() or
    // refresh() reloads the rows.
    if (m_keysComplete)
        return;
    m_keysComplete = true;
    ServerTimeLimit limit(database());
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!bindAll(query, m_keyedSource.keyStatement, m_keyedSource.keyValues)) {
        qWarning("Reading the rest of the rows failed: %s", qPrintable(query.lastError().text()));
        Database::connectionLost(database());
        return;
    }
    // The order is total (ties by key), so the first page comes again first; rows read keep their values.
    QVector<Row> rows;
    while (query.next()) {
        Row row = Row::of(query.value(0));
        // Each position keeps its fetched values only when the old row at that same position has
        // the same key; any other row is fetched again when shown.
        if (rows.size() < m_rows.size() && m_rows[rows.size()].hasKey == row.hasKey
            && m_rows[rows.size()].key == row.key)
            row.values = m_rows[rows.size()].values;
        rows.push_back(std::move(row));
    }
    const bool grew = rows.size() > m_rows.size();
    m_rows = std::move(rows);
    // rowsAppended tells views that the list grew without resetting them. The const_cast is needed
    // because const readers such as recordCount() trigger this load.
    if (grew)
        emit const_cast<DataSet*>(this)->rowsAppended();
}

void DataSet::open()
{
    if (isActive())
        return;
    // On a server only the first page of keys is read here; the rest comes when the end, the count
    // or a far row is wanted.
    loadRows(true);
    // Opening puts the cursor on the first row with bof set; with no rows, the current row is -1
    // and eof is set too.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    m_modified = false;
    setState(State::Browse);
    emit rowsReset();
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::close()
{
    if (!isActive())
        return;
    m_rows.clear();
    m_cachedRows = 0;
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    m_current = -1;
    m_eof = m_bof = true;
    setState(State::Inactive);
    emit rowsReset();
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::refresh()
{
    requireBrowsable();
    // The current key is remembered so the cursor finds the same record after the reload, even if
    // rows before it were added or removed.
    const QVariant key = m_current >= 0 ? m_rows[m_current].keyValue() : QVariant();
    const int oldRow = m_current;
    loadRows();
    int row = -1;
    if (m_keyed && !key.isNull()) {
        const qint64 wanted = key.toLongLong();
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].key == wanted) {
                row = i;
                break;
            }
        }
    }
    // When the key is gone, or the source is whole, the cursor keeps its position, clamped to the
    // new list. For example, old row 12 in a list that now has 5 rows becomes row 4.
    if (row < 0 && !m_rows.isEmpty())
        row = qBound(0, oldRow, int(m_rows.size()) - 1);
    m_current = row;
    m_eof = m_bof = m_rows.isEmpty();
    emit rowsReset();
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::setCurrent(int row)
{
    // No signal is sent when the row stays the same, so views are not redrawn needlessly.
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void DataSet::announceRecord()
{
    emit recordChanged();
}

void DataSet::first()
{
    requireBrowsable();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void DataSet::next()
{
    requireBrowsable();
    // At the end of a first page, the remaining keys are read before deciding that this is the
    // last row.
    if (m_current + 1 >= m_rows.size())
        loadAllRecords();
    if (m_current + 1 < m_rows.size()) {
        setCurrent(m_current + 1);
        m_bof = m_eof = false;
    } else {
        // At the last row the cursor stays where it is and only eof is set, which ends a loop of
        // first(), !eof() and next().
        m_eof = true;
    }
}

void DataSet::prior()
{
    requireBrowsable();
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

void DataSet::last()
{
    requireBrowsable();
    loadAllRecords();
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void DataSet::moveTo(int row)
{
    requireBrowsable();
    // A row past the loaded keys may exist in the unread part, so all keys are read before
    // clamping. For example, moveTo(500) in a 120-row list lands on row 119.
    if (row >= m_rows.size())
        loadAllRecords();
    if (m_rows.isEmpty())
        return;
    setCurrent(qBound(0, row, int(m_rows.size()) - 1));
    m_bof = m_eof = false;
}

bool DataSet::locateKey(const QVariant& key)
{
    requireBrowsable();
    // A whole source's keys are positions, not stored keys, so it cannot be searched by key. A key
    // that is not a whole number finds nothing.
    if (!m_keyed || key.isNull())
        return false;
    bool ok = false;
    const qint64 wanted = key.toLongLong(&ok);
    if (!ok)
        return false;
    loadAllRecords();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].hasKey && m_rows[i].key == wanted) {
            setCurrent(i);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Compared without case, since a server hands back unquoted column names in lower case.
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DataSet::checkedFieldIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return index;
}

QVariant DataSet::value(int field) const
{
    if (field < 0 || field >= m_fields.size())
        return {};
    // While editing, the buffer is what the user sees, including fields not yet changed, because
    // edit() copied the whole row into it.
    if (isEditing())
        return m_buffer.value(field);
    if (m_current < 0)
        return {};
    return rowValues(m_current).value(field);
}

QString DataSet::displayForm(const QVariant& value, const ColumnInfo& column)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (column.kind) {
    case ColumnKind::Money:
        return Money::toText(value);
    case ColumnKind::AutoKey:
    case ColumnKind::Integer:
        return QString::number(value.toLongLong());
    case ColumnKind::Text:
        break;
    }
    // A double in a Text column, such as a guessed one, is shown through Money::toText rather than
    // in the double's own text form.
    if (value.typeId() == QMetaType::Double)
        return Money::toText(value);
    return value.toString();
}

QString DataSet::displayText(int field) const
{
    if (field < 0 || field >= m_fields.size())
        return {};
    return displayForm(value(field), m_fields[field]);
}

QVariant DataSet::valueAt(int row, int field) const
{
    if (field < 0 || field >= m_fields.size() || row < 0 || row >= m_rows.size())
        return {};
    // Only the row being edited reads from the buffer; every other row shows its stored values.
    if (row == m_current && isEditing())
        return m_buffer.value(field);
    return rowValues(row).value(field);
}

QString DataSet::displayTextAt(int row, int field) const
{
    if (field < 0 || field >= m_fields.size())
        return {};
    return displayForm(valueAt(row, field), m_fields[field]);
}

void DataSet::setValue(int field, const QVariant& value)
{
    if (!isEditing())
        throw DataError(DataError::notEditing());
    if (field < 0 || field >= m_fields.size())
        throw DataError(QStringLiteral("Field index %1 out of range").arg(field));
    // edit() and insert() fill m_buffer with one value per field, so this index stays in range.
    m_buffer[field] = value;
    m_modified = true;
    emit fieldChanged(field);
}

void DataSet::setFieldText(int field, const QString& text)
{
    if (field < 0 || field >= m_fields.size())
        throw DataError(QStringLiteral("Field index %1 out of range").arg(field));
    const ColumnInfo& column = m_fields[field];
    switch (column.kind) {
    case ColumnKind::AutoKey:
        throw DataError(QStringLiteral("Field '%1' cannot be modified").arg(column.name));
    case ColumnKind::Integer: {
        // Digits of any keyboard are accepted, and blank text clears the field; for example, " ۱۲
        // " stores 12.
        const QString digits = PersianText::toAsciiDigits(text.trimmed());
        if (digits.isEmpty()) {
            setValue(field, QVariant());
            return;
        }
        bool ok = false;
        // Text that is not a whole number, or one too large for 64 bits, is refused.
        const qlonglong number = digits.toLongLong(&ok);
        if (!ok)
            throw DataError(translated("'%1' is not a valid integer value for field '%2'").arg(text, column.name));
        setValue(field, number);
        return;
    }
    case ColumnKind::Money: {
        QVariant amount;
        if (!Money::parse(text, &amount))
            throw DataError(translated("'%1' is not a valid amount for field '%2'").arg(text, column.name));
        setValue(field, amount);
        return;
    }
    case ColumnKind::Text:
        // Size 0 means no limit. Empty text is stored as null, not as an empty string.
        if (column.size > 0 && text.size() > column.size)
            throw DataError(translated("Field '%1' takes at most %2 characters; the text has %3.")
                                .arg(column.name).arg(column.size).arg(text.size()));
        setValue(field, text.isEmpty() ? QVariant() : QVariant(text));
        return;
    }
}

void DataSet::fillIn(const QString& field, const QString& text)
{
    if (m_state != State::Insert)
        throw DataError(DataError::notEditing());
    // Prefilled values leave the modified flag as it was, so checkBrowseMode() still cancels a new
    // row the user never touched.
    const bool modified = m_modified;
    setFieldText(field, text);
    m_modified = modified;
}

void DataSet::edit()
{
    requireActive();
    if (isEditing())
        return;
    // An empty set has no row to copy, so editing it starts a new row instead.
    if (m_rows.isEmpty()) {
        insert();
        return;
    }
    if (isReadOnly())
        throw DataError(QStringLiteral("Cannot modify a read-only dataset"));
    // m_original keeps the row as it was when editing began; post() passes both it and the buffer
    // to storeRow().
    m_buffer = rowValues(m_current);
    m_original = m_buffer;
    m_modified = false;
    m_saveFailed = false;
    setState(State::Edit);
    announceRecord();
}

void DataSet::insert()
{
    requireActive();
    if (isReadOnly())
        throw DataError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowseMode();
    newRowEnded();
    // The new row goes in at the current position (row 0 when there is none) and pushes the
    // current row down one place.
    const int position = m_current < 0 ? 0 : m_current;
    m_rowBeforeInsert = m_current;
    m_rows.insert(position, Row::of(QVariant(), std::make_shared<QVariantList>(emptyRow())));
    m_current = position;
    m_buffer = emptyRow();
    m_original = m_buffer;
    m_modified = false;
    m_saveFailed = false;
    m_eof = m_bof = false;
    setState(State::Insert);
    emit rowsReset();
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::updateRecord()
{
    if (!isEditing())
        throw DataError(DataError::notEditing());
    // Gives whatever is connected to this signal the chance to set values before the buffer is
    // used.
    emit updateRecordRequested();
}

void DataSet::post()
{
    updateRecord();
    const bool inserting = m_state == State::Insert;
    // An edit that changed nothing returns to browsing without touching the store; an insert is
    // stored even when unchanged.
    if (!inserting && !m_modified) {
        setState(State::Browse);
        announceRecord();
        return;
    }
    QVariant key;
    try {
        // This check runs first, so its failure is handled like a failed save: the row stays in
        // edit with the user's values.
        requireDatabaseInPlace();
        key = storeRow(inserting, m_buffer, m_original);
    } catch (const DataError&) {
        // The row stays being edited with the user's values; what is stored now (another copy may have
        // changed it) is read again when the row is next shown, so that Cancel shows it.
        if (!inserting && m_keyed && m_current >= 0 && m_rows[m_current].hasKey)
            m_rows[m_current].values.reset();
        m_saveFailed = true;
        // The error is rethrown with the state still Edit or Insert, so the user can cancel or
        // post again.
        throw;
    }
    m_saveFailed = false;
    // A keyed row is reread from the store. A whole source, or a reread that finds nothing, keeps
    // the buffer as the row's values.
    QVariantList stored = m_keyed ? fetchRowByKey(key) : QVariantList();
    if (stored.isEmpty())
        stored = m_buffer;
    if (inserting)
        newRowEnded();
    // A new row takes the key that storeRow() returned.
    m_rows[m_current].setKey(key);
    m_rows[m_current].values = std::make_shared<QVariantList>(stored);
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    setState(State::Browse);
    emit rowsReset();
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    m_saveFailed = false;
    if (inserting) {
        newRowEnded();
        m_rows.removeAt(m_current);
        // The new row was inserted at the old current position, so removing it puts the cursor
        // back on the row that was current before insert().
        m_current = m_rows.isEmpty() ? -1 : qMin(m_current, int(m_rows.size()) - 1);
        m_eof = m_bof = m_rows.isEmpty();
    }
    setState(State::Browse);
    // Only an insert changed the row list, so only then are views reset.
    if (inserting) {
        emit rowsReset();
        emit currentRowChanged(m_current);
    }
    emit recordChanged();
}

void DataSet::remove()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the row is deleted.
    if (m_state == State::Edit)
        cancel();
    if (m_rows.isEmpty())
        throw DataError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (isReadOnly())
        throw DataError(QStringLiteral("Cannot modify a read-only dataset"));
    requireDatabaseInPlace();
    // The row leaves the list only after deleteRow() returns, so an error leaves the list as it
    // was.
    deleteRow(rowValues(m_current));
    m_rows.removeAt(m_current);
    // The cursor moves to the row that took the deleted one's place, or to the new last row when
    // the last row was deleted.
    m_current = m_rows.isEmpty() ? -1 : qMin(m_current, int(m_rows.size()) - 1);
    m_eof = m_bof = m_rows.isEmpty();
    emit rowsReset();
    emit currentRowChanged(m_current);
    emit recordChanged();
}

void DataSet::checkBrowseMode()
{
    requireActive();
    if (!isEditing())
        return;
    // A changed row is saved here, which may throw. An unchanged one is cancelled, which for an
    // insert drops the new row.
    updateRecord();
    if (m_modified)
        post();
    else
        cancel();
}

// The base versions of storeRow() and deleteRow() refuse every change with the read-only error.
QVariant DataSet::storeRow(bool, const QVariantList&, const QVariantList&)
{
    throw DataError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::deleteRow(const QVariantList&)
{
    throw DataError(QStringLiteral("Cannot modify a read-only dataset"));
}

} // namespace orv
