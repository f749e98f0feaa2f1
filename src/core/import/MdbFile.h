#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

// An Access database file (.mdb, Jet 3/4) opened for reading through libmdb. Tables and columns are
// found by name regardless of letter case. Every value arrives as its text form (Currency as
// "1250000.0000"); a NULL cell is an invalid QVariant, an empty text a valid empty QString.
class MdbFile
{
public:
    enum class ValueKind { Text, Number, Other };

    struct Column
    {
        QString name;         // as the file spells it
        ValueKind kind = ValueKind::Other;
        QString typeName;     // Access's name of the type, for messages
        int maxLength = 0;    // characters, for text columns
        bool autoNumber = false;
    };

    // Receives one row: the values of the requested columns, in the order requested. Returning
    // false stops the reading (the callback has set its own error).
    using RowHandler = std::function<bool(const QVariantList& values)>;

    // One value of a row as the file gives it: UTF-8 text, valid until the next row is read.
    struct RawValue
    {
        const char* data = nullptr;
        int size = 0;
        bool null = false;

        QVariant toVariant() const;
    };
    using RawRowHandler = std::function<bool(const std::vector<RawValue>& values)>;

    MdbFile();
    ~MdbFile();
    MdbFile(const MdbFile&) = delete;
    MdbFile& operator=(const MdbFile&) = delete;

    // Opens the file and reads its catalogue. Refuses what is not an Access database, and a file that
    // breaks off before its end (a partial copy).
    bool open(const QString& path, QString* error);
    void close();

    // The user tables, as the file spells them.
    QStringList tableNames() const;
    // The table's name as the file spells it, looked up regardless of case; empty when absent.
    QString findTable(const QString& name) const;

    // How many rows the table's definition counts; 0 when it cannot be read.
    qint64 rowCount(const QString& table);

    // The columns of a table in the file's order; false if the table cannot be read.
    bool columns(const QString& table, QList<Column>* columns, QString* error);

    // Reads every row of `table` in the file's order, handing over the values of `columnNames`
    // (names as the file spells them). Fails when the table holds fewer rows than its definition counts,
    // which is how a file that breaks off midway shows.
    bool readRows(const QString& table, const QStringList& columnNames, const RowHandler& handler,
                  qint64* rowCount, QString* error);
    // The same, handing over the values as the file gives them, without a copy or a conversion.
    bool readRawRows(const QString& table, const QStringList& columnNames, const RawRowHandler& handler,
                     qint64* rowCount, QString* error);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
};

} // namespace orv
