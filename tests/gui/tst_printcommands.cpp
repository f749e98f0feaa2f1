// The receipt window's print commands: what reaches the preview, and when nothing does.
#include "TestProgram.h"

#include "core/data/Database.h"
#include "core/data/TableDataSet.h"
#include "gui/receipt/PrintPreview.h"
#include "gui/receipt/ReceiptPreviewDialog.h"
#include "gui/receipt/ReceiptWindow.h"
#include "ui_ReceiptWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPrintPreviewWidget>

using namespace orv;

namespace {

struct Shown
{
    ReceiptForm form = ReceiptForm::A5Single;
    ReceiptPrintData data;
    int pages = -1;
    bool modalMaximised = false;
};

} // namespace

class PrintCommandsTest : public QObject
{
    Q_OBJECT

    QList<Shown> m_shown;

private slots:
    void init()
    {
        m_shown.clear();
        PrintPreview::setInspector([this](ReceiptPreviewDialog& dialog, ReceiptForm form, const ReceiptPrintData& data) {
            Shown shown{form, data};
            auto* view = dialog.findChild<QPrintPreviewWidget*>();
            view->updatePreview();
            shown.pages = view->pageCount();
            shown.modalMaximised = dialog.windowState() & Qt::WindowMaximized && view->zoomFactor() == 1.0;
            m_shown << shown;
        });
    }
    void cleanup() { PrintPreview::setInspector({}); }

    void eachButtonShowsItsSheetOfTheStoredReceipt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("form");
        QTest::newRow("one copy on A5") << "ButtonPrint" << int(ReceiptForm::A5Single);
        QTest::newRow("two copies on A4") << "Button1" << int(ReceiptForm::A4TwoCopies);
        QTest::newRow("two copies on A5") << "Button2" << int(ReceiptForm::A5TwoCopies);
    }
    void eachButtonShowsItsSheetOfTheStoredReceipt()
    {
        QFETCH(QString, button);
        QFETCH(int, form);
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({{"moshtariname", "stored"}}); });
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        // An unsaved edit is not what prints.
        program.data->receipts()->edit();
        program.data->receipts()->setFieldText("moshtariname", "edited");
        program.find<QPushButton>(window, button.toLatin1())->click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(int(m_shown[0].form), form);
        QCOMPARE(m_shown[0].pages, 1);
        QVERIFY(m_shown[0].modalMaximised);
        QCOMPARE(m_shown[0].data.receiptRows[0].value("moshtariname").toString(), QStringLiteral("stored"));
        QVERIFY(program.errors.isEmpty());
    }

    void aNewReceiptMustBeSavedFirst()
    {
        TestProgram program;
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        window->newEntry();
        QTest::mouseClick(window->ui().ButtonPrint, Qt::LeftButton); // through the event loop's error report
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(program.errors.size(), 1);
        QVERIFY(program.errors[0].contains(QString::fromUtf8("ذخیره")));
        window->ui().ButtonSave->click();
        window->ui().ButtonPrint->click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].pages, 1);
    }

    void settingsSavedMeanwhileShowOnTheNextPrint()
    {
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({}); });
        ReceiptWindow* window = program.windows->receipt();
        window->ui().ButtonPrint->click();
        program.db.exec("UPDATE Setting SET CompanyName = 'Aria' WHERE ID = 1");
        window->ui().ButtonPrint->click();
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].data.settings.value("CompanyName").toString(), QString());
        QCOMPARE(m_shown[1].data.settings.value("CompanyName").toString(), QStringLiteral("Aria"));
    }

    void aReceiptDeletedMeanwhileGivesAnEmptyPreview()
    {
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({}); });
        ReceiptWindow* window = program.windows->receipt();
        program.db.exec("DELETE FROM PAZIRESH");
        window->ui().ButtonPrint->click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].pages, 0);
    }
};

ORV_GUI_TEST_MAIN(PrintCommandsTest)
#include "tst_printcommands.moc"
