/*
 * Helpers for the command-line tests: they start the built program as a child process with
 * ORV_DATABASE set and DISPLAY removed, wait up to a minute, and return its exit code with its
 * output normalised to "\n" line ends and trimmed. The remaining helpers check what a run left
 * behind: a file's SHA-256, the customer names in a SQLite register in receipt-number order, the
 * dot-named files in a folder, and a fixed set of three receipts to start from.
 */
#pragma once

// Running the built `orv` as a user would, for the command-line tests.
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace orv::test {

struct Run
{
    // Stays -1 when the program did not finish within the wait or did not exit normally, so a test
    // cannot tell those two cases apart by this value.
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program (orv, or orv.exe on Windows).
inline const QString orvProgram = QStringLiteral(ORV_PROGRAM_FILE);

inline void prepare(QProcess& process, const QString& database)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set even when `database` is empty, so the child always sees the variable, possibly with an
    // empty value.
    environment.insert(QStringLiteral("ORV_DATABASE"), database);
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
}

// What a command wrote, as text with "\n" line ends (Windows' console ends lines with "\r\n").
inline QString textOf(const QByteArray& output)
{
    // trimmed() also drops leading and trailing blank lines, so "done\r\n" comes back as "done".
    return QString::fromUtf8(output).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

inline Run runOrv(const QStringList& arguments, const QString& database = {}, const QString& workingFolder = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    prepare(process, database);
    process.start(orvProgram, arguments);
    // 60000 ms; on timeout the returned Run has exitCode -1 and empty texts.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            textOf(process.readAllStandardOutput()), textOf(process.readAllStandardError())};
}

// Runs orv with `input` on its standard input, which then ends.
inline Run runOrvAnswering(const QStringList& arguments, const QString& database, const QByteArray& input)
{
    QProcess process;
    prepare(process, database);
    process.start(orvProgram, arguments);
    process.write(input);
    // Closing the write side gives the child end-of-input once `input` is written, so a program
    // reading answers does not wait for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            textOf(process.readAllStandardOutput()), textOf(process.readAllStandardError())};
}

inline QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The raw 32-byte hash, or an empty array when the file cannot be opened.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QStringList namesIn(const QString& path)
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT moshtariname FROM PAZIRESH ORDER BY ResidNum"), db);
            while (query.next())
                names << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return names;
}

inline QStringList hiddenIn(const QString& folder)
{
    // The regular expression keeps only names starting with '.', so on Windows a file marked
    // hidden without a leading dot is left out.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter(QRegularExpression("^\\."));
}

inline void threeReceipts(TestDatabase& db)
{
    // Inserted in this order, so receipt numbers ascend with insertion while the dates do not: the
    // third receipt has the earliest date, which lets a test tell number order from date order.
    db.addReceipt({{"moshtariname", QStringLiteral("رضا")}, {"datein", QStringLiteral("1405/02/10")}});
    db.addReceipt({{"moshtariname", QStringLiteral("مریم")}, {"datein", QStringLiteral("1405/03/01")}});
    db.addReceipt({{"moshtariname", QStringLiteral("Ali")}, {"datein", QStringLiteral("1405/01/15")}});
}

} // namespace orv::test
