// Keys and windows as a counter clerk knows them: Return presses the focused button in every window, the
// focused button shows it, and only the main window stands on the taskbar.
#include "TestProgram.h"

#include "core/data/TableDataSet.h"
#include "gui/backup/BackupWindow.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/ListWindow.h"
#include "gui/settings/PrintSettingsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

using namespace orv;

namespace {

QList<QWidget*> allWindows(ProgramWindows& windows)
{
    return {windows.main(), windows.receipt(), windows.printSettings(), windows.backup(), windows.colors(),
            windows.models()};
}

} // namespace

class KeysAndWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // At start the focused "ورودی جدید" takes Return and opens a new entry.
    void returnAtStartOpensANewEntry()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(QApplication::focusWidget(), program.find<QPushButton>(main, "Button5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!main->isVisible());
        QVERIFY(program.windows->receipt()->isVisible());
        QCOMPARE(program.data->receipts()->state(), DataSet::State::Insert);
        QVERIFY(program.errors.isEmpty());
    }

    // In each window, Return and the keypad's Enter press a focused push button; elsewhere they press none.
    void returnPressesTheFocusedButtonInEveryWindow()
    {
        TestProgram program;
        for (QWidget* window : allWindows(*program.windows)) {
            auto* button = new QPushButton(QStringLiteral("probe"), window);
            auto* edit = new QLineEdit(window);
            int pressed = 0;
            connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
            window->show();
            button->show();
            edit->show();
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY2(pressed == 2, qPrintable(window->objectName()));
            delete button;
            delete edit;
            window->hide();
        }
        QVERIFY(program.errors.isEmpty());
    }

    // The focused button looks different from the same button without the focus.
    void theFocusedButtonShowsIt()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto* show = program.find<QPushButton>(main, "Button4");
        const QImage before = show->grab().toImage();
        show->setFocus(Qt::TabFocusReason);
        QVERIFY(show->hasFocus());
        QVERIFY(show->grab().toImage() != before);
    }

    // The secondary windows belong to the main window (transient for it, so no taskbar entry of their own);
    // they are still ordinary windows with minimize and close, and the main window belongs to nobody.
    void onlyTheMainWindowStandsOnItsOwn()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QVERIFY(!main->windowHandle()->transientParent());
        for (QWidget* window : allWindows(*program.windows).mid(1)) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(window->isWindow());
            QCOMPARE(window->windowType(), Qt::Dialog); // what X11 marks transient, off the taskbar
            QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
            QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
            QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
            window->hide();
        }
        // Hiding the main window for a secondary one leaves that one shown.
        main->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QVERIFY(!main->isVisible());
        QVERIFY(program.windows->printSettings()->isVisible());
    }
};

ORV_GUI_TEST_MAIN(KeysAndWindowsTest)
#include "tst_keysandwindows.moc"
