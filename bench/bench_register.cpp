// How fast the register opens, searches, lists and opens a receipt, on generated databases of realistic
// and large size. Prints medians in milliseconds, and the same statements run by the store alone.
//
//   bench_register [COUNT...]                    (default: 10000 100000) on database files
//   bench_register --server URI COUNT            on a server: URI names an empty database; the register
//                                                is made and filled there, and dropped at the end
#include "ReceiptGenerator.h"

#include "core/calendar/SystemClock.h"
#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"
#include "core/data/SharedData.h"
#include "core/data/TableDataSet.h"
#include "core/register/RegisterStatement.h"
#include "gui/app/Application.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "ui_MainWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace orv;

namespace {

// Sorts a copy and returns the middle value, the upper middle for even counts, or 0 for an empty
// list. With 15 runs it returns index 7.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Times each call of work separately in fractional milliseconds and returns their median; with
// runs = 1 it returns that single time.
double timeIt(int runs, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

// Reads current resident size (VmRSS), not the peak, so a later reading can be lower than an
// earlier one; it returns 0 when /proc cannot be read.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The grid has its first rows when the first visible cells have been read.
void readFirstRows(MainWindow& main)
{
    // Asking for every cell of the first 12 rows, or fewer if the model has fewer rows, makes the
    // model fetch what a window would show.
    QAbstractItemModel* model = main.ui().DBAdvGrid2->model();
    for (int row = 0; row < qMin(12, model->rowCount()); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            model->index(row, column).data();
}

// Runs the statement directly on the program's connection, with no model, seven times, and prints
// the median. With allColumns it reads values 0 to 21 of every row; otherwise it only steps
// through the rows.
void sqliteAlone(const QString& connection, const QString& statement, const QVariantList& values, bool allColumns,
                 const char* label)
{
    const double ms = timeIt(7, [&] {
        QSqlQuery query(QSqlDatabase::database(connection));
        // Forward-only lets the driver drop rows already passed instead of keeping them for
        // scrolling back.
        query.setForwardOnly(true);
        query.prepare(statement);
        for (const QVariant& v : values)
            query.addBindValue(v);
        query.exec();
        while (query.next())
            if (allColumns)
                for (int i = 0; i < 22; ++i)
                    query.value(i);
    });
    std::printf("  %-58s %8.2f ms\n", label, ms);
}

void benchmark(int count, const QString& server = {})
{
    QTemporaryDir dir;
    // With no server the database is a file in the temporary folder; otherwise the URI itself is
    // used.
    const QString path = server.isEmpty() ? dir.filePath(QStringLiteral("orv.db")) : server;
    const bool onServer = !server.isEmpty();
    QString error;
    QElapsedTimer made;
    made.start();
    if (!(onServer ? ReceiptGenerator::fillServer(path, count, &error)
                   : ReceiptGenerator::createDatabase(path, count, &error))) {
        std::fprintf(stderr, "generating failed: %s\n", qPrintable(error));
        return;
    }
    std::printf("\n%d receipts on %s (%.1f MB, generated in %.1f s)\n", count, onServer ? "the server" : "a file",
                onServer ? 0.0 : QFileInfo(path).size() / 1e6, made.elapsed() / 1000.0);

    // Measured after generation and before the program opens, so the growth printed below covers
    // the shared data and the windows.
    const long before = residentKiB();
    SystemClock clock;
    std::unique_ptr<SharedData> data;
    std::unique_ptr<ProgramWindows> windows;
    // Timed once only, because the windows and data cannot be opened again while they exist.
    // Processing events and reading the first rows makes the figure reach rows on screen.
    const double open = timeIt(1, [&] {
        data = std::make_unique<SharedData>(path, QStringLiteral("bench"));
        windows = std::make_unique<ProgramWindows>(*data, clock);
        windows->create();
        windows->main()->show();
        QCoreApplication::processEvents();
        readFirstRows(*windows->main());
    });
    std::printf("  %-58s %8.2f ms\n", "open the database and show the main window", open);
    std::printf("  %-58s %8ld KiB\n", "memory taken by the open program (RSS growth)", residentKiB() - before);
    std::printf("  %-58s %8ld KiB\n", "memory of the whole process (RSS)", residentKiB());

    MainWindow& main = *windows->main();
    auto& ui = main.ui();
    // Alternating between two texts makes every run change the field, so each run is a real new
    // search.
    int toggle = 0;
    const double keystroke = timeIt(15, [&] {
        ui.Edit1->setText(toggle++ % 2 ? QStringLiteral("عل") : QStringLiteral("رض"));
        readFirstRows(main);
    });
    std::printf("  %-58s %8.2f ms\n", "quick-search keystroke (name, 2 letters) to first rows", keystroke);
    // Three letters and more: "رضا" is in a tenth of the names, "علی رضایی" in one in 360.
    for (const QString& typed : {QStringLiteral("رضا"), QStringLiteral("علی رضا"), QStringLiteral("علی رضایی")}) {
        const double ms = timeIt(15, [&] {
            // Alternates between the typed text and the same text with one more letter; the label
            // reports typed.size().
            ui.Edit1->setText(toggle++ % 2 ? typed : typed + QStringLiteral("ی"));
            readFirstRows(main);
        });
        std::printf("  %-58s %8.2f ms  (%d rows)\n",
                    qPrintable(QStringLiteral("quick-search keystroke (name, %1 letters) to first rows").arg(typed.size())),
                    ms, int(data->registerQuery()->recordCount()));
    }
    const double showAll = timeIt(15, [&] {
        main.actionShowAll()->trigger();
        readFirstRows(main);
    });
    std::printf("  %-58s %8.2f ms\n", "show-all to first rows", showAll);
    QueryDataSet* query = data->registerQuery();
    int row = 0;
    const double opening = timeIt(15, [&] {
        // Each run moves 7919 rows further, wrapping at recordCount. With 10,000 rows the runs
        // open rows 7919, then 5838, then 3757, and so on.
        query->moveTo((row += 7919) % query->recordCount());
        main.actionShowRecord()->trigger();
        // Hiding the receipt and showing the register again makes each run start from the state
        // the first one did.
        windows->receipt()->hide();
        main.show();
    });
    std::printf("  %-58s %8.2f ms\n", "opening a receipt (position the shared table)", opening);

    const auto search = *RegisterStatement::search(SearchMode::CustomerName, QStringLiteral("رضا"),
                                                   QStringLiteral("PAZIRESH.datein"), QStringLiteral(" DESC"), onServer);
    QString full = search.keys;
    // The key-only SELECT is widened to the register's full row select, so the store returns the
    // same rows with all columns, for comparison with the program.
    full.replace(QStringLiteral("SELECT PAZIRESH.ResidNum FROM PAZIRESH"), RegisterStatement::rowSelect());
    sqliteAlone(data->connectionName(), full, search.values, true, "store alone: search (3 letters), every row, 22 columns");
    sqliteAlone(data->connectionName(), search.keys, search.values, false, "store alone: the search's keys");
    const auto all = RegisterStatement::showAll(QStringLiteral("PAZIRESH.datein"), QStringLiteral(" DESC"), onServer);
    QString allFull = all.keys;
    allFull.replace(QStringLiteral("SELECT PAZIRESH.ResidNum FROM PAZIRESH"), RegisterStatement::rowSelect());
    sqliteAlone(data->connectionName(), allFull, {}, true, "store alone: show-all, every row, 22 columns");
    sqliteAlone(data->connectionName(), all.keys, {}, false, "store alone: show-all's keys");

    // The windows were built on a reference to data, so they must be destroyed first.
    windows.reset();
    data.reset();
    // On a server the tables are dropped, so the next count starts again with the empty database
    // the URI must name.
    if (onServer && Database::open(path, QStringLiteral("drop"), &error)) {
        QSqlQuery(QStringLiteral("DROP TABLE PAZIRESH, Colors, Models, Setting"), QSqlDatabase::database(QStringLiteral("drop")));
        Database::close(QStringLiteral("drop"));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Forced offscreen, overriding any platform already set, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Application::applyLook(app);
    // Errors are printed and prompts answer themselves, so no dialog stops the run.
    ErrorReport::setHandler([](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    Prompts::setAutomatic(true);
    QList<int> counts;
    QString server;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // --server takes the next argument as the URI; any other argument is read as a count, and
        // one that is not a number gives 0.
        if (argument == QLatin1String("--server") && i + 1 < argc)
            server = QString::fromLocal8Bit(argv[++i]);
        else
            counts << argument.toInt();
    }
    if (counts.isEmpty())
        counts = {10000, 100000};
    // Every count runs on the same server URI when one is given.
    for (int count : std::as_const(counts))
        benchmark(count, server);
    return 0;
}
