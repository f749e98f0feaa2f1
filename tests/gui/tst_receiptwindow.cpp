// The receipt window driven as the counter staff use it: through the main window, its buttons, menus,
// calendars and pick-lists, on a real database and a fixed date (2026-12-12 = 1405/09/21).
#include "TestProgram.h"

#include "core/data/DataError.h"
#include "core/data/QueryDataSet.h"
#include "core/data/TableDataSet.h"
#include "gui/app/ErrorDialog.h"
#include "gui/calendar/SolarMonthCalendar.h"
#include "gui/data/DBEdit.h"
#include "gui/data/DBGrid.h"
#include "gui/data/DBLookupComboBox.h"
#include "gui/data/DBNavigator.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/ListWindow.h"
#include "ui_ErrorDialog.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace orv;

namespace {

// Solar form of the fixed start date, 2026-12-12, that every Counter gives its program. It is
// compared with the date edits and with the stored datein and dateout columns, so it must change
// together with the QDate in Counter and in refusalsNeverEndTheProgram.
const QString today = QStringLiteral("1405/09/21");
// The status a new entry is expected to be pre-filled with. statusMenu also expects it as the text
// of the first of the six menu items, so the two checks move together.
const QString inProgress = QStringLiteral("درحال انجام");
using State = DataSet::State;

// Two stored receipts and the pick-lists' rows.
void twoReceipts(TestDatabase& db)
{
    // Added first, so the tests address it as receipt 1 and the next as 2, and a new entry saved
    // afterwards comes out as 3; swapping these two calls breaks those numbers. The model ends in
    // a space, so an appended "A52" reads "Galaxy A52". The status is the one statusMenu expects
    // to see again after a cancel.
    db.addReceipt({{"moshtariname", "رضا"}, {"partModel", "Galaxy "}, {"partcolor", "سفید"},
                   {"datein", "1405/09/01"}, {"statuss", "آماده"}});
    // Receipt 2 has no model and no status; its name, date and colour are what
    // cancelRightAfterNewEntry and colourChosenForOneReceiptStaysWithIt expect to come back.
    db.addReceipt({{"moshtariname", "مریم"}, {"partcolor", "آبی"}, {"datein", "1405/09/02"}});
    // These colours and models only fill the pick-lists and are on no stored receipt, so choosing
    // one visibly changes a receipt. The colour literals are UTF-8 bytes and need fromUtf8; the
    // model names are ASCII, so fromLatin1 is enough.
    for (const char* colour : {"قرمز", "مشکی"})
        db.exec(QStringLiteral("INSERT INTO Colors (ColorName) VALUES (?)"), {QString::fromUtf8(colour)});
    for (const char* model : {"A52", "Note 9"})
        db.exec(QStringLiteral("INSERT INTO Models (ModelName) VALUES (?)"), {QString::fromLatin1(model)});
}

// Presses "تأیید" on every message box that comes up, as the clerk does, and keeps their texts.
class MessageReader : public QObject
{
public:
    // The poll starts on construction, so the reader must exist before the step that raises a
    // modal. It only fires while an event loop runs, either the modal's own or the one in
    // runInEventLoop.
    MessageReader()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The program's ErrorDialog is checked first because its text sits in its ui's
            // LabelText, not in QMessageBox::text. The return keeps the same tick from also
            // treating it as a message box.
            if (auto* error = qobject_cast<ErrorDialog*>(modal); error && error->isVisible()) {
                texts << error->ui().LabelText->text();
                error->ui().ButtonOk->click();
                return;
            }
            // Any other modal that is not a visible QMessageBox is left alone; the next tick looks
            // again.
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            // A box without an Ok button is accepted instead, so a box with other buttons is still
            // closed and its text still kept.
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        });
        m_poll.start(30);
    }
    QStringList texts;

private:
    QTimer m_poll;
};

// Runs `steps` one after another inside the program's own event loop (where Qt decides whether the last
// window closed ends the program). True when the last step was reached and the loop did not end before.
bool runInEventLoop(const QList<std::function<void()>>& steps)
{
    // Only the last step sets this. If the loop ends earlier, whether through the 60-second guard
    // or because the program itself quit, it stays false.
    bool finished = false;
    int next = 0;
    std::function<void()> step;
    // The lambda is captured by reference so it can reschedule itself. Each call runs one step and
    // queues the next 300 ms later, which leaves time for a box the step raised to be answered.
    // With an empty list the first call goes straight to exit(0).
    step = [&] {
        if (next < steps.size()) {
            steps[next++]();
            QTimer::singleShot(300, step);
            return;
        }
        finished = true;
        QCoreApplication::exit(0);
    };
    // A zero-delay shot makes the first step run only once exec below is running, so every step
    // runs inside the program's event loop.
    QTimer::singleShot(0, step);
    // The guard ends a hung run after 60 s with code 1, leaving finished false.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    // Returns when exit is called: by the last step, by the guard, or by the application quitting
    // on its own, which is the case refusalsNeverEndTheProgram watches for.
    QCoreApplication::exec();
    return finished;
}

} // namespace

// Each test, and each data row, builds its own Counter and so its own TestProgram. No receipt,
// focus or calendar state carries from one run to the next.
class TestReceiptWindow : public QObject
{
    Q_OBJECT

private:
    // The program of one test and short ways to its controls.
    struct Counter
    {
        // The program starts on 2026-12-12, the date that today stands for. An empty prepare
        // leaves the receipt table empty, which statusMenu's empty-table row relies on. The main
        // window is shown because the clerk's path starts there.
        explicit Counter(const std::function<void(TestDatabase&)>& prepare = {})
            : program(QDate(2026, 12, 12), prepare)
        {
            main()->show();
        }
        MainWindow* main() const { return program.windows->main(); }
        ReceiptWindow* window() const { return program.windows->receipt(); }
        TableDataSet* receipts() const { return program.data->receipts(); }
        // The template defaults to DBEdit so that text and type need no type argument. Lookups go
        // through window(), so only controls of the receipt window are found.
        template <typename T = DBEdit>
        T* get(const char* name) { return program.find<T>(window(), name); }
        QString text(const char* edit) { return get(edit)->text(); }
        // Types Persian text key by key, as a Persian keyboard does.
        void type(const char* edit, const QString& text)
        {
            // Each character is sent as a key click carrying that text with Key_unknown, so the
            // edit goes through its key handling as with a real keyboard rather than through
            // setText.
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, get(edit), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        void click(const char* button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }

        // This Button5 is the main window's New entry. The receipt window has its own Button5,
        // which plusButtonsShowListWindows clicks through click().
        void newEntry() { QTest::mouseClick(program.find<QPushButton>(main(), "Button5"), Qt::LeftButton); }
        // The main window's inquiry on a receipt of its register.
        void inquire(qint64 number)
        {
            // Button3 inquires on the register's current row, so the register query must first be
            // positioned on the key. A failed QVERIFY here only leaves this helper; the calling
            // test goes on, with the failure recorded.
            QVERIFY(program.data->registerQuery()->locateKey(number));
            QTest::mouseClick(program.find<QPushButton>(main(), "Button3"), Qt::LeftButton);
            // Confirms that the inquiry moved the receipt table to the same ResidNum.
            QCOMPARE(receipts()->value("ResidNum").toLongLong(), number);
        }
        // Makes the receipt window the active one, so that focus moves as a user's clicks move it.
        void activate()
        {
            // Focus changes and the calendars that follow them only take effect in the active
            // window, hence the show, activate and wait before any focus() call.
            window()->show();
            window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window()));
        }
        void focus(QWidget* widget)
        {
            // The mouse reason mimics a click. The comparison fails when the window is not active
            // and focus did not really move.
            widget->setFocus(Qt::MouseFocusReason);
            QCOMPARE(QApplication::focusWidget(), widget);
        }
        // What picking an entry of a lookup list does.
        void choose(const char* list, const QString& entry)
        {
            // findText returns -1 for an entry not in the list, which the QVERIFY catches.
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to run
            // what a user's pick runs.
            auto* combo = get<DBLookupComboBox>(list);
            const int index = combo->findText(entry);
            QVERIFY(index >= 0);
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
        // Picks a day with the mouse on a calendar's grid.
        void pickDay(SolarMonthCalendar* calendar, QDate day)
        {
            // The check keeps the click from landing at the centre of an empty rectangle when the
            // calendar gives no cell for the day.
            const QRect cell = calendar->dayRect(day);
            QVERIFY(!cell.isEmpty());
            QTest::mouseClick(calendar->dayGrid(), Qt::LeftButton, {}, cell.center());
        }
        QVariant stored(qint64 number, const char* column)
        {
            // Reads through the test database, not the window's data sets, so it shows only what
            // was committed. The column name is formatted into the SQL because a placeholder
            // cannot name a column; only literals from this file reach it.
            return program.db.scalar(QStringLiteral("SELECT %1 FROM PAZIRESH WHERE ResidNum = ?")
                                         .arg(QLatin1String(column)), {number});
        }
        qint64 count() { return program.db.scalar(QStringLiteral("SELECT COUNT(*) FROM PAZIRESH")).toLongLong(); }

        TestProgram program;
    };

private slots:
    void captionsFitBesideTheirControls();
    void firstNewEntryPrefillsAndSaves();
    void newEntryKeepsTheStartDate();
    void cancelRightAfterNewEntry();
    void newEntryLeftUntouchedIsNotStored_data();
    void newEntryLeftUntouchedIsNotStored();
    void pickedDayIsPutAndCarriedOver_data();
    void pickedDayIsPutAndCarriedOver();
    void datesEditsShowAndHideCalendars();
    void statusMenu_data();
    void statusMenu();
    void modelChoiceAppends_data();
    void modelChoiceAppends();
    void colourChoiceAndListEnter();
    void colourChosenForOneReceiptStaysWithIt_data();
    void colourChosenForOneReceiptStaysWithIt();
    void saveWithNothingChanged();
    void refusedSaveIsReported_data();
    void refusedSaveIsReported();
    void backDropsChangesAndRelists();
    void titleBarCloseKeepsChangePending();
    void refusalsNeverEndTheProgram();
    void inquiryShowsColourEditDoubleClickDoesNot();
    void plusButtonsShowListWindows();
};

void TestReceiptWindow::captionsFitBesideTheirControls()
{
    // The whole window is checked at its initial layout, on an empty database.
    Counter counter;
    ReceiptWindow* window = counter.window();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    // The count guards against the search silently finding no captions.
    QVERIFY(labels.size() >= 24);
    for (QLabel* label : labels) {
        const QString name = label->objectName();
        // A caption is a label named after its control plus "Caption". chopped(7) drops those
        // seven letters, so "DBEdit2Caption" yields the control "DBEdit2". Other labels are
        // skipped.
        if (!name.endsWith(QLatin1String("Caption")))
            continue;
        QWidget* control = counter.get<QWidget>(name.chopped(7).toLatin1().constData());
        // On the control's right, its text whole within its box.
        QVERIFY2(label->x() >= control->geometry().right(), qPrintable(name));
        // The caption's text, measured in the label's own font, must fit its width, so nothing is
        // clipped.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(name));
        // Over no other control.
        for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are compared. Other labels and hidden controls, such as the
            // colour edit, may overlap.
            if (other != label && !qobject_cast<QLabel*>(other) && !other->isHidden())
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(name + QLatin1String(" over ") + other->objectName()));
        }
    }
}

void TestReceiptWindow::firstNewEntryPrefillsAndSaves()
{
    // twoReceipts matters here: the saved receipt is expected to be number 3.
    Counter counter(twoReceipts);
    counter.newEntry();
    QVERIFY(counter.window()->isVisible());
    // New entry swaps windows: the receipt window shows and the main window hides.
    QVERIFY(!counter.main()->isVisible());
    QCOMPARE(counter.receipts()->state(), State::Insert);
    QCOMPARE(counter.text("DBEdit8"), today);
    QCOMPARE(counter.text("DBEdit9"), today);
    QCOMPARE(counter.text("DBEdit18"), inProgress);
    // The receipt number stays empty until the database assigns it on save.
    QCOMPARE(counter.text("DBEdit1"), QString());
    // On a new entry the colour edit is hidden and only the lookup list shows a colour.
    QVERIFY(counter.get("DBEdit6")->isHidden());
    QVERIFY(!counter.get<DBLookupComboBox>("DBLookupComboBox1")->isHidden());

    counter.type("DBEdit2", QStringLiteral("علی"));
    counter.click("ButtonSave");
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.receipts()->state(), State::Browse);
    const qint64 number = counter.text("DBEdit1").toLongLong();
    // Receipts 1 and 2 already exist, so the first save gets 3.
    QCOMPARE(number, qint64(3));
    QCOMPARE(counter.stored(number, "datein").toString(), today);
    // Both dates and the status were only pre-filled, not typed, yet they are stored with the
    // name.
    QCOMPARE(counter.stored(number, "dateout").toString(), today);
    QCOMPARE(counter.stored(number, "statuss").toString(), inProgress);
    QCOMPARE(counter.stored(number, "moshtariname").toString(), QStringLiteral("علی"));
}

void TestReceiptWindow::newEntryKeepsTheStartDate()
{
    Counter counter;
    // The clock goes to 23:59 on the start day and then three days on, to 2026-12-15. A new entry
    // still gets 1405/09/21, the day the program started, because the calendars were never
    // touched.
    counter.program.clock.setNow(QDateTime(QDate(2026, 12, 12), QTime(23, 59)));
    counter.program.clock.advanceDays(3); // left running for days, calendars untouched
    counter.newEntry();
    QCOMPARE(counter.text("DBEdit8"), today);
    QCOMPARE(counter.text("DBEdit9"), today);
}

void TestReceiptWindow::cancelRightAfterNewEntry()
{
    Counter counter(twoReceipts);
    counter.inquire(2);
    // Back returns to the main window, where New entry's button is reachable again.
    counter.click("ButtonBack");
    counter.newEntry();
    // Cancel on the untouched new entry returns to receipt 2, which was current before it.
    counter.click("ButtonCancel");
    QCOMPARE(counter.receipts()->state(), State::Browse);
    QCOMPARE(counter.count(), 2);
    QCOMPARE(counter.text("DBEdit1"), QStringLiteral("2"));
    QCOMPARE(counter.text("DBEdit2"), QStringLiteral("مریم"));
    // The date shown is receipt 2's own stored date, not the pre-filled today.
    QCOMPARE(counter.text("DBEdit8"), QStringLiteral("1405/09/02"));
    // The colour edit stays hidden after the cancel, as it was on the new entry.
    QVERIFY(counter.get("DBEdit6")->isHidden());
    QVERIFY(counter.window()->isVisible());
}

void TestReceiptWindow::newEntryLeftUntouchedIsNotStored_data()
{
    // clerk selects what is done on the new entry: nothing, "type" a name, or "status" to pick the
    // first menu item. stored says whether that entry must end up in the table.
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<bool>("stored");
    QTest::newRow("nothing typed or chosen") << QString() << false;
    QTest::newRow("a name typed") << QStringLiteral("type") << true;
    // Choosing the status already shown changes no text, yet it counts as touching the entry.
    QTest::newRow("the status already shown chosen from the menu") << QStringLiteral("status") << true;
}

void TestReceiptWindow::newEntryLeftUntouchedIsNotStored()
{
    QFETCH(QString, clerk);
    QFETCH(bool, stored);
    Counter counter(twoReceipts);
    counter.newEntry();
    if (clerk == QLatin1String("type"))
        counter.type("DBEdit2", QStringLiteral("علی"));
    else if (clerk == QLatin1String("status"))
        counter.window()->statusItems().first()->trigger();
    // Left from the title bar, then New entry again in the main window: the first receipt is settled.
    counter.window()->close();
    // Closing from the title bar brings the main window back.
    QVERIFY(counter.main()->isVisible());
    counter.newEntry();
    QCOMPARE(counter.program.errors, QStringList());
    // Untouched, the count stays at the two stored receipts. Touched, it becomes 3, with the
    // pre-filled date and status stored.
    QCOMPARE(counter.count(), stored ? 3 : 2);
    if (stored) {
        QCOMPARE(counter.stored(3, "datein").toString(), today);
        QCOMPARE(counter.stored(3, "statuss").toString(), inProgress);
    }
    // The second is a new receipt, pre-filled in its turn; New entry on it again stores nothing either.
    QCOMPARE(counter.receipts()->state(), State::Insert);
    QCOMPARE(counter.text("DBEdit1"), QString());
    QCOMPARE(counter.text("DBEdit8"), today);
    QCOMPARE(counter.text("DBEdit18"), inProgress);
    // Add new on an untouched entry also stores nothing.
    counter.click("ButtonAddNew");
    QCOMPARE(counter.count(), stored ? 3 : 2);

    // Saving it on purpose stores it, pre-filled texts and all.
    counter.click("ButtonSave");
    // One more receipt either way. Its number is read back from DBEdit1 after the save.
    QCOMPARE(counter.count(), stored ? 4 : 3);
    const qint64 number = counter.text("DBEdit1").toLongLong();
    QCOMPARE(counter.stored(number, "dateout").toString(), today);
}

void TestReceiptWindow::pickedDayIsPutAndCarriedOver_data()
{
    // deliveryDate selects DBEdit9 and SolarMonthCalendar2; otherwise DBEdit8 and
    // SolarMonthCalendar1. gregorian switches the calendar before the pick.
    QTest::addColumn<bool>("deliveryDate");
    QTest::addColumn<bool>("gregorian");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("expected");
    // 2026-12-20 is eight days after the start day, so 1405/09/21 plus eight gives 1405/09/29.
    QTest::newRow("delivery date, solar") << true << false << QDate(2026, 12, 20) << QStringLiteral("1405/09/29");
    // In Gregorian mode the same day is written as year/month/day with slashes.
    QTest::newRow("date in, switched to Gregorian") << false << true << QDate(2026, 12, 20)
                                                   << QStringLiteral("2026/12/20");
}

void TestReceiptWindow::pickedDayIsPutAndCarriedOver()
{
    QFETCH(bool, deliveryDate);
    QFETCH(bool, gregorian);
    QFETCH(QDate, day);
    QFETCH(QString, expected);
    Counter counter;
    counter.newEntry();
    // Calendars appear only on focus, which needs the window active.
    counter.activate();
    const char* editName = deliveryDate ? "DBEdit9" : "DBEdit8";
    const char* otherName = deliveryDate ? "DBEdit8" : "DBEdit9";
    auto* calendar = counter.get<SolarMonthCalendar>(deliveryDate ? "SolarMonthCalendar2" : "SolarMonthCalendar1");
    counter.focus(counter.get(editName));
    QVERIFY(calendar->isVisible());
    if (gregorian)
        calendar->setDateKind(SolarMonthCalendar::DateKind::Gregorian);
    counter.pickDay(calendar, day);

    // Only the edit whose calendar was used changes; the other keeps today.
    QCOMPARE(counter.text(editName), expected);
    QCOMPARE(counter.text(otherName), today);
    QVERIFY(!calendar->isVisible()); // the pick took the focus from the date edit
    counter.click("ButtonSave");
    QCOMPARE(counter.program.errors, QStringList());
    // No prepare function, so the saved entry is receipt 1.
    QCOMPARE(counter.stored(1, deliveryDate ? "dateout" : "datein").toString(), expected);

    // The calendar keeps the picked day: the next receipt gets it too.
    counter.click("ButtonAddNew");
    // Add new pre-fills from the calendar, which still holds the picked day rather than today.
    QCOMPARE(counter.text(editName), expected);
    QCOMPARE(counter.text(otherName), today);
}

void TestReceiptWindow::datesEditsShowAndHideCalendars()
{
    Counter counter(twoReceipts);
    // Browsing a stored receipt, so any unwanted write would show up as a state change.
    counter.inquire(1);
    counter.activate();
    auto* first = counter.get<SolarMonthCalendar>("SolarMonthCalendar1");
    auto* second = counter.get<SolarMonthCalendar>("SolarMonthCalendar2");
    // No calendar is shown before a date edit has focus.
    QVERIFY(!first->isVisible() && !second->isVisible());
    counter.focus(counter.get("DBEdit8"));
    QVERIFY(first->isVisible() && !second->isVisible());
    // A visit to another window neither leaves nor re-enters the date edit.
    ListWindow* colours = counter.program.windows->colors();
    colours->show();
    colours->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(colours));
    QVERIFY(first->isVisible());
    colours->hide();
    counter.activate();
    // On reactivation focus returns to the same date edit and its calendar is still the one shown.
    QCOMPARE(QApplication::focusWidget(), counter.get("DBEdit8"));
    QVERIFY(first->isVisible() && !second->isVisible());
    counter.focus(counter.get("DBEdit9"));
    // Moving focus between the two date edits swaps which calendar is shown.
    QVERIFY(!first->isVisible() && second->isVisible());
    // Moving in a calendar without picking writes nothing.
    second->goToToday();
    second->stepYear(1);
    QCOMPARE(counter.receipts()->state(), State::Browse);
    counter.focus(counter.get("DBEdit2"));
    // Leaving the date edits hides both calendars, still without starting an edit.
    QVERIFY(!first->isVisible() && !second->isVisible());
    QCOMPARE(counter.receipts()->state(), State::Browse);
}

void TestReceiptWindow::statusMenu_data()
{
    // emptyTable starts with no receipts; save chooses Save or Cancel after picking. No row
    // cancels on an empty table.
    QTest::addColumn<bool>("emptyTable");
    QTest::addColumn<bool>("save");
    QTest::newRow("browsing receipt, saved") << false << true;
    QTest::newRow("browsing receipt, cancelled") << false << false;
    QTest::newRow("empty table, saved") << true << true;
}

void TestReceiptWindow::statusMenu()
{
    QFETCH(bool, emptyTable);
    QFETCH(bool, save);
    // An empty function gives an empty receipt table. The window is shown directly, without going
    // through the main window.
    Counter counter(emptyTable ? std::function<void(TestDatabase&)>() : twoReceipts);
    counter.window()->show();
    const QString ready = QStringLiteral("آماده");
    const QString delivered = QStringLiteral("تحویل شده");

    // Right-click on the status edit opens the six items.
    DBEdit* status = counter.get("DBEdit18");
    // The signal is emitted directly instead of a real right-click; the point is in the edit's
    // coordinates.
    emit status->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = counter.window()->statusMenu();
    QVERIFY(menu->isVisible());
    // The menu is closed so it does not stay over the window. Its actions are read after closing.
    menu->close();
    QStringList items;
    for (QAction* item : menu->actions())
        items << item->objectName() + QLatin1Char('=') + item->text();
    // The items must come in this order, named N1 to N6.
    QCOMPARE(items, (QStringList{"N1=" + inProgress, "N2=درحال تعمیر", "N3=منتظر قطعه", "N4=غیرقابل تعمیر",
                                 "N5=" + ready, "N6=" + delivered}));

    // Index 5 is N6, the last item in the list above.
    counter.window()->statusItems().at(5)->trigger();
    QCOMPARE(status->text(), delivered);
    // With no receipt, picking a status starts an insert; on a stored receipt it starts an edit.
    QCOMPARE(counter.receipts()->state(), emptyTable ? State::Insert : State::Edit);
    counter.click(save ? "ButtonSave" : "ButtonCancel");
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.receipts()->state(), State::Browse);
    QCOMPARE(counter.count(), emptyTable ? 1 : 2);
    // On the empty table the saved entry becomes receipt 1. Otherwise receipt 1 keeps the status
    // twoReceipts gave it unless the pick was saved.
    QCOMPARE(counter.stored(1, "statuss").toString(), save ? delivered : ready);
    QCOMPARE(status->text(), save ? delivered : ready);
}

void TestReceiptWindow::modelChoiceAppends_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("expected");
    // 98 characters plus "A52" would make 101, over the column's 100, so the append is refused
    // whole. 94 plus "Note 9", six characters, makes exactly 100 and is accepted.
    const QString ninetyEight(98, QLatin1Char('x'));
    QTest::newRow("appended with nothing between, twice")
        << QStringLiteral("Galaxy ") << QStringList{"A52", "A52"} << QStringLiteral("Galaxy A52A52");
    QTest::newRow("another model after") << QStringLiteral("Galaxy ") << QStringList{"A52", "Note 9"}
                                         << QStringLiteral("Galaxy A52Note 9");
    QTest::newRow("past the column: refused, nothing cut")
        << ninetyEight << QStringList{"A52"} << ninetyEight;
    QTest::newRow("up to the column's 100 characters")
        << QString(94, QLatin1Char('x')) << QStringList{"Note 9"} << QString(94, QLatin1Char('x')) + "Note 9";
}

void TestReceiptWindow::modelChoiceAppends()
{
    QFETCH(QString, model);
    QFETCH(QStringList, choices);
    QFETCH(QString, expected);
    Counter counter(twoReceipts);
    // The model is written behind the window's back and the table refreshed, so the inquiry shows
    // the row's starting value.
    counter.program.db.exec(QStringLiteral("UPDATE PAZIRESH SET partModel = ? WHERE ResidNum = 1"), {model});
    counter.receipts()->refresh();
    counter.inquire(1);
    for (const QString& choice : std::as_const(choices))
        counter.choose("DBLookupComboBox2", choice);
    QCOMPARE(counter.text("DBEdit19"), expected);
    // A refused append leaves the text unchanged and the receipt in Browse. The save then stores
    // the value unchanged.
    const bool changed = expected != model;
    QCOMPARE(counter.receipts()->state(), changed ? State::Edit : State::Browse);
    counter.click("ButtonSave");
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.stored(1, "partModel").toString(), expected);
}

void TestReceiptWindow::colourChoiceAndListEnter()
{
    Counter counter(twoReceipts);
    counter.inquire(1);
    counter.activate();
    DBEdit* colour = counter.get("DBEdit6");
    auto* list = counter.get<DBLookupComboBox>("DBLookupComboBox1");
    // Receipt 1 shows the colour twoReceipts stored for it.
    QCOMPARE(colour->text(), QStringLiteral("سفید"));

    // Entering the list before any choice leaves the colour as it is, without starting an edit.
    counter.focus(list);
    QCOMPARE(colour->text(), QStringLiteral("سفید"));
    // Focusing the list before any choice neither copies a colour nor starts an edit.
    QCOMPARE(counter.receipts()->state(), State::Browse);

    counter.choose("DBLookupComboBox1", QStringLiteral("مشکی"));
    QCOMPARE(colour->text(), QStringLiteral("مشکی"));
    // A real choice writes the colour edit and starts an edit.
    QCOMPARE(counter.receipts()->state(), State::Edit);
    counter.click("ButtonSave");
    QCOMPARE(counter.stored(1, "partcolor").toString(), QStringLiteral("مشکی"));

    // On a new receipt the edit is hidden. Entering the list copies nothing chosen for another receipt...
    counter.focus(counter.get("DBEdit2"));
    counter.click("ButtonAddNew");
    QVERIFY(colour->isHidden());
    // ...and the list, the only colour shown, starts empty like the receipt's colour.
    QCOMPARE(list->currentText(), QString());
    counter.focus(list);
    // The previous receipt's choice is not copied into the new one.
    QCOMPARE(colour->text(), QString());
    // ...but tabbing back through a colour picked for this receipt copies it, and it is stored.
    counter.choose("DBLookupComboBox1", QStringLiteral("قرمز"));
    // Leaving and re-entering the list after a pick copies that pick into the hidden colour edit.
    // It is stored as receipt 3.
    counter.focus(counter.get("DBEdit2"));
    counter.focus(list);
    QCOMPARE(colour->text(), QStringLiteral("قرمز"));
    counter.click("ButtonSave");
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.stored(3, "partcolor").toString(), QStringLiteral("قرمز"));
}

void TestReceiptWindow::colourChosenForOneReceiptStaysWithIt_data()
{
    // Two ways back into the list: reactivating the window while the list holds focus, or tabbing
    // into it from the control before it.
    QTest::addColumn<bool>("tabbing");
    QTest::newRow("window activated again with the list focused") << false;
    QTest::newRow("tabbed into the list") << true;
}

void TestReceiptWindow::colourChosenForOneReceiptStaysWithIt()
{
    QFETCH(bool, tabbing);
    Counter counter(twoReceipts);
    auto* list = counter.get<DBLookupComboBox>("DBLookupComboBox1");
    // A new receipt gets a colour from the list and is saved; the list keeps the focus as the window closes.
    counter.newEntry();
    counter.activate();
    counter.type("DBEdit2", QStringLiteral("علی"));
    counter.focus(list);
    counter.choose("DBLookupComboBox1", QStringLiteral("قرمز"));
    counter.click("ButtonSave");
    QCOMPARE(counter.stored(3, "partcolor").toString(), QStringLiteral("قرمز"));
    counter.focus(list);
    counter.window()->close();

    // Another receipt is opened and edited; the clerk comes back to the window or tabs through the list.
    counter.inquire(2);
    // Receipt 2 is put into Edit through the navigator before the window is active again.
    counter.get<DBNavigator>("DBNavigator1")->press(DBNavigator::Edit);
    counter.activate();
    if (tabbing) {
        // Walks back along the focus chain to the nearest visible control that takes tab focus,
        // then tabs forward from it into the list.
        QWidget* before = list->previousInFocusChain();
        while (!before->isVisible() || !(before->focusPolicy() & Qt::TabFocus))
            before = before->previousInFocusChain();
        counter.focus(before);
        QTest::keyClick(before, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), list);
    // Receipt 2 keeps its own colour; the pick made for receipt 3 is not copied into it.
    QCOMPARE(counter.text("DBEdit6"), QStringLiteral("آبی"));
    counter.click("ButtonSave");
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.stored(2, "partcolor").toString(), QStringLiteral("آبی"));
}

void TestReceiptWindow::saveWithNothingChanged()
{
    Counter counter(twoReceipts);
    counter.inquire(2);
    // Save on a receipt in Browse must neither report an error nor change what is shown.
    counter.click("ButtonSave");
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.receipts()->state(), State::Browse);
    QCOMPARE(counter.text("DBEdit2"), QStringLiteral("مریم"));
}

void TestReceiptWindow::refusedSaveIsReported_data()
{
    QTest::addColumn<QString>("cause");
    // original is the database's own message. It must appear in the report or its detail.
    QTest::addColumn<QString>("reported"); // the report's first line says this; the original text is in it or its detail
    QTest::addColumn<QString>("original");
    QTest::newRow("receipt changed meanwhile by another copy")
        << QStringLiteral("changed") << QStringLiteral("پیشخوان دیگری تغییر") << QStringLiteral("Row cannot be located");
    QTest::newRow("receipt deleted meanwhile by another copy")
        << QStringLiteral("deleted") << QStringLiteral("پیشخوان دیگری حذف") << QStringLiteral("Row cannot be located");
    QTest::newRow("database read-only") << QStringLiteral("read-only") << QStringLiteral("فقط خواندنی")
                                        << QStringLiteral("readonly database");
    // An empty reported skips the first-line check for the refused new receipt.
    QTest::newRow("new receipt refused by the database") << QStringLiteral("new") << QString()
                                                          << QStringLiteral("receipt refused");
}

void TestReceiptWindow::refusedSaveIsReported()
{
    QFETCH(QString, cause);
    QFETCH(QString, reported);
    QFETCH(QString, original);
    Counter counter(twoReceipts);
    // The test database stands in for another counter, changing rows behind the window's data set.
    TestDatabase& otherCopy = counter.program.db;
    const bool newReceipt = cause == QLatin1String("new");
    if (newReceipt) {
        // On a server a NOT VALID check leaves rows 1 and 2 alone but refuses any new positive
        // ResidNum, and its message names receipt_refused. On SQLite a trigger aborts every insert
        // with "receipt refused".
        otherCopy.exec(otherCopy.isServer()
            ? QStringLiteral("ALTER TABLE PAZIRESH ADD CONSTRAINT receipt_refused CHECK (ResidNum < 0) NOT VALID")
            : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PAZIRESH BEGIN SELECT RAISE(ABORT, 'receipt refused'); END"));
        counter.newEntry();
    } else {
        counter.inquire(2);
        if (cause == QLatin1String("changed"))
            otherCopy.exec(QStringLiteral("UPDATE PAZIRESH SET moshtariname = 'other' WHERE ResidNum = 2"));
        else if (cause == QLatin1String("deleted"))
            otherCopy.exec(QStringLiteral("DELETE FROM PAZIRESH WHERE ResidNum = 2"));
        else if (otherCopy.isServer())
            QSKIP("a read-only server session answers in its own words, not the system's");
        else
            QSqlQuery(QSqlDatabase::database(counter.program.data->connectionName())).exec(QStringLiteral("PRAGMA query_only = ON"));
    }
    counter.type("DBEdit2", QStringLiteral("نو"));
    // The edit's text is kept after typing, to compare once the save is refused.
    const QString typed = counter.text("DBEdit2");
    counter.click("ButtonSave");

    // Exactly one refusal is recorded. Its detail is joined below it so the database's text can be
    // found in either part.
    QCOMPARE(counter.program.errors.size(), 1);
    const QString error = counter.program.errors.first();
    const QString said = error + QLatin1Char('\n') + counter.program.details.first();
    // On a server the refused new receipt is reported under the constraint's name instead of the
    // trigger's text.
    QVERIFY2(said.contains(original) || (newReceipt && said.contains(QLatin1String("receipt_refused"))),
             qPrintable(said));
    if (!reported.isEmpty())
        QVERIFY2(error.section(QLatin1Char('\n'), 0, 0).contains(reported), qPrintable(error));
    // Nothing is lost: the receipt is still being entered, with what was typed and put.
    QCOMPARE(counter.receipts()->state(), newReceipt ? State::Insert : State::Edit);
    QCOMPARE(counter.text("DBEdit2"), typed);
    // A refused new receipt still has no number and keeps its pre-filled date.
    QCOMPARE(counter.text("DBEdit1"), newReceipt ? QString() : QStringLiteral("2"));
    if (newReceipt)
        QCOMPARE(counter.text("DBEdit8"), today);
    // Only the deleted row is gone from the table; the other causes leave both receipts.
    QCOMPARE(counter.count(), cause == QLatin1String("deleted") ? 1 : 2);
    // Cancel shows what the other copy stored.
    if (cause == QLatin1String("changed")) {
        // Cancel rereads receipt 2 and shows the other copy's name.
        counter.click("ButtonCancel");
        QCOMPARE(counter.text("DBEdit2"), QStringLiteral("other"));
    }
}

void TestReceiptWindow::backDropsChangesAndRelists()
{
    Counter counter(twoReceipts);
    counter.inquire(1);
    // One letter is typed, putting receipt 1 into Edit. Then a receipt is added behind the
    // window's back.
    counter.type("DBEdit2", QStringLiteral("ی"));
    counter.program.db.addReceipt({{"moshtariname", "stored by another copy"}});
    counter.click("ButtonBack");
    // Back cancels the typed change instead of saving it: no error, and the stored name is
    // unchanged.
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.receipts()->state(), State::Browse);
    QCOMPARE(counter.stored(1, "moshtariname").toString(), QStringLiteral("رضا"));
    QVERIFY(!counter.window()->isVisible());
    QVERIFY(counter.main()->isVisible());
    // The register lists three rows, counting the one added meanwhile, so it was reread on the way
    // back.
    QCOMPARE(counter.program.data->registerQuery()->recordCount(), 3); // the register was read again
}

void TestReceiptWindow::titleBarCloseKeepsChangePending()
{
    Counter counter(twoReceipts);
    counter.inquire(1);
    counter.type("DBEdit2", QStringLiteral(" جان"));
    // A title-bar close hides the window but leaves the typed change in Edit, unsaved.
    counter.window()->close();
    QVERIFY(!counter.window()->isVisible());
    QVERIFY(counter.main()->isVisible());
    QCOMPARE(counter.receipts()->state(), State::Edit);
    QCOMPARE(counter.stored(1, "moshtariname").toString(), QStringLiteral("رضا"));

    // Opening another receipt settles the pending one first.
    counter.inquire(2);
    QCOMPARE(counter.program.errors, QStringList());
    QCOMPARE(counter.stored(1, "moshtariname").toString(), QStringLiteral("رضا جان"));
    QCOMPARE(counter.text("DBEdit2"), QStringLiteral("مریم"));
}

// Two counters on one receipt: the other changed it, so this one's delete and its saves are refused.
// Every refusal is read and dismissed, and the program, its main window hidden, stays open; the refused
// change stays in the receipt window until it is saved or cancelled.
void TestReceiptWindow::refusalsNeverEndTheProgram()
{
    // A bare TestProgram rather than a Counter: the main window is shown only inside the event
    // loop's first step, and the single receipt is number 1.
    TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
        db.addReceipt({{"moshtariname", "رضا"}, {"MoshtariAddress", "تهران"}});
    });
    ErrorReport::setHandler({}); // real message boxes
    // Created before the loop so its poll reads and dismisses each box the steps raise.
    MessageReader clerk;
    MainWindow* main = program.windows->main();
    ReceiptWindow* window = program.windows->receipt();
    TableDataSet* receipts = program.data->receipts();
    auto* navigator = program.find<DBNavigator>(window, "DBNavigator1");
    // Stands for the other counter writing receipt 1's address directly to the database.
    const auto otherCounterChanges = [&](const QString& address) {
        program.db.exec(QStringLiteral("UPDATE PAZIRESH SET MoshtariAddress = ? WHERE ResidNum = 1"), {address});
    };
    // Starts true, so the check fails if the close step never runs.
    bool leftWhileRefused = true;
    const bool open = runInEventLoop({
        [&] {
            main->show();
            // One receipt only, so the register is already on it and the inquiry needs no locate.
            QTest::mouseClick(program.find<QPushButton>(main, "Button3"), Qt::LeftButton); // inquiry
            otherCounterChanges(QStringLiteral("شیراز"));
            Prompts::setNextAnswer(QMessageBox::Ok); // "Delete record?"
            // The delete comes after the other counter's change, so it is refused.
            QTest::mouseClick(navigator->button(DBNavigator::Delete), Qt::LeftButton);
        },
        [&] {
            // Refused twice over: a change typed after the other counter's, saved two times.
            receipts->refresh();
            otherCounterChanges(QStringLiteral("اصفهان"));
            for (const QChar c : QStringLiteral(" جان"))
                QTest::sendKeyEvent(QTest::Click, program.find<DBEdit>(window, "DBEdit2"), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            QTest::mouseClick(program.find<QPushButton>(window, "ButtonSave"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(program.find<QPushButton>(window, "ButtonSave"), Qt::LeftButton); },
        [&] {
            Prompts::setNextAnswer(QMessageBox::Ok); // the notice that the change is not stored
            window->close();
            // Recorded right after close, to show whether the window stayed visible.
            leftWhileRefused = !window->isVisible();
        },
        [&] { QTest::mouseClick(program.find<QPushButton>(window, "ButtonCancel"), Qt::LeftButton); },
    });
    // False means the loop ended before the last step, here most likely because dismissing a
    // message ended the program.
    QVERIFY2(open, "the program ended when a message was dismissed");
    // Three texts are read; only the first two are checked by content.
    QCOMPARE(clerk.texts.size(), 3);
    QVERIFY2(clerk.texts[0].contains(QStringLiteral("حذف نشد")), qPrintable(clerk.texts[0]));
    QVERIFY2(clerk.texts[1].contains(QStringLiteral("ذخیره نشد")), qPrintable(clerk.texts[1]));
    // The close during the refused change left the window visible.
    QVERIFY(!leftWhileRefused);
    QVERIFY(window->isVisible());
    QVERIFY(!main->isVisible());
    // The final Cancel dropped the change and reloaded the row.
    QCOMPARE(receipts->state(), State::Browse);
    // The reload shows the other counter's latest address.
    QCOMPARE(program.find<DBEdit>(window, "DBEdit3")->text(), QStringLiteral("اصفهان"));
    // The refused name change never reached the database.
    QCOMPARE(program.db.scalar(QStringLiteral("SELECT moshtariname FROM PAZIRESH")).toString(), QStringLiteral("رضا"));
}

void TestReceiptWindow::inquiryShowsColourEditDoubleClickDoesNot()
{
    Counter counter(twoReceipts);
    counter.newEntry();
    // New entry then Back leaves the colour edit hidden.
    counter.click("ButtonBack");
    DBEdit* colour = counter.get("DBEdit6");
    QVERIFY(colour->isHidden());

    // Double-click in the register: the colour edit stays hidden.
    auto* grid = counter.program.find<DBGrid>(counter.main(), "DBAdvGrid2");
    QVERIFY(counter.program.data->registerQuery()->locateKey(2));
    // The grid's model row is taken from the register query's recNo after locating receipt 2.
    const QModelIndex row = grid->model()->index(counter.program.data->registerQuery()->recNo(), 1);
    // The double-click is emitted as a signal, not as a real mouse event.
    emit grid->doubleClicked(row);
    QVERIFY(counter.window()->isVisible());
    QCOMPARE(counter.text("DBEdit1"), QStringLiteral("2"));
    // Opening from the register grid leaves the colour edit hidden.
    QVERIFY(colour->isHidden());

    counter.click("ButtonBack");
    counter.inquire(1);
    // An inquiry through Button3 shows the colour edit, filled with receipt 1's colour.
    QVERIFY(!colour->isHidden());
    QCOMPARE(colour->text(), QStringLiteral("سفید"));
}

void TestReceiptWindow::plusButtonsShowListWindows()
{
    Counter counter(twoReceipts);
    counter.inquire(1);
    // These are the receipt window's plus buttons, not the main window's New entry.
    counter.click("Button5");
    counter.click("Button6");
    QVERIFY(counter.program.windows->colors()->isVisible());
    QVERIFY(counter.program.windows->models()->isVisible());
    QVERIFY(counter.window()->isVisible());
    // Opening the list windows neither hides nor disables the receipt window, and the main window
    // stays hidden.
    QVERIFY(counter.window()->isEnabled());
    QVERIFY(!counter.main()->isVisible());
}

ORV_GUI_TEST_MAIN(TestReceiptWindow)
#include "tst_receiptwindow.moc"
