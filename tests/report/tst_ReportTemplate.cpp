// The three built-in receipt templates and the template reader.

#include "report/ReceiptForm.h"
#include "report/ReportTemplate.h"

#include <QSet>
#include <QtTest>

using namespace orv;

// Registers ReceiptForm as a metatype so that QTest::addColumn<ReceiptForm> and QFETCH can carry
// it through the data-driven rows below.
Q_DECLARE_METATYPE(orv::ReceiptForm)

namespace {

// Gathers the content strings of every object drawn from the given source. Because it is a set, a
// field placed more than once counts once, so the comparisons check which names appear, not how
// often.
QSet<QString> fieldsOf(const ReportTemplate& layout, ReportObject::ContentSource source)
{
    QSet<QString> fields;
    for (const ReportObject& object : layout.objects) {
        if (object.contentSource == source)
            fields.insert(object.content);
    }
    return fields;
}

// True when x, y, width and height each differ by less than 0.006 mm, so two-decimal table values
// match computed positions; for example 146.50 against 146.504 passes and against 146.51 fails.
bool near(const QRectF& a, const QRectF& b)
{
    return qAbs(a.x() - b.x()) < 0.006 && qAbs(a.y() - b.y()) < 0.006 && qAbs(a.width() - b.width()) < 0.006
           && qAbs(a.height() - b.height()) < 0.006;
}

}  // namespace

class TestReportTemplate : public QObject {
    Q_OBJECT

private slots:
    // Rows mix upper and lower case ("A4", "Label"), so the round trip below checks that parsing
    // ignores case.
    void formNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("form");  // -1: not a form
        QTest::newRow("a5") << QStringLiteral("a5") << int(ReceiptForm::A5Single);
        QTest::newRow("a4") << QStringLiteral("A4") << int(ReceiptForm::A4TwoCopies);
        QTest::newRow("a5x2") << QStringLiteral("a5x2") << int(ReceiptForm::A5TwoCopies);
        QTest::newRow("label") << QStringLiteral("Label") << int(ReceiptForm::DeviceLabel);
        QTest::newRow("thermal") << QStringLiteral("thermal") << int(ReceiptForm::ThermalReceipt);
        QTest::newRow("unknown") << QStringLiteral("a3") << -1;
        // An empty name must parse to nothing, just like an unknown one such as "a3".
        QTest::newRow("empty") << QString() << -1;
    }

    void formNames()
    {
        QFETCH(QString, name);
        QFETCH(int, form);
        const auto parsed = parseReceiptForm(name);
        // The optional holds a value exactly for the rows whose form is not -1. Only those rows go
        // on to check the value and the name round trip.
        QCOMPARE(parsed.has_value(), form >= 0);
        if (parsed) {
            QCOMPARE(int(*parsed), form);
            // receiptFormName gives back the lowercase spelling, so "A4" parses to A4TwoCopies and
            // names back as "a4".
            QCOMPARE(receiptFormName(*parsed), name.toLower());
        }
    }

    void builtInTemplates_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("objects");
        QTest::addColumn<QSizeF>("sizeMm");
        QTest::addColumn<qreal>("margin");
        // Each row gives the template name, the object count, the page size in mm as width by
        // height, and one margin used on all four sides. The A5 single sheet is 210 wide by 148
        // high, which makes it landscape, and the compact two-copy sheet has no margin.
        QTest::newRow("A5 single") << ReceiptForm::A5Single << QStringLiteral("frxReport1") << 63 << QSizeF(210, 148) << 10.0;
        QTest::newRow("A4 two copies") << ReceiptForm::A4TwoCopies << QStringLiteral("frxReport2") << 120 << QSizeF(210, 297) << 10.0;
        QTest::newRow("A5 two copies") << ReceiptForm::A5TwoCopies << QStringLiteral("frxReport3") << 107 << QSizeF(148, 210) << 0.0;
    }

    void builtInTemplates()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, name);
        QFETCH(int, objects);
        QFETCH(QSizeF, sizeMm);
        QFETCH(qreal, margin);
        const ReportTemplate& layout = ReportTemplate::forForm(form);
        QCOMPARE(layout.name, name);
        QCOMPARE(layout.objects.size(), objects);
        QCOMPARE(layout.page.sizeMm, sizeMm);
        QCOMPARE(layout.page.marginsMm, QMarginsF(margin, margin, margin, margin));

        const QPageLayout pageLayout = layout.page.pageLayout();
        // Sizes are rounded to whole millimetres with toSize, so sub-millimetre rounding inside
        // QPageLayout does not fail the row.
        QCOMPARE(pageLayout.fullRect(QPageLayout::Millimeter).size().toSize(), sizeMm.toSize());
        // Orientation must follow from the size: 210x148 gives Landscape, while 210x297 and
        // 148x210 give Portrait.
        QCOMPARE(pageLayout.orientation(),
                 sizeMm.width() > sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait);

        // Names are unique within a template.
        QSet<QString> names;
        for (const ReportObject& object : layout.objects)
            names.insert(object.name);
        // A shared name would make the set smaller than the object count. The lookups by name in
        // the later tests rely on each name being unique.
        QCOMPARE(names.size(), objects);

        // The same 15 receipt fields and 8 settings texts on every sheet; never the
        // address, technician, parts, their prices, status or storage place.
        const QSet<QString> receiptFields{
            QStringLiteral("ResidNum"), QStringLiteral("moshtariname"), QStringLiteral("moshtariTel"),
            QStringLiteral("partCompany"), QStringLiteral("partModel"), QStringLiteral("partcolor"),
            QStringLiteral("PartSN"), QStringLiteral("datein"), QStringLiteral("dateout"),
            QStringLiteral("guaranty"), QStringLiteral("Problems"), QStringLiteral("minprice"),
            QStringLiteral("prepay"), QStringLiteral("molhaghat"), QStringLiteral("tozih"),
        };
        // The whole sets are compared, so a field that is missing or extra fails the row, while a
        // repeat does not.
        QCOMPARE(fieldsOf(layout, ReportObject::ContentSource::ReceiptField), receiptFields);
        const QSet<QString> settingsFields{
            QStringLiteral("ResidTitr"), QStringLiteral("CompanyName"), QStringLiteral("CompanyDesc"),
            QStringLiteral("CompanySubDesc"), QStringLiteral("AttentionOne"), QStringLiteral("AttentionTwo"),
            QStringLiteral("FootnotelineOne"), QStringLiteral("FootnoteLineTwo"),
        };
        // The settings texts are checked the same way, as a set of names taken only from
        // SettingsField objects.
        QCOMPARE(fieldsOf(layout, ReportObject::ContentSource::SettingsField), settingsFields);
    }

    // Stored texts keep their blanks, tatweels (U+0640) and the Arabic comma (U+060C).
    void exactLabelTexts_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("text");
        QTest::newRow("serial label, two leading blanks") << ReceiptForm::A5Single << QStringLiteral("Memo8")
                                                          << QStringLiteral("  : شماره سریال ");
        QTest::newRow("deposit, two blanks inside") << ReceiptForm::A5Single << QStringLiteral("Memo11")
                                                    << QStringLiteral(" : بیعانه  پرداختی ");
        QTest::newRow("toman with tatweels") << ReceiptForm::A5Single << QStringLiteral("Memo22")
                                             << QStringLiteral("ت\u0640وم\u0640ان");
        QTest::newRow("remarks with tatweels") << ReceiptForm::A5Single << QStringLiteral("Memo13")
                                               << QStringLiteral(" : ت\u0640وضیح\u0640ات");
        QTest::newRow("problems, Arabic comma") << ReceiptForm::A5Single << QStringLiteral("Memo24")
                                                << QStringLiteral(" : مشکلات \u060Cطبق اظهار مشتری ");
        QTest::newRow("signature label") << ReceiptForm::A5Single << QStringLiteral("Memo23")
                                         << QStringLiteral(":(امضاء مشتری (تایید موارد مندرج ");
        QTest::newRow("A4 lower remarks label") << ReceiptForm::A4TwoCopies << QStringLiteral("Memo46")
                                                << QStringLiteral(" : ت\u0640وضیح\u0640ات");
        QTest::newRow("A4 storage place label") << ReceiptForm::A4TwoCopies << QStringLiteral("Memo61")
                                                << QStringLiteral(":محل نگهداری");
        QTest::newRow("compact prepayment") << ReceiptForm::A5TwoCopies << QStringLiteral("Memo44")
                                            << QStringLiteral(" : پیشپرداخت ");
        QTest::newRow("compact problems, brackets") << ReceiptForm::A5TwoCopies << QStringLiteral("Memo24")
                                                    << QStringLiteral(" : (مشکلات (طبق اظهار مشتری ");
        QTest::newRow("compact confirmation") << ReceiptForm::A5TwoCopies << QStringLiteral("Memo71")
                                              << QStringLiteral("موارد و شرایط ذکر شده مورد تایید میباشد");
    }

    void exactLabelTexts()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, object);
        QFETCH(QString, text);
        // QVERIFY stops the row before the pointer is used if no object has that name.
        const ReportObject* found = ReportTemplate::forForm(form).object(object);
        QVERIFY(found);
        // Each label must be fixed text rather than a field or setting, so its content is the
        // literal string. That string is compared character for character, blanks and special
        // characters included.
        QCOMPARE(found->contentSource, ReportObject::ContentSource::FixedText);
        QCOMPARE(found->content, text);
    }

    // Geometry (mm) of objects of the two-copy sheets, as the layout tables give them.
    void geometry_data()
    {
        QTest::addColumn<ReceiptForm>("form");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QRectF>("rectMm");
        // Rectangles are x, y, width and height in mm from the printable area's corner. A line has
        // zero width or height: the A5 Line10 is vertical (0 by 122.50), while the A4 Line10 is
        // horizontal (183.00 by 0).
        QTest::newRow("A5 grey box") << ReceiptForm::A5Single << QStringLiteral("Shape1") << QRectF(146.50, 27.32, 43.50, 15.00);
        QTest::newRow("A5 left rule") << ReceiptForm::A5Single << QStringLiteral("Line10") << QRectF(7.00, 2.71, 0, 122.50);
        QTest::newRow("A4 upper frame") << ReceiptForm::A4TwoCopies << QStringLiteral("Shape3") << QRectF(3.59, 0.09, 186.00, 127.50);
        QTest::newRow("A4 upper name, shifted") << ReceiptForm::A4TwoCopies << QStringLiteral("frxDBDataset1moshtariname")
                                                << QRectF(72.50, 36.71, 51.00, 7.00);
        // A negative y is expected here: this tall, narrow box starts 17.50 mm above the printable
        // corner and, being 123 high, ends at 105.50.
        QTest::newRow("A4 upper credit") << ReceiptForm::A4TwoCopies << QStringLiteral("Memo21") << QRectF(0.56, -17.50, 3.50, 123.00);
        QTest::newRow("A4 lower frame") << ReceiptForm::A4TwoCopies << QStringLiteral("Shape4") << QRectF(4.03, 131.59, 186.00, 145.00);
        QTest::newRow("A4 lower grey box") << ReceiptForm::A4TwoCopies << QStringLiteral("Shape5") << QRectF(146.44, 158.91, 43.50, 15.00);
        QTest::newRow("A4 lower rule") << ReceiptForm::A4TwoCopies << QStringLiteral("Line10") << QRectF(6.94, 176.80, 183.00, 0);
        QTest::newRow("A4 lower accessories") << ReceiptForm::A4TwoCopies << QStringLiteral("Memo48") << QRectF(85.94, 213.89, 77.00, 7.50);
        QTest::newRow("A4 lower serial barcode") << ReceiptForm::A4TwoCopies << QStringLiteral("BarCode3") << QRectF(15.73, 202.03, 32.54, 12.00);
        QTest::newRow("A4 delivery name label") << ReceiptForm::A4TwoCopies << QStringLiteral("Memo54") << QRectF(50.00, 215.50, 30.50, 7.00);
        QTest::newRow("A5x2 first frame") << ReceiptForm::A5TwoCopies << QStringLiteral("Shape2") << QRectF(5.00, 5.03, 137.50, 96.00);
        QTest::newRow("A5x2 second frame") << ReceiptForm::A5TwoCopies << QStringLiteral("Shape3") << QRectF(5.00, 108.47, 137.50, 96.00);
        QTest::newRow("A5x2 second receipt barcode") << ReceiptForm::A5TwoCopies << QStringLiteral("BarCode4") << QRectF(109.50, 117.03, 34.13, 6.00);
        QTest::newRow("A5x2 credit") << ReceiptForm::A5TwoCopies << QStringLiteral("Memo72") << QRectF(12.00, 100.50, 70.00, 5.00);
    }

    void geometry()
    {
        QFETCH(ReceiptForm, form);
        QFETCH(QString, object);
        QFETCH(QRectF, rectMm);
        const ReportObject* found = ReportTemplate::forForm(form).object(object);
        QVERIFY(found);
        // On failure the message prints the actual rectangle, so it can be set against the table
        // row.
        QVERIFY2(near(found->geometryMm, rectMm), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(found->geometryMm.x()).arg(found->geometryMm.y())
                                                                 .arg(found->geometryMm.width()).arg(found->geometryMm.height())));
    }

    // The lower A4 copy and the left rule of the single receipt are left out.
    void a4LowerCopyLeavesOutFootAndSignature()
    {
        const ReportTemplate& layout = ReportTemplate::forForm(ReceiptForm::A4TwoCopies);
        // All 8 settings texts must still be present somewhere on the sheet.
        QCOMPARE(fieldsOf(layout, ReportObject::ContentSource::SettingsField).size(), 8);
        for (const ReportObject& object : layout.objects) {
            // Objects whose top lies above 130 mm belong to the upper copy and are skipped. The
            // lower frame Shape4 starts at 131.59, so everything checked here lies in the lower
            // copy.
            if (object.geometryMm.top() < 130)
                continue;
            // In the lower copy, no settings text may start with "Attention", ignoring case.
            QVERIFY2(object.contentSource != ReportObject::ContentSource::SettingsField
                         || !object.content.startsWith(QLatin1String("Attention"), Qt::CaseInsensitive),
                     qPrintable(object.name));
            // No object of any source may start with "Footnote", also ignoring case.
            QVERIFY2(!object.content.startsWith(QLatin1String("Footnote"), Qt::CaseInsensitive), qPrintable(object.name));
        }
        // The last four objects are the new labels, drawn last.
        QCOMPARE(layout.objects.at(116).name, QStringLiteral("Memo54"));
        // The template holds 120 objects, so index 119 is the last one. Only the first and last of
        // the four labels are checked by name.
        QCOMPARE(layout.objects.at(119).name, QStringLiteral("Memo61"));
    }

    void styledOutlinesAndBarcodes()
    {
        const ReportTemplate& single = ReportTemplate::forForm(ReceiptForm::A5Single);
        // Shape1 is the grey box from the geometry table: a hairline outline filled with light
        // grey (240, 240, 240).
        QCOMPARE(single.object(QStringLiteral("Shape1"))->outlineStyle, ReportObject::OutlineStyle::Hairline);
        QCOMPARE(single.object(QStringLiteral("Shape1"))->fill, QColor(240, 240, 240));
        // One sheet uses two symbologies: BarCode1 is Code128 and framed, BarCode2 is Code39 and
        // unframed.
        QCOMPARE(single.object(QStringLiteral("BarCode1"))->symbology, ReportObject::Symbology::Code128);
        QVERIFY(single.object(QStringLiteral("BarCode1"))->barcodeFramed);
        QCOMPARE(single.object(QStringLiteral("BarCode2"))->symbology, ReportObject::Symbology::Code39);
        QVERIFY(!single.object(QStringLiteral("BarCode2"))->barcodeFramed);
        // Memo21 has to be drawn turned, which fits its tall, narrow box in the geometry table.
        QCOMPARE(single.object(QStringLiteral("Memo21"))->kind, ReportObject::Kind::TurnedText);

        const ReportTemplate& compact = ReportTemplate::forForm(ReceiptForm::A5TwoCopies);
        QCOMPARE(compact.object(QStringLiteral("Shape2"))->outlineStyle, ReportObject::OutlineStyle::DashDot);
        QCOMPARE(compact.object(QStringLiteral("Shape4"))->outlineStyle, ReportObject::OutlineStyle::Dash);
        // The width is compared exactly as a qreal, so 0.5 must come through the template
        // unchanged.
        QCOMPARE(compact.object(QStringLiteral("Shape4"))->outlineWidthUnits, 0.5);
    }

    void readerRejectsBrokenTemplates_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A page block spliced into most rows, so those rows can only fail on their objects. Its
        // margins are an empty object.
        const QByteArray page = R"("page": {"width": 100, "height": 50, "orientation": "portrait", "margins": {}})";
        QTest::newRow("not JSON") << QByteArray("{");
        // A template with no page block at all must be refused.
        QTest::newRow("no page size") << QByteArray(R"({"name": "x", "objects": []})");
        QTest::newRow("unknown kind") << R"({"name": "x", )" + page + R"(, "objects": [{"name": "a", "kind": "circle"}]})";
        QTest::newRow("text without font") << R"({"name": "x", )" + page
                                                  + R"(, "objects": [{"name": "a", "kind": "text", "content": {"text": "t"}}]})";
        QTest::newRow("unknown content source") << R"({"name": "x", )" + page
                                                       + R"(, "objects": [{"name": "a", "kind": "line", "content": {"sql": "t"}}]})";
        QTest::newRow("barcode without symbology")
            << R"({"name": "x", )" + page
                   + R"(, "objects": [{"name": "a", "kind": "barcode", "font": {"family": "Arial", "size": 9}}]})";
        // A barcode module of 0 dots must be refused even though the symbology, dpi and font are
        // all present.
        QTest::newRow("module of no dots")
            << R"({"name": "x", )" + page
                   + R"(, "objects": [{"name": "a", "kind": "barcode", "symbology": "code39", "module": {"dots": 0, "dpi": 203}, "font": {"family": "Arial", "size": 9}}]})";
        QTest::newRow("a line that stretches")
            << R"({"name": "x", )" + page + R"(, "objects": [{"name": "a", "kind": "line", "stretch": true}]})";
    }

    void readerRejectsBrokenTemplates()
    {
        QFETCH(QByteArray, json);
        QString error;
        // A refusal tests false and must also fill in the error text; the row needs both.
        QVERIFY(!ReportTemplate::fromJson(json, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestReportTemplate)
#include "tst_ReportTemplate.moc"
