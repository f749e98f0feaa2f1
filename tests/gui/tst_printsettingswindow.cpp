// The print settings window: the eight texts of the settings row that printing reads, edited through the
// window's own data set; an edit stays pending, also while the window is hidden, until Post.
#include "TestProgram.h"

#include "core/data/DataError.h"
#include "core/data/QueryDataSet.h"
#include "core/data/TableDataSet.h"
#include "gui/data/DBEdit.h"
#include "gui/data/DBNavigator.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/PrintSettingsWindow.h"
#include "report/ReceiptPrintSource.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

using namespace orv;

namespace {

// Types a text key by key, as a keyboard with the text's letters would.
void typeText(QWidget* widget, const QString& text)
{
    // Each character is a press and a release with key code 0 and only the text, so the widget
    // sees typed text, not a known key.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// What the next print reads, read afresh as a print command reads it.
QVariant printed(TestProgram& program, const QString& column)
{
    // A fresh source on the program's own connection reads the database, not the settings window's
    // data set, so pending edits never show here.
    ReceiptPrintSource source(program.data->connectionName());
    // Loads receipt 1 and returns just the named settings column.
    return source.load(QStringLiteral("1")).settings.value(column);
}

// The main window's "تنظیمات": the main window hides, the settings window shows.
PrintSettingsWindow* openSettings(TestProgram& program)
{
    // The main window hides first, as its settings command does, so the test sees what the clerk
    // sees.
    program.windows->main()->hide();
    PrintSettingsWindow* window = program.windows->printSettings();
    window->show();
    return window;
}

void press(TestProgram& program, DBNavigator::Button button)
{
    // The navigator is looked up in the settings window; its buttons are pressed with the mouse,
    // as a clerk would.
    auto* navigator = program.find<DBNavigator>(program.windows->printSettings(), "DBNavigator1");
    QTest::mouseClick(navigator->button(button), Qt::LeftButton);
}

} // namespace

// Slots are declared here and defined below, each creating its own TestProgram.
class PrintSettingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void eachEditStoresItsColumn_data();
    void eachEditStoresItsColumn();
    void tabOrderAndNavigator();
    void typingEditsAndClosingKeepsTheEditPendingUntilPost();
    void typingIsLimitedToTheColumnSize_data();
    void typingIsLimitedToTheColumnSize();
    void refusedPostKeepsTheRowInEditing();
    void editsTheRowPrintingReads_data();
    void editsTheRowPrintingReads();
    void failedDatabaseIsReportedAgain();
};

// Two pairs of boxes share a caption (the free texts and the footers), so the caption alone cannot
// identify a box; the object name does.
void PrintSettingsWindowTest::eachEditStoresItsColumn_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << "DBEdit2" << "CompanyName" << "نام شرکت:";
    QTest::newRow("2") << "DBEdit3" << "CompanyDesc" << "توضیحات کوتاه:";
    QTest::newRow("3") << "DBEdit4" << "CompanySubDesc" << "توضیحات بعدی:";
    QTest::newRow("4") << "DBEdit1" << "ResidTitr" << "عنوان برگه :";
    QTest::newRow("5") << "DBEdit5" << "AttentionOne" << "متن دلخواه:";
    QTest::newRow("6") << "DBEdit6" << "AttentionTwo" << "متن دلخواه:";
    QTest::newRow("7") << "DBEdit7" << "FootnotelineOne" << "پابرگ:";
    QTest::newRow("8") << "DBEdit8" << "FootnoteLineTwo" << "پابرگ:";
}

void PrintSettingsWindowTest::eachEditStoresItsColumn()
{
    QFETCH(QString, edit);
    QFETCH(QString, column);
    QFETCH(QString, caption);
    TestProgram program;
    PrintSettingsWindow* window = openSettings(program);
    auto* box = window->findChild<DBEdit*>(edit);
    QVERIFY(box);

    // The caption stands beside its box, one pixel higher.
    const auto labels = window->findChildren<QLabel*>();
    // The caption is the first label in findChildren order whose top sits exactly one pixel above
    // the box's top.
    const auto beside = std::find_if(labels.begin(), labels.end(), [box](QLabel* label) {
        return label->geometry().top() == box->geometry().top() - 1;
    });
    QVERIFY(beside != labels.end());
    QCOMPARE((*beside)->text(), caption);

    // The column name is part of the text, so each row stores a distinct value.
    const QString text = QStringLiteral("متن ") + column;
    typeText(box, text);
    press(program, DBNavigator::Post);
    QCOMPARE(program.errors, QStringList());
    // The value must reach the row the next print reads, with no error reported.
    QCOMPARE(printed(program, column).toString(), text);
}

void PrintSettingsWindowTest::tabOrderAndNavigator()
{
    TestProgram program;
    PrintSettingsWindow* window = openSettings(program);
    QStringList order;
    QWidget* widget = window->findChild<DBEdit*>(QStringLiteral("DBEdit2"));
    // Eight steps from DBEdit2; the do-while always moves at least once, so the start is never
    // recorded twice, and widgets without tab focus are skipped.
    for (int i = 0; i < 8; ++i) {
        order << widget->objectName();
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(order, QStringList({"DBEdit2", "DBEdit3", "DBEdit4", "DBEdit1", "DBEdit5", "DBEdit6", "DBEdit7",
                                 "DBEdit8"}));
    auto* navigator = program.find<DBNavigator>(window, "DBNavigator1");
    // Only these four buttons, in this order, are visible; navigation and insert/delete are not
    // offered.
    QCOMPARE(navigator->visibleButtons(),
             QList<DBNavigator::Button>({DBNavigator::Edit, DBNavigator::Post, DBNavigator::Cancel,
                                         DBNavigator::Refresh}));
}

void PrintSettingsWindowTest::typingEditsAndClosingKeepsTheEditPendingUntilPost()
{
    TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
        // The settings row starts with a known name, so the pending edit can be told apart from
        // it.
        db.exec(QStringLiteral("UPDATE Setting SET CompanyName = ? WHERE ID = 1"), {QStringLiteral("تعمیرگاه قدیم")});
    });
    PrintSettingsWindow* window = openSettings(program);
    auto* name = program.find<DBEdit>(window, "DBEdit2");
    QCOMPARE(name->text(), QStringLiteral("تعمیرگاه قدیم"));

    // Selecting all makes the typed text replace the old name rather than add to it.
    name->selectAll();
    typeText(name, QStringLiteral("تعمیرگاه نو"));
    // Typing alone starts editing; Edit was never pressed.
    QCOMPARE(window->settings()->state(), DataSet::State::Edit); // no Edit pressed

    // A receipt saved meanwhile by another running copy: closing re-reads the receipts.
    const int receiptsBefore = program.data->receipts()->recordCount();
    // The receipt is added straight to the database while the settings window is open.
    program.db.addReceipt({{QStringLiteral("moshtariname"), QStringLiteral("مشتری")}});
    window->close();
    QVERIFY(program.windows->main()->isVisible());
    QVERIFY(!window->isVisible());
    // Closing brings the main window back and re-reads the receipts, so the new one is counted.
    QCOMPARE(program.data->receipts()->recordCount(), receiptsBefore + 1);

    // Not stored: printing still reads the old text; the edit waits for the next opening.
    QCOMPARE(window->settings()->state(), DataSet::State::Edit);
    QCOMPARE(printed(program, "CompanyName").toString(), QStringLiteral("تعمیرگاه قدیم"));
    openSettings(program);
    // Reopening shows the pending text again, while the database still holds the old name.
    QCOMPARE(name->text(), QStringLiteral("تعمیرگاه نو"));
    QCOMPARE(printed(program, "CompanyName").toString(), QStringLiteral("تعمیرگاه قدیم"));

    press(program, DBNavigator::Post);
    QCOMPARE(program.errors, QStringList());
    // Post ends editing and stores the text printing reads.
    QCOMPARE(window->settings()->state(), DataSet::State::Browse);
    QCOMPARE(printed(program, "CompanyName").toString(), QStringLiteral("تعمیرگاه نو"));
}

void PrintSettingsWindowTest::typingIsLimitedToTheColumnSize_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    // The footer column holds 255 characters; a 256th typed character is refused by the box, not
    // cut later by the database.
    QTest::newRow("as long as the column") << 255 << 255;
    QTest::newRow("one more") << 256 << 255;
}

void PrintSettingsWindowTest::typingIsLimitedToTheColumnSize()
{
    QFETCH(int, typed);
    QFETCH(int, stored);
    TestProgram program;
    PrintSettingsWindow* window = openSettings(program);
    auto* footer = program.find<DBEdit>(window, "DBEdit8");
    // One repeated character, typed key by key, as many times as the row asks.
    typeText(footer, QString(typed, QChar(0x06A9)));
    // The box's text length shows where typing stopped.
    QCOMPARE(footer->text().size(), stored);
    press(program, DBNavigator::Post);
    QCOMPARE(program.errors, QStringList());
    QCOMPARE(printed(program, "FootnoteLineTwo").toString(), QString(stored, QChar(0x06A9)));
}

void PrintSettingsWindowTest::refusedPostKeepsTheRowInEditing()
{
    TestProgram program;
    PrintSettingsWindow* window = openSettings(program);
    auto* title = program.find<DBEdit>(window, "DBEdit1");
    typeText(title, QStringLiteral("رسید پذیرش"));
    // Another running copy stores the row first: this save must not overwrite it.
    program.db.exec(QStringLiteral("UPDATE Setting SET ResidTitr = ? WHERE ID = 1"), {QStringLiteral("دیگری")});

    press(program, DBNavigator::Post);
    // The save is refused with exactly the row-changed message and nothing else.
    QCOMPARE(program.errors, QStringList({DataError::rowChanged()}));
    // After the refusal the row stays in editing and the box keeps the typed text, while the
    // database keeps the other copy's title.
    QCOMPARE(window->settings()->state(), DataSet::State::Edit);
    QCOMPARE(title->text(), QStringLiteral("رسید پذیرش"));
    QCOMPARE(printed(program, "ResidTitr").toString(), QStringLiteral("دیگری"));
}

void PrintSettingsWindowTest::editsTheRowPrintingReads_data()
{
    QTest::addColumn<QStringList>("rows");      // "ID:CompanyName" of the rows before start
    QTest::addColumn<QString>("shown");         // what the name box shows at start
    QTest::addColumn<QStringList>("afterPost"); // "ID:CompanyName" of the rows after typing "نو" and Post
    QTest::addColumn<QString>("printedName");   // the name the next receipt prints

    // With an empty table, Post creates the row with ID 1; with no ID 1, the lowest ID is edited,
    // and afterPost lists rows in ID order.
    QTest::newRow("one row") << QStringList{"1:یک"} << "یک" << QStringList{"1:یکنو"} << "یکنو";
    QTest::newRow("empty table") << QStringList{} << "" << QStringList{"1:نو"} << "نو";
    QTest::newRow("several rows, ID 1 not first")
        << QStringList{"0:صفر", "1:یک", "2:دو"} << "یک" << QStringList{"0:صفر", "1:یکنو", "2:دو"} << "یکنو";
    QTest::newRow("no ID 1: the lowest ID")
        << QStringList{"5:پنج", "3:سه"} << "سه" << QStringList{"3:سهنو", "5:پنج"} << "سهنو";
}

void PrintSettingsWindowTest::editsTheRowPrintingReads()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, shown);
    QFETCH(QStringList, afterPost);
    QFETCH(QString, printedName);
    // The setup empties Setting and inserts each "ID:name" pair split at the colon, so "5:پنج"
    // becomes ID 5.
    TestProgram program(QDate(2026, 12, 12), [&rows](TestDatabase& db) {
        db.exec(QStringLiteral("DELETE FROM Setting"));
        for (const QString& row : rows) {
            db.exec(QStringLiteral("INSERT INTO Setting (ID, CompanyName) VALUES (?, ?)"),
                    {row.section(':', 0, 0).toInt(), row.section(':', 1)});
        }
    });
    PrintSettingsWindow* window = openSettings(program);
    auto* name = program.find<DBEdit>(window, "DBEdit2");
    QCOMPARE(name->text(), shown);
    // Moves the cursor to the end without selecting, so the typed text is appended: "یک" then "نو"
    // gives "یکنو".
    name->end(false);
    typeText(name, QStringLiteral("نو"));
    press(program, DBNavigator::Post);
    QCOMPARE(program.errors, QStringList());

    QStringList stored;
    // A separate query on the program's connection reads every row back, sorted by ID, to show
    // which row the Post changed.
    QueryDataSet all(program.data->connectionName());
    all.setStatement(QStringLiteral("SELECT ID, CompanyName FROM Setting ORDER BY ID"));
    all.open();
    for (; !all.eof(); all.next())
        stored << all.displayText("ID") + ':' + all.displayText("CompanyName");
    QCOMPARE(stored, afterPost);
    // Printing must read the same row the window edited.
    QCOMPARE(printed(program, "CompanyName").toString(), printedName);
}

void PrintSettingsWindowTest::failedDatabaseIsReportedAgain()
{
    // The setup removes the database before the windows open: a server's by dropping it, a file's
    // by closing the connection and deleting the file.
    TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
        if (db.isServer())
            TestDatabase::dropServerDatabase(db.path());
        else {
            db.closeConnection();
            QVERIFY(QFile::remove(db.path()));
        }
    });
    QVERIFY(!program.errors.isEmpty());
    const QString failure = program.errors.first();
    // The same failure text appears at least twice, once from the main window and once from the
    // settings window among the others.
    QVERIFY(program.errors.count(failure) >= 2); // the main window's, and this window's among the others
    // After the failure the settings window's data set stays closed.
    QVERIFY(!program.windows->printSettings()->settings()->isActive());

    // Every creation of the window tries the database again and reports the same failure.
    program.errors.clear();
    // Building another window from the same window set tries the database again and reports the
    // failure exactly once.
    PrintSettingsWindow another(*program.windows);
    QCOMPARE(program.errors, QStringList({failure}));
}

ORV_GUI_TEST_MAIN(PrintSettingsWindowTest)
#include "tst_printsettingswindow.moc"
