#pragma once

#include "core/platform/FileSystem.h"

#include <QString>
#include <QStringList>

namespace orv {

class Progress;
class RowSource;

// Writes a table into a new .xlsx workbook, one worksheet "List of Accounts":
// the captions in row 1, the rows from row 2, one field per column from
// column A, every value as text (nothing written for an empty value).
//
// The sheet is formatted the way the register export always looked: all
// columns purple, regular, 12 pt; row 1 navy, 18 pt Tahoma; row 2 blue,
// 14 pt Tahoma, centred in A2:H2; columns as wide as their longest text.
//
// Rows are streamed (libxlsxwriter's constant-memory mode), so the size of
// the table does not matter. The workbook is written under a temporary name
// beside `path` and renamed into place only when complete: a failure leaves
// no file behind and an existing file at `path` untouched. The same holds when `progress` asks to stop
// (it is told the rows written, out of the source's count()). A file at `path` is replaced only when
// `existing` says so (the user agreed); otherwise one there when the workbook is done is kept, and the
// export fails.
class WorkbookExport
{
public:
    static QString sheetName();

    static bool write(const QString &path, const QStringList &captions, RowSource &rows,
                      QString *error = nullptr, Progress *progress = nullptr,
                      FileSystem::Existing existing = FileSystem::Existing::Replace);
};

} // namespace orv
