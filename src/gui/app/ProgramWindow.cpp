#include "gui/app/ProgramWindow.h"

#include "gui/app/ProgramWindows.h"
#include "gui/register/MainWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace orv {

ProgramWindow::ProgramWindow(ProgramWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), m_windows(windows)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setLayoutDirection(Qt::RightToLeft);
}

QPoint ProgramWindow::placeWithin(const QRect& designed, const QRect& available)
{
    // A window's position is its frame's; the frame is not known before the window shows: a title bar
    // and borders as Windows and the usual Linux desktops draw them.
    const QSize whole = designed.size() + QSize(16, 39);
    const int left = std::max(available.left(), std::min(designed.left(), available.right() + 1 - whole.width()));
    const int top = std::max(available.top(), std::min(designed.top(), available.bottom() + 1 - whole.height()));
    return {left, top};
}

void ProgramWindow::placeAt(int left, int top, int width, int height)
{
    resize(width, height);
    const QScreen* screen = QGuiApplication::screenAt(QPoint(left, top));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect designed(left, top, width, height);
    move(screen ? placeWithin(designed, screen->availableGeometry()) : designed.topLeft());
}

void ProgramWindow::keepCaptionDirections()
{
    // An embedding (left-to-right or right-to-left, up to its closing mark) sets the reading direction of
    // the whole caption inside the painter's paragraph.
    const auto embedded = [](const QWidget* control, const QString& text) {
        const QChar opening = control->layoutDirection() == Qt::LeftToRight ? QChar(0x202A) : QChar(0x202B);
        return text.startsWith(opening) ? text : opening + text + QChar(0x202C);
    };
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->testAttribute(Qt::WA_SetLayoutDirection) || control->layoutDirection() == layoutDirection())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(embedded(button, button->text()));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(embedded(label, label->text()));
    }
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

void ProgramWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                    && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Key events go to the focus widget first; what reaches the window came up from it unhandled.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && button && button->isEnabled() && button->isVisible() && button->window() == this) {
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orv
