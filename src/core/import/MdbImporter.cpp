/*
 * Copies the schema's tables out of an old Access file into a new SQLite database written under a
 * temporary name, and renames that file onto the target only when every row is in. import checks
 * the target, opens the MdbFile and a locked temporary, then hands an SQLite connection to
 * writeDatabase. writeDatabase plans every table with planColumns before anything is written, then
 * creates the tables, copies the rows with copyTable and builds the indexes, all in one
 * transaction. copyTable binds texts and plain whole numbers straight from the raw values and
 * sends every other value through convert. One RowCounter carries progress and cancellation across
 * all tables, and importAtStartup turns import's result into the message shown at start.
 */
#include "core/import/MdbImporter.h"

#include "core/data/Money.h"
#include "core/data/SqliteHandle.h"
#include "core/data/Utf8.h"
#include "core/data/Schema.h"
#include "core/import/LegacyFileSearch.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/import/MdbFile.h"
#include "core/progress/Progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    // Messages are looked up under the "MdbImporter" context, so their translations must be filed
    // under that name.
    return QCoreApplication::translate("MdbImporter", source);
}

// What a cancelled import says; the start-up import tells it from a failure by it.
QString cancelled()
{
    // importAtStartup tells a cancellation by checking that the error starts with this text, so
    // both sides always share this one function.
    return translated("Cancelled.");
}

// Sets the error only when a place for it was given, and always returns false, so callers can
// write "return fail(...)".
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Rows copied so far, out of every row of the old tables.
struct RowCounter
{
    // Shared by every copyTable call, so progress runs over all tables against the one total from
    // writeDatabase.
    ProgressScope& scope;
    // Cumulative across tables and never reset; with tables of 3 and 5 rows it runs 1 to 8.
    qint64 done = 0;
    // Set when the progress scope asks to stop, so that stop is told apart from a row error.
    bool cancelled = false;
};

// One of our columns and the old file's column that fills it.
struct ColumnSource
{
    ColumnInfo column;
    QString oldName;
};

// Matches the columns of one of our tables to the old table's, noting the old columns left behind.
bool planColumns(MdbFile& file, const TableInfo& table, const QString& oldTable, QList<ColumnSource>* plan,
                 ImportReport* report, QString* error)
{
    QList<MdbFile::Column> oldColumns;
    if (!file.columns(oldTable, &oldColumns, error))
        return false;
    // Marks the old columns matched so far; those left unmarked are reported as not imported.
    QList<bool> used(oldColumns.size(), false);
    plan->clear();
    for (const ColumnInfo& column : table.columns) {
        // Hidden columns are neither looked for in the old file nor filled by the insert.
        if (column.hidden)
            continue;
        qsizetype found = -1;
        // The first case-insensitive match wins; a second old column differing only in case stays
        // unused and is noted.
        for (qsizetype i = 0; i < oldColumns.size() && found < 0; ++i) {
            if (oldColumns[i].name.compare(column.name, Qt::CaseInsensitive) == 0)
                found = i;
        }
        // A visible column missing from the old table fails the whole import before any row is
        // written.
        if (found < 0)
            return fail(error, translated("Table %1 of the old file has no column %2.").arg(oldTable, column.name));
        const MdbFile::Column& old = oldColumns[found];
        // Every kind other than Text (AutoKey, Integer, Money) expects a Number column in the old
        // file.
        const MdbFile::ValueKind wanted =
            column.kind == ColumnKind::Text ? MdbFile::ValueKind::Text : MdbFile::ValueKind::Number;
        if (old.kind != wanted)
            return fail(error, translated("Column %1.%2 of the old file holds %3 values, where %4 are expected.")
                                   .arg(oldTable, old.name, old.typeName,
                                        wanted == MdbFile::ValueKind::Text ? translated("texts")
                                                                          : translated("numbers")));
        used[found] = true;
        plan->append({column, old.name});
    }
    // Old columns that nothing uses only add a note; they never fail the import.
    for (qsizetype i = 0; i < oldColumns.size(); ++i) {
        if (!used[i])
            report->notes << QStringLiteral("column %1.%2 (%3) of the old file was not imported.")
                                 .arg(oldTable, oldColumns[i].name, oldColumns[i].typeName);
    }
    return true;
}

// Turns one old value into the value our column stores; false with the reason when it cannot be kept exactly.
bool convert(const QVariant& old, const ColumnInfo& column, QVariant* value, QString* problem)
{
    // An invalid QVariant is a NULL cell; it is refused for an AutoKey column or one named "ID",
    // and kept as NULL anywhere else.
    if (!old.isValid()) {
        if (column.kind == ColumnKind::AutoKey || column.name == QLatin1String("ID"))
            return fail(problem, translated("has no %1").arg(column.name));
        *value = QVariant();
        return true;
    }
    const QString text = old.toString();
    switch (column.kind) {
    case ColumnKind::AutoKey:
    case ColumnKind::Integer: {
        bool ok = false;
        // Only whole-number text passes; "42" gives 42, while "12.5" fails with the message below.
        const qlonglong number = text.toLongLong(&ok);
        if (!ok)
            return fail(problem, translated("has '%1' in %2, which is not a whole number").arg(text, column.name));
        *value = number;
        return true;
    }
    case ColumnKind::Money:
        // Currency arrives as exact decimal text ("12500.5000"); whole amounts become integers.
        if (!Money::parse(text, value))
            return fail(problem, translated("has the amount '%1' in %2, which cannot be kept exactly")
                                     .arg(text, column.name));
        return true;
    case ColumnKind::Text:
        // The length is counted in UTF-16 units, the same measure copyTable's fast path takes with
        // utf16Length, so both paths accept the same texts.
        if (text.size() > column.size)
            return fail(problem, translated("has a text of %1 characters in %2, which holds at most %3: \"%4\"")
                                     .arg(text.size()).arg(column.name).arg(column.size).arg(text));
        *value = text;
        return true;
    }
    // Reached only for a column kind the switch does not list.
    return false;
}

QString rowName(const TableInfo& table, const QList<ColumnSource>& plan, const QVariantList& values, qint64 row)
{
    // For these tables a row is named by its key value when the key column is in the plan and not
    // NULL; otherwise by its 1-based position in the old table.
    if (table.name == QLatin1String("PAZIRESH") || table.name == QLatin1String("Colors")
        || table.name == QLatin1String("Setting")) {
        for (qsizetype i = 0; i < plan.size(); ++i) {
            if (plan[i].column.name == table.keyColumn && values[i].isValid())
                return translated("The row with %1 %2").arg(table.keyColumn, values[i].toString());
        }
    }
    return translated("Row %1").arg(row);
}

// A whole number in the plain form the old file gives (for an amount, "1250000.0000"), read without a
// detour through a QString; false for anything else, which then takes the careful way.
bool plainWholeNumber(const MdbFile::RawValue& value, bool amount, qint64* number)
{
    const char* begin = value.data;
    const char* end = value.data + value.size;
    // For an amount, a point followed by one to four zeros is dropped: "1250000.0000" becomes
    // "1250000" and gives 1250000, while "12500.5000" or "12." returns false and takes the convert
    // path.
    if (amount) {
        const char* point = std::find(begin, end, '.');
        if (point != end) {
            const qsizetype decimals = end - point - 1;
            if (decimals < 1 || decimals > 4 || std::any_of(point + 1, end, [](char c) { return c != '0'; }))
                return false;
            end = point;
        }
        // The sign is not counted; at most 18 digits always fit in a qint64.
        const qsizetype digits = end - begin - (begin != end && *begin == '-');
        if (digits < 1 || digits > 18)
            return false;
    }
    // The whole range must be consumed, so "5.0" in a number column, a leading '+' or an empty
    // value returns false.
    const auto [last, problem] = std::from_chars(begin, end, *number);
    return begin != end && problem == std::errc() && last == end;
}

// Rows go through SQLite's own interface: texts arrive from the old file as UTF-8, the very form the
// database keeps, and pass on without a copy; only numbers and amounts are converted and checked.
bool copyTable(MdbFile& file, QSqlDatabase& db, const TableInfo& table, const QString& oldTable,
               const QList<ColumnSource>& plan, ImportReport* report, RowCounter& counter, QString* error)
{
    // All three lists follow the plan's order, so bind index i+1, plan[i] and raw[i] refer to the
    // same column.
    QStringList names, marks, oldNames;
    for (const ColumnSource& source : plan) {
        names << source.column.name;
        marks << QStringLiteral("?");
        oldNames << source.oldName;
    }
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        return fail(error, QStringLiteral("The new database is not open."));
    // Table and column names come from the schema and go into the statement as they stand.
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
        return fail(error, QString::fromUtf8(sqlite3_errmsg(handle)));
    // Finalizes the prepared statement on every return path, failures included.
    const std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter> insert(prepared);

    // The settings table is recognised by the address of the schema's own object, so the table
    // passed in must be that object and not a copy.
    const bool settings = &table == &Schema::settings();
    std::vector<bool> plainText(plan.size());
    qsizetype keyAt = -1;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        plainText[i] = plan[i].column.kind == ColumnKind::Text;
        // keyAt stays -1 when the key column is not in the plan; then highest stays 0 and no
        // settings row 1 is found.
        if (plan[i].column.name == table.keyColumn)
            keyAt = i;
    }
    bool settingsCleared = false;
    bool settingsRowOne = false;
    qint64 row = 0;
    qint64 highest = 0;
    QString rowError;
    const auto valuesOf = [](const std::vector<MdbFile::RawValue>& raw) {
        QVariantList values;
        for (const MdbFile::RawValue& value : raw)
            values << value.toVariant();
        return values;
    };
    const auto handleRow = [&](const std::vector<MdbFile::RawValue>& raw) {
        ++row;
        // Runs on the first row only, inside the open transaction; an old table without rows
        // leaves the new table's starting contents alone.
        if (settings && !settingsCleared) {
            // The old file's own settings take the place of the empty row a new database starts with.
            QSqlQuery clear(db);
            if (!clear.exec(QStringLiteral("DELETE FROM Setting")))
                return fail(&rowError, clear.lastError().text());
            settingsCleared = true;
        }
        sqlite3_stmt* statement = insert.get();
        // Every index is bound again for each row, so no value carries over from the previous row.
        sqlite3_reset(statement);
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const MdbFile::RawValue& old = raw[i];
            const int index = int(i) + 1;
            // SQLITE_STATIC needs no copy because the raw text stays valid until the next row is
            // read, and the step below finishes before this handler returns. A text that is too
            // long falls through to convert, which fails with the row named.
            if (plainText[i] && !old.null && utf16Length(old.data, old.size) <= plan[i].column.size) {
                sqlite3_bind_text(statement, index, old.data, old.size, SQLITE_STATIC);
                continue;
            }
            qint64 number = 0;
            // A whole number in plain form is bound directly; for the key column it also raises
            // the highest number seen and notes a settings row with ID 1.
            if (!plainText[i] && !old.null
                && plainWholeNumber(old, plan[i].column.kind == ColumnKind::Money, &number)) {
                if (i == keyAt) {
                    highest = qMax(highest, number);
                    settingsRowOne = settingsRowOne || (settings && number == 1);
                }
                sqlite3_bind_int64(statement, index, number);
                continue;
            }
            QVariant value;
            QString problem;
            // NULLs, fractional amounts and anything else the fast paths refuse are converted
            // here, which is also where a value that cannot be kept exactly fails the row.
            if (!convert(old.toVariant(), plan[i].column, &value, &problem))
                return fail(&rowError, translated("%1 of table %2 %3.")
                                           .arg(rowName(table, plan, valuesOf(raw), row), oldTable, problem));
            if (i == keyAt) {
                highest = qMax(highest, value.toLongLong());
                if (settings && value.toLongLong() == 1)
                    settingsRowOne = true;
            }
            bindSqlite(statement, index, value);
        }
        // Any constraint the schema sets is enforced here; SQLite's own message is passed on with
        // the row named.
        if (sqlite3_step(statement) != SQLITE_DONE)
            return fail(&rowError, translated("%1 of table %2 cannot be stored: %3")
                                       .arg(rowName(table, plan, valuesOf(raw), row), oldTable,
                                            QString::fromUtf8(sqlite3_errmsg(handle))));
        // The running total across all tables goes to the progress scope; a false return means the
        // user asked to stop.
        if (!counter.scope.update(++counter.done)) {
            counter.cancelled = true;
            return fail(&rowError, cancelled());
        }
        return true;
    };
    qint64 rows = 0;
    // Returning false from the handler stops the reading. A row error then replaces whatever
    // readRawRows wrote; without one, its own error stands, such as fewer rows than the table's
    // definition counts.
    if (!file.readRawRows(oldTable, oldNames, handleRow, &rows, error)) {
        if (!rowError.isEmpty() && error)
            *error = rowError;
        return false;
    }
    report->tables.append({table.name, rows});
    // Only the receipts table sets the highest receipt number, again recognised by the schema
    // object's address.
    if (&table == &Schema::receipts())
        report->highestReceiptNumber = highest;
    // Still not cleared here means the old table handed over no rows at all.
    if (settings && !settingsCleared)
        report->notes << QStringLiteral("table %1 of the old file is empty; the settings start empty.").arg(oldTable);
    else if (settings && !settingsRowOne)
        report->notes << QStringLiteral("table %1 of the old file has no row with ID 1; receipts print the row "
                                        "with the lowest ID.")
                             .arg(oldTable);
    return true;
}

bool exec(QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return fail(error, query.lastError().text());
    return true;
}

// Creates the schema and copies the four tables into the open, empty database, in one transaction.
bool writeDatabase(MdbFile& file, QSqlDatabase& db, ImportReport* report, Progress* progress, QString* error)
{
    // Every table is matched and planned before anything is written, so a missing table or column
    // fails with no database contents created. plans and oldTables follow the order of
    // Schema::tables(), which the copy loop relies on.
    QList<QList<ColumnSource>> plans;
    QStringList oldTables;
    for (const TableInfo* table : Schema::tables()) {
        const QString oldTable = file.findTable(table->name);
        if (oldTable.isEmpty())
            return fail(error, translated("The old file has no table %1.").arg(table->name));
        QList<ColumnSource> plan;
        if (!planColumns(file, *table, oldTable, &plan, report, error))
            return false;
        plans << plan;
        oldTables << oldTable;
    }
    // findTable returned the names as the file spells them, so this exact comparison finds the
    // imported ones.
    for (const QString& other : file.tableNames()) {
        if (!oldTables.contains(other))
            report->notes << QStringLiteral("table %1 of the old file was not imported.").arg(other);
    }

    // The total comes from the tables' definitions, and rowCount gives 0 for a table it cannot
    // read.
    qint64 total = 0;
    for (const QString& oldTable : std::as_const(oldTables))
        total += file.rowCount(oldTable);
    ProgressScope scope(progress, total, Progress::Unit::Rows);
    RowCounter counter{scope};

    if (!exec(db, QStringLiteral("PRAGMA synchronous=FULL"), error))
        return false;
    if (!db.transaction())
        return fail(error, db.lastError().text());
    // Indexes are built once the rows are in, which is quicker than keeping them up to date row by row.
    QStringList tablesAndRows, indexes;
    for (const QString& statement : Schema::creationStatements(db))
        (statement.startsWith(QLatin1String("CREATE INDEX")) ? indexes : tablesAndRows) << statement;
    bool ok = true;
    // After the first failure "ok &&" skips every later statement and the copy loop below stops
    // too.
    for (const QString& statement : std::as_const(tablesAndRows))
        ok = ok && exec(db, statement, error);
    for (qsizetype i = 0; ok && i < Schema::tables().size(); ++i)
        ok = copyTable(file, db, *Schema::tables()[i], oldTables[i], plans[i], report, counter, error);
    for (const QString& statement : std::as_const(indexes))
        ok = ok && exec(db, statement, error);
    if (!ok) {
        // The rollback undoes the tables and rows; the temporary file is then never moved into
        // place.
        db.rollback();
        return false;
    }
    if (!db.commit())
        return fail(error, db.lastError().text());
    // The program's connections work in WAL mode; the mode is kept in the file.
    return exec(db, QStringLiteral("PRAGMA journal_mode=WAL"), error);
}

} // namespace

bool MdbImporter::import(const QString& mdbPath, const QString& targetPath, ImportReport* report, QString* error,
                         Progress* progress)
{
    // Lets report be null while the code below always has a report to fill.
    ImportReport scratch;
    ImportReport& result = report ? *report : scratch;
    // Clears whatever the caller's report held before, so only this import's results appear in it.
    result = ImportReport();
    result.sourcePath = mdbPath;
    result.targetPath = targetPath;

    const QFileInfo target(targetPath);
    // isSymLink also catches a link whose target is missing, for which exists() is false.
    if (target.exists() || target.isSymLink())
        return fail(error, translated("A file already exists at '%1'; it was left as it is.").arg(QDir::toNativeSeparators(targetPath)));
    if (!target.absoluteDir().exists())
        return fail(error, translated("The folder of '%1' does not exist.").arg(QDir::toNativeSeparators(targetPath)));
    // Starts with a space because it is appended to the error message.
    const QString nothingImported = translated(" Nothing was imported.");

    MdbFile file;
    QString message;
    if (!file.open(mdbPath, &message))
        return fail(error, message + nothingImported);

    // Written under a temporary name beside the target, so that the final rename stays on one disk. What
    // an import that was killed left there is removed first; a running import holds its file locked.
    const QString prefix = QStringLiteral(".%1.import-").arg(target.fileName());
    LockedTemporaryFile::removeStale(target.absolutePath(), prefix, QString());
    // Created after the stale files are removed, so the sweep cannot take the file this import is
    // about to use.
    LockedTemporaryFile temporary(target.absolutePath(), prefix, QString());
    QString createError;
    if (!temporary.create(&createError))
        return fail(error, translated("Cannot write in the folder of '%1': %2").arg(QDir::toNativeSeparators(targetPath), createError));
    const QString temporaryPath = temporary.path();

    // The connection name includes the temporary path, so imports writing different temporaries
    // each get their own connection.
    const QString connection = QStringLiteral("orv-import-") + temporaryPath;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temporaryPath);
        if (!db.open())
            message = db.lastError().text();
        else
            ok = writeDatabase(file, db, &result, progress, &message);
        db.close();
    }
    // Removed only after the block has ended, once no QSqlDatabase object for the connection is
    // left in use.
    QSqlDatabase::removeDatabase(connection);
    file.close();

    // Renaming never replaces an existing file.
    QString moveError;
    const FileSystem::Move moved = ok ? FileSystem::moveIntoPlace(temporaryPath, targetPath, &moveError)
                                      : FileSystem::Move::Failed;
    if (moved == FileSystem::Move::Done) {
        // keep() is called only when the rename succeeded; on every other path it is not called.
        temporary.keep();
    } else if (ok) {
        ok = false;
        message = moved == FileSystem::Move::TargetExists
            ? translated("A file appeared at '%1' meanwhile; it was left as it is.").arg(QDir::toNativeSeparators(targetPath))
            : translated("Cannot put the new database in place at '%1': %2").arg(QDir::toNativeSeparators(targetPath), moveError);
    }
    // Tables, notes and the highest receipt number are cleared so a failed import reports none of
    // what was partly copied; the two paths remain.
    if (!ok) {
        result.tables.clear();
        result.notes.clear();
        result.highestReceiptNumber = 0;
        return fail(error, message + nothingImported);
    }
    return true;
}

QString MdbImporter::importAtStartup(const QString& folder, bool* ok, Progress* progress)
{
    // ok stays true unless an import is attempted and fails.
    if (ok)
        *ok = true;
    const QDir dir(folder);
    const QString target = dir.filePath(QStringLiteral("orv.db"));
    // The old program's file, whatever the case of its name (it often comes across as ORV.MDB).
    const QString source = LegacyFileSearch::findIn({QDir::cleanPath(folder)});
    // An existing orv.db, or no old file found, means nothing to do: an empty message with ok
    // true.
    if (QFileInfo::exists(target) || source.isEmpty())
        return {};
    ImportReport report;
    QString error;
    if (!import(source, target, &report, &error, progress)) {
        if (ok)
            *ok = false;
        // import appends " Nothing was imported." to the cancellation text, so the prefix test
        // still matches; it counts as cancelled only while no orv.db appeared.
        if (!QFileInfo::exists(target) && error.startsWith(cancelled()))
            return translated("Bringing the receipts of orv.mdb across was cancelled; nothing was written. "
                              "They come across at the next start.");
        return translated("The receipts of orv.mdb could not be brought across: %1").arg(error);
    }
    // The message counts only the rows copied into PAZIRESH, the receipts.
    const qint64 receipts = report.rows(QStringLiteral("PAZIRESH"));
    if (receipts == 1)
        return translated("1 receipt was brought across from orv.mdb into the new database orv.db; orv.mdb was left as it is.");
    return translated("%1 receipts were brought across from orv.mdb into the new database orv.db; orv.mdb was left as it is.")
        .arg(receipts);
}

} // namespace orv
