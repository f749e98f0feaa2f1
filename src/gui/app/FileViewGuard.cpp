/*
 * Gives every file view in a window the shared name-only icon provider. The application-wide event
 * filter calls protect() on each top-level window as it is shown, and SaveFileDialog also calls it
 * directly before exec. protect() covers the file dialog itself and every QFileSystemModel among
 * the window's descendants, so file models inside other windows are covered too.
 */
#include "gui/app/FileViewGuard.h"

#include "gui/app/NameOnlyIconProvider.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>

namespace orv {

FileViewGuard::FileViewGuard(QObject* parent)
    : QObject(parent)
{
}

void FileViewGuard::protect(QWidget* window)
{
    NameOnlyIconProvider* provider = NameOnlyIconProvider::shared();
    if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
        dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
        // The comparison skips setting a provider that is already in place, as when a window is
        // shown a second time.
        if (dialog->iconProvider() != provider)
            dialog->setIconProvider(provider);
        // The folder it shows is a path: it reads left to right ("/home/clerk", not "home/clerk/").
        if (auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo")))
            lookIn->setLayoutDirection(Qt::LeftToRight);
    }
    // findChildren searches recursively, so models held by any descendant of the window are
    // reached.
    const QList<QFileSystemModel*> models = window->findChildren<QFileSystemModel*>();
    for (QFileSystemModel* model : models) {
        model->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
        if (model->iconProvider() != provider)
            model->setIconProvider(provider);
    }
}

bool FileViewGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Only Show events of top-level widgets matter; child widgets appear with their window, which
    // is protected as a whole.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            protect(widget);
    }
    // The event is never consumed; it goes on to the window unchanged.
    return QObject::eventFilter(watched, event);
}

} // namespace orv
