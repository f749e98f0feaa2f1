// The data-aware controls as a user types into them.
#include "TestProgram.h"

#include "core/data/DataSource.h"
#include "core/data/Schema.h"
#include "core/data/TableDataSet.h"
#include "gui/data/DBEdit.h"
#include "gui/data/DBMemo.h"
#include "gui/data/DBNavigator.h"

#include <QClipboard>
#include <QToolButton>

using namespace orv;

namespace {

// Two receipts in the receipts table, a data source over it, and a shown, active window that the
// edits under test are put into; each test builds its own, so no typed value carries from one test
// to the next.
struct Fixture
{
    Fixture()
        : table(db.connectionName(), Schema::receipts()), source(&table)
    {
        // Receipt 1 gives the edits known values: "stored" for the name, 100 for the amount, a
        // full ten-character date.
        db.addReceipt({{"moshtariname", "stored"}, {"minprice", 100}, {"datein", "1405/01/01"}});
        db.addReceipt({{"moshtariname", "second"}});
        // Opened only after both rows are added, so the table reads both and stands on receipt 1.
        table.open();
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // Key clicks and focus changes reach an edit only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Each edit is a child of the window, which deletes it, and shows the field of the current
    // record, receipt 1.
    DBEdit* edit(const QString& field)
    {
        auto* control = new DBEdit(&window);
        control->bind(&source, field);
        control->show();
        return control;
    }
    // Members are built in the order they are declared, so the database exists before the table
    // takes its connection name and the table before the source takes its address.
    TestDatabase db{QStringLiteral("controls")};
    TableDataSet table;
    DataSource source;
    QWidget window;
};

// Types any text, Persian letters and digits included, as key events carrying the characters.
void type(QWidget* widget, const QString& text)
{
    // Key code 0 with the character as text: the control goes by the event's text alone, whatever
    // key would type it.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class DBControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test: every error report of that test is collected in m_errors, emptied of
    // earlier ones.
    void init() { ErrorReport::setHandler([this](const QString& text) { m_errors << text; }); m_errors.clear(); }
    void cleanup() { ErrorReport::setHandler({}); }

    // Typing "!" puts the table into Edit; Escape brings back the stored value.
    void typingAsksToEditAndEscPutsTheValueBack()
    {
        Fixture f;
        DBEdit* name = f.edit("moshtariname");
        QCOMPARE(name->text(), QStringLiteral("stored"));
        QTest::keyClicks(name, "!");
        QCOMPARE(f.table.state(), DataSet::State::Edit);
        QCOMPARE(name->text(), QStringLiteral("stored!"));
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(name->text(), QStringLiteral("stored"));
        // Pasting is typing too.
        f.table.cancel();
        // The clipboard text replaces the selected name, puts the table into Edit again and is
        // written to receipt 1 on post.
        QGuiApplication::clipboard()->setText("pasted");
        name->selectAll();
        name->paste();
        QCOMPARE(f.table.state(), DataSet::State::Edit);
        f.table.post();
        QCOMPARE(f.db.scalar("SELECT moshtariname FROM PAZIRESH WHERE ResidNum = 1").toString(), QStringLiteral("pasted"));
    }

    // The date column holds 10 characters: of the 12 typed, "12" at the end is dropped.
    void typingStopsAtTheColumnSize()
    {
        Fixture f;
        DBEdit* date = f.edit("datein");
        date->clear();
        QTest::keyClicks(date, "1405/09/2112");
        QCOMPARE(date->text(), QStringLiteral("1405/09/21"));
        QCOMPARE(date->maxLength(), 10);
    }

    // What an edit bound to an amount lets in: digits of any keyboard (kept as ASCII), one point.
    void amountEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ascii digits") << "1250" << "1250";
        QTest::newRow("persian digits") << QString::fromUtf8("۱۲۵۰") << "1250";
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٣٤") << "34";
        QTest::newRow("letters refused") << "12a5" << "125";
        QTest::newRow("decimals") << "12.5" << "12.5";
    }
    // Selecting first makes the typed text replace the stored 100 rather than add to it; "12a5"
    // shows "125".
    void amountEdits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        DBEdit* amount = f.edit("minprice");
        amount->selectAll();
        type(amount, typed);
        QCOMPARE(amount->text(), shown);
    }

    // Two points make no amount; leaving the edit reports it once, keeps the text as typed and
    // leaves the record in Edit.
    void leavingAMalformedAmountIsReportedAndKeepsIt()
    {
        Fixture f;
        DBEdit* amount = f.edit("minprice");
        DBEdit* name = f.edit("moshtariname");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "1.2.3");
        name->setFocus();
        // Lets the focus change be handled before the reports are counted.
        QCoreApplication::processEvents();
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(amount->text(), QStringLiteral("1.2.3"));
        QCOMPARE(f.table.state(), DataSet::State::Edit);
    }

    // 160 characters typed into a column of 150: the memo stops at 150, and 150 are stored.
    void memoStopsAtTheColumnSize()
    {
        Fixture f;
        auto* memo = new DBMemo(&f.window);
        memo->bind(&f.source, "tozih");
        memo->show();
        QTest::keyClicks(memo, QString(160, QLatin1Char('x')));
        QCOMPARE(memo->toPlainText().size(), 150);
        f.table.post();
        QCOMPARE(f.db.scalar("SELECT length(tozih) FROM PAZIRESH WHERE ResidNum = 1").toInt(), 150);
    }

    // The next answer decides the asked question: Cancel keeps both records, Ok deletes one; both
    // asks are recorded. Post is enabled only once a record is being edited.
    void navigatorDeleteAsksFirst()
    {
        Fixture f;
        DBNavigator navigator;
        navigator.setDataSource(&f.source);
        Prompts::setNextAnswer(QMessageBox::Cancel);
        navigator.press(DBNavigator::Delete);
        QCOMPARE(f.table.recordCount(), 2);
        Prompts::setNextAnswer(QMessageBox::Ok);
        navigator.press(DBNavigator::Delete);
        QCOMPARE(f.table.recordCount(), 1);
        QCOMPARE(Prompts::takeAsked(), (QStringList{"Delete record?", "Delete record?"}));
        QVERIFY(!navigator.button(DBNavigator::Post)->isEnabled());
        navigator.press(DBNavigator::Edit);
        QVERIFY(navigator.button(DBNavigator::Post)->isEnabled());
    }

private:
    // Text of every error report during the current test.
    QStringList m_errors;
};

ORV_GUI_TEST_MAIN(DBControlsTest)
#include "tst_dbcontrols.moc"
