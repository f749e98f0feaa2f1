// The day's totals: over a range of Solar Hijri days (today at first) the receipts taken in, the devices
// delivered, ready and in the workshop, the deposits and the final charges, to the last decimal; on screen,
// printed, and by `orv report` (tst_commandline).
#include "TestProgram.h"
#include "../report/PdfWords.h"

#include "core/counter/DayTotals.h"
#include "core/data/Money.h"
#include "core/data/PersianText.h"
#include "gui/app/SaveFileDialog.h"
#include "gui/counter/DayTotalsWindow.h"
#include "gui/print/SheetPreviewDialog.h"
#include "gui/register/MainWindow.h"
#include "ui_DayTotalsWindow.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

using namespace orv;

namespace {

// Azar 1405 (1405/09/01 to 1405/09/30), today being 1405/09/21. The sums are known: the deposits of the
// five receipts taken in, 1250000.5 + 0.25 + 99999999999.9999 + 10 + 0 = 100001250010.7499, and the final
// charges of the two devices delivered within the month, 3400000.75 + 0.1 = 3400000.85.
void azar(TestDatabase& db)
{
    const auto add = [&db](const QVariant& dateIn, const QVariant& dateOut, const QString& status,
                           const QVariant& deposit, const QVariant& finalCharge) {
        db.addReceipt({{"datein", dateIn}, {"dateout", dateOut}, {"statuss", status}, {"prepay", deposit},
                       {"totalprice", finalCharge}});
    };
    add("1405/09/01", "1405/09/10", "درحال تعمیر", "1250000.5", QVariant());          // taken in, in the workshop
    add("1405/09/30", "1405/10/05", "آماده", "0.25", 900);                             // taken in, ready
    add("1405/09/21", "1405/09/21", "تحویل شده", "99999999999.9999", "3400000.75");    // taken in, delivered
    add(QString::fromUtf8("۱۴۰۵/۹/۳"), "", "منتظر قطعه", 10, QVariant());               // typed by hand; workshop
    add("1405/09/15", "1405/09/16", "غیرقابل تعمیر", 0, QVariant());                   // taken in, neither
    add("1405/08/15", "1405/09/05", "تحویل شده", 500, "0.1");                          // delivered in Azar
    add("1405/08/20", "1405/10/02", "تحویل شده", 700, 8000);                           // delivered later
    add("1405/07/01", "1405/07/10", "آماده", 40, QVariant());                          // ready since Mehr
    add("1405/10/05", "1405/10/06", "آماده", 60, QVariant());                          // taken in after the range
    add("1405/08/01", "1405/08/02", QString(), 30, QVariant());                        // no status: in the workshop
    add("1405/06/31", "1405/06/31", "درحال انجام", 20, QVariant());                    // in the workshop
}

QString figure(QLabel* label)
{
    return label->text();
}

} // namespace

class DayTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTodayAndCountsARange()
    {
        TestProgram program(QDate(2026, 12, 12), azar);
        MainWindow* main = program.windows->main();
        main->show();
        main->ui().ButtonDayTotals->click();
        DayTotalsWindow* window = program.windows->dayTotals();
        auto& ui = window->ui();
        QVERIFY(window->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(window->layoutDirection(), Qt::RightToLeft);
        // Today: one receipt taken in and delivered.
        QCOMPARE(ui.EditFrom->text(), QStringLiteral("1405/09/21"));
        QCOMPARE(ui.EditTo->text(), QStringLiteral("1405/09/21"));
        QCOMPARE(figure(ui.LabelTakenIn), QStringLiteral("1"));
        QCOMPARE(figure(ui.LabelDelivered), QStringLiteral("1"));
        QCOMPARE(figure(ui.LabelDeposits), QStringLiteral("99,999,999,999.9999 تومان"));

        // The month, its first day typed on a Persian keyboard.
        ui.EditFrom->setText(QString::fromUtf8("۱۴۰۵/۰۹/۰۱"));
        ui.EditTo->setText(QStringLiteral("1405/9/30"));
        ui.ButtonShow->click();
        QCOMPARE(ui.EditFrom->text(), QStringLiteral("1405/09/01"));
        QCOMPARE(ui.EditTo->text(), QStringLiteral("1405/09/30"));
        QCOMPARE(figure(ui.LabelTakenIn), QStringLiteral("5"));
        QCOMPARE(figure(ui.LabelDelivered), QStringLiteral("2"));
        QCOMPARE(figure(ui.LabelReady), QStringLiteral("2"));
        QCOMPARE(figure(ui.LabelWaiting), QStringLiteral("4"));
        QCOMPARE(figure(ui.LabelDeposits), QStringLiteral("100,001,250,010.7499 تومان"));
        QCOMPARE(figure(ui.LabelFinalCharges), QStringLiteral("3,400,000.85 تومان"));
        QCOMPARE(Money::toText(window->totals()->deposits), QStringLiteral("100001250010.7499"));

        ui.ButtonBack->click();
        QVERIFY(main->isVisible());
        QCOMPARE(program.errors, QStringList());
        QCOMPARE(Prompts::takeAsked(), QStringList());
    }

    // A date that is none, or a range backwards: told in Persian, and no figure left standing.
    void wrongDatesAreTold_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("no date") << QStringLiteral("1405/13/01") << QStringLiteral("1405/09/30");
        QTest::newRow("words") << QStringLiteral("1405/09/01") << QStringLiteral("دیروز");
        QTest::newRow("backwards") << QStringLiteral("1405/09/30") << QStringLiteral("1405/09/01");
    }
    void wrongDatesAreTold()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestProgram program(QDate(2026, 12, 12), azar);
        program.windows->main()->ui().ButtonDayTotals->click();
        auto& ui = program.windows->dayTotals()->ui();
        Prompts::takeAsked();
        ui.EditFrom->setText(from);
        ui.EditTo->setText(to);
        ui.ButtonShow->click();
        QCOMPARE(Prompts::takeAsked().size(), 1);
        QVERIFY(ui.LabelTakenIn->text().isEmpty() && ui.LabelDeposits->text().isEmpty());
        QVERIFY(!program.windows->dayTotals()->totals());
        QCOMPARE(program.errors, QStringList());
    }

    // On A5 through the receipts' renderer: the shop, the range and every figure, in Persian digits.
    void printsTheFiguresShown()
    {
        if (!test::PdfWords::hasTool(QStringLiteral("pdftotext")))
            QSKIP("pdftotext is not installed");
        TestProgram program(QDate(2026, 12, 12), azar);
        program.db.exec(QStringLiteral("UPDATE Setting SET CompanyName = ?"), {QStringLiteral("تعمیرگاه نمونه")});
        program.windows->main()->ui().ButtonDayTotals->click();
        DayTotalsWindow* window = program.windows->dayTotals();
        window->ui().EditFrom->setText(QStringLiteral("1405/09/01"));
        window->ui().EditTo->setText(QStringLiteral("1405/09/30"));
        window->ui().ButtonShow->click();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("totals.pdf"));
        SheetPreviewDialog::setInspector([&](SheetPreviewDialog& dialog) {
            SaveFileDialog::setNextFileName(pdf);
            dialog.savePdfAction()->trigger();
        });
        window->ui().ButtonPrint->click();
        SheetPreviewDialog::setInspector({});
        const QList<QSizeF> sheets = test::PdfWords::pageSizes(pdf);
        QCOMPARE(sheets.size(), 1);
        QVERIFY(qAbs(sheets.first().width() - 148) < 1 && qAbs(sheets.first().height() - 210) < 1);
        const QString text = test::PdfWords::text(pdf);
        for (const QString& shown : {QStringLiteral("تعمیرگاه نمونه"), QStringLiteral("1405/09/01"),
                                     QStringLiteral("1405/09/30"), QStringLiteral("100,001,250,010.7499"),
                                     QStringLiteral("3,400,000.85")}) {
            const QString printed = PersianText::toPersianDigits(shown);
            QVERIFY2(text.contains(printed), qPrintable(printed + QStringLiteral(" in:\n") + text));
        }
        QCOMPARE(program.errors, QStringList());
    }
};

ORV_GUI_TEST_MAIN(DayTotalsTest)
#include "tst_daytotals.moc"
