#include "gui/app/ProgramWindow.h"

#include "gui/app/ProgramWindows.h"
#include "gui/register/MainWindow.h"

#include <QCloseEvent>

namespace orv {

ProgramWindow::ProgramWindow(ProgramWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), m_windows(windows)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setLayoutDirection(Qt::RightToLeft);
}

void ProgramWindow::placeAt(int left, int top, int width, int height)
{
    resize(width, height);
    move(left, top);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!returnsToMainWindow())
        return;
    if (MainWindow* main = m_windows.main())
        main->show();
    hide();
    afterClose();
}

} // namespace orv
