#include "gui/app/Application.h"

#include "core/data/DataError.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/FileViewGuard.h"
#include "gui/app/PersianTranslations.h"
#include "report/FontSubstitutions.h"
#include "OrvVersion.h"

#include <QFile>
#include <QFont>
#include <QIcon>

// Resources of a static library are linked only when something names them.
static void initResources()
{
    Q_INIT_RESOURCE(style);
}

namespace orv {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // No display name is set: it would be appended to every window's title. Messages take programTitle().
    setApplicationName(QStringLiteral("ORV"));
    setApplicationVersion(QStringLiteral(ORV_VERSION));
    // Every window carries the program's icon (the taskbar shows it), and a desktop matches the windows to
    // the program's desktop entry, orv.desktop.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/orv.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    setDesktopFileName(QStringLiteral("orv"));
    // File views never read the files they list: a desktop's own file dialog guesses types from contents,
    // and Qt's does unless told otherwise (see NameOnlyIconProvider).
    setAttribute(Qt::AA_DontUseNativeDialogs);
    installEventFilter(new FileViewGuard(this));
    // The program ends only when the clerk closes the main window (MainWindow quits then). Qt's own rule,
    // "the last window closed", counts neither the hidden main window nor the receipt window (a dialog of
    // it), so dismissing a message over the receipt window would end the program and lose what was typed.
    setQuitOnLastWindowClosed(false);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataError& error) {
        ErrorReport::show(error);
    } catch (const std::exception& error) {
        ErrorReport::show(QString::fromUtf8(error.what()));
    }
    return false;
}

QString Application::programTitle()
{
    return QStringLiteral("برنامه ثبت تعمیرات");
}

void Application::applyLook(QApplication& app)
{
    initResources();
    // The windows name Persian fonts of the old program; where a machine lacks them, installed Persian
    // families stand in.
    FontSubstitutions::install();
    PersianTranslations::install(app);

    app.setLayoutDirection(Qt::RightToLeft);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    app.setFont(font);
    QFile style(QStringLiteral(":/style/amethyst.qss"));
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(style.readAll()));
}

} // namespace orv
