#include "gui/settings/PrintSettingsWindow.h"

namespace orv {

PrintSettingsWindow::PrintSettingsWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("تنظیمات"));
    placeAt(439, 165, 608, 382);
}

} // namespace orv
