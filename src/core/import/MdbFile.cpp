/*
 * Opens an Access database through mdbtools, checks that it is whole, and reads its tables'
 * columns and rows. open() checks the signature, that the size is whole pages, and that the
 * catalogue table yields every row it declares, and only then keeps the handle. The other calls
 * read a table's definition afresh through readTable() and free it with TableDefPtr. readRawRows()
 * binds one buffer per requested column and hands each row to a callback as text with null flags;
 * readRows() turns those into QVariants.
 */
#include "core/import/MdbFile.h"

#include "core/platform/FileSystem.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <cstring>
#include <vector>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("MdbFile", source);
}

// Always returns false, so a caller can write return fail(...).
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Lets unique_ptr free a table definition through mdbtools; a null pointer is skipped.
struct TableDefDeleter
{
    void operator()(MdbTableDef* table) const
    {
        if (table)
            mdb_free_tabledef(table);
    }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

// Yes/No, Date/Time, Binary, OLE Object, Replication ID and any unlisted type are Other.
MdbFile::ValueKind valueKind(int columnType)
{
    switch (columnType) {
    case MDB_TEXT:
    case MDB_MEMO:
        return MdbFile::ValueKind::Text;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return MdbFile::ValueKind::Number;
    default:
        return MdbFile::ValueKind::Other;
    }
}

// Names a column type for messages; a type not listed prints as "type" followed by its number.
QString typeName(int columnType)
{
    switch (columnType) {
    case MDB_BOOL: return QStringLiteral("Yes/No");
    case MDB_BYTE: return QStringLiteral("Byte");
    case MDB_INT: return QStringLiteral("Integer");
    case MDB_LONGINT: return QStringLiteral("Long Integer");
    case MDB_MONEY: return QStringLiteral("Currency");
    case MDB_FLOAT: return QStringLiteral("Single");
    case MDB_DOUBLE: return QStringLiteral("Double");
    case MDB_DATETIME: return QStringLiteral("Date/Time");
    case MDB_BINARY: return QStringLiteral("Binary");
    case MDB_TEXT: return QStringLiteral("Text");
    case MDB_OLE: return QStringLiteral("OLE Object");
    case MDB_MEMO: return QStringLiteral("Memo");
    case MDB_REPID: return QStringLiteral("Replication ID");
    case MDB_NUMERIC: return QStringLiteral("Decimal");
    default: return QStringLiteral("type %1").arg(columnType);
    }
}

} // namespace

// Owns the mdbtools handle and closes it when destroyed, so resetting m_handle is all close()
// needs.
struct MdbFile::Handle
{
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

MdbFile::MdbFile() = default;

MdbFile::~MdbFile() = default;

void MdbFile::close()
{
    m_handle.reset();
    m_path.clear();
}

bool MdbFile::open(const QString& path, QString* error)
{
    // Closed first, so a failed open leaves no earlier database open.
    close();
    QFile file(path);
    if (!file.exists())
        return fail(error, translated("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, translated("Cannot read '%1': %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // Every Access file starts with this signature (Jet 3/4 .mdb, or ACE .accdb).
    const QByteArray head = file.read(0x20);
    // The size is kept for the page check, which needs the page size that mdbtools reads from the
    // file.
    const qint64 size = file.size();
    file.close();
    // Bytes 4 to 18 hold the 15-character signature; a file shorter than that gives a shorter
    // array and fails the comparison.
    const QByteArray signature = head.mid(4, 15);
    if (signature != "Standard Jet DB" && signature != "Standard ACE DB")
        return fail(error, translated("'%1' is not an Access database (.mdb).").arg(QDir::toNativeSeparators(path)));

    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(FileSystem::libraryFileName(path).constData(), MDB_NOFLAGS);
    if (!handle->mdb)
        return fail(error, translated("'%1' cannot be read as an Access database.").arg(QDir::toNativeSeparators(path)));
    MdbHandle* mdb = handle->mdb;

    const QString brokenOff = translated("'%1' is incomplete: the file breaks off before its end "
                                             "(an interrupted copy?).").arg(QDir::toNativeSeparators(path));
    // A database is made of whole pages.
    const qint64 pageSize = mdb->fmt->pg_size;
    // At least three pages and no partial page: with 4096-byte pages, 16384 bytes passes and 16000
    // fails, since it ends inside a page.
    if (size < 3 * pageSize || size % pageSize != 0)
        return fail(error, brokenOff);
    // Loads the catalogue that tableNames() later walks.
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return fail(error, translated("'%1' is damaged: its list of tables cannot be read.").arg(QDir::toNativeSeparators(path)));

    // The catalogue table must hold all the rows its definition counts; otherwise pages are missing and
    // tables may be missing from the catalogue without any other sign.
    MdbCatalogEntry catalogEntry;
    // The entry is built by hand so that MSysObjects is read from page 2 directly, not through the
    // catalogue being checked.
    std::memset(&catalogEntry, 0, sizeof catalogEntry);
    catalogEntry.mdb = mdb;
    catalogEntry.object_type = MDB_TABLE;
    catalogEntry.table_pg = 2;
    std::strcpy(catalogEntry.object_name, "MSysObjects");
    TableDefPtr catalog(mdb_read_table(&catalogEntry));
    if (!catalog || !mdb_read_columns(catalog.get()))
        return fail(error, brokenOff);
    unsigned int catalogRows = 0;
    mdb_rewind_table(catalog.get());
    while (mdb_fetch_row(catalog.get()))
        ++catalogRows;
    if (catalogRows < catalog->num_rows)
        return fail(error, brokenOff);

    // Only a fully checked database is kept; each failure above returns first, and the local
    // handle's destructor closes the file.
    m_handle = std::move(handle);
    m_path = path;
    return true;
}

QStringList MdbFile::tableNames() const
{
    QStringList names;
    if (!m_handle)
        return names;
    MdbHandle* mdb = m_handle->mdb;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // System tables are left out, so only the database's own tables are named.
        if (mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

// Returns the name as the file spells it, or an empty string when no table matches; each call
// reads the name list afresh.
QString MdbFile::findTable(const QString& name) const
{
    for (const QString& table : tableNames()) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

namespace {

// On failure frees what was read, sets the message and returns null, so the caller owns any
// non-null result.
MdbTableDef* readTable(MdbHandle* mdb, const QString& table, const QString& path, QString* error)
{
    QByteArray name = table.toUtf8();
    MdbTableDef* def = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
    if (!def || !mdb_read_columns(def)) {
        if (def)
            mdb_free_tabledef(def);
        fail(error, translated("'%1' is damaged: table %2 cannot be read.").arg(QDir::toNativeSeparators(path), table));
        return nullptr;
    }
    return def;
}

} // namespace

// The row count the table's definition declares, not a count of rows read; 0 when nothing is open
// or the table cannot be read, the message being dropped.
qint64 MdbFile::rowCount(const QString& table)
{
    if (!m_handle)
        return 0;
    QString ignored;
    TableDefPtr def(readTable(m_handle->mdb, table, m_path, &ignored));
    return def ? qint64(def->num_rows) : 0;
}

bool MdbFile::columns(const QString& table, QList<Column>* columns, QString* error)
{
    if (!m_handle)
        return fail(error, translated("No Access database is open."));
    TableDefPtr def(readTable(m_handle->mdb, table, m_path, error));
    if (!def)
        return false;
    // Jet 3 stores text at one byte per character and later versions at two, so a col_size of 100
    // means 100 or 50 characters.
    const bool twoBytesPerCharacter = m_handle->mdb->f->jet_version != MDB_VER_JET3;
    columns->clear();
    for (unsigned int i = 0; i < def->num_cols; ++i) {
        const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(def->columns, i));
        Column column;
        column.name = QString::fromUtf8(col->name);
        column.kind = valueKind(col->col_type);
        column.typeName = typeName(col->col_type);
        if (col->col_type == MDB_TEXT)
            column.maxLength = twoBytesPerCharacter ? col->col_size / 2 : col->col_size;
        column.autoNumber = col->is_long_auto;
        columns->append(column);
    }
    return true;
}

// A null value gives an invalid QVariant and an empty one a non-null empty string, so the two stay
// apart.
QVariant MdbFile::RawValue::toVariant() const
{
    if (null)
        return {};
    static const QString emptyText = QStringLiteral("");
    return size == 0 ? emptyText : QString::fromUtf8(data, size);
}

// The same QVariantList is refilled for every row, so the handler must copy whatever it keeps.
bool MdbFile::readRows(const QString& table, const QStringList& columnNames, const RowHandler& handler,
                       qint64* rowCount, QString* error)
{
    QVariantList values;
    values.reserve(columnNames.size());
    return readRawRows(
        table, columnNames,
        [&](const std::vector<RawValue>& raw) {
            values.clear();
            for (const RawValue& value : raw)
                values.append(value.toVariant());
            return handler(values);
        },
        rowCount, error);
}

bool MdbFile::readRawRows(const QString& table, const QStringList& columnNames, const RawRowHandler& handler,
                          qint64* rowCount, QString* error)
{
    if (!m_handle)
        return fail(error, translated("No Access database is open."));
    MdbHandle* mdb = m_handle->mdb;
    TableDefPtr def(readTable(mdb, table, m_path, error));
    if (!def)
        return false;

    // Bound buffers receive each value's text; the null flags come from cracking the row once more,
    // since a bound NULL and a bound empty text look the same.
    const int count = int(columnNames.size());
    // positions holds each requested column's index in the table, -1 until found; each buffer has
    // room for bind_size bytes and a terminating zero.
    std::vector<int> positions(count, -1);
    std::vector<std::vector<char>> buffers(count, std::vector<char>(mdb->bind_size + 1, '\0'));
    std::vector<int> lengths(count, 0);
    for (int c = 0; c < count; ++c) {
        for (unsigned int i = 0; i < def->num_cols; ++i) {
            const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(def->columns, i));
            // Names are compared with case; if two columns matched, the later one would be used.
            if (QString::fromUtf8(col->name) == columnNames[c])
                positions[c] = int(i);
        }
        if (positions[c] < 0)
            return fail(error, translated("Table %1 has no column %2.").arg(table, columnNames[c]));
        // mdbtools numbers bound columns from 1, hence the + 1.
        mdb_bind_column(def.get(), positions[c] + 1, buffers[c].data(), &lengths[c]);
    }

    // Room for the most columns a table can have, since cracking a row fills one field per column.
    std::vector<MdbField> fields(MDB_MAX_COLS);
    std::vector<RawValue> values(count);
    qint64 rows = 0;
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        int start = 0;
        size_t length = 0;
        // The row just fetched is cur_row - 1 of the page now in the page buffer.
        if (mdb_find_row(mdb, int(def->cur_row) - 1, &start, &length)
            || mdb_crack_row(def.get(), start & 0x1fff, length, fields.data()) < 0)
            return fail(error, translated("'%1' is damaged: a row of %2 cannot be read.").arg(m_path, table));
        // Each RawValue points into a bound buffer that the next fetch overwrites, so it is valid
        // only during the handler call.
        for (int c = 0; c < count; ++c)
            values[c] = {buffers[c].data(), lengths[c], bool(fields[positions[c]].is_null)};
        ++rows;
        // A handler returning false stops the read; false is then returned with no error text and
        // rowCount left unset.
        if (!handler(values))
            return false;
    }
    if (rowCount)
        *rowCount = rows;
    // Fewer rows than declared means the file ends early, for example 40 of 50; the handler has
    // already seen those 40 and rowCount holds 40.
    if (rows < qint64(def->num_rows))
        return fail(error, translated("'%1' is incomplete: table %2 breaks off after %3 of its %4 rows.")
                               .arg(m_path, table).arg(rows).arg(def->num_rows));
    return true;
}

} // namespace orv
