// Drawing rules checked on pictures of the sheets: barcode sizes, clipping,
// turned text, rounded corners, dashed outlines, fills.

#include "ReceiptFixture.h"

#include "report/ReceiptPrinter.h"
#include "report/ReceiptSheetData.h"

#include <QImage>
#include <QtTest>

using namespace orv;
using orv::test::ReceiptFixture;

namespace {

// 384 dpi: one layout unit (1/96 inch) is exactly 4 pixels.
constexpr qreal kDpi = 384;
constexpr qreal kPxPerUnit = 4;

int px(qreal mm)
{
    return qRound(mm * kDpi / 25.4);
}

bool isDark(const QImage& image, qreal xMm, qreal yMm)
{
    return qGray(image.pixel(px(xMm), px(yMm))) < 128;
}

int darkPixelsIn(const QImage& image, const QRectF& regionMm)
{
    int count = 0;
    for (int y = px(regionMm.top()); y <= px(regionMm.bottom()); ++y) {
        for (int x = px(regionMm.left()); x <= px(regionMm.right()); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

// First and last dark pixel of a row between two x positions (pixels), or {-1, -1}.
QPair<int, int> darkExtent(const QImage& image, qreal yMm, qreal fromMm, qreal toMm)
{
    int first = -1;
    int last = -1;
    const int y = px(yMm);
    for (int x = px(fromMm); x <= px(toMm); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

QImage sheet(ReceiptForm form, const QVariantMap& receipt, const QVariantMap& settings = {})
{
    return ReceiptPrinter::renderToImage(form, ReceiptSheetData(receipt, settings), kDpi);
}

}  // namespace

class TestReportRenderer : public QObject {
    Q_OBJECT

private slots:
    // The symbol keeps the box's left edge and takes its width from the
    // encoded value, one module per unit (positions in mm on the A5 sheet).
    void code39DrawnWidth_data()
    {
        QTest::addColumn<int>("receiptNumber");
        QTest::addColumn<qreal>("widthMm");
        QTest::newRow("4 digits") << 1234 << 77 * 25.4 / 96;
        QTest::newRow("8 digits") << 12345678 << 129 * 25.4 / 96;
        QTest::newRow("9 digits, to the grey box's edge") << 123456789 << 142 * 25.4 / 96;
    }

    void code39DrawnWidth()
    {
        QFETCH(int, receiptNumber);
        QFETCH(qreal, widthMm);
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("ResidNum")] = receiptNumber;
        const QImage image = sheet(ReceiptForm::A5Single, receipt);

        // A row through the bars of BarCode2 (10 mm margin + 151.00, 32.00),
        // scanned to the frame's edge, short of it.
        const auto [first, last] = darkExtent(image, 10 + 33.0, 10 + 150.0, 10 + 190.0 - 0.2);
        QVERIFY(first >= 0);
        QVERIFY2(qAbs(first - px(10 + 151.0)) <= 2, qPrintable(QString::number(first)));
        QVERIFY2(qAbs((last - first + 1) - widthMm * kDpi / 25.4) <= 2, qPrintable(QString::number(last - first + 1)));
    }

    // The serial barcode is framed: the frame's 1-unit lines sit on the box
    // edges, so the ink spans the symbol plus half a unit on either side.
    void code128DrawnWidth_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("units");
        QTest::newRow("empty serial") << QString() << 35;
        QTest::newRow("8 characters") << QStringLiteral("ABCDabcd") << 123;
        QTest::newRow("8 digits") << QStringLiteral("12345678") << 79;
        QTest::newRow("10 mixed") << QStringLiteral("R58Nx12abc") << 145;
    }

    void code128DrawnWidth()
    {
        QFETCH(QString, serial);
        QFETCH(int, units);
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("PartSN")] = serial;
        const QImage image = sheet(ReceiptForm::A5Single, receipt);

        const auto [first, last] = darkExtent(image, 10 + 70.44 + 1.5, 10 + 8.0, 10 + 84.0);
        QVERIFY(first >= 0);
        QVERIFY2(qAbs(first - (px(10 + 15.79) - kPxPerUnit / 2)) <= 2, qPrintable(QString::number(first)));
        QVERIFY2(qAbs((last - first + 1) - (units + 1) * kPxPerUnit) <= 3, qPrintable(QString::number(last - first + 1)));
    }

    // Without a value the bars fill the whole box: there is no text strip.
    void emptySerialHasNoTextStrip()
    {
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("PartSN")] = QString();
        const QImage empty = sheet(ReceiptForm::A5Single, receipt);
        // The start character's first bar (2 units) near the bottom of the 12 mm box.
        QVERIFY(isDark(empty, 10 + 15.79 + 0.3, 10 + 70.44 + 11.0));

        receipt[QStringLiteral("PartSN")] = QStringLiteral("AB");
        const QImage withText = sheet(ReceiptForm::A5Single, receipt);
        QVERIFY(!isDark(withText, 10 + 15.79 + 0.3, 10 + 70.44 + 11.0));
        QVERIFY(isDark(withText, 10 + 15.79 + 0.3, 10 + 70.44 + 5.0));
    }

    // A long remark is cut off at its 83 x 11 mm box; the box does not grow.
    void longRemarksAreClippedAtTheBox()
    {
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("tozih")] = QString(QStringLiteral("توضیحات بسیار طولانی برای دستگاه ")).repeated(20);
        // No settings: the attention texts under the box stay empty.
        const QImage image = sheet(ReceiptForm::A5Single, receipt);

        const QRectF box(10 + 85.50, 10 + 91.21, 83.00, 11.00);
        // Two lines fit...
        QVERIFY(darkPixelsIn(image, QRectF(box.left() + 1, box.top() + 0.5, box.width() - 2, 4.5)) > 0);
        QVERIFY(darkPixelsIn(image, QRectF(box.left() + 1, box.top() + 5.5, box.width() - 2, 4.5)) > 0);
        // ...the rest shows neither under the box nor under the rule at 103.03 mm...
        QCOMPARE(darkPixelsIn(image, QRectF(box.left() + 1, box.bottom() + 0.05, box.width() - 2, 0.55)), 0);
        QCOMPARE(darkPixelsIn(image, QRectF(box.left() + 1, 10 + 103.35, box.width() - 2, 8.0)), 0);
        // ...nor right of the box, before the remarks label.
        QCOMPARE(darkPixelsIn(image, QRectF(box.right() + 0.05, box.top() + 2.5, 0.4, 8.0)), 0);
    }

    // A vertically centred text taller than its box is cut off at the box too.
    void middleAlignedOverlongTextIsClipped()
    {
        QVariantMap receipt = ReceiptFixture::receipt();
        receipt[QStringLiteral("moshtariname")] = QStringLiteral("نام بسیار طولانی مشتری که در چند سطر می شکند و باز هم ادامه دارد");
        const QImage image = sheet(ReceiptForm::A5TwoCopies, receipt);

        // Customer name box of the compact receipt: 101.50, 21.91, 29.5 x 6 mm.
        const QRectF box(101.50, 21.91, 29.50, 6.00);
        QVERIFY(darkPixelsIn(image, QRectF(box.left() + 0.5, box.top() + 0.3, box.width() - 1, box.height() - 0.6)) > 0);
        // Between the box and the next row's texts (the rule above touches the box).
        QCOMPARE(darkPixelsIn(image, QRectF(box.left() + 0.5, box.bottom() + 0.05, 16.0, 0.6)), 0);
    }

    // The credit text is turned and reads from bottom to top: with left
    // alignment it starts at the bottom of its tall box.
    void turnedTextStartsAtTheBottom()
    {
        const QImage image = sheet(ReceiptForm::A5Single, ReceiptFixture::receipt());
        const QRectF box(10 + 4.32, 10 - 5.09, 6.00, 123.00);
        // Left of the rule at 7.00 mm (which the box overlaps).
        const QRectF column(box.left() + 0.2, 0, 10 + 7.0 - 0.3 - (box.left() + 0.2), 0);
        QVERIFY(darkPixelsIn(image, QRectF(column.left(), box.bottom() - 20, column.width(), 19)) > 0);
        QCOMPARE(darkPixelsIn(image, QRectF(column.left(), 10 + 15.0, column.width(), 50)), 0);
    }

    // Rounded corners: quarter ellipses an eighth of the shorter side in radius.
    void roundedCorners()
    {
        const QImage image = sheet(ReceiptForm::A5Single, ReceiptFixture::receipt());
        // Outer frame Shape3: 190 x 127.5 mm, radius 15.94 mm. Its top edge is
        // straight from the end of the corner on, and absent near the corner.
        QVERIFY(isDark(image, 10 + 15.94 + 1.0, 10.0));
        QVERIFY(!isDark(image, 10 + 5.0, 10.0));
        QVERIFY(!isDark(image, 10.0, 10 + 5.0));
        // A point on the corner's arc, 45 degrees round from its centre.
        const qreal r = 127.5 / 8;
        QVERIFY(darkPixelsIn(image, QRectF(10 + r - r * M_SQRT1_2 - 0.2, 10 + r - r * M_SQRT1_2 - 0.2, 0.4, 0.4)) > 0);
    }

    // The grey box behind the receipt number is filled RGB 240, 240, 240.
    void fillColour()
    {
        const QImage image = sheet(ReceiptForm::A5Single, ReceiptFixture::receipt());
        QCOMPARE(QColor(image.pixel(px(10 + 148.0), px(10 + 41.5))), QColor(240, 240, 240));
    }

    // The compact sheet's signature box is dashed; its lines under the money row are solid.
    void dashedOutline()
    {
        const QImage image = sheet(ReceiptForm::A5TwoCopies, ReceiptFixture::receipt());
        auto gapsAlong = [&](qreal yMm, qreal fromMm, qreal toMm) {
            int gaps = 0;
            bool wasDark = false;
            for (int x = px(fromMm); x <= px(toMm); ++x) {
                bool dark = false;
                for (int dy = -2; dy <= 2; ++dy)
                    dark = dark || qGray(image.pixel(x, px(yMm) + dy)) < 160;
                if (wasDark && !dark)
                    ++gaps;
                wasDark = dark;
            }
            return gaps;
        };
        // Top edge of Shape1 (8.00, 49.24, 39 mm wide) and of its copy 103.44 mm lower.
        QVERIFY(gapsAlong(49.24, 9.0, 46.0) >= 10);
        QVERIFY(gapsAlong(49.24 + 103.44, 9.0, 46.0) >= 10);
        // Line4 (47.00, 56.50, 95.5 mm) is solid apart from where it meets other lines.
        QVERIFY(gapsAlong(56.50, 48.0, 141.0) <= 1);
    }
};

QTEST_MAIN(TestReportRenderer)
#include "tst_ReportRenderer.moc"
