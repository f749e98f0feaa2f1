// Receipt sheets rendered to real PDF files and read back with pdftotext and zbarimg.

#include "PdfWords.h"
#include "ReceiptFixture.h"

#include "core/data/PersianText.h"
#include "report/FontSubstitutions.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrinter.h"
#include "report/ReceiptFieldFormatter.h"
#include "report/ReceiptSheetData.h"
#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "report/SheetLayout.h"
#include "report/TextBoxLayout.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;
using orv::test::PdfWords;
using orv::test::PdfWord;
using orv::test::ReceiptFixture;

// Registers ReceiptForm with the meta-type system so it can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(orv::ReceiptForm)

class TestReceiptPrinter : public QObject {
    Q_OBJECT

private:
    // Every PDF of the run is written here, each under its own name.
    QTemporaryDir m_dir;
    // Numbers the files sheet1.pdf, sheet2.pdf, … so a new render never overwrites an earlier one.
    int m_fileCount = 0;

    // Wraps the rows and settings in ReceiptPrintData and renders them to a new file. On failure
    // it logs the error and returns an empty path, which the caller passes on to its own checks.
    QString render(ReceiptForm form, const QList<QVariantMap>& rows, const QVariantMap& settings)
    {
        const QString path = m_dir.filePath(QStringLiteral("sheet%1.pdf").arg(++m_fileCount));
        QString error;
        ReceiptPrintData data;
        data.receiptRows = rows;
        data.settings = settings;
        if (!ReceiptPrinter::renderToPdf(form, data, path, &error)) {
            qWarning() << "render failed:" << error;
            return {};
        }
        return path;
    }

    // One receipt row with the fixture's settings; a test may pass a changed copy of the fixture
    // receipt.
    QString renderFixture(ReceiptForm form, const QVariantMap& receipt = ReceiptFixture::receipt())
    {
        return render(form, {receipt}, ReceiptFixture::settings());
    }

    // Words whose centre lies inside a region of the first page (mm from the paper corner).
    static QList<PdfWord> wordsIn(const QList<PdfWord>& words, const QRectF& regionMm)
    {
        QList<PdfWord> found;
        for (const PdfWord& word : words) {
            // Only words on page 0 whose centre point lies in the region are kept, so a word that
            // overhangs the region's edge still counts once.
            if (word.page == 0 && regionMm.contains(word.rectMm.center()))
                found.append(word);
        }
        return found;
    }

    // Texts in the layouts' Persian faces print their digits as Persian digits.
    static QString fa(const QString& text) { return PersianText::toPersianDigits(text); }

    // True if any character lies in U+0600–U+06FF. That block holds the Persian digits
    // U+06F0–U+06F9 too, so a number converted with fa() also counts as Persian.
    static bool isPersian(const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
                return true;
        }
        return false;
    }

    // Boxes (mm from the paper's corner) of the text objects of a sheet that `wanted` picks.
    template <typename Predicate>
    static QList<QRectF> boxesOf(ReceiptForm form, Predicate wanted)
    {
        // Template geometry is measured from the page margins. Each box is shifted by the left and
        // top margin so it shares a frame with the word boxes read from the PDF.
        const ReportTemplate& sheet = ReportTemplate::forForm(form);
        QList<QRectF> boxes;
        for (const ReportObject& object : sheet.objects) {
            if (object.kind == ReportObject::Kind::Text && wanted(object))
                boxes << object.geometryMm.translated(sheet.page.marginsMm.left(), sheet.page.marginsMm.top());
        }
        return boxes;
    }

    // Matches receipt-field objects bound to `column`, ignoring letter case, the same way
    // ReceiptSheetData finds columns.
    static bool isField(const ReportObject& object, const char* column)
    {
        return object.contentSource == ReportObject::ContentSource::ReceiptField
               && object.content.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
    }

private slots:
    void initTestCase()
    {
        // Every render writes into m_dir, so nothing can run if it could not be created.
        QVERIFY(m_dir.isValid());
    }

    void pageSizes_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QSizeF>("sizeMm");
        QTest::newRow("A5 landscape") << ReceiptForm::A5Single << QSizeF(210, 148);
        QTest::newRow("A4 portrait") << ReceiptForm::A4TwoCopies << QSizeF(210, 297);
        QTest::newRow("A5 portrait") << ReceiptForm::A5TwoCopies << QSizeF(148, 210);
    }

    void pageSizes()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QSizeF, sizeMm);
        ORV_REQUIRE_TOOLS("pdftotext");
        const QList<QSizeF> sizes = PdfWords::pageSizes(renderFixture(form));
        // One receipt row gives exactly one page. The 0.5 mm tolerance absorbs rounding in the
        // size read back from the file.
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(qAbs(sizes.first().width() - sizeMm.width()) < 0.5, qPrintable(QString::number(sizes.first().width())));
        QVERIFY2(qAbs(sizes.first().height() - sizeMm.height()) < 0.5, qPrintable(QString::number(sizes.first().height())));
    }

    // Positions in mm from the paper's corner: the template positions plus the margins.
    void valuePlacement_data()
    {
        // One row per word checked. Expected x is either the word's right edge or its centre; y
        // only needs the word's centre between top and bottom.
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("occurrence");  // counted from the top of the sheet
        QTest::addColumn<QString>("anchor");  // which edge of the word is fixed: right or centre
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("bottom");

        const QString right = QStringLiteral("right");
        const QString centre = QStringLiteral("centre");
        // Right-aligned contact number: box right edge less the 2-unit gap.
        QTest::newRow("A5 contact number") << ReceiptForm::A5Single << fa(QStringLiteral("09121234567")) << 0 << right
                                           << 10 + 10.50 + 41.00 - 0.53 << 48.38 << 53.38;
        // Box left 9.47 plus half the width, 14.50, plus the 10 mm margin puts the centre at 33.97
        // mm.
        QTest::newRow("A5 date in") << ReceiptForm::A5Single << fa(QStringLiteral("1403/05/12")) << 0 << centre
                                    << 10 + 9.47 + 14.50 << 31.56 << 38.56;
        QTest::newRow("A5 delivery date") << ReceiptForm::A5Single << fa(QStringLiteral("1403/05/19")) << 0 << centre
                                          << 10 + 9.53 + 14.50 << 39.59 << 48.59;
        QTest::newRow("A5 minimum charge") << ReceiptForm::A5Single << fa(QStringLiteral("1,250,000")) << 0 << centre
                                           << 10 + 154.59 + 8.50 << 83.06 << 90.06;
        // Centred, but for the 0.7 mm it moves right to stand clear of "toman", whose box reaches over its left end.
        QTest::newRow("A5 deposit") << ReceiptForm::A5Single << fa(QStringLiteral("500,000")) << 0 << centre
                                    << 10 + 105.06 + 10.00 + 0.7 << 82.76 << 91.76;
        // Barcode texts are centred under the symbol as recomputed (8 characters: 123 and 129 units).
        QTest::newRow("A5 serial text") << ReceiptForm::A5Single << QStringLiteral("R58Nx12abc") << 0 << centre
                                        << 10 + 15.79 + 10 * 11 * 0.26458 / 2 + 35 * 0.26458 / 2 << 80.44 << 92.44;
        // Centre of a 34.13 mm wide box at 151.00: 10 + 151.00 + 17.065 = 178.07 mm.
        QTest::newRow("A5 receipt number text") << ReceiptForm::A5Single << QStringLiteral("12345678") << 0 << centre
                                                << 10 + 151.00 + 34.13 / 2 << 42.00 << 51.00;
        // On A4 the same field appears once in each copy. Occurrence 0 is the upper copy and 1 the
        // lower one, at 179.97–184.97 mm.
        QTest::newRow("A4 upper contact number") << ReceiptForm::A4TwoCopies << fa(QStringLiteral("09121234567")) << 0
                                                 << right << 10 + 10.00 + 41.00 - 0.53 << 48.47 << 53.47;
        QTest::newRow("A4 lower contact number") << ReceiptForm::A4TwoCopies << fa(QStringLiteral("09121234567")) << 1
                                                 << right << 10 + 10.44 + 41.00 - 0.53 << 179.97 << 184.97;
        QTest::newRow("A4 lower date in") << ReceiptForm::A4TwoCopies << fa(QStringLiteral("1403/05/12")) << 1 << centre
                                          << 10 + 9.41 + 14.50 << 163.15 << 170.15;
        // The A5x2 expectations are written without the 10 mm term used for the other sheets. Here
        // the right edge is 46.50 + 35.50 - 0.53 = 81.47 mm.
        QTest::newRow("A5x2 first contact number") << ReceiptForm::A5TwoCopies << fa(QStringLiteral("09121234567")) << 0
                                                   << right << 46.50 + 35.50 - 0.53 << 22.27 << 27.77;
        QTest::newRow("A5x2 second contact number") << ReceiptForm::A5TwoCopies << fa(QStringLiteral("09121234567")) << 1
                                                    << right << 46.50 + 35.50 - 0.53 << 125.71 << 131.21;
        QTest::newRow("A5x2 date in") << ReceiptForm::A5TwoCopies << fa(QStringLiteral("1403/05/12")) << 0 << centre
                                      << 10.97 + 11.00 << 12.65 << 18.15;
        QTest::newRow("A5x2 minimum charge") << ReceiptForm::A5TwoCopies << fa(QStringLiteral("500,000")) << 0 << centre
                                             << 109.06 + 5.75 << 56.97 << 63.97;
    }

    void valuePlacement()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, word);
        QFETCH(int, occurrence);
        QFETCH(QString, anchor);
        QFETCH(qreal, x);
        QFETCH(qreal, top);
        QFETCH(qreal, bottom);
        ORV_REQUIRE_TOOLS("pdftotext");

        // Sorting by top makes `occurrence` count copies from the top of the sheet, whatever order
        // pdftotext reports them in.
        QList<PdfWord> found = PdfWords::wordsWithText(PdfWords::words(renderFixture(form)), word);
        std::sort(found.begin(), found.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.rectMm.top() < b.rectMm.top(); });
        // Checked before at() so a missing copy reports how often the word was found instead of
        // failing on the index.
        QVERIFY2(found.size() > occurrence, qPrintable(QStringLiteral("%1 found %2 times").arg(word).arg(found.size())));
        const QRectF rect = found.at(occurrence).rectMm;
        // Right-aligned values are judged by their right edge and centred ones by their centre.
        // Both must fall within 0.6 mm.
        const qreal measured = anchor == QLatin1String("right") ? rect.right() : rect.center().x();
        QVERIFY2(qAbs(measured - x) < 0.6, qPrintable(QStringLiteral("x %1, expected %2").arg(measured).arg(x)));
        QVERIFY2(rect.center().y() > top && rect.center().y() < bottom,
                 qPrintable(QStringLiteral("y %1, expected between %2 and %3").arg(rect.center().y()).arg(top).arg(bottom)));
    }

    // Labels store their colon first and are laid out left to right, so the
    // colon stands at the left end of the Persian words.
    void colonAtLeftOfLabel_data()
    {
        // Each row gives a label's box in mm from the paper's corner; the words inside it are read
        // back from the PDF.
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QRectF>("labelBoxMm");
        QTest::newRow("A5 customer name") << ReceiptForm::A5Single << QRectF(10 + 124.00, 10 + 37.79, 18.00, 7.00);
        QTest::newRow("A5 receipt number") << ReceiptForm::A5Single << QRectF(10 + 173.74, 10 + 26.00, 16.00, 6.00);
        QTest::newRow("A5 problems") << ReceiptForm::A5Single << QRectF(10 + 150.00, 10 + 63.00, 38.00, 7.00);
        QTest::newRow("A4 work done") << ReceiptForm::A4TwoCopies << QRectF(10 + 159.50, 10 + 236.00, 28.00, 7.00);
        QTest::newRow("A5x2 warranty, second copy") << ReceiptForm::A5TwoCopies
                                                    << QRectF(116.73, 48.91 + 103.44, 23.00, 6.50);
    }

    void colonAtLeftOfLabel()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QRectF, labelBoxMm);
        ORV_REQUIRE_TOOLS("pdftotext");

        const QList<PdfWord> words = wordsIn(PdfWords::words(renderFixture(form)), labelBoxMm);
        // Sentinels: colonRight stays -1 if no colon is found and persianLeft stays 1e9 if no
        // Persian word is found, so the two checks after the loop catch a missing colon or missing
        // letters.
        qreal colonRight = -1;
        qreal persianLeft = 1e9;
        for (const PdfWord& word : words) {
            if (word.text.contains(QLatin1Char(':')))
                colonRight = qMax(colonRight, word.rectMm.right());
            if (isPersian(word.text))
                persianLeft = qMin(persianLeft, word.rectMm.left());
        }
        QVERIFY2(colonRight > 0, "no colon in the label box");
        QVERIFY2(persianLeft < 1e9, "no Persian letters in the label box");
        // The rightmost colon must end no later than the leftmost Persian word starts, with 0.1 mm
        // allowed for rounding.
        QVERIFY2(colonRight <= persianLeft + 0.1,
                 qPrintable(QStringLiteral("colon ends at %1 mm, label starts at %2 mm").arg(colonRight).arg(persianLeft)));
    }

    void printedAndUnprintedFields_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::newRow("A5") << ReceiptForm::A5Single;
        QTest::newRow("A4") << ReceiptForm::A4TwoCopies;
        QTest::newRow("A5x2") << ReceiptForm::A5TwoCopies;
    }

    void printedAndUnprintedFields()
    {
        QFETCH(ReceiptForm, form);
        ORV_REQUIRE_TOOLS("pdftotext");
        // Only presence is checked here, on the full extracted text of the sheet.
        const QString text = PdfWords::text(renderFixture(form));

        // The receipt number and the serial under their bars as stored; the rest in the Persian faces.
        const QStringList printed{
            QStringLiteral("12345678"),     QStringLiteral("NAMETOKEN"),     fa(QStringLiteral("09121234567")),
            QStringLiteral("COMPANYTOKEN"), QStringLiteral("MODELTOKEN"),    QStringLiteral("COLOURTOKEN"),
            QStringLiteral("R58Nx12abc"),   fa(QStringLiteral("1403/05/12")), fa(QStringLiteral("1403/05/19")),
            QStringLiteral("WARRANTYTOKEN"), QStringLiteral("PROBLEMSTOKEN"), fa(QStringLiteral("1,250,000")),
            fa(QStringLiteral("500,000")),  QStringLiteral("ACCESSORYTOKEN"), QStringLiteral("REMARKSTOKEN"),
            QStringLiteral("TITLETOKEN"),   QStringLiteral("SHOPTOKEN"),     QStringLiteral("SUBDESCTOKEN"),
            QStringLiteral("DESCTOKEN"),
        };
        // Values printed in the Persian faces are expected with Persian digits; the receipt number
        // and serial under the bars keep Latin digits.
        for (const QString& token : printed)
            QVERIFY2(text.contains(token), qPrintable(token + QStringLiteral(" is missing")));

        // Address, technician, parts, their cost, final charge, status, storage place.
        const QStringList neverPrinted{
            QStringLiteral("ADDRESSTOKEN"), QStringLiteral("SERVICERTOKEN"), QStringLiteral("PARTSTOKEN"),
            QStringLiteral("7,777,777"),    QStringLiteral("7777777"),       QStringLiteral("8,888,888"),
            QStringLiteral("8888888"),      QStringLiteral("STATUSTOKEN"),   QStringLiteral("PLACETOKEN"),
        };
        // Each forbidden token is checked both as written and with Persian digits, so an amount
        // such as 7,777,777 is caught whichever digits it would print in.
        for (const QString& token : neverPrinted) {
            QVERIFY2(!text.contains(token), qPrintable(token + QStringLiteral(" must not print")));
            QVERIFY2(!text.contains(fa(token)), qPrintable(token + QStringLiteral(" must not print")));
        }
    }

    void attentionAndFooterTexts_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        // Bounds are y positions in mm. For A4 there is a single band 0–148.5, so these texts must
        // appear only in the upper copy.
        QTest::addColumn<QList<qreal>>("copyBounds");  // each text once between consecutive bounds (mm)
        QTest::newRow("A5: once") << ReceiptForm::A5Single << QList<qreal>{0, 148};
        QTest::newRow("A4: upper copy only") << ReceiptForm::A4TwoCopies << QList<qreal>{0, 148.5};
        QTest::newRow("A5x2: both copies") << ReceiptForm::A5TwoCopies << QList<qreal>{0, 105, 210};
    }

    void attentionAndFooterTexts()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QList<qreal>, copyBounds);
        ORV_REQUIRE_TOOLS("pdftotext");
        const QList<PdfWord> words = PdfWords::words(renderFixture(form));

        QMap<QString, QList<qreal>> heights;
        // Gathers the vertical centre of each occurrence of the four tokens, sorted so that index
        // i is the i-th copy from the top.
        for (const char* token : {"ATTENTIONONE", "ATTENTIONTWO", "FOOTERONE", "FOOTERTWO"}) {
            const QString name = QString::fromLatin1(token);
            QList<qreal>& ys = heights[name];
            for (const PdfWord& word : PdfWords::wordsWithText(words, name))
                ys.append(word.rectMm.center().y());
            std::sort(ys.begin(), ys.end());
            // Exactly one occurrence per band: none left out and none repeated within a copy.
            QCOMPARE(ys.size(), copyBounds.size() - 1);
            for (qsizetype copy = 0; copy < ys.size(); ++copy) {
                // The i-th occurrence must lie strictly inside the i-th band, i.e. inside its own
                // copy.
                QVERIFY2(ys.at(copy) > copyBounds.at(copy) && ys.at(copy) < copyBounds.at(copy + 1),
                         qPrintable(QStringLiteral("%1 at %2 mm").arg(name).arg(ys.at(copy))));
            }
        }
        // The footer lines come last; the compact copies put the second attention text first.
        for (qsizetype copy = 0; copy < copyBounds.size() - 1; ++copy) {
            // A5x2 puts ATTENTIONTWO above ATTENTIONONE; the other forms use the opposite order.
            // Both footers come below the attention texts.
            const bool compact = form == ReceiptForm::A5TwoCopies;
            const qreal first = heights[compact ? QStringLiteral("ATTENTIONTWO") : QStringLiteral("ATTENTIONONE")][copy];
            const qreal second = heights[compact ? QStringLiteral("ATTENTIONONE") : QStringLiteral("ATTENTIONTWO")][copy];
            QVERIFY(first < second);
            QVERIFY(second < heights[QStringLiteral("FOOTERONE")][copy]);
            QVERIFY(heights[QStringLiteral("FOOTERONE")][copy] < heights[QStringLiteral("FOOTERTWO")][copy]);
        }
    }

    void missingSettingsRowLeavesHeadAndFootEmpty()
    {
        ORV_REQUIRE_TOOLS("pdftotext");
        // An empty settings map stands for a missing settings row. The receipt row still renders.
        const QString text = PdfWords::text(render(ReceiptForm::A5Single, {ReceiptFixture::receipt()}, {}));
        for (const char* token : {"SHOPTOKEN", "TITLETOKEN", "DESCTOKEN", "ATTENTIONONE", "FOOTERTWO"})
            QVERIFY2(!text.contains(QLatin1String(token)), token);
        QVERIFY(text.contains(QLatin1String("NAMETOKEN")));
        // This fixed label does not come from settings, so it must still print when settings are
        // empty.
        QVERIFY(text.contains(QStringLiteral("تـومـان")));  // fixed labels still print
    }

    // The database spells some columns in more than one way.
    void columnNamesIgnoreLetterCase()
    {
        ORV_REQUIRE_TOOLS("pdftotext");
        // Copies every fixture key in lower case, so each receipt column is found only through
        // case-insensitive lookup.
        QVariantMap lowerCase;
        const QVariantMap receipt = ReceiptFixture::receipt();
        for (auto it = receipt.constBegin(); it != receipt.constEnd(); ++it)
            lowerCase.insert(it.key().toLower(), it.value());
        QVariantMap settings;
        // The settings column is also given in lower case; CompanyName is what the sheet asks for.
        settings.insert(QStringLiteral("companyname"), QStringLiteral("SHOPTOKEN"));

        const QString text = PdfWords::text(render(ReceiptForm::A5Single, {lowerCase}, settings));
        QVERIFY(text.contains(QLatin1String("12345678")));
        QVERIFY(text.contains(fa(QStringLiteral("09121234567"))));
        QVERIFY(text.contains(QLatin1String("SHOPTOKEN")));
        // Lower-casing the key does not make the storage place reachable.
        QVERIFY(!text.contains(QLatin1String("PLACETOKEN")));
    }

    // Amounts a shop types print whole inside their boxes, on every copy, and
    // keep a blank's width from the "toman" label laid over the box and from
    // their label's colon.
    void amountsStayWholeAndClearOfTheirLabel_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("amount");
        const struct {
            const char* name;
            ReceiptForm form;
        } forms[] = {{"A5", ReceiptForm::A5Single}, {"A4", ReceiptForm::A4TwoCopies}, {"A5x2", ReceiptForm::A5TwoCopies}};
        for (const auto& sheet : forms) {
            // From 7 to 18 characters. Only "999999999999999999" (18) is longer than 12 and takes
            // the cut branch below; "1250000000.5" is exactly 12 and must print whole.
            for (const char* amount : {"1250000", "12500000", "125000000", "1250000000", "850000.5", "12500000.75",
                                       "1250000000.5", "999999999999999999"})
                QTest::addRow("%s %s", sheet.name, amount) << sheet.form << QString::fromLatin1(amount);
        }
    }

    void amountsStayWholeAndClearOfTheirLabel()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, amount);
        ORV_REQUIRE_TOOLS("pdftotext");
        QVariantMap receipt = ReceiptFixture::receipt();
        // Both amount fields get the same value, so every minprice and prepay box on the sheet is
        // tested.
        receipt[QStringLiteral("minprice")] = amount;
        receipt[QStringLiteral("prepay")] = amount;
        const QList<PdfWord> words = PdfWords::words(renderFixture(form, receipt));

        // The two acceptable whole forms: with separators as displayText gives them, or without.
        // Both use Persian digits because these fields print in Persian faces.
        const QString grouped = fa(ReceiptFieldFormatter::displayText(QStringLiteral("minprice"), amount));
        const QString plain = fa(amount);
        const QList<QRectF> amountBoxes = boxesOf(form, [](const ReportObject& o) {
            return isField(o, "minprice") || isField(o, "prepay");
        });
        // Fixed texts containing ان. Their Persian glyphs must never overlap the printed amount.
        const QList<QRectF> labelBoxes = boxesOf(form, [](const ReportObject& o) {
            return o.contentSource == ReportObject::ContentSource::FixedText && o.content.contains(QStringLiteral("ان"));
        });
        // A5Single has one copy, so two amount boxes; the two-copy forms have four.
        QCOMPARE(amountBoxes.size(), form == ReceiptForm::A5Single ? 2 : 4);
        for (const QRectF& box : amountBoxes) {
            QList<PdfWord> inBox;
            for (const PdfWord& word : words) {
                // Only words holding ASCII or Persian digits count, so label glyphs are ignored.
                // Exactly one such word means the amount was neither split across words nor
                // printed twice.
                if (box.contains(word.rectMm.center()) && word.text.contains(QRegularExpression(QStringLiteral("[0-9\\x{06F0}-\\x{06F9}]"))))
                    inBox << word;
            }
            QCOMPARE(inBox.size(), 1);
            const PdfWord& printed = inBox.first();
            // Past 12 characters the amount must end in "...", and what is left must be a leading
            // part of the ungrouped Persian-digit amount, so no separators appear.
            if (amount.size() > 12) {
                // Past what a box holds at its smallest: cut, never silently, and without separators.
                QVERIFY2(printed.text.endsWith(QLatin1String("...")) && plain.startsWith(printed.text.chopped(3)),
                         qPrintable(printed.text));
            } else {
                // With separators, or without them where even the smallest size is too wide for them.
                QVERIFY2(printed.text == grouped || printed.text == plain, qPrintable(printed.text));
            }
            // The whole word must lie inside its box, with 0.05 mm allowed for rounding in the
            // extracted coordinates.
            QVERIFY2(printed.rectMm.left() >= box.left() - 0.05 && printed.rectMm.right() <= box.right() + 0.05,
                     qPrintable(QStringLiteral("%1 from %2 to %3 mm, box %4 to %5 mm")
                                    .arg(printed.text)
                                    .arg(printed.rectMm.left())
                                    .arg(printed.rectMm.right())
                                    .arg(box.left())
                                    .arg(box.right())));
            for (const PdfWord& word : words) {
                // A word counts as a label glyph if it is Persian and its centre lies in one of
                // the label boxes found above.
                const bool labelGlyph = isPersian(word.text) && std::any_of(labelBoxes.begin(), labelBoxes.end(),
                    [&](const QRectF& label) { return label.contains(word.rectMm.center()); });
                QVERIFY2(!labelGlyph || !word.rectMm.intersects(printed.rectMm),
                         qPrintable(printed.text + QStringLiteral(" overlaps ") + word.text));
            }
            // At least a blank of the amount's type between it and each label beside it on its line: "toman"
            // on one side, the label's colon on the other.
            const qreal blank = blankMm(form, box);
            const QList<QRectF> besideIt = boxesOf(form, [&](const ReportObject& o) {
                return o.contentSource == ReportObject::ContentSource::FixedText;
            });
            for (const PdfWord& word : words) {
                const bool onItsLine = word.rectMm.top() < printed.rectMm.bottom() && word.rectMm.bottom() > printed.rectMm.top();
                const bool ofALabel = std::any_of(besideIt.begin(), besideIt.end(), [&](const QRectF& label) {
                    // A label counts as beside the amount only if its box overlaps the amount box
                    // widened by 1 mm on each side. Fixed texts elsewhere on the same line are
                    // ignored.
                    return label.contains(word.rectMm.center()) && label.intersects(box.adjusted(-1, 0, 1, 0));
                });
                if (!onItsLine || !ofALabel)
                    continue;
                // The larger of the two signed distances is the real gap, whichever side the label
                // is on. An overlap gives a negative value and fails.
                const qreal gap = qMax(word.rectMm.left() - printed.rectMm.right(), printed.rectMm.left() - word.rectMm.right());
                // 0.02 mm is allowed for rounding between the measured and the rendered advance.
                QVERIFY2(gap >= blank - 0.02, qPrintable(QStringLiteral("%1 mm between %2 and %3, a blank is %4 mm")
                                                             .arg(gap)
                                                             .arg(printed.text, word.text)
                                                             .arg(blank)));
            }
        }
    }

    // Width of a blank in the type of the amount whose box (mm from the paper's corner) is `box`.
    static qreal blankMm(ReceiptForm form, const QRectF& box)
    {
        // Runs before the font is built, so the font resolves with the substitutions in place.
        FontSubstitutions::install();
        const ReportTemplate& sheet = ReportTemplate::forForm(form);
        for (const ReportObject& object : sheet.objects) {
            // The box passed in came from boxesOf with the same margin shift, so exact equality
            // finds its object.
            if (object.geometryMm.translated(sheet.page.marginsMm.left(), sheet.page.marginsMm.top()) != box)
                continue;
            QFont font(object.fontFamily);
            font.setPointSizeF(object.fontPointSize);
            font.setBold(object.fontBold);
            font.setHintingPreference(QFont::PreferNoHinting);
            // A 1×1 image at 1200 dpi (1200 / 0.0254 ≈ 47244 dots per metre) serves as the
            // measuring device, with hinting off so advances are not snapped to pixels. An advance
            // of 12 device pixels gives 12 × 25.4 / 1200 = 0.254 mm.
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(qRound(1200 / 0.0254));
            device.setDotsPerMeterY(qRound(1200 / 0.0254));
            return QFontMetricsF(font, &device).horizontalAdvance(QStringLiteral(" ")) * 25.4 / 1200;
        }
        // No object matched the box; a zero width makes the gap check accept any gap of at least
        // -0.02 mm.
        return 0;
    }

    // A long name or problems text shows only lines that fit whole: the lowest
    // line drawn ends inside its box.
    void longTextsShowNoHalfLine_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::newRow("A5") << ReceiptForm::A5Single;
        QTest::newRow("A4") << ReceiptForm::A4TwoCopies;
        QTest::newRow("A5x2") << ReceiptForm::A5TwoCopies;
    }

    void longTextsShowNoHalfLine()
    {
        QFETCH(ReceiptForm, form);
        QVariantMap receipt = ReceiptFixture::receipt();
        // Long name and problems texts; the problems sentence is repeated four times, so it cannot
        // fit its box at any allowed size.
        receipt[QStringLiteral("moshtariname")] = QStringLiteral("سید محمدرضا حسینی‌نژاد اصفهانی فرزند علی‌اکبر");
        receipt[QStringLiteral("Problems")] = QStringLiteral("صفحه نمایش شکسته و لک دارد، دستگاه گاهی خاموش می‌شود، ")
                                                  .repeated(4);
        const ReceiptSheetData data(receipt, ReceiptFixture::settings());
        const ReportTemplate& sheet = ReportTemplate::forForm(form);
        // Lays the sheet out directly, without a PDF, so this test needs no external tool.
        const SheetLayout laidOut(sheet, data);
        int checked = 0;
        for (int i = 0; i < sheet.objects.size(); ++i) {
            const ReportObject& object = sheet.objects[i];
            if (!isField(object, "moshtariname") && !isField(object, "Problems"))
                continue;
            const TextBoxLayout* text = laidOut.text(i);
            // Each matched field must have a layout that shows at least one line.
            QVERIFY2(text && text->shownLineCount() >= 1, qPrintable(object.name));
            // Only whole lines show: every glyph's ink inside the box.
            const QRectF ink = text->inkRectMm();
            // Ink is compared with the unshifted template geometry, the frame the layout works in,
            // with 0.01 mm allowed.
            QVERIFY2(object.geometryMm.adjusted(-0.01, -0.01, 0.01, 0.01).contains(ink), qPrintable(object.name));
            // A text is set smaller to fit, never below the sheet's smallest type; what is left out shows.
            QVERIFY(text->pointSize() >= sheet.page.smallestTextPointSize - 1e-6);
            // When any line or text is left out, the layout must report the cut and end the shown
            // text with an ellipsis (U+2026).
            if (text->shownLineCount() < text->lineCount() || text->isCut())
                QVERIFY2(text->isCut() && text->shownText().endsWith(QChar(0x2026)), qPrintable(object.name));
            ++checked;
        }
        // Two fields on A5Single, and four on the two-copy forms.
        QCOMPARE(checked, form == ReceiptForm::A5Single ? 2 : 4);
    }

    // Both barcodes scan back on every copy, each copy cropped on its own.
    void barcodesScanBack_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        // Consecutive pairs bound one copy each, so every copy's barcodes are scanned separately.
        QTest::addColumn<QList<qreal>>("copies");  // tops of the copies, then the paper's bottom (mm)
        QTest::addColumn<QVariant>("receiptNumber");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("scannedSerial");
        // Persian and Arabic-Indic digits in a serial must scan back as ASCII digits; Latin
        // letters keep their case.
        const QList<qreal> a5{0, 148}, a4{0, 148.5, 297}, a5x2{0, 105, 210};
        QTest::newRow("A5 lower case serial") << ReceiptForm::A5Single << a5 << QVariant(12345678)
                                              << QStringLiteral("R58Nx12abc") << QStringLiteral("R58Nx12abc");
        QTest::newRow("A5 Persian digits") << ReceiptForm::A5Single << a5 << QVariant(1234)
                                           << QStringLiteral("sn ۱۲۳۴-x") << QStringLiteral("sn 1234-x");
        QTest::newRow("A5 Arabic-Indic digits") << ReceiptForm::A5Single << a5 << QVariant(QStringLiteral("987"))
                                                << QStringLiteral("٤٥٦ab") << QStringLiteral("456ab");
        QTest::newRow("A4 lower case only") << ReceiptForm::A4TwoCopies << a4 << QVariant(55)
                                            << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh");
        QTest::newRow("A4 Persian digits") << ReceiptForm::A4TwoCopies << a4 << QVariant(12345678)
                                           << QStringLiteral("R58N۱۲۳۴۵") << QStringLiteral("R58N12345");
        QTest::newRow("A5x2 small symbols") << ReceiptForm::A5TwoCopies << a5x2 << QVariant(1234567)
                                            << QStringLiteral("x9Y8z7") << QStringLiteral("x9Y8z7");
        QTest::newRow("A5x2 Persian digits") << ReceiptForm::A5TwoCopies << a5x2 << QVariant(1234567)
                                             << QStringLiteral("۹۸۷۶۵AB") << QStringLiteral("98765AB");
    }

    void barcodesScanBack()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QList<qreal>, copies);
        QFETCH(QVariant, receiptNumber);
        QFETCH(QString, serial);
        QFETCH(QString, scannedSerial);
        // Scanning needs both tools; without them the test is skipped, not failed.
        if (!PdfWords::hasTool(QStringLiteral("zbarimg")) || !PdfWords::hasTool(QStringLiteral("pdftoppm")))
            QSKIP("zbarimg or pdftoppm is not installed");

        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("ResidNum")] = receiptNumber;
        receipt[QStringLiteral("PartSN")] = serial;
        const QString pdf = renderFixture(form, receipt);
        // Page width in mm; value(0) gives a default size if no page was read.
        const qreal width = PdfWords::pageSizes(pdf).value(0).width();
        // Each band, from one copy's top to the next, is cropped and scanned separately, so one
        // copy cannot pass on another's barcodes.
        for (qsizetype copy = 0; copy + 1 < copies.size(); ++copy) {
            const QRectF area(0, copies[copy], width, copies[copy + 1] - copies[copy]);
            const QStringList codes = PdfWords::barcodes(pdf, area);
            // The receipt number must scan as Code 39 and the serial as Code 128, with ASCII
            // digits, in every copy.
            QVERIFY2(codes.contains(QStringLiteral("CODE-39:") + receiptNumber.toString()), qPrintable(codes.join(u' ')));
            QVERIFY2(codes.contains(QStringLiteral("CODE-128:") + scannedSerial), qPrintable(codes.join(u' ')));
        }
        // Under the bars the serial reads as stored: Persian digits stay Persian, Latin ones Latin.
        const QString text = PdfWords::text(pdf);
        // Each space-separated piece of the stored serial, passed through PdfWords::normalized,
        // must appear in the extracted text.
        for (const QString& word : serial.split(u' '))
            QVERIFY2(text.contains(PdfWords::normalized(word)), qPrintable(word));
    }

    // A serial Code 128 cannot carry prints as text without bars, never as bars for another text.
    void unencodableSerialPrintsTextOnly()
    {
        if (!PdfWords::hasTool(QStringLiteral("zbarimg")) || !PdfWords::hasTool(QStringLiteral("pdftoppm")))
            QSKIP("zbarimg or pdftoppm is not installed");
        QVariantMap receipt = ReceiptFixture::receipt();
        // Persian letters are in the serial, so the text cannot be carried in Code 128.
        receipt[QStringLiteral("PartSN")] = QStringLiteral("سریال AB");
        const QString pdf = renderFixture(ReceiptForm::A5Single, receipt);

        const QStringList codes = PdfWords::barcodes(pdf);
        // The receipt number's barcode still prints.
        QVERIFY2(codes.contains(QStringLiteral("CODE-39:12345678")), qPrintable(codes.join(u' ')));
        // No Code 128 symbol may appear at all, so no barcode stands for a changed serial.
        for (const QString& code : codes)
            QVERIFY2(!code.startsWith(QLatin1String("CODE-128:")), qPrintable(code));
        const QList<PdfWord> words = PdfWords::words(pdf);
        const QList<PdfWord> ab = PdfWords::wordsWithText(words, QStringLiteral("AB"));
        // The Latin part of the serial prints once, as text.
        QCOMPARE(ab.size(), 1);
        // Under the barcode's place, left part of the money row.
        QVERIFY(ab.first().rectMm.left() > 10 + 15.79 && ab.first().rectMm.top() > 80.44);
    }

    void onePagePerReceiptRow()
    {
        ORV_REQUIRE_TOOLS("pdftotext");
        QVariantMap first = ReceiptFixture::receipt();
        first[QStringLiteral("ResidNum")] = 1111;
        QVariantMap second = ReceiptFixture::receipt();
        second[QStringLiteral("ResidNum")] = 2222;
        const QList<PdfWord> words =
            PdfWords::words(render(ReceiptForm::A4TwoCopies, {first, second}, ReceiptFixture::settings()));
        const QList<PdfWord> ones = PdfWords::wordsWithText(words, QStringLiteral("1111"));
        const QList<PdfWord> twos = PdfWords::wordsWithText(words, QStringLiteral("2222"));
        // Each row fills one A4 page, and each page carries two copies, so each number appears
        // twice.
        QCOMPARE(ones.size(), 2);  // both copies
        QCOMPARE(twos.size(), 2);
        // Rows map to pages in order: the first row on page 0, the second on page 1.
        for (const PdfWord& word : ones)
            QCOMPARE(word.page, 0);
        for (const PdfWord& word : twos)
            QCOMPARE(word.page, 1);
    }

    void noReceiptRowGivesNoPage()
    {
        ReceiptPrintData data;
        data.settings = ReceiptFixture::settings();

        const QString path = m_dir.filePath(QStringLiteral("none.pdf"));
        QString error;
        // With no receipt rows, rendering to a file fails with an error message.
        QVERIFY(!ReceiptPrinter::renderToPdf(ReceiptForm::A5Single, data, path, &error));
        QVERIFY(!error.isEmpty());
        // The failed render must leave no file behind.
        QVERIFY(!QFile::exists(path));

        // On a device (a preview's printer) nothing is painted at all.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            // Painting to a device with no rows counts as success, yet nothing may be written.
            QVERIFY(ReceiptPrinter::paint(ReceiptForm::A4TwoCopies, data, writer, &error));
        }
        QVERIFY(buffer.data().isEmpty());
    }

    void unwritablePathIsAnError()
    {
        ReceiptPrintData data;
        data.receiptRows = {ReceiptFixture::receipt()};
        QString error;
        // The parent folders do not exist, so the file cannot be opened and the call must fail
        // with an error message.
        QVERIFY(!ReceiptPrinter::renderToPdf(ReceiptForm::A5Single, data,
                                             m_dir.filePath(QStringLiteral("missing/folder/sheet.pdf")), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestReceiptPrinter)
#include "tst_ReceiptPrinter.moc"
