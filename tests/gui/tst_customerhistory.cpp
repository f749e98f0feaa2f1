// A customer's history: from the receipt window, every other receipt with the same telephone number, the
// digits read alike whatever keyboard typed them and whatever blanks and dashes stand between them; newest
// first, with status and final charge; one opened with a double-click.
#include "TestProgram.h"

#include "core/data/TableDataSet.h"
#include "gui/counter/CustomerHistoryWindow.h"
#include "gui/counter/ListTable.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "ui_CustomerHistoryWindow.h"
#include "ui_MainWindow.h"
#include "ui_ReceiptWindow.h"

using namespace orv;

namespace {

void telephones(TestDatabase& db)
{
    const auto add = [&db](const QVariant& telephone, const QString& dateIn, const QVariant& finalCharge) {
        db.addReceipt({{"moshtariTel", telephone}, {"datein", dateIn}, {"moshtariname", QStringLiteral("مریم")},
                       {"partCompany", QStringLiteral("LG")}, {"partModel", QStringLiteral("OLED55")},
                       {"statuss", QStringLiteral("تحویل شده")}, {"totalprice", finalCharge}});
    };
    add("09123456789", "1405/01/10", 1250000);                                    // 1: the receipt looked at
    add("0912-345 6789", "1405/03/01", "1250000.5");                              // 2: blanks and dashes
    add(QString::fromUtf8("۰۹۱۲۳۴۵۶۷۸۹"), "1405/02/01", QVariant());               // 3: Persian digits
    add(QString::fromUtf8("٠٩١٢-٣٤٥-٦٧٨٩"), "1405/02/01", 700000);                 // 4: Arabic digits, same day as 3
    add(QString::fromUtf8("\u200E0912\u00A0345\u20136789"), "1404/12/29", 5);     // 5: marks, no-break blank, en dash
    add("09123456780", "1405/04/01", 1);                                          // 6: another number
    add("+989123456789", "1405/04/01", 1);                                        // 7: the same phone, written otherwise
    add("", "1405/04/01", 1);                                                     // 8: no number
    add(QVariant(), "1405/04/01", 1);                                             // 9: no number
    add("09123456789", "?", 1);                                                   // 10: a date in that is none
}

class Counter
{
public:
    Counter() : program(QDate(2026, 12, 12), telephones) {}

    // The receipt in the receipt window, as "استعلام" opens it, and its history.
    void open(qlonglong number)
    {
        QVERIFY(program.windows->main()->openReceipt(number));
        QVERIFY(receiptWindow()->isVisible());
    }
    void history() { receiptWindow()->ui().ButtonHistory->click(); }

    ReceiptWindow* receiptWindow() { return program.windows->receipt(); }
    CustomerHistoryWindow* historyWindow() { return program.windows->customerHistory(); }
    QStringList column(int index)
    {
        QStringList texts;
        for (const QStringList& row : historyWindow()->ui().ListGrid->texts())
            texts << row.value(index);
        return texts;
    }

    TestProgram program;
};

} // namespace

class CustomerHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void sameNumberWhateverItsDigits()
    {
        Counter counter;
        counter.open(1);
        counter.history();
        CustomerHistoryWindow* history = counter.historyWindow();
        QVERIFY(history->isVisible());
        QVERIFY(counter.receiptWindow()->isVisible()); // it stands over the receipt window
        QCOMPARE(history->layoutDirection(), Qt::RightToLeft);
        // Newest first; the same day by number; the one whose date is none last; not receipt 1 itself.
        QCOMPARE(counter.column(0), QStringList({"2", "4", "3", "5", "10"}));
        QCOMPARE(counter.column(1).first(), QStringLiteral("1405/03/01"));
        QCOMPARE(counter.column(3).first(), QStringLiteral("LG OLED55"));
        QCOMPARE(counter.column(4).first(), QStringLiteral("تحویل شده"));
        QCOMPARE(counter.column(5), QStringList({"1,250,000.5", "700,000", "", "5", "1"}));
        QVERIFY(history->ui().LabelTitle->text().contains(QStringLiteral("5")));

        // Receipt 3, typed on a Persian keyboard, finds the others the same way.
        history->close();
        QVERIFY(counter.receiptWindow()->isVisible());
        counter.open(3);
        counter.history();
        QCOMPARE(counter.column(0), QStringList({"2", "4", "1", "5", "10"}));
        QCOMPARE(counter.program.errors, QStringList());
    }

    void doubleClickOpensOneInTheReceiptWindow()
    {
        Counter counter;
        counter.open(1);
        counter.history();
        emit counter.historyWindow()->ui().ListGrid->cellDoubleClicked(2, 0); // receipt 3
        QVERIFY(!counter.historyWindow()->isVisible());
        QVERIFY(counter.receiptWindow()->isVisible());
        QVERIFY(!counter.program.windows->main()->isVisible());
        QCOMPARE(counter.program.data->receipts()->displayText("ResidNum"), QStringLiteral("3"));
        QCOMPARE(counter.program.errors, QStringList());
    }

    // A new receipt being typed: the number typed so far finds the customer's receipts, all of them.
    void aNewReceiptsTypedNumber()
    {
        Counter counter;
        counter.program.windows->main()->ui().Button5->click();
        counter.receiptWindow()->ui().DBEdit4->putText(QStringLiteral("0912 345-6789"));
        counter.history();
        QCOMPARE(counter.column(0), QStringList({"2", "4", "3", "1", "5", "10"}));
        QCOMPARE(counter.program.data->receipts()->state(), DataSet::State::Insert); // still being typed
        QCOMPARE(counter.program.errors, QStringList());
    }

    // A receipt without a telephone number is no customer's: it is told, and no list of every receipt
    // left without a number is shown.
    void noNumberNoHistory()
    {
        Counter counter;
        counter.open(8);
        counter.history();
        QVERIFY(!counter.historyWindow()->isVisible());
        const QStringList asked = Prompts::takeAsked();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().contains(QStringLiteral("شماره تماس")));
        QCOMPARE(counter.program.errors, QStringList());
    }
};

ORV_GUI_TEST_MAIN(CustomerHistoryTest)
#include "tst_customerhistory.moc"
