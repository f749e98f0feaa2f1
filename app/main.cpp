// orv: the repair-counter register.
#include "CommandLine.h"

#include "core/calendar/SystemClock.h"
#include "core/data/Database.h"
#include "core/data/DatabaseChoice.h"
#include "core/data/DatabaseLocation.h"
#include "core/data/SharedData.h"
#include "core/import/LegacyFileSearch.h"
#include "core/import/MdbImporter.h"
#include "core/platform/Console.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/Prompts.h"
#include "gui/app/Application.h"
#include "gui/app/ProgramWindows.h"
#include "gui/progress/ProgressDialog.h"
#include "gui/register/MainWindow.h"
#include "gui/start/FirstStartDialog.h"
#include "gui/start/StartupProblemDialog.h"
#include "report/FontSubstitutions.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    const QStringList arguments = orv::Console::arguments(argc, argv);

    if (orv::CommandLine::isCommand(arguments)) {
        orv::Console::attachToParent();
        if (!orv::CommandLine::drawsReceipts(arguments)) {
            QCoreApplication app(argc, argv); // starts at once: no fonts, no display
            return orv::CommandLine::run(arguments);
        }
        // Printing draws receipts but opens no window: it needs fonts, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        orv::FontSubstitutions::install();
        return orv::CommandLine::run(arguments);
    }
    if (!orv::Console::hasDisplay()) {
        std::fprintf(stderr, "orv: no display to open the windows on. Start it on a desktop, or under a virtual "
                             "display: xvfb-run -a %s\n", argv[0]);
        return 1;
    }

    orv::Application app(argc, argv);
    orv::Application::applyLook(app);
    const QString programFolder = orv::Database::programFolder();
    QString database = orv::Database::defaultPath();
    if (orv::DatabaseLocation::needsFirstStartChoice(programFolder)) {
        // An installed program the user starts for the first time (or whose other file is gone): ask, never
        // make a database silently.
        // A shop moving from the old program keeps its orv.mdb beside the old program, where the installer
        // was run from or where this program stands: found there, bringing it across is the default.
        const QString oldFile =
            orv::LegacyFileSearch::findIn(orv::LegacyFileSearch::usualFolders(programFolder));
        orv::FirstStartDialog choice(orv::DatabaseLocation::programDatabase(programFolder), oldFile);
        if (!orv::DatabaseChoice::remembered().isEmpty())
            choice.showMissing(orv::DatabaseChoice::remembered());
        if (choice.exec() != QDialog::Accepted)
            return 0;
        database = choice.chosenDatabase();
    } else if (qEnvironmentVariableIsEmpty("ORV_DATABASE") && orv::DatabaseLocation::isPortable(programFolder)) {
        // A shop moving from the old program: its Access file beside the program comes across once.
        bool imported = true;
        // "Bringing orv.mdb across", counted in rows.
        orv::ProgressDialog progress(nullptr, QStringLiteral("orv.mdb"), QStringLiteral("ردیف"));
        const QString message = orv::MdbImporter::importAtStartup(programFolder, &imported, &progress);
        if (!message.isEmpty()) {
            if (imported)
                orv::Prompts::inform(nullptr, message);
            else
                orv::ErrorReport::show(message);
        }
    }
    if (!orv::Database::driverAvailable(database)) {
        // Without its driver nothing of the shop can be read: one message, and no empty register.
        orv::ErrorReport::show(orv::Database::missingDriverMessage());
        return 1;
    }
    // A database that cannot be opened is said once, by its cause, before any window shows an empty register.
    database = orv::StartupProblemDialog::ensureOpens(database);
    if (database.isEmpty())
        return 0;
    orv::SystemClock clock;
    orv::SharedData data(database, orv::Database::mainConnectionName());
    orv::ProgramWindows windows(data, clock);
    windows.create();
    windows.main()->show();
    return app.exec();
}
