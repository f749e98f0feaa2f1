// The receipt window's print commands: what reaches the preview, and when nothing does; the preview, the
// window's print and `orv print --pdf` drawing one and the same sheet.
#include "TestProgram.h"
#include "../report/InkMask.h"
#include "../report/PdfWords.h"
#include "../report/ReceiptFixture.h"

#include "core/data/Database.h"
#include "core/data/TableDataSet.h"
#include "gui/receipt/PrintPreview.h"
#include "gui/receipt/ReceiptPreviewDialog.h"
#include "gui/receipt/ReceiptWindow.h"
#include "ui_ReceiptWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QProcess>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPrintPreviewWidget>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QMenu>

using namespace orv;

namespace {

struct Shown
{
    // The form starts as A5Single only as a default; the inspector installed in init always
    // overwrites it with the form the preview was opened for.
    ReceiptForm form = ReceiptForm::A5Single;
    ReceiptPrintData data;
    // Starts at -1 until the inspector counts the laid-out pages, so a deleted receipt's empty
    // preview (0) stays distinct from a record whose pages were never counted.
    int pages = -1;
    bool modalMaximised = false;
};

// The command of the receipt window that prints a form: a button, or an item of the menu of
// `ButtonMorePrints`.
const char* commandOf(ReceiptForm form)
{
    // Three forms have their own push button; the other two are actions in the ButtonMorePrints
    // menu, and runCommand tells these apart by trying a push button of that name first.
    switch (form) {
    case ReceiptForm::A5Single: return "ButtonPrint";
    case ReceiptForm::A4TwoCopies: return "Button1";
    case ReceiptForm::A5TwoCopies: return "Button2";
    case ReceiptForm::DeviceLabel: return "ActionPrintLabel";
    case ReceiptForm::ThermalReceipt: return "ActionPrintThermal";
    }
    // Reached only for a value the switch does not list.
    return "";
}

// Runs a print command as the clerk does: clicks its button, or picks its item from the menu.
void runCommand(QWidget* window, const QString& name)
{
    // A push button of this name wins; only when there is none is the name looked up as an action
    // of the menu.
    if (auto* button = window->findChild<QPushButton*>(name)) {
        button->click();
        return;
    }
    auto* menuButton = window->findChild<QToolButton*>(QStringLiteral("ButtonMorePrints"));
    // On failure QVERIFY records it and returns from this helper only, so the calling test goes on
    // and its later checks run against whatever was shown.
    QVERIFY(menuButton && menuButton->isVisible() && menuButton->menu());
    QAction* item = menuButton->menu()->findChild<QAction*>(name);
    // The action must also be listed in the menu's actions, not merely parented to the menu, so an
    // action that is a child but was never added still fails here.
    QVERIFY2(item && menuButton->menu()->actions().contains(item), qPrintable(name));
    item->trigger();
}

// A shop's receipt of ordinary or of long values, and its settings row.
void storeReceipt(TestDatabase& db, bool longValues)
{
    // Receipt number is removed so the insert leaves it to the database, and tests then locate and
    // print receipt 1.
    QVariantMap receipt = longValues ? test::ReceiptFixture::longReceipt() : test::ReceiptFixture::receipt();
    receipt.remove(QStringLiteral("ResidNum")); // the database gives the number
    db.addReceipt(receipt);
    const QVariantMap settings = longValues ? test::ReceiptFixture::longSettings() : test::ReceiptFixture::settings();
    // Each key of the fixture's settings becomes a column name in the statement, e.g. CompanyName
    // gives "UPDATE Setting SET CompanyName = ? WHERE ID = 1".
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        // ID is skipped because it is the key the WHERE clause targets; writing it would move the
        // row away from ID 1.
        if (it.key() != QLatin1String("ID"))
            db.exec(QStringLiteral("UPDATE Setting SET %1 = ? WHERE ID = 1").arg(it.key()), {it.value()});
    }
}

// The sheet of stored receipt 1 as `orv print --pdf` writes it; empty on failure.
QString commandPdf(const TestDatabase& db, ReceiptForm form, const QString& path)
{
    // The sheet comes from a separate run of the program's own command line, so it shares no state
    // with the window under test.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process reads the test's database through this variable rather than any default
    // location.
    environment.insert(QStringLiteral("ORV_DATABASE"), db.path());
    // Offscreen platform so the child needs no display, as on a headless test machine.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // Prints receipt 1 to the given path in the named form; the same receipt the tests make
    // current with locateKey(1) before printing from the window.
    process.start(QStringLiteral(ORV_PROGRAM_FILE),
                  {QStringLiteral("print"), QStringLiteral("1"), QStringLiteral("--pdf"), path, QStringLiteral("--form"),
                   receiptFormName(form)});
    // A run that outlasts 60 seconds or exits non-zero logs its standard error and yields an empty
    // string, which callers check before reading the file.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    // Success returns the path passed in; the file's contents are judged only by the comparisons
    // that follow.
    return path;
}

// Shared by both comparison tests' data functions: two rows per form from receiptForms(), e.g.
// "<form name>, ordinary values" and "<form name>, long values".
void addSheets()
{
    // The enum itself is a column here, which the metatype declaration below makes possible.
    QTest::addColumn<ReceiptForm>("form");
    QTest::addColumn<bool>("longValues");
    for (const ReceiptForm form : receiptForms()) {
        QTest::addRow("%s, ordinary values", qPrintable(receiptFormName(form))) << form << false;
        QTest::addRow("%s, long values", qPrintable(receiptFormName(form))) << form << true;
    }
}

} // namespace

// Lets ReceiptForm travel through QTest data columns and QFETCH; the first test stores the form as
// int instead.
Q_DECLARE_METATYPE(orv::ReceiptForm)

class PrintCommandsTest : public QObject
{
    Q_OBJECT

    QList<Shown> m_shown;

private slots:
    // Runs before each test function and each of its data rows, so every run starts with no
    // recorded previews.
    void init()
    {
        m_shown.clear();
        // PrintPreview calls this inspector with the dialog, form and data each time a preview
        // opens; tests that install their own inspector replace this one until cleanup.
        PrintPreview::setInspector([this](ReceiptPreviewDialog& dialog, ReceiptForm form, const ReceiptPrintData& data) {
            Shown shown{form, data};
            auto* view = dialog.findChild<QPrintPreviewWidget*>();
            // Laying out the preview first makes pageCount count the pages of this data.
            view->updatePreview();
            shown.pages = view->pageCount();
            // & binds tighter than &&, so this reads as (maximised flag set) and (zoom exactly
            // 1.0); both must hold.
            shown.modalMaximised = dialog.windowState() & Qt::WindowMaximized && view->zoomFactor() == 1.0;
            m_shown << shown;
        });
    }
    // An empty function removes the inspector after each test, so the lambda capturing this object
    // does not stay installed.
    void cleanup() { PrintPreview::setInspector({}); }

    // The form is carried as int, compared below against the recorded form cast to int.
    void eachButtonShowsItsSheetOfTheStoredReceipt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("form");
        QTest::newRow("one copy on A5") << "ButtonPrint" << int(ReceiptForm::A5Single);
        QTest::newRow("two copies on A4") << "Button1" << int(ReceiptForm::A4TwoCopies);
        QTest::newRow("two copies on A5") << "Button2" << int(ReceiptForm::A5TwoCopies);
        QTest::newRow("the device's label") << "ActionPrintLabel" << int(ReceiptForm::DeviceLabel);
        QTest::newRow("the roll's receipt") << "ActionPrintThermal" << int(ReceiptForm::ThermalReceipt);
    }
    void eachButtonShowsItsSheetOfTheStoredReceipt()
    {
        QFETCH(QString, button);
        QFETCH(int, form);
        // The stored customer name is "stored"; the check below proves the preview used it.
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({{"moshtariname", "stored"}}); });
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        // An unsaved edit is not what prints.
        program.data->receipts()->edit();
        // The edit is left unposted, so the receipts are in editing with "edited" pending while
        // the print runs.
        program.data->receipts()->setFieldText("moshtariname", "edited");
        // One command, one preview: the count of 1 rules out a second opening.
        runCommand(window, button);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(int(m_shown[0].form), form);
        QCOMPARE(m_shown[0].pages, 1);
        QVERIFY(m_shown[0].modalMaximised);
        // Printing reads the stored row, not the pending edit in the window's data set.
        QCOMPARE(m_shown[0].data.receiptRows[0].value("moshtariname").toString(), QStringLiteral("stored"));
        // Printing with an unsaved edit pending is not reported as an error.
        QVERIFY(program.errors.isEmpty());
    }

    // The label and the roll are one small menu button of their own, in room the designed window leaves free:
    // the window keeps its designed size, and the button lies over no control shown and shows its caption whole.
    void labelAndRollHaveAPlaceOfTheirOwn()
    {
        // No setup function, so the program starts on its default database.
        TestProgram program;
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        // 646 by 541 is the designed size; the menu button must not make the window grow.
        QCOMPARE(window->size(), QSize(646, 541));
        auto* button = program.find<QToolButton>(window, "ButtonMorePrints");
        // The button must lie wholly inside the window's rectangle.
        QVERIFY(window->rect().contains(button->geometry()));
        // Only visible direct children are checked; hidden controls may share the button's place.
        for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != button && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
        }
        // The menu arrow's width comes from the style, so the check holds for whichever style runs
        // the test.
        QStyleOptionToolButton option;
        option.initFrom(button);
        const int indicator = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
        // Caption width plus the arrow must fit the contents rectangle, so the caption is not cut
        // off.
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + indicator <= button->contentsRect().width());
        QStringList items;
        for (const QAction* action : button->menu()->actions())
            items << action->objectName();
        // Exactly these two items in this order; a third item or a swapped order fails.
        QCOMPARE(items, (QStringList{"ActionPrintLabel", "ActionPrintThermal"}));
    }

    // A receipt never saved must be refused before anything reaches the preview.
    void aNewReceiptMustBeSavedFirst()
    {
        TestProgram program;
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        // newEntry leaves the window on a new, unsaved receipt.
        window->newEntry();
        QTest::mouseClick(window->ui().ButtonPrint, Qt::LeftButton); // through the event loop's error report
        // Refusal means the inspector was never called.
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(program.errors.size(), 1);
        // The single error must contain this word; its exact wording is not checked.
        QVERIFY(program.errors[0].contains(QString::fromUtf8("ذخیره")));
        // After saving, the same button reaches the preview with one page.
        window->ui().ButtonSave->click();
        window->ui().ButtonPrint->click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].pages, 1);
    }

    void settingsSavedMeanwhileShowOnTheNextPrint()
    {
        // One empty receipt is stored so printing has a row to show.
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({}); });
        ReceiptWindow* window = program.windows->receipt();
        window->ui().ButtonPrint->click();
        // The settings change goes straight to the database behind the window's back.
        program.db.exec("UPDATE Setting SET CompanyName = 'Aria' WHERE ID = 1");
        window->ui().ButtonPrint->click();
        QCOMPARE(m_shown.size(), 2);
        // Before the change the company name is empty, so the second print must have read the
        // settings row afresh to show "Aria".
        QCOMPARE(m_shown[0].data.settings.value("CompanyName").toString(), QString());
        QCOMPARE(m_shown[1].data.settings.value("CompanyName").toString(), QStringLiteral("Aria"));
    }

    void aReceiptDeletedMeanwhileGivesAnEmptyPreview()
    {
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({}); });
        ReceiptWindow* window = program.windows->receipt();
        // All receipts are deleted under the window, which still points at one.
        program.db.exec("DELETE FROM PAZIRESH");
        window->ui().ButtonPrint->click();
        QCOMPARE(m_shown.size(), 1);
        // The preview still opens once, with zero pages, rather than being refused.
        QCOMPARE(m_shown[0].pages, 0);
    }

    // One sheet, one layout: printing from the window's preview puts every glyph where `orv print --pdf`
    // puts it, glyph boxes within 0.1 mm, for ordinary and long values on every sheet.
    void windowPrintPlacesEveryGlyphAsTheCommandDoes_data() { addSheets(); }
    void windowPrintPlacesEveryGlyphAsTheCommandDoes()
    {
        // Each data row gives a form and whether the long fixture values are used.
        QFETCH(ReceiptForm, form);
        QFETCH(bool, longValues);
        // pdftotext extracts words and their boxes; without it the comparison cannot run.
        if (!test::PdfWords::hasTool(QStringLiteral("pdftotext")))
            QSKIP("poppler-utils is not installed");
        TestProgram program(QDate(2026, 12, 12), [&](TestDatabase& db) { storeReceipt(db, longValues); });
        // The window's PDF goes into the database's folder, beside the command's.
        const QString fromWindow = QDir(program.db.folder()).filePath(QStringLiteral("window.pdf"));
        // Replaces init's recording inspector: the preview prints straight to a PDF file instead
        // of being recorded.
        PrintPreview::setInspector([&](ReceiptPreviewDialog& dialog, ReceiptForm, const ReceiptPrintData&) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(fromWindow);
            // Printing through the preview's view, as its print button would, is what this test
            // compares.
            dialog.view()->print();
        });
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        // Makes receipt 1 current, the same receipt the command line prints.
        QVERIFY(program.data->receipts()->locateKey(1));
        runCommand(window, QString::fromLatin1(commandOf(form)));
        // Printing from the window must raise no error before the command's run.
        QVERIFY(program.errors.isEmpty());
        // Run after the window's print, so both read the same stored receipt and settings.
        const QString fromCommand = commandPdf(program.db, form, QDir(program.db.folder()).filePath(QStringLiteral("command.pdf")));
        QVERIFY(!fromCommand.isEmpty());

        const QList<test::PdfWord> printed = test::PdfWords::words(fromWindow);
        const QList<test::PdfWord> written = test::PdfWords::words(fromCommand);
        // A floor on word count keeps two empty or failed extractions from matching; the label
        // carries far fewer words, so its floor is 5 rather than 100.
        QVERIFY(printed.size() > (form == ReceiptForm::DeviceLabel ? 5 : 100));
        // Words are paired by index, so both extractions must list them in the same order.
        QCOMPARE(printed.size(), written.size());
        for (qsizetype i = 0; i < printed.size(); ++i) {
            const QRectF a = printed[i].rectMm;
            const QRectF b = written[i].rectMm;
            // The offset is the largest of the four edge distances; left 0.05 mm off and bottom
            // 0.12 mm off gives 0.12 and fails the 0.1 mm limit.
            const qreal off = qMax(qMax(qAbs(a.left() - b.left()), qAbs(a.right() - b.right())),
                                   qMax(qAbs(a.top() - b.top()), qAbs(a.bottom() - b.bottom())));
            // Text and place must both agree; the message shows each side's text and top-left
            // corner.
            QVERIFY2(printed[i].text == written[i].text && off <= 0.1,
                     qPrintable(QStringLiteral("\"%1\" at %2, %3 mm printed from the window; \"%4\" at %5, %6 mm written")
                                    .arg(printed[i].text)
                                    .arg(a.left())
                                    .arg(a.top())
                                    .arg(written[i].text)
                                    .arg(b.left())
                                    .arg(b.top())));
        }
    }

    // The preview is what prints: the page as the preview draws it matches the PDF that `orv print --pdf`
    // writes, every dark pixel of either within 2 pixels (0.17 mm) of one of the other, at 300 dpi.
    void previewShowsWhatPrints_data() { addSheets(); }
    void previewShowsWhatPrints()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(bool, longValues);
        // pdftoppm rasterises the command's PDF; without it there is nothing to compare the
        // preview against.
        if (!test::PdfWords::hasTool(QStringLiteral("pdftoppm")))
            QSKIP("poppler-utils is not installed");
        TestProgram program(QDate(2026, 12, 12), [&](TestDatabase& db) { storeReceipt(db, longValues); });
        // Both images are made at 300 dpi so their pixels line up one to one.
        constexpr int dpi = 300;
        QImage preview;
        PrintPreview::setInspector([&](ReceiptPreviewDialog& dialog, ReceiptForm, const ReceiptPrintData&) {
            auto* view = dialog.view();
            // Lays out the pages before the scene is searched.
            view->updatePreview();
            QGraphicsScene* scene = view->findChild<QGraphicsView*>()->scene();
            QGraphicsItem* page = nullptr;
            // The page is taken as the widest item in the view's scene, judged by
            // bounding-rectangle width.
            for (QGraphicsItem* item : scene->items()) {
                if (!page || item->boundingRect().width() > page->boundingRect().width())
                    page = item;
            }
            // Maps printer device pixels to 300 dpi; a printer at 600 dpi would give 0.5, halving
            // every length.
            const qreal scale = qreal(dpi) / dialog.printer()->resolution();
            // The source rectangle starts at the page's scene position and has the paper's size in
            // printer device pixels.
            const QRectF paper(page->scenePos(), dialog.printer()->paperRect(QPrinter::DevicePixel).size());
            preview = QImage((paper.size() * scale).toSize(), QImage::Format_RGB32);
            // Filled white first, so areas the scene leaves undrawn do not count as ink.
            preview.fill(Qt::white);
            QPainter painter(&preview);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // The paper rectangle of the scene is drawn onto the whole image, scaled to 300 dpi.
            scene->render(&painter, QRectF(QPointF(), paper.size() * scale), paper);
        });
        QVERIFY(program.data->receipts()->locateKey(1));
        program.windows->receipt()->show();
        runCommand(program.windows->receipt(), QString::fromLatin1(commandOf(form)));
        // A null image means the inspector never ran, so no preview was shown.
        QVERIFY(!preview.isNull());
        const QString pdf = commandPdf(program.db, form, QDir(program.db.folder()).filePath(QStringLiteral("command.pdf")));
        QVERIFY(!pdf.isEmpty());

        const test::InkMask shown(preview);
        const test::InkMask printed(test::PdfWords::picture(pdf, dpi));
        // More than 10000 dark pixels guards against a blank preview that would trivially match a
        // blank PDF.
        QVERIFY(shown.count() > 10000);
        // Checked both ways: ink in the preview missing from the PDF, and ink in the PDF missing
        // from the preview, each allowed 2 pixels of distance.
        const int strayShown = shown.strayFrom(printed, 2);
        const int strayPrinted = printed.strayFrom(shown, 2);
        QVERIFY2(strayShown == 0 && strayPrinted == 0,
                 qPrintable(QStringLiteral("%1 dark pixels of the preview are not on the PDF, %2 of the PDF not in the "
                                           "preview")
                                .arg(strayShown)
                                .arg(strayPrinted)));
    }
};

// Expands to the test's main function for this GUI test class.
ORV_GUI_TEST_MAIN(PrintCommandsTest)
#include "tst_printcommands.moc"
