// Start-up and window flow: the six windows, their order and places, the handover between them, the error
// report, a missing database, and ending the program with a pending change.
#include "TestProgram.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"
#include "core/data/TableDataSet.h"
#include "gui/app/ErrorDialog.h"
#include "gui/backup/BackupWindow.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/ListWindow.h"
#include "gui/settings/PrintSettingsWindow.h"
#include "gui/start/StartupProblemDialog.h"
#include "ui_ErrorDialog.h"
#include "ui_MainWindow.h"
#include "ui_StartupProblemDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace orv;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // A window keeps its designed place where it fits whole, frame included; on a smaller screen, or one
    // beside another, it moves just enough to be all on it; a screen smaller than the window gets its top-left.
    void windowsFitTheirScreen()
    {
        const QRect main(342, 110, 773, 507);
        struct Case { QRect available; QPoint expected; };
        const QList<Case> cases{
            {{0, 0, 1280, 1024}, {342, 110}},
            {{0, 0, 1366, 728}, {342, 110}},
            {{0, 0, 1024, 728}, {1024 - 773 - 16, 110}},
            {{0, 0, 800, 560}, {800 - 773 - 16, 560 - 507 - 39}},
            {{1280, 0, 1024, 768}, {1280, 110}},
            {{0, 0, 640, 480}, {0, 0}},
        };
        for (const Case& c : cases)
            QCOMPARE(ProgramWindow::placeWithin(main, c.available), c.expected);
    }

    void windowsAreCreatedInOrderAtTheirPlaces()
    {
        TestProgram program;
        QCOMPARE(program.windows->creationOrder(),
                 (QStringList{"TForm1", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7"}));
        struct Expected { QWidget* window; const char* title; QRect geometry; };
        const QList<Expected> expected{
            {program.windows->main(), "برنامه ثبت تعمیرات", {342, 110, 773, 507}},
            {program.windows->receipt(), "ثبت و ویرایش اطلاعات", {390, 110, 646, 541}},
            {program.windows->printSettings(), "تنظیمات", {439, 165, 608, 382}},
            {program.windows->backup(), "پشتیبان گیری", {537, 274, 343, 226}},
            {program.windows->colors(), "درج و ویرایش رنگ", {585, 329, 347, 193}},
            {program.windows->models(), "درج و ویروایش مدل", {537, 274, 347, 197}},
        };
        for (const Expected& e : expected) {
            QCOMPARE(e.window->windowTitle(), QString::fromUtf8(e.title));
            QCOMPARE(e.window->pos(), e.geometry.topLeft());
            QCOMPARE(e.window->size(), e.geometry.size());
            QCOMPARE(e.window->layoutDirection(), Qt::RightToLeft);
            QVERIFY(!(e.window->windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(!e.window->isVisible());
        }
        QVERIFY(program.errors.isEmpty());
    }

    // Every window carries the program's icon in the sizes a taskbar picks from, and names the desktop
    // entry it belongs to.
    void windowsCarryTheProgramsIcon()
    {
        TestProgram program;
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (int size : {16, 32, 48, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        for (QWidget* window : {static_cast<QWidget*>(program.windows->main()), static_cast<QWidget*>(program.windows->backup())})
            QVERIFY(!window->windowIcon().pixmap(48).isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("orv"));
    }

    // Each command hides and shows the windows of the handover table; closing hands back.
    void handover_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");
        QTest::newRow("settings") << "Button1" << "TForm4";
        QTest::newRow("backup") << "Button2" << "TForm5";
        QTest::newRow("new entry") << "Button5" << "TForm3";
    }
    void handover()
    {
        QFETCH(QString, button);
        QFETCH(QString, opened);
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == opened)
                window = w;
        QVERIFY(window);
        main->findChild<QPushButton*>(button)->click();
        QVERIFY(!main->isVisible());
        QVERIFY(window->isVisible());
        window->close();
        QVERIFY(main->isVisible());
        QVERIFY(!window->isVisible());
    }

    void listWindowsOnlyHideAndStayOverTheReceiptWindow()
    {
        TestProgram program;
        program.windows->main()->hide();
        program.windows->receipt()->show();
        program.windows->colors()->show();
        program.windows->colors()->close();
        QVERIFY(!program.windows->colors()->isVisible());
        QVERIFY(program.windows->receipt()->isVisible());
        QVERIFY(!program.windows->main()->isVisible());
        // Left open over the receipt window, it stays shown when the receipt window hands back.
        program.windows->models()->show();
        program.windows->receipt()->close();
        QVERIFY(program.windows->main()->isVisible());
        QVERIFY(program.windows->models()->isVisible());
    }

    void anErrorInAHandlerIsReportedAndTheProgramGoesOn()
    {
        TestProgram program;
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, [] { throw DataError("the provider said no"); });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(program.errors, (QStringList{"the provider said no", "the provider said no"}));
    }

    // Without its database the program reports the failure for the main window and again for each later
    // window that opens a data set when it is created, then shows the main window with an empty register.
    void missingDatabaseIsReportedAndTheMainWindowStillShows()
    {
        QStringList errors;
        ErrorReport::setHandler([&](const QString& text) { errors << text; });
        QTemporaryDir dir;
        const QString path = dir.filePath("orv.db");
        FixedClock clock(QDate(2026, 12, 12));
        SharedData data(path, "missing");
        ProgramWindows windows(data, clock);
        windows.create();
        windows.main()->show();
        QCOMPARE(errors.size(), 3); // main window, receipt window, print settings window
        for (const QString& error : std::as_const(errors))
            QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(windows.main()->isVisible());
        QCOMPARE(windows.main()->ui().DBAdvGrid2->model()->rowCount(), 0);
        QVERIFY(!QFile::exists(path));
        ErrorReport::setHandler({});
    }

    // A damaged database lacking a column of the receipts: the failure is reported, and the register
    // shows no rows rather than receipts that look wiped.
    void missingColumnIsReportedAndNoBlankReceiptsShow()
    {
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            db.addReceipt({{"moshtariname", "رضا"}, {"PlaceName", "قفسه ۲"}});
            db.addReceipt({{"moshtariname", "مریم"}});
            db.exec("ALTER TABLE PAZIRESH DROP COLUMN PlaceName");
        });
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(!program.errors.isEmpty());
        QVERIFY2(program.errors.first().contains("PlaceName"), qPrintable(program.errors.first()));
        QCOMPARE(main->ui().DBAdvGrid2->model()->rowCount(), 0);
        QVERIFY(!program.data->receipts()->isActive());
    }

    // Started on a file that is not its database, the program says what is missing and leaves the file
    // exactly as it was: no journal mode of its own, no settings row.
    void foreignFileIsReportedAndLeftAsItIs()
    {
        QStringList errors;
        ErrorReport::setHandler([&](const QString& text) { errors << text; });
        QTemporaryDir dir;
        const QString path = dir.filePath("notes.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("CREATE TABLE notes (text TEXT)"));
        }
        QSqlDatabase::removeDatabase("other");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            FixedClock clock(QDate(2026, 12, 12));
            SharedData data(path, "foreign");
            ProgramWindows windows(data, clock);
            windows.create();
            windows.main()->show();
            QVERIFY(!errors.isEmpty());
            QVERIFY2(errors.first().contains("PAZIRESH"), qPrintable(errors.first()));
            QCOMPARE(windows.main()->ui().DBAdvGrid2->model()->rowCount(), 0);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.db"});
        ErrorReport::setHandler({});
    }

    // The clerk reads the Persian sentence; the technical words wait behind "جزئیات", left to right.
    void errorDetailsAreBehindTheirButton()
    {
        const QString detail = QStringLiteral("ERROR:  permission denied for table paziresh\n(42501)");
        ErrorDialog dialog(nullptr, QStringLiteral("کاربر «shop» روی سرور اجازه این کار را ندارد."), detail);
        dialog.show();
        QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
        QVERIFY(dialog.ui().ButtonDetails->isVisible());
        QCOMPARE(dialog.ui().ButtonDetails->text(), QStringLiteral("جزئیات"));
        QVERIFY(!dialog.ui().TextDetails->isVisible());
        dialog.ui().ButtonDetails->click();
        QVERIFY(dialog.ui().TextDetails->isVisible());
        QCOMPARE(dialog.ui().TextDetails->toPlainText(), detail);
        QCOMPARE(dialog.ui().TextDetails->layoutDirection(), Qt::LeftToRight);
        dialog.ui().ButtonOk->click();
        QVERIFY(!dialog.isVisible());

        ErrorDialog plain(nullptr, QStringLiteral("فایل پیدا نشد."), QString());
        plain.show();
        QVERIFY(!plain.ui().ButtonDetails->isVisible());
    }

    // Start-up on a database that cannot be opened says why once, before any window, and offers to try
    // again or to open another database; quitting opens nothing.
    void startupOnADatabaseThatDoesNotOpen()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("orv.db");
        QList<OpenFailure> told;
        // Tried again once the database is there.
        QString started = StartupProblemDialog::ensureOpens(missing, [&](const OpenFailure& failure) {
            told << failure;
            QString error;
            if (!Database::createNew(missing, &error))
                qFatal("%s", qPrintable(error));
            return StartupProblemDialog::Choice::Retry;
        });
        QCOMPARE(started, missing);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().cause, OpenFailure::Cause::FileMissing);
        QVERIFY(told.first().message().contains(QDir::toNativeSeparators(missing)));

        // A file that is not the program's: another database is chosen instead.
        const QString foreign = dir.filePath("notes.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(foreign);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE notes (text TEXT)"));
        }
        QSqlDatabase::removeDatabase("other");
        told.clear();
        started = StartupProblemDialog::ensureOpens(
            foreign,
            [&](const OpenFailure& failure) {
                told << failure;
                return StartupProblemDialog::Choice::OpenOther;
            },
            [&] { return missing; });
        QCOMPARE(started, missing);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().cause, OpenFailure::Cause::NotProgramDatabase);
        QVERIFY(told.first().message().contains("PAZIRESH"));

        // Quitting starts nothing.
        QCOMPARE(StartupProblemDialog::ensureOpens(dir.filePath("gone.db"),
                                                   [](const OpenFailure&) { return StartupProblemDialog::Choice::Quit; }),
                 QString());

        // The dialog itself: the cause, its choices, the detail behind its button.
        OpenFailure failure;
        failure.cause = OpenFailure::Cause::PasswordRefused;
        failure.role = QStringLiteral("shop");
        failure.detail = QStringLiteral("FATAL:  password authentication failed for user \"shop\"");
        StartupProblemDialog dialog(failure);
        dialog.show();
        QVERIFY(dialog.ui().LabelText->text().contains(QStringLiteral("رمز عبور کاربر «shop» را نپذیرفت")));
        QVERIFY(!dialog.ui().TextDetails->isVisible());
        dialog.ui().ButtonDetails->click();
        QCOMPARE(dialog.ui().TextDetails->toPlainText(), failure.detail);
        dialog.ui().ButtonOpen->click();
        QCOMPARE(dialog.choice(), StartupProblemDialog::Choice::OpenOther);
    }

    // Ending the program while a receipt change is pending asks what to do with it.
    void closingWithAPendingChange_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("save") << int(QMessageBox::Save) << true << "changed";
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << "original";
        QTest::newRow("stay") << int(QMessageBox::Cancel) << false << "original";
    }
    void closingWithAPendingChange()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({{"moshtariname", "original"}}); });
        MainWindow* main = program.windows->main();
        main->show();
        TableDataSet* receipts = program.data->receipts();
        receipts->edit();
        receipts->setFieldText("moshtariname", "changed");
        Prompts::setNextAnswer(QMessageBox::StandardButton(answer));
        main->close();
        QCOMPARE(main->isVisible(), !closed);
        QCOMPARE(Prompts::takeAsked().size(), 1);
        QCOMPARE(program.db.scalar("SELECT moshtariname FROM PAZIRESH").toString(), stored);
    }
};

ORV_GUI_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
