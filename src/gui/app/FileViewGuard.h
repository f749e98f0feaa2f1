#pragma once

#include <QObject>

class QWidget;

namespace orv {

// Makes every file view of the program decide a file's type and icon from its name only (see
// NameOnlyIconProvider): the program's own file dialogs, and those Qt opens by itself (the print dialog's
// "print to file" name and its browse dialog). Installed once on the application, it looks at each window
// as it is shown; a file view lists a folder's files only once the event loop runs, so the provider is in
// place before any file is looked at.
class FileViewGuard : public QObject
{
    Q_OBJECT

public:
    explicit FileViewGuard(QObject* parent = nullptr);

    // Gives `window` and every file model inside it the name-only provider.
    static void protect(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orv
