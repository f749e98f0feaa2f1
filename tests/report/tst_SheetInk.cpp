// No ink over ink on any sheet: each text keeps off the rules, frames and barcodes and off the other
// texts. The sheet is laid out whole and drawn in parts into real PDFs, read back as pdftoppm pictures,
// for a receipt of ordinary values and one of long values on every sheet.

#include "InkMask.h"
#include "PdfWords.h"
#include "ReceiptFixture.h"

#include "report/ReceiptForm.h"
#include "report/ReceiptPrinter.h"
#include "report/ReceiptSheetData.h"
#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "report/SheetLayout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace orv;
using orv::test::InkMask;
using orv::test::PdfWords;
using orv::test::ReceiptFixture;

Q_DECLARE_METATYPE(orv::ReceiptForm)

namespace {

constexpr int kDpi = 300;

qreal pxPerMm()
{
    return kDpi / 25.4;
}

}  // namespace

class TestSheetInk : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    // The sheet laid out whole, with only the objects `wanted` picks drawn, as a pdftoppm picture.
    InkMask drawnInPart(ReceiptForm form, const SheetLayout& layout, const std::function<bool(int)>& wanted)
    {
        const QString path = m_dir.filePath(QStringLiteral("part%1.pdf").arg(++m_files));
        {
            QPdfWriter writer(path);
            writer.setResolution(ReceiptPrinter::kPdfResolution);
            writer.setPageLayout(layout.sheet().page.pageLayout()); // a roll's page as long as its content
            QPainter painter(&writer);
            const QList<ReportObject>& objects = layout.sheet().objects;
            ReportRenderer(writer.logicalDpiX()).draw(painter, layout, [&](const ReportObject& object) {
                return wanted(int(&object - objects.constData()));
            });
        }
        return InkMask(PdfWords::picture(path, kDpi));
    }

    // A box of the sheet (mm from its printable area's corner) in pixels of the page's picture.
    static QRect inPicture(const ReportTemplate& sheet, const QRectF& boxMm)
    {
        const QRectF mm = boxMm.translated(sheet.page.marginsMm.left(), sheet.page.marginsMm.top());
        return QRectF(mm.topLeft() * pxPerMm(), mm.size() * pxPerMm()).toAlignedRect();
    }

    static QString describe(const ReportTemplate& sheet, const QRect& where)
    {
        const QPointF mm = QPointF(where.center()) / pxPerMm()
                           - QPointF(sheet.page.marginsMm.left(), sheet.page.marginsMm.top());
        return QStringLiteral("at %1, %2 mm").arg(mm.x(), 0, 'f', 1).arg(mm.y(), 0, 'f', 1);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void noInkOnRulesFramesOrOtherTexts_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<bool>("longValues");
        const struct {
            const char* name;
            ReceiptForm form;
        } forms[] = {{"A5", ReceiptForm::A5Single},
                     {"A4", ReceiptForm::A4TwoCopies},
                     {"A5x2", ReceiptForm::A5TwoCopies},
                     {"label", ReceiptForm::DeviceLabel},
                     {"thermal", ReceiptForm::ThermalReceipt}};
        for (const auto& sheet : forms) {
            QTest::addRow("%s, ordinary values", sheet.name) << sheet.form << false;
            QTest::addRow("%s, long values", sheet.name) << sheet.form << true;
        }
    }

    // No text's ink lies on a rule, a frame or a barcode, nor on another text's ink: each drawn apart
    // from the rest (the sheet laid out whole), read back from pictures of the PDFs. Texts whose boxes
    // overlap are drawn in different pictures, so that each one's ink is its own.
    void noInkOnRulesFramesOrOtherTexts()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(bool, longValues);
        if (!PdfWords::hasTool(QStringLiteral("pdftoppm")))
            QSKIP("poppler-utils is not installed");
        const ReceiptSheetData data(longValues ? ReceiptFixture::longReceipt() : ReceiptFixture::receipt(),
                                    longValues ? ReceiptFixture::longSettings() : ReceiptFixture::settings());
        const SheetLayout layout(ReportTemplate::forForm(form), data);
        const ReportTemplate& sheet = layout.sheet(); // as laid out: a roll's texts stretched, what is below moved
        const QList<ReportObject>& objects = sheet.objects;

        // Texts in groups whose boxes (grown by a millimetre) do not meet.
        QList<int> texts;
        QHash<int, int> group;
        int groups = 0;
        for (int i = 0; i < objects.size(); ++i) {
            if (!layout.text(i))
                continue;
            const QRectF box = objects[i].geometryMm.adjusted(-1, -1, 1, 1);
            int g = 0;
            const auto meets = [&](int candidate) {
                return std::any_of(texts.begin(), texts.end(), [&](int other) {
                    return group[other] == candidate && box.intersects(objects[other].geometryMm);
                });
            };
            while (meets(g))
                ++g;
            group[i] = g;
            groups = qMax(groups, g + 1);
            texts << i;
        }
        QVERIFY(texts.size() > (form == ReceiptForm::DeviceLabel ? 3 : 20));

        const InkMask others = drawnInPart(form, layout, [&](int i) { return !layout.text(i); }).grown(1);
        QList<InkMask> inGroup;
        for (int g = 0; g < groups; ++g)
            inGroup << drawnInPart(form, layout, [&](int i) { return layout.text(i) && group.value(i, -1) == g; });

        QStringList faults;
        for (const int i : texts) {
            const QRect box = inPicture(sheet, objects[i].geometryMm);
            const InkMask& ink = inGroup[group[i]];
            QRect where;
            if (ink.overlap(others, box, QRect(), &where) > 0)
                faults << QStringLiteral("%1 on a rule, frame or barcode %2").arg(objects[i].name, describe(sheet, where));
            for (const int j : texts) {
                if (j <= i || group[j] == group[i] || !objects[i].geometryMm.intersects(objects[j].geometryMm.adjusted(-1, -1, 1, 1)))
                    continue;
                const QRect otherBox = inPicture(sheet, objects[j].geometryMm);
                QRect touching;
                if (ink.overlap(inGroup[group[j]].grown(1), box, otherBox, &touching) > 0)
                    faults << QStringLiteral("%1 on %2 %3").arg(objects[i].name, objects[j].name, describe(sheet, touching));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

};

QTEST_MAIN(TestSheetInk)
#include "tst_SheetInk.moc"
