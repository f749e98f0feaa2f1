// How long closing the main window takes on a server: the day's automatic backup of the whole shop
// (DailyBackup, with its progress dialog) and the connection closed. Each run opens the program's windows
// on the server, shows the register and closes it, with the server's mark of the day cleared first, so
// that every run makes the backup. Prints each run and the median in seconds.
//
//   bench_serverclose URI [RUNS]       URI: a server database holding a register (make_receipts URI N)
#include "core/backup/ServerBackupDay.h"
#include "core/calendar/SystemClock.h"
#include "core/data/Database.h"
#include "core/data/SharedData.h"
#include "gui/app/Application.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/register/MainWindow.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace orv;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Application::applyLook(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_serverclose URI [RUNS]\n");
        return 2;
    }
    const QString uri = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir backups; // the user's data folder, where a server's daily backups go
    qputenv("XDG_DATA_HOME", backups.path().toUtf8());
    QStringList errors;
    ErrorReport::setHandler([&](const QString& text) { errors << text + QLatin1Char('\n') + ErrorReport::lastDetail(); });
    Prompts::setAutomatic(true);

    QList<double> seconds;
    for (int run = 0; run < runs; ++run) {
        QString error;
        if (!Database::open(uri, QStringLiteral("mark"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        QSqlQuery(QSqlDatabase::database(QStringLiteral("mark")))
            .exec(QStringLiteral("DELETE FROM %1").arg(ServerBackupDay::tableName())); // missing at first: fine
        Database::close(QStringLiteral("mark"));

        SystemClock clock;
        SharedData data(uri, Database::mainConnectionName());
        ProgramWindows windows(data, clock);
        windows.create();
        windows.main()->show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        windows.main()->close();
        seconds << timer.nsecsElapsed() / 1e9;
        std::printf("close %d: %.2f s\n", run + 1, seconds.last());
        std::fflush(stdout);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("closing the main window on the server, median of %d: %.2f s\n", runs, seconds[seconds.size() / 2]);
    for (const QString& e : std::as_const(errors))
        std::fprintf(stderr, "reported: %s\n", qPrintable(e));
    return errors.isEmpty() ? 0 : 1;
}
