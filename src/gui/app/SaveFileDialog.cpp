/*
 * Asks for a save target and refuses the live database and its companion files. chosenFile gives
 * either a test's prepared name, used once, or the result of Qt's non-native save dialog with the
 * name-only provider; ask() then adds the default suffix when the name has none and checks the
 * result against the database before returning it.
 */
#include "gui/app/SaveFileDialog.h"

#include "core/data/DatabaseFiles.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/FileViewGuard.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace orv {

namespace {

std::optional<QString>& nextFileName()
{
    static std::optional<QString> name;
    return name;
}

QString chosenFile(QWidget* parent, const SaveFileDialog::Request& request)
{
    // The prepared name is taken and cleared in one step; an empty prepared name reads as a
    // cancel.
    if (nextFileName())
        return std::exchange(nextFileName(), std::nullopt).value();
    const QFileInfo suggested(request.suggestedPath);
    // E.g. a suggestion "/missing/report.xlsx" whose folder does not exist opens in the working
    // folder, still proposing "report.xlsx".
    const QString folder = suggested.dir().exists() ? suggested.absolutePath() : QDir::currentPath();
    QFileDialog dialog(parent, request.title, folder, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Protected here before exec, ahead of the Show event the application's filter also acts on.
    FileViewGuard::protect(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.suffix);
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void SaveFileDialog::setNextFileName(const QString& path)
{
    nextFileName() = path;
}

QString SaveFileDialog::ask(QWidget* parent, const Request& request)
{
    QString path = chosenFile(parent, request);
    if (path.isEmpty())
        return {};
    // E.g. "report" becomes "report.xlsx", while a name with any suffix, such as "report.txt", is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + request.suffix;
    // Checked after the suffix is added, so the name tested is the one returned.
    if (DatabaseFiles::contains(request.databasePath, path) || DatabaseFiles::isCompanionName(path)) {
        // "...: this is the program's own database and is never replaced; choose another name."
        ErrorReport::show(request.notMade
                          + QStringLiteral(": این فایل پایگاه داده خود برنامه است و جایگزین نمی‌شود. نام دیگری انتخاب کنید.\n")
                          + path);
        return {};
    }
    return path;
}

} // namespace orv
