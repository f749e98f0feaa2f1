#include "gui/backup/BackupWindow.h"

namespace orv {

BackupWindow::BackupWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("پشتیبان گیری"));
    placeAt(537, 274, 343, 226);
}

} // namespace orv
