// Exports 100,000 generated receipts to a workbook and backs up a database of
// 100,000 receipts, next to a plain file copy of the same database.
#include "core/backup/DatabaseBackup.h"
#include "core/export/RowSource.h"
#include "core/export/WorkbookExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace orv;

namespace {

// Each benchmark handles this many rows; GeneratedReceipts numbers them 1 to kReceipts inclusive,
// and benchBackup inserts the same range.
constexpr int kReceipts = 100000;
// Column 0 carries the receipt number alone, so the table gets ResidNum plus the text columns c1
// to c21.
constexpr int kFields = 22;
// With three timings, median() returns index 1, the middle one.
constexpr int kRuns = 3;

const QStringList kWords = {
    QStringLiteral("علی"),    QStringLiteral("رضایی"),  QStringLiteral("تهران"),  QStringLiteral("خیابان"),
    QStringLiteral("سامسونگ"), QStringLiteral("گوشی"),   QStringLiteral("صفحه"),   QStringLiteral("شکسته"),
    QStringLiteral("باتری"),  QStringLiteral("آماده"),  QStringLiteral("شارژر"),  QStringLiteral("قفسه"),
};

// The value depends only on receipt and column, so the export and the database get identical rows.
// For receipt 5 and column 2, words = 1 + 7 % 4 = 4. The word indices are (35 + 6 + w) % 12, which
// gives 5, 6, 7 and 8. The text ends with 5 % 997 = 5.
QString field(int receipt, int column)
{
    if (column == 0)
        return QString::number(receipt);
    QString text;
    // Gives one to four words per field.
    const int words = 1 + (receipt + column) % 4;
    for (int w = 0; w < words; ++w)
        text += kWords.at((receipt * 7 + column * 3 + w) % kWords.size()) + u' ';
    return text + QString::number(receipt % 997);
}

// Builds each row only when the exporter asks for it, so the source never holds all rows at once.
class GeneratedReceipts : public RowSource
{
public:
    bool next(QStringList &fields) override
    {
        // m_next is never reset, so once past the last receipt every further call returns false;
        // an instance serves one pass.
        if (m_next > kReceipts)
            return false;
        // The caller may reuse the list, so the previous row's fields are dropped first.
        fields.clear();
        for (int column = 0; column < kFields; ++column)
            fields << field(m_next, column);
        ++m_next;
        return true;
    }

private:
    int m_next = 1;
};

// Reads VmHWM, the process's peak resident size, from the Linux /proc file. It returns -1 when
// that file cannot be read or the line is absent. For "VmHWM:   5120 kB", mid(6) drops the label
// and trimmed() the spaces, and the first space-separated piece gives 5120.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Takes the list by value, so sorting leaves the caller's list as it was; for an even count it
// returns the upper of the two middle values.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void benchExport(const QTemporaryDir &dir)
{
    QStringList captions;
    for (int column = 0; column < kFields; ++column)
        captions << QStringLiteral("ستون %1").arg(column + 1);

    // VmHWM only grows, so the value printed after the export is the peak so far, and this one
    // shows what was reached before it.
    const long before = peakResidentKb();
    const QString path = dir.filePath(QStringLiteral("MyData1.xlsx"));
    GeneratedReceipts rows;
    QString error;
    QElapsedTimer timer;
    timer.start();
    // Only the write is timed; building the captions and the source happens before the timer
    // starts.
    const bool written = WorkbookExport::write(path, captions, rows, &error);
    const qint64 elapsed = timer.elapsed();
    if (!written) {
        std::printf("export failed: %s\n", qPrintable(error));
        return;
    }
    std::printf("export: %d rows x %d fields in %lld ms, file %.1f MB, peak RSS %ld kB (before %ld kB)\n",
                kReceipts, kFields, elapsed, QFileInfo(path).size() / 1e6, peakResidentKb(), before);
}

void benchBackup(const QTemporaryDir &dir)
{
    const QString livePath = dir.filePath(QStringLiteral("orv.db"));
    // The connection is named so that main() can close and remove it after this function's handles
    // are gone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("live"));
    db.setDatabaseName(livePath);
    if (!db.open()) {
        std::printf("cannot open database: %s\n", qPrintable(db.lastError().text()));
        return;
    }
    QSqlQuery query(db);
    // One "?" per column, in the same order as bindValue positions 0 to 21.
    QString columns = QStringLiteral("ResidNum INTEGER PRIMARY KEY");
    QString marks = QStringLiteral("?");
    for (int column = 1; column < kFields; ++column) {
        columns += QStringLiteral(", c%1 TEXT").arg(column);
        marks += QStringLiteral(", ?");
    }
    query.exec(QStringLiteral("CREATE TABLE PAZIRESH (") + columns + u')');
    // All inserts share one transaction, so SQLite commits once rather than once per row.
    db.transaction();
    query.prepare(QStringLiteral("INSERT INTO PAZIRESH VALUES (") + marks + u')');
    for (int receipt = 1; receipt <= kReceipts; ++receipt) {
        for (int column = 0; column < kFields; ++column)
            query.bindValue(column, field(receipt, column));
        if (!query.exec()) {
            std::printf("insert failed: %s\n", qPrintable(query.lastError().text()));
            return;
        }
    }
    db.commit();
    // Releases the insert statement before the same connection is handed to the backups.
    query.finish();
    std::printf("database: %d receipts, %.1f MB\n", kReceipts, QFileInfo(livePath).size() / 1e6);

    QList<double> backups;
    QList<double> copies;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Each run passes a time one second later than the run before, so no two runs share a
        // timestamp.
        const BackupResult result = DatabaseBackup::run(
            db, dir.path(), QDateTime(QDate(2025, 1, 1), QTime(0, 0, run)));
        // nsecsElapsed()/1e6 keeps fractions of a millisecond, which elapsed() would round away.
        backups << timer.nsecsElapsed() / 1e6;
        if (!result.ok()) {
            std::printf("backup failed: %s\n", qPrintable(result.error));
            return;
        }

        // Each copy gets its own name, because QFile::copy does not overwrite an existing file.
        const QString copyPath = dir.filePath(QStringLiteral("copy-%1.db").arg(run));
        timer.restart();
        const bool copied = QFile::copy(livePath, copyPath);
        copies << timer.nsecsElapsed() / 1e6;
        if (!copied) {
            std::printf("file copy failed\n");
            return;
        }
    }
    std::printf("backup (online backup, fsync, rename): median %.1f ms of %d runs\n", median(backups), kRuns);
    std::printf("plain QFile::copy:                   median %.1f ms of %d runs\n", median(copies), kRuns);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The folder and everything written into it are deleted when main returns.
    QTemporaryDir dir;
    benchExport(dir);
    benchBackup(dir);
    // removeDatabase is called only after benchBackup's QSqlDatabase copies have gone out of
    // scope; removing a connection that is still referenced makes Qt warn.
    QSqlDatabase::database(QStringLiteral("live"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("live"));
    return 0;
}
