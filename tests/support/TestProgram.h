#pragma once

// For tests of the windows (they link orv_gui): the program's windows over a fresh test database, on a
// fixed date, with error reports and questions recorded instead of shown.

#include "DatabasePeer.h"
#include "TestDatabase.h"

#include "core/calendar/FixedClock.h"
#include "core/data/SharedData.h"
#include "gui/app/Application.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"

#include <QStringList>
#include <QTest>
#include <memory>

namespace orv {

class TestProgram
{
public:
    // `prepare` runs on the database before the windows are created (add receipts, colours...).
    explicit TestProgram(QDate today = QDate(2026, 12, 12),
                         const std::function<void(TestDatabase&)>& prepare = {})
        : clock(today)
    {
        if (prepare)
            prepare(db);
        start(db.path());
    }
    // The windows over a database the test made elsewhere (on a disk of its own, say); `db` goes unused.
    explicit TestProgram(const QString& databasePath, QDate today = QDate(2026, 12, 12))
        : clock(today)
    {
        start(databasePath);
    }
    ~TestProgram()
    {
        windows.reset();
        data.reset();
        ErrorReport::setHandler({});
    }

    void start(const QString& databasePath)
    {
        ErrorReport::setHandler([this](const QString& text) {
            errors << text;
            details << ErrorReport::lastDetail();
        });
        Prompts::setAutomatic(true);
        Prompts::takeAsked();
        data = std::make_unique<SharedData>(databasePath, QStringLiteral("program"));
        windows = std::make_unique<ProgramWindows>(*data, clock);
        windows->create();
    }

    template <typename T>
    T* find(QWidget* window, const char* name)
    {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("No %s in %s", name, qPrintable(window->objectName()));
        return child;
    }

    TestDatabase db;
    FixedClock clock;
    std::unique_ptr<SharedData> data;
    std::unique_ptr<ProgramWindows> windows;
    QStringList errors;
    QStringList details; // behind each error's "details" button
};

} // namespace orv

// A test main that runs the tests inside the program's own application object, so that errors reach the
// error report as they do in the program. Started as "--peer ...", it is another program on the database.
#define ORV_GUI_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char* argv[])                                                                           \
    {                                                                                                          \
        if (orv::DatabasePeer::isPeerRun(argc, argv))                                                          \
            return orv::DatabasePeer::run(argc, argv);                                                         \
        orv::Application app(argc, argv);                                                                      \
        orv::Application::applyLook(app);                                                                      \
        TestObject test;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                             \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
