// The colour and model list windows: adding, renaming and deleting pick-list entries in the shared data
// sets that the receipt window lists, with the data layer's settling rule and its refusals.
#include "TestProgram.h"

#include "core/data/DataError.h"
#include "core/data/TableDataSet.h"
#include "gui/data/DBEdit.h"
#include "gui/data/DBGrid.h"
#include "gui/data/DBLookupComboBox.h"
#include "gui/data/DBNavigator.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/ListWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

using namespace orv;

namespace {

// Sends a press and a release for each character straight to the widget, one character at a time,
// so the widget handles them before the call returns. Each event carries key code 0 with the
// character as its text, so Persian letters can be typed without a matching key. An empty text
// sends nothing, which the "nothing typed" rows of newTwiceLeavesOnePendingRow rely on.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// One pick-list: its window, table and name column, and the receipt column a choice from it fills.
struct Pick
{
    ListWindow::List list;
    QString table;
    QString field;
    QString receiptColumn;
};

// Any word other than "colours" gives the model list. For example, "models" gives table Models,
// name column ModelName and receipt column partModel.
Pick pick(const QString& which)
{
    if (which == QLatin1String("colours"))
        return {ListWindow::List::Colors, "Colors", "ColorName", "partcolor"};
    return {ListWindow::List::Models, "Models", "ModelName", "partModel"};
}

// Runs one INSERT per name, in list order, through the test database before the program opens.
// Repeated names become separate rows, as equalModelNamesAreSeparateEntries needs for its three
// "N70" entries.
void addEntries(TestDatabase& db, const Pick& list, const QStringList& names)
{
    for (const QString& name : names)
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(list.table, list.field), {name});
}

// Reads the table over the program's own connection, ordered by ID, bypassing the list window's
// data set. A row that is only pending in Insert or Edit state therefore does not appear until the
// data layer stores it.
QStringList storedNames(TestProgram& program, const Pick& list)
{
    QStringList names;
    QSqlQuery query(QSqlDatabase::database(program.db.connectionName()));
    query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(list.field, list.table));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// The receipt window's "+": the list window opens beside the receipt window.
ListWindow* openList(TestProgram& program, const Pick& list)
{
    // The main window is hidden and the receipt window shown first, so the list window opens in
    // the same setting the receipt window's "+" gives. closingLeavesThePendingEntryToTheDataLayer
    // checks that setting again after closing.
    program.windows->main()->hide();
    program.windows->receipt()->show();
    ListWindow* window = list.list == ListWindow::List::Colors ? program.windows->colors() : program.windows->models();
    window->show();
    return window;
}

void click(TestProgram& program, ListWindow* window, const char* button)
{
    QTest::mouseClick(program.find<QPushButton>(window, button), Qt::LeftButton);
}

void clickRow(DBGrid* grid, int row)
{
    // Clicks the centre of the row's first cell in viewport coordinates, which is how the grid
    // receives a real click and moves the data set's current record.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Shared data rows for tests that run once for each list.
void addPicks()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("colours") << "colours";
    QTest::newRow("models") << "models";
}

} // namespace

class ListWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void newTypeSaveIsOfferedAtOnce_data() { addPicks(); }
    void newTypeSaveIsOfferedAtOnce();
    void renamingLeavesReceiptsUnchanged_data() { addPicks(); }
    void renamingLeavesReceiptsUnchanged();
    void newTwiceLeavesOnePendingRow_data();
    void newTwiceLeavesOnePendingRow();
    void saveWithNothingTypedIsRefused_data() { addPicks(); }
    void saveWithNothingTypedIsRefused();
    void refusedSaveKeepsTheTypedName();
    void equalModelNamesAreSeparateEntries();
    void closingLeavesThePendingEntryToTheDataLayer();
};

void ListWindowTest::layout_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::newRow("colours") << "colours" << QStringList{"ID", "ColorName"}
                             << QStringList{"Button1", "DBEdit1", "DBAdvGrid1", "Button2"};
    // The models grid shows a single heading, while the colours grid shows both its ID and name
    // columns. The two lists also differ in tab order.
    QTest::newRow("models") << "models" << QStringList{"نام مدل"}
                            << QStringList{"DBAdvGrid1", "DBEdit1", "Button1", "Button2"};
}

void ListWindowTest::layout()
{
    QFETCH(QString, which);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, tabOrder);
    TestProgram program;
    ListWindow* window = openList(program, pick(which));

    auto* grid = program.find<DBGrid>(window, "DBAdvGrid1");
    QStringList shown;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        shown << grid->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(shown, headings);

    QStringList order;
    QWidget* widget = program.find<QWidget>(window, qPrintable(tabOrder.first()));
    // Walks the focus chain from the first expected widget and records tabOrder.size() names.
    // Widgets without tab focus, in another window, hidden, or not direct children of the window
    // are skipped. For colours the walk must read Button1, DBEdit1, DBAdvGrid1, Button2.
    for (int i = 0; i < tabOrder.size(); ++i) {
        order << widget->objectName();
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || widget->window() != window
               || !widget->isVisibleTo(window) || widget->parentWidget() != window);
    }
    QCOMPARE(order, tabOrder);
    QCOMPARE(program.find<DBNavigator>(window, "DBNavigator1")->visibleButtons().size(), 10);
}

void ListWindowTest::newTypeSaveIsOfferedAtOnce()
{
    QFETCH(QString, which);
    const Pick list = pick(which);
    // One entry is seeded, so the name editor shows it as the current record as soon as the window
    // opens.
    TestProgram program(QDate(2026, 12, 12), [&list](TestDatabase& db) { addEntries(db, list, {"قرمز"}); });
    ListWindow* window = openList(program, list);
    // A pick-list over the shared data set, as the receipt window has it, open all along.
    DBLookupComboBox offered;
    // The combo box is bound to the same data set before New is pressed. The final check then
    // shows a saved entry reaches a pick-list that was already open, without reopening it.
    offered.setListSource(window->table(), list.field);
    auto* grid = program.find<DBGrid>(window, "DBAdvGrid1");
    auto* name = program.find<DBEdit>(window, "DBEdit1");
    QCOMPARE(name->text(), QStringLiteral("قرمز"));

    // Button1 (New) adds a pending row: the grid shows 2 rows while the table holds 1, and the
    // editor empties.
    click(program, window, "Button1");
    QCOMPARE(window->table()->state(), DataSet::State::Insert);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(name->text(), QString());
    typeText(name, QStringLiteral("سبز"));
    // Button2 stores the pending row and returns the data set to Browse. Only then does the name
    // appear in the table and in the combo box.
    click(program, window, "Button2");

    QCOMPARE(program.errors, QStringList());
    QCOMPARE(window->table()->state(), DataSet::State::Browse);
    QCOMPARE(storedNames(program, list), QStringList({"قرمز", "سبز"}));
    QVERIFY(offered.findText(QStringLiteral("سبز")) >= 0);
}

void ListWindowTest::renamingLeavesReceiptsUnchanged()
{
    QFETCH(QString, which);
    const Pick list = pick(which);
    qint64 receipt = 0;
    TestProgram program(QDate(2026, 12, 12), [&](TestDatabase& db) {
        addEntries(db, list, {"مشکی"});
        // The receipt holds the entry's name as text in its own column, so renaming the list entry
        // cannot change it. The final comparison checks that the old name stays.
        receipt = db.addReceipt({{list.receiptColumn, QStringLiteral("مشکی")}});
    });
    ListWindow* window = openList(program, list);
    auto* name = program.find<DBEdit>(window, "DBEdit1");
    name->selectAll();
    typeText(name, QStringLiteral("مشکی براق")); // no New: the current entry is renamed
    // Typing into the editor alone puts the data set into Edit, which makes the rename something
    // Save can store.
    QCOMPARE(window->table()->state(), DataSet::State::Edit);
    click(program, window, "Button2");

    QCOMPARE(program.errors, QStringList());
    QCOMPARE(storedNames(program, list), QStringList({"مشکی براق"}));
    QCOMPARE(program.db.scalar(QStringLiteral("SELECT %1 FROM PAZIRESH WHERE ResidNum = ?").arg(list.receiptColumn),
                               {receipt}).toString(),
             QStringLiteral("مشکی"));
}

void ListWindowTest::newTwiceLeavesOnePendingRow_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typedBetween");
    QTest::newRow("colours, nothing typed") << "colours" << "";
    QTest::newRow("colours, a name typed") << "colours" << "آبی";
    QTest::newRow("models, nothing typed") << "models" << "";
    QTest::newRow("models, a name typed") << "models" << "Galaxy A15";
}

void ListWindowTest::newTwiceLeavesOnePendingRow()
{
    QFETCH(QString, which);
    QFETCH(QString, typedBetween);
    const Pick list = pick(which);
    TestProgram program(QDate(2026, 12, 12), [&list](TestDatabase& db) { addEntries(db, list, {"یک"}); });
    ListWindow* window = openList(program, list);
    auto* name = program.find<DBEdit>(window, "DBEdit1");

    // A second New while an entry is pending settles the first one. An untouched pending row is
    // dropped; a typed-into one is stored. For example, "آبی" gives stored {"یک", "آبی"}, and with
    // the fresh pending row recordCount is 3. With nothing typed it gives {"یک"} and 2.
    click(program, window, "Button1");
    typeText(name, typedBetween);
    click(program, window, "Button1");

    QCOMPARE(program.errors, QStringList());
    const QStringList expected = typedBetween.isEmpty() ? QStringList{"یک"} : QStringList{"یک", typedBetween};
    QCOMPARE(storedNames(program, list), expected);
    QCOMPARE(window->table()->state(), DataSet::State::Insert);
    QCOMPARE(window->table()->recordCount(), expected.size() + 1);
    QCOMPARE(program.find<DBGrid>(window, "DBAdvGrid1")->model()->rowCount(), expected.size() + 1);
    QCOMPARE(name->text(), QString());
}

void ListWindowTest::saveWithNothingTypedIsRefused()
{
    QFETCH(QString, which);
    const Pick list = pick(which);
    TestProgram program(QDate(2026, 12, 12), [&list](TestDatabase& db) { addEntries(db, list, {"یک"}); });
    ListWindow* window = openList(program, list);

    click(program, window, "Button2"); // nothing typed since start
    click(program, window, "Button1");
    typeText(program.find<DBEdit>(window, "DBEdit1"), QStringLiteral("دو"));
    click(program, window, "Button2");
    click(program, window, "Button2"); // nothing typed since the last Save

    QCOMPARE(program.errors, QStringList({DataError::notEditing(), DataError::notEditing()}));
    QCOMPARE(storedNames(program, list), QStringList({"یک", "دو"}));
    QCOMPARE(window->table()->state(), DataSet::State::Browse);
    QCOMPARE(window->table()->recordCount(), 2);
}

void ListWindowTest::refusedSaveKeepsTheTypedName()
{
    const Pick list = pick("colours");
    TestProgram program(QDate(2026, 12, 12), [&list](TestDatabase& db) { addEntries(db, list, {"سفید"}); });
    ListWindow* window = openList(program, list);
    auto* name = program.find<DBEdit>(window, "DBEdit1");
    name->selectAll();
    typeText(name, QStringLiteral("نقره ای"));
    // Another running copy renamed the entry meanwhile: this save must not overwrite that.
    program.db.exec(QStringLiteral("UPDATE Colors SET ColorName = ?"), {QStringLiteral("طوسی")});
    click(program, window, "Button2");

    // The refused save leaves the data set in Edit with the typed name still in the editor, and
    // the stored row keeps the other writer's value.
    QCOMPARE(program.errors, QStringList({DataError::rowChanged()}));
    QCOMPARE(window->table()->state(), DataSet::State::Edit);
    QCOMPARE(name->text(), QStringLiteral("نقره ای"));
    QCOMPARE(storedNames(program, list), QStringList({"طوسی"}));
}

void ListWindowTest::equalModelNamesAreSeparateEntries()
{
    const Pick list = pick("models");
    TestProgram program(QDate(2026, 12, 12), [&list](TestDatabase& db) { addEntries(db, list, {"N70", "N70", "N70"}); });
    ListWindow* window = openList(program, list);
    auto* grid = program.find<DBGrid>(window, "DBAdvGrid1");
    auto* name = program.find<DBEdit>(window, "DBEdit1");
    auto* navigator = program.find<DBNavigator>(window, "DBNavigator1");

    // Grid row 1 is the second entry, and recNo reports 1 for it. So the rename below must change
    // only the middle "N70", which is told apart by position, not by name.
    clickRow(grid, 1);
    QCOMPARE(window->table()->recNo(), 1);
    name->selectAll();
    typeText(name, QStringLiteral("N71"));
    click(program, window, "Button2");
    QCOMPARE(storedNames(program, list), QStringList({"N70", "N71", "N70"}));

    clickRow(grid, 2);
    // The prompt answer is queued before Delete is clicked. Cancel leaves all three rows; Ok then
    // removes the third. Both confirmations are recorded in order.
    Prompts::setNextAnswer(QMessageBox::Cancel);
    QTest::mouseClick(navigator->button(DBNavigator::Delete), Qt::LeftButton);
    QCOMPARE(storedNames(program, list), QStringList({"N70", "N71", "N70"}));
    Prompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(navigator->button(DBNavigator::Delete), Qt::LeftButton);
    QCOMPARE(Prompts::takeAsked(), QStringList({"Delete record?", "Delete record?"}));
    QCOMPARE(program.errors, QStringList());
    QCOMPARE(storedNames(program, list), QStringList({"N70", "N71"}));
}

void ListWindowTest::closingLeavesThePendingEntryToTheDataLayer()
{
    const Pick list = pick("colours");
    TestProgram program;
    ListWindow* window = openList(program, list);
    click(program, window, "Button1");
    typeText(program.find<DBEdit>(window, "DBEdit1"), QStringLiteral("زرد"));

    // Closing neither stores nor drops the pending entry: the data set stays in Insert, nothing
    // reaches the table, and the other windows keep their visibility.
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(program.windows->receipt()->isVisible());
    QVERIFY(!program.windows->main()->isVisible());
    QCOMPARE(window->table()->state(), DataSet::State::Insert);
    QCOMPARE(storedNames(program, list), QStringList());

    // Whatever next moves the shared data set settles the entry: it was typed into, so it is stored.
    window->table()->first();
    QCOMPARE(program.errors, QStringList());
    QCOMPARE(storedNames(program, list), QStringList({"زرد"}));
}

ORV_GUI_TEST_MAIN(ListWindowTest)
#include "tst_listwindow.moc"
