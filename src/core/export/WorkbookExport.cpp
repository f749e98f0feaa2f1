#include "core/export/WorkbookExport.h"

#include "core/data/Utf8.h"
#include "core/export/RowSource.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/progress/Progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("WorkbookExport", source);
}

const QString kFailed = QStringLiteral("فایل اکسل ساخته نشد"); // the Excel file was not made
const QString kCancelled = QStringLiteral("لغو شد"); // cancelled
constexpr lxw_row_t kRowsPerUpdate = 256;

constexpr lxw_color_t kPurple = 0x800080;
constexpr lxw_color_t kNavy = 0x000080;
constexpr lxw_color_t kBlue = 0x0000FF;
constexpr double kBodyPoints = 12;
constexpr double kCaptionPoints = 18;
constexpr double kFirstRecordPoints = 14;
constexpr lxw_col_t kCentredColumns = 8; // A2:H2, whatever the number of fields
constexpr double kDefaultFontPoints = 11; // a column width unit is one character of it
constexpr double kMaxColumnWidth = 255;

void fail(QString *error, const QString &detail)
{
    if (error)
        *error = kFailed + QStringLiteral(":\n") + detail;
}

const QString kPartPrefix = QStringLiteral(".orv-export-");
const QString kPartSuffix = QStringLiteral(".xlsx.part");

// The library's words, and the system's cause it only hints at ("ZIP_ERRNO": see errno): the disk full,
// the folder not writable. A full disk that set no errno still shows in the space left.
QString libraryError(lxw_error code, int systemError, const QString& folder)
{
    QString text = QString::fromUtf8(lxw_strerror(code));
    if (systemError != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
    else if (QStorageInfo(folder).bytesAvailable() == 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    return text;
}

// Row height that fits a font of the given size.
double rowHeightFor(double points)
{
    return std::ceil(points * 4.0 / 3.0);
}

struct Formats
{
    lxw_format *body = nullptr;
    lxw_format *caption = nullptr;
    lxw_format *firstRecord = nullptr;
    lxw_format *firstRecordCentred = nullptr;

    explicit Formats(lxw_workbook *book)
    {
        body = workbook_add_format(book);
        format_set_font_color(body, kPurple);
        format_set_font_size(body, kBodyPoints);

        caption = workbook_add_format(book);
        format_set_font_color(caption, kNavy);
        format_set_font_size(caption, kCaptionPoints);
        format_set_font_name(caption, "Tahoma");

        firstRecord = workbook_add_format(book);
        format_set_font_color(firstRecord, kBlue);
        format_set_font_size(firstRecord, kFirstRecordPoints);
        format_set_font_name(firstRecord, "Tahoma");

        firstRecordCentred = workbook_add_format(book);
        format_set_font_color(firstRecordCentred, kBlue);
        format_set_font_size(firstRecordCentred, kFirstRecordPoints);
        format_set_font_name(firstRecordCentred, "Tahoma");
        format_set_align(firstRecordCentred, LXW_ALIGN_CENTER);
    }

    // A cell's own format replaces its row's and column's, so every written
    // cell carries the full format of where it stands.
    lxw_format *forCell(lxw_row_t row, lxw_col_t column) const
    {
        if (row == 0)
            return caption;
        if (row == 1)
            return column < kCentredColumns ? firstRecordCentred : firstRecord;
        return body;
    }
};

// Streams the captions and rows into one worksheet and keeps the width each
// column needs (no autofit in libxlsxwriter).
class SheetWriter
{
public:
    SheetWriter(lxw_worksheet *sheet, const Formats &formats)
        : m_sheet(sheet)
        , m_formats(formats)
    {
    }

    bool writeRow(lxw_row_t row, const QByteArrayList &fields, QString *error)
    {
        if (row >= LXW_ROW_MAX) {
            *error = translated("A worksheet holds at most %1 rows.").arg(LXW_ROW_MAX);
            return false;
        }
        if (fields.size() > LXW_COL_MAX) {
            *error = translated("A worksheet holds at most %1 columns.").arg(LXW_COL_MAX);
            return false;
        }
        if (row == 0)
            worksheet_set_row(m_sheet, row, rowHeightFor(kCaptionPoints), m_formats.caption);
        else if (row == 1)
            worksheet_set_row(m_sheet, row, rowHeightFor(kFirstRecordPoints), m_formats.firstRecord);

        if (size_t(fields.size()) > m_widths.size())
            m_widths.resize(fields.size(), 0.0);
        const double points = row == 0 ? kCaptionPoints : row == 1 ? kFirstRecordPoints : kBodyPoints;
        for (lxw_col_t column = 0; column < lxw_col_t(fields.size()); ++column) {
            const QByteArray &text = fields.at(column);
            lxw_format *format = m_formats.forCell(row, column);
            lxw_error result = LXW_NO_ERROR;
            if (!text.isEmpty()) {
                result = worksheet_write_string(m_sheet, row, column, text.constData(), format);
                const int characters = utf16Length(text.constData(), int(text.size()));
                m_widths[column] = std::max(m_widths[column], characters * points / kDefaultFontPoints);
            } else if (row == 1 && column < kCentredColumns) {
                result = worksheet_write_blank(m_sheet, row, column, format);
            }
            if (result != LXW_NO_ERROR) {
                *error = translated("Row %1, column %2: %3").arg(row + 1).arg(column + 1).arg(libraryError(result, 0, QString()));
                return false;
            }
        }
        if (row == 1)
            centreRestOfFirstRecord(fields.size());
        return true;
    }

    // An empty register still gets row 2's formatting and centring.
    void formatEmptyFirstRecord()
    {
        worksheet_set_row(m_sheet, 1, rowHeightFor(kFirstRecordPoints), m_formats.firstRecord);
        centreRestOfFirstRecord(0);
    }

    void setColumns()
    {
        // A format on a column counts as use for the library, so the sheet would declare a used range
        // reaching column XFD and spreadsheets would show 16,384 columns in use. The declared range stays
        // the span of the cells written.
        const lxw_row_t rowMin = m_sheet->dim_rowmin, rowMax = m_sheet->dim_rowmax;
        const lxw_col_t colMin = m_sheet->dim_colmin, colMax = m_sheet->dim_colmax;
        const lxw_col_t used = lxw_col_t(m_widths.size());
        for (lxw_col_t column = 0; column < used; ++column) {
            const double width = m_widths[column] > 0
                                     ? std::min(kMaxColumnWidth, std::ceil(m_widths[column]) + 2)
                                     : LXW_DEF_COL_WIDTH;
            worksheet_set_column(m_sheet, column, column, width, m_formats.body);
        }
        if (used < LXW_COL_MAX)
            worksheet_set_column(m_sheet, used, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, m_formats.body);
        m_sheet->dim_rowmin = rowMin;
        m_sheet->dim_rowmax = rowMax;
        m_sheet->dim_colmin = colMin;
        m_sheet->dim_colmax = colMax;
    }

private:
    void centreRestOfFirstRecord(qsizetype written)
    {
        for (lxw_col_t column = lxw_col_t(written); column < kCentredColumns; ++column)
            worksheet_write_blank(m_sheet, 1, column, m_formats.firstRecordCentred);
    }

    lxw_worksheet *m_sheet;
    const Formats &m_formats;
    std::vector<double> m_widths;
};

} // namespace

QString WorkbookExport::sheetName()
{
    return QStringLiteral("List of Accounts");
}

bool WorkbookExport::write(const QString &path, const QStringList &captions, RowSource &rows, QString *error,
                           Progress *progress, FileSystem::Existing existing)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir()) {
        fail(error, translated("%1\nNot a file name.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        fail(error, translated("%1\nThe folder does not exist.").arg(QDir::toNativeSeparators(path)));
        return false;
    }

    // Written under a hidden name beside the target and renamed into place when whole. The name is the
    // same for every export into the folder, so the next export removes what one that was killed left.
    LockedTemporaryFile::removeStale(folder, kPartPrefix, kPartSuffix);
    LockedTemporaryFile part(folder, kPartPrefix, kPartSuffix);
    QString partError;
    if (!part.create(&partError)) {
        fail(error, translated("%1\n%2").arg(QDir::toNativeSeparators(path), partError));
        return false;
    }

    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(FileSystem::libraryFileName(part.path()).constData(), &options);
    if (!book) {
        fail(error, translated("%1\nCould not start a workbook.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName().toUtf8().constData());
    const Formats formats(book);
    worksheet_set_default_row(sheet, rowHeightFor(kBodyPoints), LXW_FALSE);

    ProgressScope scope(progress, progress ? rows.count() : -1, Progress::Unit::Rows);
    SheetWriter writer(sheet, formats);
    QString problem;
    QByteArrayList fields;
    for (const QString &caption : captions)
        fields << caption.toUtf8();
    bool complete = writer.writeRow(0, fields, &problem);
    lxw_row_t row = 1;
    while (complete && rows.nextUtf8(fields)) {
        complete = writer.writeRow(row++, fields, &problem);
        if (complete && row % kRowsPerUpdate == 0 && !scope.update(row - 1)) {
            problem = kCancelled;
            complete = false;
        }
    }
    if (complete && !rows.errorText().isEmpty()) {
        problem = rows.errorText();
        complete = false;
    }
    if (complete && row == 1)
        writer.formatEmptyFirstRecord();
    writer.setColumns();

    // Packing the file (compressing every row written) takes a good part of the time. It runs beside
    // the progress, which keeps the program's windows painted meanwhile; it cannot be stopped, so a
    // cancel now only throws the result away.
    std::atomic<bool> packed = false;
    lxw_error closed = LXW_NO_ERROR;
    int closeErrno = 0;
    std::thread packing([&] {
        errno = 0;
        closed = workbook_close(book); // frees the workbook in every case
        closeErrno = closed != LXW_NO_ERROR ? errno : 0;
        packed = true;
    });
    while (progress) {
        const bool finished = packed; // a cancel up to the very end still counts
        if (complete && !scope.update(row - 1)) {
            problem = kCancelled;
            complete = false;
        }
        if (finished)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    packing.join();
    if (complete && closed != LXW_NO_ERROR) {
        problem = libraryError(closed, closeErrno, folder);
        complete = false;
    }
    if (!complete) {
        fail(error, translated("%1\n%2").arg(QDir::toNativeSeparators(path), problem));
        return false;
    }

    QFile::setPermissions(part.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadUser | QFileDevice::WriteUser
                                               | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QString moveError;
    QFile written(part.path());
    if (!written.open(QIODevice::ReadWrite) || !FileSystem::flush(written, &moveError)) {
        fail(error, translated("%1\n%2").arg(QDir::toNativeSeparators(path), moveError.isEmpty() ? written.errorString() : moveError));
        return false;
    }
    written.close();
    switch (FileSystem::moveIntoPlace(part.path(), path, &moveError, existing)) {
    case FileSystem::Move::Done:
        break;
    case FileSystem::Move::TargetExists:
        fail(error, translated("%1\nA file appeared there meanwhile; it is not overwritten.").arg(QDir::toNativeSeparators(path)));
        return false;
    case FileSystem::Move::Failed:
        fail(error, translated("%1\n%2").arg(QDir::toNativeSeparators(path), moveError));
        return false;
    }
    part.keep();
    return true;
}

} // namespace orv
