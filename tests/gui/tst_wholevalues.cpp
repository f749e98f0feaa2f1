// Long values as a shop types them, seen through the real windows: an edit that is not being typed into
// shows the beginning of its value, a number shows whole, and the pick-lists' names read whole.
#include "TestProgram.h"

#include "core/data/QueryDataSet.h"
#include "core/data/TableDataSet.h"
#include "gui/data/DBEdit.h"
#include "gui/data/DBGrid.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/ListWindow.h"
#include "gui/settings/PrintSettingsWindow.h"
#include "ui_ReceiptWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionFrame>

using namespace orv;

namespace {

const QString longName = QStringLiteral("سید محمدحسین میرزاپور قاسم‌آبادی فرزند علی‌اکبر خ");
const QString longModel = QStringLiteral("تلویزیون LG OLED 65 اینچ مدل OLED65C3PSA با پایه دیواری و ریموت");
const QString longNotice = QStringLiteral("دستگاه‌هایی که تا ۳۰ روز پس از اعلام آمادگی تحویل گرفته نشوند، شامل هزینه "
                                          "انبارداری می‌شوند و پس از ۶ ماه تعمیرگاه مسئولیتی ندارد.");

// The text area of an edit, inside its frame and its own gaps.
QRect textArea(DBEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).adjusted(2, 0, -2, 0);
}

// The positions in the text that stand at the two ends of the edit's text area, as the edit draws it now.
QPair<int, int> positionsAtTheEnds(DBEdit* edit)
{
    const QRect area = textArea(edit);
    const int y = area.center().y();
    return {edit->cursorPositionAt(QPoint(area.left() + 1, y)), edit->cursorPositionAt(QPoint(area.right() - 1, y))};
}

} // namespace

class WholeValuesTest : public QObject
{
    Q_OBJECT

    // The receipt window showing a stored receipt, opened with the main window's inquiry.
    static ReceiptWindow* openReceipt(TestProgram& program, qint64 number)
    {
        program.windows->main()->show();
        if (!program.data->registerQuery()->locateKey(number))
            return nullptr;
        program.find<QPushButton>(program.windows->main(), "Button3")->click();
        ReceiptWindow* window = program.windows->receipt();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }

private slots:
    // A text longer than its edit: its beginning is in sight (the right end of a right-to-left edit, the
    // left end of a left-to-right one), not its end.
    void editsShowTheBeginningOfLongTexts_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("name") << "DBEdit2" << "moshtariname" << longName;
        QTest::newRow("address") << "DBEdit3" << "MoshtariAddress"
                                 << QStringLiteral("تهران، خیابان جمهوری اسلامی، کوچه شهید حسن‌زاده، پلاک ۱۲۳، طبقه سوم، واحد ۹");
        QTest::newRow("telephone, left to right") << "DBEdit4" << "moshtariTel"
                                                  << QStringLiteral("02188776655 / 09121234567");
        QTest::newRow("model") << "DBEdit19" << "partModel" << longModel;
        QTest::newRow("problems") << "DBEdit20" << "Problems" << longNotice;
    }
    void editsShowTheBeginningOfLongTexts()
    {
        QFETCH(QString, edit);
        QFETCH(QString, column);
        QFETCH(QString, value);
        TestProgram program(QDate(2026, 12, 12), [&](TestDatabase& db) { db.addReceipt({{column, value}}); });
        ReceiptWindow* window = openReceipt(program, 1);
        QVERIFY(window);
        auto* shown = program.find<DBEdit>(window, edit.toLatin1());
        QCOMPARE(shown->text(), value); // the name edit has the focus: nothing was typed into it yet
        const auto [atLeft, atRight] = positionsAtTheEnds(shown);
        const int atStart = shown->isRightToLeft() && value.isRightToLeft() ? atRight : atLeft;
        QVERIFY2(atStart <= 1, qPrintable(QStringLiteral("position %1 at the reading start").arg(atStart)));
        // Typing goes where it always went: after the text.
        if (value.size() < shown->maxLength()) {
            QTest::sendKeyEvent(QTest::Click, shown, Qt::Key_unknown, QStringLiteral("ی"), Qt::NoModifier);
            QCOMPARE(shown->text(), value + QStringLiteral("ی"));
        }
    }

    // Amounts and the receipt number show whole: both ends of the number in sight, in a smaller size where
    // needed; "1500000" never reads "500000".
    void numbersShowWhole_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("minimum charge, 7 digits") << "DBEdit11" << "minprice" << "1500000";
        QTest::newRow("minimum charge, 10 digits") << "DBEdit11" << "minprice" << "1234567890";
        QTest::newRow("deposit, 10 digits") << "DBEdit12" << "prepay" << "9876543210";
        QTest::newRow("cost of parts, with decimals") << "DBEdit16" << "ghatatprice" << "123456789012.5";
        QTest::newRow("final charge, 13 digits and decimals") << "DBEdit17" << "totalprice" << "1234567890123.25";
    }
    void numbersShowWhole()
    {
        QFETCH(QString, edit);
        QFETCH(QString, column);
        QFETCH(QString, value);
        TestProgram program(QDate(2026, 12, 12), [&](TestDatabase& db) { db.addReceipt({{column, value}}); });
        ReceiptWindow* window = openReceipt(program, 1);
        QVERIFY(window);
        auto* shown = program.find<DBEdit>(window, edit.toLatin1());
        QCOMPARE(shown->text(), value);
        const auto [atLeft, atRight] = positionsAtTheEnds(shown);
        QCOMPARE(qMin(atLeft, atRight), 0);
        QCOMPARE(qMax(atLeft, atRight), int(value.size()));
        QVERIFY(!shown->isShownCut());
        QVERIFY(shown->font().pointSizeF() >= DBEdit::kSmallestNumberPointSize);
        // Typing into it changes nothing of this: the number stays whole when the clerk moves on.
        shown->setFocus(Qt::MouseFocusReason);
        shown->setFocus(Qt::NoFocusReason);
        window->ui().DBEdit2->setFocus(Qt::TabFocusReason);
        const auto after = positionsAtTheEnds(shown);
        QCOMPARE(qMax(after.first, after.second), int(value.size()));
    }

    // A number too long for its edit even at the smallest size shows its beginning and a mark at the cut.
    void aNumberPastTheSmallestSizeIsMarkedCut()
    {
        TestProgram program(QDate(2026, 12, 12),
                            [](TestDatabase& db) { db.addReceipt({{"minprice", "123456789012345.75"}}); });
        ReceiptWindow* window = openReceipt(program, 1);
        QVERIFY(window);
        DBEdit* shown = window->ui().DBEdit11;
        QVERIFY(shown->isShownCut());
        QCOMPARE(shown->font().pointSizeF(), DBEdit::kSmallestNumberPointSize);
        const auto [atLeft, atRight] = positionsAtTheEnds(shown);
        QCOMPARE(atLeft, 0); // the digits read from the left: their first one is in sight
        QVERIFY(atRight < 18);
        // The mark: an ellipsis where the digits in sight end, at the right end of the text area.
        const QImage image = shown->grab().toImage();
        const QRect area = textArea(shown);
        int lastInk = -1;
        for (int x = area.left(); x <= area.right(); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                lastInk = qGray(image.pixel(x, y)) < 160 ? x : lastInk;
        }
        QVERIFY2(lastInk >= area.right() - shown->fontMetrics().horizontalAdvance(QStringLiteral("9")),
                 qPrintable(QString::number(lastInk)));
        QCOMPARE(shown->fontMetrics().elidedText(shown->text(), Qt::ElideRight, area.width()).back(), QChar(0x2026));
    }

    // The print settings' long notices show their beginning too.
    void settingsShowTheBeginningOfLongNotices()
    {
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            db.exec(QStringLiteral("UPDATE Setting SET AttentionOne = ?, CompanyName = ? WHERE ID = 1"),
                    {longNotice, QStringLiteral("تعمیرگاه تخصصی لوازم صوتی و تصویری پارس الکترونیک (نمایندگی مجاز)")});
        });
        QWidget* window = program.windows->printSettings();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const char* name : {"DBEdit5", "DBEdit2"}) {
            auto* shown = program.find<DBEdit>(window, name);
            QVERIFY(shown->text().size() > 40);
            QVERIFY2(positionsAtTheEnds(shown).second <= 1, name);
        }
    }

    // The one column of the model list, and the name column of the colour list, fill their grid: a model
    // name reads whole, not "Galaxy …". The designed width stays the least.
    void listNamesFillTheirGrid_data()
    {
        QTest::addColumn<bool>("models");
        QTest::addColumn<QString>("name");
        QTest::newRow("models") << true << QStringLiteral("Galaxy S23 Ultra");
        QTest::newRow("colours") << false << QStringLiteral("سبز یشمی");
    }
    void listNamesFillTheirGrid()
    {
        QFETCH(bool, models);
        QFETCH(QString, name);
        TestProgram program(QDate(2026, 12, 12), [&](TestDatabase& db) {
            db.exec(models ? QStringLiteral("INSERT INTO Models (ModelName) VALUES (?)")
                           : QStringLiteral("INSERT INTO Colors (ColorName) VALUES (?)"),
                    {name});
        });
        ListWindow* window = models ? program.windows->models() : program.windows->colors();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* grid = program.find<DBGrid>(window, "DBAdvGrid1");
        const int last = grid->model()->columnCount() - 1;
        int columns = 0;
        for (int column = 0; column <= last; ++column)
            columns += grid->columnWidth(column);
        QCOMPARE(columns, grid->viewport()->width());
        QVERIFY(grid->columnWidth(last) >= (models ? 60 : 64));
        QVERIFY(grid->columnWidth(last) >= grid->fontMetrics().horizontalAdvance(name) + 6);
    }
};

ORV_GUI_TEST_MAIN(WholeValuesTest)
#include "tst_wholevalues.moc"
