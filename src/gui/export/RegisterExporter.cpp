#include "gui/export/RegisterExporter.h"

#include "core/data/DatabaseFiles.h"
#include "core/data/QueryDataSet.h"
#include "core/data/SharedData.h"
#include "core/export/RegisterRowSource.h"
#include "core/export/WorkbookExport.h"
#include "core/register/RegisterStatement.h"
#include "core/text/LeftToRight.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/FileViewGuard.h"
#include "gui/app/Prompts.h"
#include "gui/progress/ProgressDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace orv {

namespace {

// The title of the export's dialogs: "Export to Excel". (The button that starts it keeps its designed text.)
QString exportTitle()
{
    return QStringLiteral("خروجی اکسل");
}

std::optional<QString>& nextFileName()
{
    static std::optional<QString> name;
    return name;
}

} // namespace

void RegisterExporter::setNextFileName(const QString& path)
{
    nextFileName() = path;
}

QString RegisterExporter::suggestedPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + QStringLiteral("/MyData1.xlsx");
}

QString RegisterExporter::askFileName(QWidget* parent)
{
    if (nextFileName())
        return std::exchange(nextFileName(), std::nullopt).value();
    // Qt's own dialog, whose file list reads no file (it may well show the database's folder).
    // It opens in the working folder when the suggested one is missing.
    const QFileInfo suggested(suggestedPath());
    const QString folder = suggested.dir().exists() ? suggested.absolutePath() : QDir::currentPath();
    QFileDialog dialog(parent, exportTitle(), folder,
                       LeftToRight::fileFilter(QStringLiteral("کارپوشه اکسل"), QStringLiteral("*.xlsx"))); // Excel workbook
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FileViewGuard::protect(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString RegisterExporter::run(QWidget* parent, SharedData& data)
{
    QString path = askFileName(parent);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    if (DatabaseFiles::contains(data.databasePath(), path)) {
        // "The Excel file was not made: this is the program's own database and is never replaced; choose
        // another name."
        ErrorReport::show(QStringLiteral("فایل اکسل ساخته نشد: این فایل پایگاه داده خود برنامه است و جایگزین "
                                         "نمی‌شود. نام دیگری انتخاب کنید.\n")
                          + LeftToRight::isolate(QDir::toNativeSeparators(path)));
        return {};
    }

    data.ensureConnected();
    const QueryDataSet* query = data.registerQuery();
    RegisterRowSource rows(query->database(), query->statement(), query->boundValues());
    QString error;
    ProgressDialog progress(parent, exportTitle(), QStringLiteral("رسید")); // receipts
    const bool written = WorkbookExport::write(path, RegisterStatement::captions(), rows, &error, &progress);
    if (progress.wasCancelled())
        return {}; // nothing was written
    if (!written) {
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
