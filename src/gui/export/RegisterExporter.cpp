#include "gui/export/RegisterExporter.h"

#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"
#include "core/data/ServerFailure.h"
#include "core/data/ServerTimeLimit.h"
#include "core/data/SharedData.h"
#include "core/export/RegisterRowSource.h"
#include "core/export/WorkbookExport.h"
#include "core/register/RegisterStatement.h"
#include "core/text/LeftToRight.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/Prompts.h"
#include "gui/app/SaveFileDialog.h"
#include "gui/progress/ProgressDialog.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

namespace orv {

namespace {

// The title of the export's dialogs: "Export to Excel". (The button that starts it keeps its designed text.)
QString exportTitle()
{
    return QStringLiteral("خروجی اکسل");
}

} // namespace

void RegisterExporter::setNextFileName(const QString& path)
{
    SaveFileDialog::setNextFileName(path);
}

QString RegisterExporter::suggestedPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + QStringLiteral("/MyData1.xlsx");
}

QString RegisterExporter::run(QWidget* parent, SharedData& data)
{
    // "Excel workbook"; the refusals begin "The Excel file was not made".
    const QString path = SaveFileDialog::ask(parent, {exportTitle(), suggestedPath(),
                                                       LeftToRight::fileFilter(QStringLiteral("کارپوشه اکسل"), QStringLiteral("*.xlsx")),
                                                       QStringLiteral("xlsx"), data.databasePath(),
                                                       QStringLiteral("فایل اکسل ساخته نشد")});
    if (path.isEmpty())
        return {};

    data.ensureConnected();
    const QueryDataSet* query = data.registerQuery();
    RegisterRowSource rows(query->database(), query->statement(), query->boundValues());
    QString error;
    ProgressDialog progress(parent, exportTitle(), QStringLiteral("رسید")); // receipts
    const bool written = WorkbookExport::write(path, RegisterStatement::captions(), rows, &error, &progress);
    if (progress.wasCancelled())
        return {}; // nothing was written
    if (!written) {
        QSqlDatabase db = query->database();
        if (Database::isServer(db) && !rows.errorText().isEmpty()) {
            // The server failed the read: its cause in the clerk's words, the server's own as the detail.
            const bool timedOut = ServerTimeLimit::lastActionExpired(db);
            const QString sentence = !Database::connectionLost(db) ? ServerFailure::sentence(ServerFailure::Cause::Other)
                                   : timedOut                      ? Database::noAnswerMessage()
                                                                   : Database::lostConnectionMessage();
            // "The Excel file was not made."
            ErrorReport::show(QStringLiteral("فایل اکسل ساخته نشد.\n") + sentence, ServerFailure::withoutStatement(error));
            return {};
        }
        ErrorReport::show(error);
        return {};
    }
    // "N receipts were written to the file PATH."
    Prompts::inform(parent, QStringLiteral("%1 رسید در فایل %2 ذخیره شد.")
                                .arg(rows.rowsRead())
                                .arg(LeftToRight::isolate(QDir::toNativeSeparators(path))));
    return path;
}

} // namespace orv
