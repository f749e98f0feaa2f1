// Pickup by scanning: a barcode scanner types the receipt's number and Enter into the main window, whichever
// control has the focus; the receipt opens as "استعلام" opens it. Typing by hand reaches the controls as ever.
//
// Keys are delivered as the window system delivers them, to the focused control, each with its time stamp:
// a scanner's a few milliseconds apart, a person's far apart.
#include "TestProgram.h"

#include "core/data/QueryDataSet.h"
#include "core/data/TableDataSet.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/BarcodeScanFilter.h"
#include "gui/register/MainWindow.h"
#include "ui_MainWindow.h"
#include "ui_ReceiptWindow.h"

#include <QKeyEvent>

using namespace orv;

namespace {

// Receipts 1 to 13, named "name n"; all in table order.
void thirteenReceipts(TestDatabase& db)
{
    for (int n = 1; n <= 13; ++n)
        db.addReceipt({{"moshtariname", QStringLiteral("name %1").arg(n)},
                       {"datein", QStringLiteral("1405/01/%1").arg(n, 2, 10, QLatin1Char('0'))}});
}

// A keyboard (or a scanner posing as one) on the focused control of the active window.
class Keyboard
{
public:
    static constexpr int scannerGapMs = 4;
    static constexpr int personGapMs = 180;

    void press(int key, const QString& text, int gapMs)
    {
        m_time += gapMs;
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        press.setTimestamp(m_time);
        QCoreApplication::sendEvent(focus, &press);
        QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!now)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        release.setTimestamp(m_time + 1);
        QCoreApplication::sendEvent(now, &release);
    }

    // Digits (of any script), then Enter, at a scanner's pace, after a pause.
    void scan(const QString& digits)
    {
        m_time += 1000;
        for (const QChar digit : digits)
            press(keyOf(digit), QString(digit), scannerGapMs);
        press(Qt::Key_Return, QStringLiteral("\r"), scannerGapMs);
        QCoreApplication::processEvents(); // what the scan opens, it opens once its key event is over
    }

    // The same at a person's pace, real time passing between the keys as it does for a person.
    void type(const QString& digits, bool thenEnter = true)
    {
        for (const QChar digit : digits) {
            press(keyOf(digit), QString(digit), personGapMs);
            QTest::qWait(BarcodeScanFilter::kHoldMs + 30);
        }
        if (thenEnter)
            press(Qt::Key_Return, QStringLiteral("\r"), personGapMs);
        QCoreApplication::processEvents();
    }

private:
    static int keyOf(QChar digit)
    {
        return digit.unicode() < 128 ? int(digit.unicode()) : int(Qt::Key_0) + digit.digitValue();
    }

    quint64 m_time = 1'000'000;
};

QString shown(MainWindow* main)
{
    QueryDataSet* query = main->windows().data().registerQuery();
    QStringList numbers;
    for (int row = 0; row < query->recordCount(); ++row)
        numbers << query->displayTextAt(row, 0);
    return numbers.join(QLatin1Char(','));
}

} // namespace

class ScanPickupTest : public QObject
{
    Q_OBJECT

private:
    // The main window in front and active, the focus on `control`.
    static void focusOn(MainWindow* main, QWidget* control)
    {
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        control->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
    }

private slots:
    // From every kind of control the main window has: the receipt opens as "استعلام" opens it (the colour
    // edit shown again), and no key of the scan reaches the control or changes the register.
    void scanOpensTheReceiptWhateverHasTheFocus()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        auto& ui = main->ui();
        ReceiptWindow* receiptWindow = program.windows->receipt();
        Keyboard keyboard;
        const QList<std::tuple<QWidget*, QString, QString>> cases{
            {ui.Button5, QStringLiteral("7"), QStringLiteral("7")},                        // focused at start
            {ui.Edit1, QStringLiteral("12"), QStringLiteral("12")},                        // the quick search
            {ui.DBAdvGrid2, QStringLiteral("3"), QStringLiteral("3")},                     // the register
            {ui.RadioButton6, QStringLiteral("0011"), QStringLiteral("11")},               // a sort button
            {ui.Button4, QString::fromUtf8("۱۳"), QStringLiteral("13")},                   // a Persian keyboard
            {ui.RadioButton2, QString::fromUtf8("٥"), QStringLiteral("5")},                // an Arabic one
        };
        for (const auto& [control, scanned, number] : cases) {
            focusOn(main, control);
            const QString registerBefore = shown(main);
            receiptWindow->ui().DBEdit6->hide(); // as a new entry leaves it
            keyboard.scan(scanned);
            QVERIFY2(receiptWindow->isVisible() && !main->isVisible(), qPrintable(control->objectName()));
            QCOMPARE(program.data->receipts()->displayText("ResidNum"), number);
            QVERIFY(!receiptWindow->ui().DBEdit6->isHidden());
            QCOMPARE(ui.Edit1->text(), QString());
            QCOMPARE(shown(main), registerBefore);
            receiptWindow->ui().ButtonBack->click();
            QVERIFY(main->isVisible());
        }
        // In receipt-number mode too, the scan opens and leaves the search as it was.
        ui.RadioButton1->click();
        QTest::keyClicks(ui.Edit1, "2"); // typed before (no time stamp: the program's own keys)
        focusOn(main, ui.Edit1);
        keyboard.scan(QStringLiteral("9"));
        QCOMPARE(program.data->receipts()->displayText("ResidNum"), QStringLiteral("9"));
        QCOMPARE(ui.Edit1->text(), QStringLiteral("2"));
        QCOMPARE(shown(main), QStringLiteral("2"));
        QCOMPARE(program.errors, QStringList());
        QCOMPARE(Prompts::takeAsked(), QStringList());
    }

    // A number no receipt has: a Persian message, and nothing changes: not the windows, not the register,
    // not a change left pending in the receipt window.
    void numberNotStoredChangesNothing()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        auto& ui = main->ui();
        TableDataSet* receipts = program.data->receipts();
        ui.Button3->click(); // receipt 13, the register's first row
        receipts->edit();
        receipts->setFieldText("tozih", "left pending");
        QVERIFY(program.windows->receipt()->close()); // from the title bar: the change stays pending
        Prompts::takeAsked();

        Keyboard keyboard;
        for (const QString& scanned : {QStringLiteral("999"), QStringLiteral("0"), QStringLiteral("99999999999")}) {
            focusOn(main, ui.Edit1);
            keyboard.scan(scanned);
            QVERIFY(main->isVisible());
            QVERIFY(!program.windows->receipt()->isVisible());
            const QStringList asked = Prompts::takeAsked();
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.first().contains(scanned), qPrintable(asked.first()));
            QCOMPARE(ui.Edit1->text(), QString());
            QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));
            QVERIFY(receipts->isEditing() && receipts->isModified());
            QCOMPARE(receipts->displayText("ResidNum"), QStringLiteral("13"));
        }
        QCOMPARE(program.db.scalar("SELECT count(*) FROM PAZIRESH WHERE tozih = 'left pending'").toInt(), 0);
        QCOMPARE(program.errors, QStringList());
    }

    // A number typed by hand reaches the control it is typed into, Enter included, and opens nothing; so
    // does a scan into the serial-number search, where a device's serial barcode is what is looked for.
    void typingByHandBehavesAsBefore()
    {
        TestProgram program(QDate(2026, 12, 12), thirteenReceipts);
        MainWindow* main = program.windows->main();
        auto& ui = main->ui();
        Keyboard keyboard;
        ui.RadioButton1->click();
        focusOn(main, ui.Edit1);
        keyboard.type(QStringLiteral("12"));
        QCOMPARE(ui.Edit1->text(), QStringLiteral("12"));
        QCOMPARE(shown(main), QStringLiteral("12"));
        QVERIFY(main->isVisible());
        QVERIFY(!program.windows->receipt()->isVisible());

        // Held back a moment, a typed digit still arrives by itself, Enter or not.
        ui.RadioButton2->click();
        focusOn(main, ui.Edit1);
        keyboard.type(QStringLiteral("1"), false);
        QCOMPARE(ui.Edit1->text(), QStringLiteral("1"));
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,1")); // the names holding a "1"

        // Return typed by hand on a focused button presses it, as before: "نمایش" lists all, search emptied.
        focusOn(main, ui.Button4);
        keyboard.type(QStringLiteral("4"));
        QVERIFY(main->isVisible());
        QCOMPARE(ui.Edit1->text(), QString());
        QCOMPARE(shown(main), QStringLiteral("13,12,11,10,9,8,7,6,5,4,3,2,1"));

        ui.RadioButton4->click();
        focusOn(main, ui.Edit1);
        keyboard.scan(QStringLiteral("4012"));
        QCOMPARE(ui.Edit1->text(), QStringLiteral("4012"));
        QVERIFY(main->isVisible());
        QVERIFY(!program.windows->receipt()->isVisible());
        QCOMPARE(Prompts::takeAsked(), QStringList());
        QCOMPARE(program.errors, QStringList());
    }
};

ORV_GUI_TEST_MAIN(ScanPickupTest)
#include "tst_scanpickup.moc"
