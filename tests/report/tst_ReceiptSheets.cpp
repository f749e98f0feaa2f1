// What a customer gets on paper, read back from real PDFs as `orv print --pdf` writes them: long texts
// shown whole or marked as cut, texts in their own reading direction, Persian digits, and barcodes that
// keep to their room and still scan on a 203 dpi label printer.

#include "PdfWords.h"
#include "ReceiptFixture.h"

#include "report/BarcodeSymbol.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrinter.h"
#include "report/ReceiptSheetData.h"
#include "report/ReportTemplate.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;
using orv::test::PdfWord;
using orv::test::PdfWords;
using orv::test::ReceiptFixture;

Q_DECLARE_METATYPE(orv::ReceiptForm)

namespace {

constexpr int kDpi = 300;

qreal pxPerMm()
{
    return kDpi / 25.4;
}

// Digits as the layouts' Persian faces print them.
QString fa(QString text)
{
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9')
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    }
    return text;
}

bool isPersianLetter(QChar c)
{
    return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF && !c.isDigit();
}

// The letters of a text as a sorted list, whatever their order on the sheet: blanks, joiners and the
// direction of brackets left out.
QString lettersOf(const QString& text)
{
    QString letters;
    for (QChar c : PdfWords::normalized(text)) {
        if (c.isSpace() || c == QChar(0x200C) || c == QChar(0x200D) || c == QChar(0x0640))
            continue;
        if (c == u')')
            c = u'(';
        letters += c;
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

// True when every letter of `part` (with repeats) is in `whole`.
bool containsLetters(const QString& whole, const QString& part)
{
    QString rest = whole;
    for (const QChar c : part) {
        const qsizetype at = rest.indexOf(c);
        if (at < 0)
            return false;
        rest.remove(at, 1);
    }
    return true;
}

}  // namespace

class TestReceiptSheets : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString newPdf() { return m_dir.filePath(QStringLiteral("sheet%1.pdf").arg(++m_files)); }

    // The sheet as `orv print --pdf` writes it.
    QString printed(ReceiptForm form, const QVariantMap& receipt, const QVariantMap& settings)
    {
        const QString path = newPdf();
        ReceiptPrintData data;
        data.receiptRows = {receipt};
        data.settings = settings;
        QString error;
        if (!ReceiptPrinter::renderToPdf(form, data, path, &error))
            qWarning() << error;
        return path;
    }

    static void addSheets()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<bool>("longValues");
        const struct {
            const char* name;
            ReceiptForm form;
        } forms[] = {{"A5", ReceiptForm::A5Single}, {"A4", ReceiptForm::A4TwoCopies}, {"A5x2", ReceiptForm::A5TwoCopies}};
        for (const auto& sheet : forms) {
            QTest::addRow("%s, ordinary values", sheet.name) << sheet.form << false;
            QTest::addRow("%s, long values", sheet.name) << sheet.form << true;
        }
    }

    // Words of the PDF whose centre lies in a box of the sheet, on the first page.
    static QList<PdfWord> wordsIn(const QList<PdfWord>& words, const ReportTemplate& sheet, const QRectF& boxMm)
    {
        const QRectF mm = boxMm.translated(sheet.page.marginsMm.left(), sheet.page.marginsMm.top());
        QList<PdfWord> found;
        for (const PdfWord& word : words) {
            if (word.page == 0 && mm.contains(word.rectMm.center()))
                found << word;
        }
        return found;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A long text is set smaller until all of it fits, down to the sheet's smallest type; only past that
    // is it cut, and then the cut shows an ellipsis. Every letter of the text is on the sheet, in its box,
    // or the box shows "...". The complaint, the remarks, a long shop name and model fit whole on the A5
    // and A4 sheets; the compact sheet's model box is one short line.
    void longTextsShowWholeOrMarkedCut_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("mustBeWhole");
        QTest::newRow("A5 complaint") << ReceiptForm::A5Single << "Memo25" << true;
        QTest::newRow("A5 remarks") << ReceiptForm::A5Single << "frxDBDataset1tozih" << true;
        QTest::newRow("A5 shop name") << ReceiptForm::A5Single << "Memo16" << true;
        QTest::newRow("A5 model") << ReceiptForm::A5Single << "Memo27" << true;
        QTest::newRow("A4 complaint, lower copy") << ReceiptForm::A4TwoCopies << "Memo64" << true;
        QTest::newRow("A4 remarks") << ReceiptForm::A4TwoCopies << "frxDBDataset1tozih" << true;
        QTest::newRow("A4 shop name") << ReceiptForm::A4TwoCopies << "Memo16" << true;
        QTest::newRow("A5x2 model") << ReceiptForm::A5TwoCopies << "Memo27" << false;
    }
    void longTextsShowWholeOrMarkedCut()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, object);
        QFETCH(bool, mustBeWhole);
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        const ReportTemplate& sheet = ReportTemplate::forForm(form);
        const ReportObject* box = sheet.object(object);
        QVERIFY(box);
        const QVariantMap values = box->contentSource == ReportObject::ContentSource::SettingsField
                                       ? ReceiptFixture::longSettings()
                                       : ReceiptFixture::longReceipt();
        const QString stored = fa(values.value(box->content).toString());
        QVERIFY(stored.size() > 40);

        const QList<PdfWord> words =
            wordsIn(PdfWords::words(printed(form, ReceiptFixture::longReceipt(), ReceiptFixture::longSettings())), sheet,
                    box->geometryMm);
        QString shown;
        for (const PdfWord& word : words)
            shown += word.text;
        const bool whole = containsLetters(lettersOf(shown), lettersOf(stored));
        if (mustBeWhole) {
            QVERIFY2(whole, qPrintable(QStringLiteral("not all of it on the sheet: %1").arg(shown)));
        } else {
            QVERIFY2(whole || shown.contains(QLatin1String("...")),
                     qPrintable(QStringLiteral("cut without a mark: %1").arg(shown)));
        }
    }

    // What the shop types reads as typed: a text whose first letter is Persian runs right to left (its
    // final full stop at the left end, a Latin model name after the Persian words), while the stored
    // labels keep their colon at their left end.
    void typedTextsReadInTheirOwnDirection_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("model");
        QTest::newRow("A5") << ReceiptForm::A5Single << "Memo19" << "Memo27";
        QTest::newRow("A4") << ReceiptForm::A4TwoCopies << "Memo19" << "Memo66";
        QTest::newRow("A5x2") << ReceiptForm::A5TwoCopies << "Memo19" << "Memo27";
    }
    void typedTextsReadInTheirOwnDirection()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, notice);
        QFETCH(QString, model);
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("partModel")] = QStringLiteral("تلویزیون LG مدل QNED");
        QVariantMap settings = ReceiptFixture::settings();
        settings[QStringLiteral("AttentionTwo")] = QStringLiteral("ضمانت فقط شامل قطعه تعویض شده است.");
        const QList<PdfWord> words = PdfWords::words(printed(form, receipt, settings));
        const ReportTemplate& sheet = ReportTemplate::forForm(form);

        const QList<PdfWord> inNotice = wordsIn(words, sheet, sheet.object(notice)->geometryMm);
        qreal stop = -1;
        qreal persianLeft = 1e9;
        for (const PdfWord& word : inNotice) {
            if (word.text == QLatin1String("."))
                stop = word.rectMm.center().x();
            else if (std::any_of(word.text.begin(), word.text.end(), isPersianLetter))
                persianLeft = qMin(persianLeft, word.rectMm.left());
        }
        QVERIFY2(stop >= 0 && stop < persianLeft,
                 qPrintable(QStringLiteral("full stop at %1 mm, Persian from %2 mm").arg(stop).arg(persianLeft)));

        const QList<PdfWord> inModel = wordsIn(words, sheet, sheet.object(model)->geometryMm);
        const auto at = [&](const char* text) {
            const auto found = PdfWords::wordsWithText(inModel, QString::fromLatin1(text));
            return found.isEmpty() ? -1.0 : found.first().rectMm.center().x();
        };
        QVERIFY2(at("QNED") >= 0 && at("LG") >= 0 && at("QNED") < at("LG"),
                 qPrintable(QStringLiteral("QNED at %1 mm, LG at %2 mm").arg(at("QNED")).arg(at("LG"))));
    }

    // Texts in the layouts' Persian faces print their digits as Persian digits: dates, telephone, amounts;
    // the receipt number and the serial under their bars stay as stored.
    void persianFacesPrintPersianDigits_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::newRow("A5") << ReceiptForm::A5Single;
        QTest::newRow("A4") << ReceiptForm::A4TwoCopies;
        QTest::newRow("A5x2") << ReceiptForm::A5TwoCopies;
    }
    void persianFacesPrintPersianDigits()
    {
        QFETCH(ReceiptForm, form);
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("PartSN")] = QStringLiteral("SN 4711");
        const QString text = PdfWords::text(printed(form, receipt, ReceiptFixture::settings()));
        for (const char* persian : {"1403/05/12", "1403/05/19", "09121234567", "1,250,000", "500,000"}) {
            QVERIFY2(text.contains(fa(QString::fromLatin1(persian))), persian);
            QVERIFY2(!text.contains(QLatin1String(persian)), persian);
        }
        for (const char* stored : {"12345678", "4711"})
            QVERIFY2(text.contains(QLatin1String(stored)), stored);
    }

    // A barcode keeps to the room its neighbours leave: a 15-digit IMEI fits at the designed module and
    // scans; a serial or receipt number a little too long for its room has its modules narrowed and still
    // scans on a 203 dpi label printer's dots; past that the box shows the value alone with a mark, and
    // nothing is printed over its neighbours. Each copy is read on its own.
    void barcodesKeepToTheirRoomAndScan_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QList<qreal>>("copies");  // tops of the copies, then the paper's bottom (mm)
        QTest::addColumn<QString>("receiptNumber");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("kind");  // "designed", "narrowed" or "left out", for the serial
        const QList<qreal> a5{0, 148}, a4{0, 148.5, 297}, a5x2{0, 105, 210};
        const QString imei = QStringLiteral("356789104563218");
        const QString twelve = QStringLiteral("SN-A1B2C3D4E");  // twelve symbols of Code 128
        const QString eighteen = QStringLiteral("SN-A1B2C3D4E5F6G7H");
        const QString tooLong = QStringLiteral("IMEI 35 678910 456321 8");
        QTest::newRow("A5, IMEI") << ReceiptForm::A5Single << a5 << "1234" << imei << "designed";
        QTest::newRow("A5, 18 characters narrowed") << ReceiptForm::A5Single << a5 << "1234" << eighteen << "narrowed";
        QTest::newRow("A5, too long for bars") << ReceiptForm::A5Single << a5 << "1234" << tooLong << "left out";
        QTest::newRow("A4, IMEI") << ReceiptForm::A4TwoCopies << a4 << "1234567" << imei << "designed";
        QTest::newRow("A4, 18 characters narrowed") << ReceiptForm::A4TwoCopies << a4 << "1234" << eighteen << "narrowed";
        QTest::newRow("A5x2, IMEI") << ReceiptForm::A5TwoCopies << a5x2 << "1234567" << imei << "designed";
        // The compact sheet's receipt number of 8 digits is narrowed too, inside the frame.
        QTest::newRow("A5x2, 12 characters and 8 digits narrowed") << ReceiptForm::A5TwoCopies << a5x2 << "12345678"
                                                                   << twelve << "narrowed";
        QTest::newRow("A5x2, too long for bars") << ReceiptForm::A5TwoCopies << a5x2 << "1234567" << tooLong
                                                 << "left out";
    }
    void barcodesKeepToTheirRoomAndScan()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QList<qreal>, copies);
        QFETCH(QString, receiptNumber);
        QFETCH(QString, serial);
        QFETCH(QString, kind);
        ORV_REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
        QVariantMap receipt = ReceiptFixture::longReceipt();
        receipt[QStringLiteral("ResidNum")] = receiptNumber;
        receipt[QStringLiteral("PartSN")] = serial;
        const QString pdf = printed(form, receipt, ReceiptFixture::longSettings());
        const ReportTemplate& sheet = ReportTemplate::forForm(form);

        // Narrowed modules are read on a 203 dpi label printer's dots, designed ones at 300 dpi.
        const bool numberNarrowed = receiptNumber.size() == 8 && form == ReceiptForm::A5TwoCopies;
        const bool serialNarrowed = kind == QLatin1String("narrowed");
        const qreal width = PdfWords::pageSizes(pdf).value(0).width();
        for (qsizetype copy = 0; copy + 1 < copies.size(); ++copy) {
            const QRectF area(0, copies[copy], width, copies[copy + 1] - copies[copy]);
            const QStringList onScreen = PdfWords::barcodes(pdf, area);
            const QStringList onLabelPrinter = PdfWords::barcodes(pdf, area, 203, true);
            const QStringList& numberRead = numberNarrowed ? onLabelPrinter : onScreen;
            const QStringList& serialRead = serialNarrowed ? onLabelPrinter : onScreen;
            QVERIFY2(numberRead.contains(QStringLiteral("CODE-39:") + receiptNumber), qPrintable(numberRead.join(u' ')));
            if (kind == QLatin1String("left out")) {
                for (const QString& code : onScreen + onLabelPrinter)
                    QVERIFY2(!code.startsWith(QLatin1String("CODE-128:")), qPrintable(code));
            } else {
                QVERIFY2(serialRead.contains(QStringLiteral("CODE-128:") + serial), qPrintable(serialRead.join(u' ')));
            }
        }
        // Bars left out say so ("without barcode"), and the serial is printed as stored.
        const QString text = PdfWords::text(pdf);
        QCOMPARE(text.contains(PdfWords::normalized(QStringLiteral("بدون بارکد"))), kind == QLatin1String("left out"));
        QVERIFY(text.contains(serial.split(u' ').first()));

        // The serial's bars, frame and text end short of the neighbour on its right (the serial label on the
        // A5 and A4 sheets, the colour on the compact one): drawn ink along the bars' middle runs from the
        // box's left edge without a break of 2 mm up to its end, and that end lies before the neighbour.
        const ReportObject* bars = sheet.object(QStringLiteral("BarCode1"));
        const ReportObject* neighbour = sheet.object(form == ReceiptForm::A5TwoCopies ? QStringLiteral("frxDBDataset1partcolor")
                                                                                      : QStringLiteral("Memo8"));
        const QPointF margin(sheet.page.marginsMm.left(), sheet.page.marginsMm.top());
        const QImage page = PdfWords::picture(pdf, kDpi);
        const int y = qRound((bars->geometryMm.top() + margin.y() + 1.0) * pxPerMm());
        const int from = qRound((bars->geometryMm.left() + margin.x()) * pxPerMm());
        int end = from;
        for (int x = from; x < page.width() && x - end < 2 * pxPerMm(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                end = x;
        }
        const qreal endMm = end / pxPerMm() - margin.x();
        QVERIFY2(endMm <= neighbour->geometryMm.left(),
                 qPrintable(QStringLiteral("ends at %1 mm, %2 starts at %3 mm")
                                .arg(endMm)
                                .arg(neighbour->name)
                                .arg(neighbour->geometryMm.left())));
        if (kind == QLatin1String("designed")) {  // as today: one module a unit, from the box's left edge
            const qreal symbol = BarcodeSymbol::code128(serial).moduleCount() * 25.4 / 96;
            QVERIFY2(qAbs(endMm - (bars->geometryMm.left() + symbol)) < 0.3, qPrintable(QString::number(endMm)));
        }
    }
};

QTEST_MAIN(TestReceiptSheets)
#include "tst_ReceiptSheets.moc"
