// The device's label (50 x 25 mm) and the receipt on an 80 mm roll: their barcodes scan as a 203 dpi
// label or roll printer prints them, the label carries whose device it is, and the roll is as long as its
// content, every text of it whole and in order.

#include "PdfWords.h"
#include "ReceiptFixture.h"

#include "report/BarcodeLayout.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrinter.h"
#include "report/ReceiptSheetData.h"
#include "report/ReportTemplate.h"
#include "report/SheetLayout.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace orv;
using orv::test::PdfWord;
using orv::test::PdfWords;
using orv::test::ReceiptFixture;

Q_DECLARE_METATYPE(orv::ReceiptForm)

namespace {

constexpr int kPrinterDpi = 203;

// Digits as the layouts' Persian faces print them.
QString fa(QString text)
{
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9')
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    }
    return text;
}

// What zbarimg reads in a picture made of the printer's dots only: every pixel black or white.
QStringList scannedDots(const QImage& picture, const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("dots.png"));
    picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly).save(path);
    return QString::fromUtf8(PdfWords::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), path}))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

class TestLabelAndRoll : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString printed(ReceiptForm form, const QVariantMap& receipt, const QVariantMap& settings)
    {
        const QString path = m_dir.filePath(QStringLiteral("sheet%1.pdf").arg(++m_files));
        ReceiptPrintData data;
        data.receiptRows = {receipt};
        data.settings = settings;
        QString error;
        if (!ReceiptPrinter::renderToPdf(form, data, path, &error))
            qWarning() << error;
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The receipt number's Code 39 scans from both sheets drawn at 203 dpi in black and white, as the
    // program draws it and as the PDF prints, from one digit to ten, beside long values. Its modules are
    // whole printer dots (three, or two where three would not leave the quiet zones room), and the
    // symbol with its quiet zones stays inside the printed area.
    void numberScansAtPrinterDots_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("dots");
        for (const auto& [form, name] : {std::pair{ReceiptForm::DeviceLabel, "label"}, {ReceiptForm::ThermalReceipt, "roll"}}) {
            QTest::addRow("%s, 1 digit", name) << form << "7" << 3;
            QTest::addRow("%s, 5 digits", name) << form << "12345" << 3;
            QTest::addRow("%s, 8 digits", name) << form << "12345678" << (form == ReceiptForm::DeviceLabel ? 2 : 3);
            QTest::addRow("%s, 10 digits", name) << form << "1234567890" << (form == ReceiptForm::DeviceLabel ? 2 : 3);
        }
    }
    void numberScansAtPrinterDots()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, number);
        QFETCH(int, dots);
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        QVariantMap receipt = ReceiptFixture::longReceipt();
        receipt[QStringLiteral("ResidNum")] = number;
        const ReceiptSheetData data(receipt, ReceiptFixture::longSettings());

        const SheetLayout layout(ReportTemplate::forForm(form), data);
        const int index = layout.indexOf(QStringLiteral("NumberBarcode"));
        const BarcodeLayout* barcode = layout.barcode(index);
        QVERIFY(barcode && !barcode->barsLeftOut());
        QCOMPARE(barcode->moduleMm(), dots * 25.4 / kPrinterDpi);
        const ReportPage& page = layout.sheet().page;
        const QRectF printable(QPointF(), page.sizeMm.shrunkBy(page.marginsMm));
        QVERIFY2(printable.contains(barcode->boxMm()), qPrintable(QStringLiteral("%1 mm wide").arg(barcode->boxMm().width())));
        QVERIFY(barcode->barsMm().left() - barcode->boxMm().left() >= 10 * barcode->moduleMm() - 1e-9);

        const QString expected = QStringLiteral("CODE-39:") + number;
        QCOMPARE(scannedDots(ReceiptPrinter::renderToImage(form, data, kPrinterDpi), m_dir.path()), QStringList{expected});
        const QString pdf = printed(form, receipt, ReceiptFixture::longSettings());
        QCOMPARE(PdfWords::barcodes(pdf, QRectF(), kPrinterDpi, true), QStringList{expected});
    }

    // The label says whose device it is: the customer, the model, the date in and the number, large in
    // Persian digits and under the bars as stored, on one 50 x 25 mm page. Nothing else of the receipt.
    void labelShowsWhoseDeviceItIs()
    {
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        const QString pdf = printed(ReceiptForm::DeviceLabel, ReceiptFixture::receipt(), ReceiptFixture::settings());
        const QList<QSizeF> pages = PdfWords::pageSizes(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().toSize(), QSize(50, 25));
        const QString text = PdfWords::text(pdf);
        for (const QString& shown : {QStringLiteral("NAMETOKEN"), QStringLiteral("MODELTOKEN"), fa(QStringLiteral("1403/05/12")),
                                     fa(QStringLiteral("12345678")), QStringLiteral("12345678")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QLatin1String(" missing in ") + text));
        for (const char* hidden : {"ADDRESSTOKEN", "COMPANYTOKEN", "PROBLEMSTOKEN", "SHOPTOKEN", "PLACETOKEN"})
            QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
    }

    // The roll is as long as its receipt: ordinary values fit the least length; a long name, model,
    // complaint and shop texts stretch their boxes, each whole at its designed size, and push everything
    // below them down, the page with them. Every text keeps the 72 mm between the roll's margins, and the
    // texts follow one another from the shop's name to the footer as the template orders them.
    void rollIsAsLongAsItsContent()
    {
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        const ReportTemplate& designed = ReportTemplate::forForm(ReceiptForm::ThermalReceipt);
        QVERIFY(designed.page.growsWithContent);
        QCOMPARE(designed.page.sizeMm.width() - designed.page.marginsMm.left() - designed.page.marginsMm.right(), 72.0);

        const SheetLayout ordinary(designed, ReceiptSheetData(ReceiptFixture::receipt(), ReceiptFixture::settings()));
        QCOMPARE(ordinary.sheet().page.sizeMm, designed.page.sizeMm);

        const SheetLayout grown(designed, ReceiptSheetData(ReceiptFixture::longReceipt(), ReceiptFixture::longSettings()));
        const QList<ReportObject>& objects = grown.sheet().objects;
        qreal growth = 0;
        for (int i = 0; i < objects.size(); ++i) {
            const ReportObject& before = designed.objects[i];
            const ReportObject& after = objects[i];
            QVERIFY2(after.geometryMm.top() >= before.geometryMm.top() + growth - 1e-9, qPrintable(after.name));
            if (after.stretches && grown.text(i)) {
                QVERIFY2(grown.text(i)->fitsAsDesigned(), qPrintable(after.name + QLatin1String(" is not whole")));
                growth += after.geometryMm.height() - before.geometryMm.height();
            }
        }
        // The complaint alone takes three lines more than the one designed.
        const int complaint = grown.indexOf(QStringLiteral("Problems"));
        QVERIFY(grown.text(complaint)->lineCount() >= 3);
        QVERIFY(growth > 20);
        QCOMPARE(grown.sheet().page.sizeMm.height(), designed.page.sizeMm.height() + growth);

        const QString pdf = printed(ReceiptForm::ThermalReceipt, ReceiptFixture::longReceipt(), ReceiptFixture::longSettings());
        const QList<QSizeF> pages = PdfWords::pageSizes(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(qAbs(pages.first().width() - 80) < 0.1);
        QVERIFY2(qAbs(pages.first().height() - grown.sheet().page.sizeMm.height()) < 0.1,
                 qPrintable(QString::number(pages.first().height())));
        const QList<PdfWord> words = PdfWords::words(pdf);
        QVERIFY(words.size() > 100);
        for (const PdfWord& word : words) {
            QVERIFY2(word.rectMm.left() >= 4 - 0.1 && word.rectMm.right() <= 76 + 0.1, qPrintable(word.text));
            QVERIFY2(word.rectMm.bottom() <= pages.first().height() - designed.page.marginsMm.bottom(), qPrintable(word.text));
        }
    }

    // The roll carries what the customer needs from the receipt: shop, title, number, dates, customer,
    // device, complaint, amounts and notices, top to bottom; never the address, the technician, the parts,
    // the status or the storage place.
    void rollCarriesTheReceiptInOrder()
    {
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        const QString pdf = printed(ReceiptForm::ThermalReceipt, ReceiptFixture::receipt(), ReceiptFixture::settings());
        const QList<PdfWord> words = PdfWords::words(pdf);
        const QStringList inOrder{
            QStringLiteral("SHOPTOKEN"), QStringLiteral("SUBDESCTOKEN"), QStringLiteral("DESCTOKEN"),
            QStringLiteral("TITLETOKEN"), fa(QStringLiteral("12345678")), fa(QStringLiteral("1403/05/12")),
            fa(QStringLiteral("1403/05/19")), QStringLiteral("NAMETOKEN"), fa(QStringLiteral("09121234567")),
            QStringLiteral("COMPANYTOKEN"), QStringLiteral("MODELTOKEN"), QStringLiteral("COLOURTOKEN"),
            QStringLiteral("R58Nx12abc"), QStringLiteral("ACCESSORYTOKEN"), QStringLiteral("WARRANTYTOKEN"),
            QStringLiteral("PROBLEMSTOKEN"), fa(QStringLiteral("1,250,000")), fa(QStringLiteral("500,000")),
            fa(QStringLiteral("8,888,888")), QStringLiteral("REMARKSTOKEN"), QStringLiteral("ATTENTIONONE"),
            QStringLiteral("ATTENTIONTWO"), QStringLiteral("FOOTERONE"), QStringLiteral("FOOTERTWO"),
        };
        qreal above = -1;
        for (const QString& token : inOrder) {
            const QList<PdfWord> found = PdfWords::wordsWithText(words, token);
            QVERIFY2(found.size() == 1, qPrintable(token));
            QVERIFY2(found.first().rectMm.top() > above, qPrintable(token + QLatin1String(" out of order")));
            above = found.first().rectMm.top();
        }
        const QString text = PdfWords::text(pdf);
        for (const char* hidden : {"ADDRESSTOKEN", "SERVICERTOKEN", "PARTSTOKEN", "STATUSTOKEN", "PLACETOKEN"})
            QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
        QCOMPARE(PdfWords::barcodes(pdf), QStringList{QStringLiteral("CODE-39:12345678")});
    }
};

QTEST_MAIN(TestLabelAndRoll)
#include "tst_LabelAndRoll.moc"
