// Display form of receipt fields, and which fields a sheet can reach.

#include "report/ReceiptFieldFormatter.h"
#include "report/ReceiptSheetData.h"

#include <QtTest>

using namespace orv;

// Checks the text ReceiptFieldFormatter::displayText gives for stored values, and how
// ReceiptSheetData finds columns and which columns it lets a sheet reach.
class TestReceiptFieldFormatter : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a stored value with the text every money column must show. Thousands are
    // grouped with commas, a whole value drops its fraction, a double keeps at most four decimals
    // (0.123456 gives 0.1235), and text that does not parse as a number comes back unchanged.
    void money_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QVariant(qlonglong(1250000)) << QStringLiteral("1,250,000");
        QTest::newRow("int") << QVariant(500000) << QStringLiteral("500,000");
        QTest::newRow("below a thousand") << QVariant(999) << QStringLiteral("999");
        QTest::newRow("zero") << QVariant(0) << QStringLiteral("0");
        QTest::newRow("negative") << QVariant(-1234567) << QStringLiteral("-1,234,567");
        QTest::newRow("whole double") << QVariant(1250000.0) << QStringLiteral("1,250,000");
        QTest::newRow("double with decimals") << QVariant(1234.5) << QStringLiteral("1,234.5");
        QTest::newRow("large double, no exponent") << QVariant(1.5e12) << QStringLiteral("1,500,000,000,000");
        // 9999999999999.99 has no exact binary form, so a naive conversion could show stray
        // trailing digits; the expected text keeps exactly the two decimals written here.
        QTest::newRow("double as stored, no binary leftovers") << QVariant(9999999999999.99)
                                                               << QStringLiteral("9,999,999,999,999.99");
        QTest::newRow("double rounds to 4 decimals") << QVariant(0.123456) << QStringLiteral("0.1235");
        QTest::newRow("currency text") << QVariant(QStringLiteral("1250000.0000")) << QStringLiteral("1,250,000");
        QTest::newRow("currency text with decimals") << QVariant(QStringLiteral("1250.2500")) << QStringLiteral("1,250.25");
        QTest::newRow("negative currency text") << QVariant(QStringLiteral("-12500.0000")) << QStringLiteral("-12,500");
        // A negative zero must lose its sign and print as plain 0, not -0.
        QTest::newRow("negative zero") << QVariant(QStringLiteral("-0.0000")) << QStringLiteral("0");
        QTest::newRow("text in exponent form") << QVariant(QStringLiteral("1.25E6")) << QStringLiteral("1,250,000");
        QTest::newRow("blanks around") << QVariant(QStringLiteral(" 4500 ")) << QStringLiteral("4,500");
        // An empty string and an invalid QVariant both give an empty string rather than "0".
        QTest::newRow("empty text") << QVariant(QString()) << QString();
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("not a number: as stored") << QVariant(QStringLiteral("توافقی")) << QStringLiteral("توافقی");
    }

    void money()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        // The same value runs through four lower-case money columns and the mixed-case "MinPrice",
        // so the money treatment does not depend on letter case.
        for (const char* column : {"minprice", "prepay", "ghatatprice", "totalprice", "MinPrice"})
            QCOMPARE(ReceiptFieldFormatter::displayText(QLatin1String(column), value), text);
    }

    // Columns outside the money set print their value unchanged, even when it is all digits:
    // "1250000" in moshtariTel keeps no separators.
    void otherFieldsAsStored_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("receipt number") << QStringLiteral("ResidNum") << QVariant(12345678) << QStringLiteral("12345678");
        QTest::newRow("date text") << QStringLiteral("datein") << QVariant(QStringLiteral("1403/05/12"))
                                   << QStringLiteral("1403/05/12");
        QTest::newRow("digits in a text column") << QStringLiteral("moshtariTel") << QVariant(QStringLiteral("1250000"))
                                                 << QStringLiteral("1250000");
        // A null QString variant: typed, unlike the invalid QVariant() in money_data, yet it must
        // still give empty text.
        QTest::newRow("null text") << QStringLiteral("tozih") << QVariant(QMetaType(QMetaType::QString))
                                   << QString();
    }

    void otherFieldsAsStored()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ReceiptFieldFormatter::displayText(column, value), text);
    }

    // Keys stored in lower or upper case are found by mixed-case names. A settings column absent
    // from the map gives an invalid QVariant, not an empty string.
    void sheetDataLooksUpColumnsIgnoringCase()
    {
        const ReceiptSheetData data({{QStringLiteral("residnum"), 42}, {QStringLiteral("PROBLEMS"), QStringLiteral("x")}},
                                    {{QStringLiteral("companyname"), QStringLiteral("shop")}});
        QCOMPARE(data.receiptField(QStringLiteral("ResidNum")).toInt(), 42);
        QCOMPARE(data.receiptField(QStringLiteral("Problems")).toString(), QStringLiteral("x"));
        QCOMPARE(data.settingsField(QStringLiteral("CompanyName")).toString(), QStringLiteral("shop"));
        QVERIFY(!data.settingsField(QStringLiteral("ResidTitr")).isValid());
    }

    // The storage place is a column of the row but never reachable from a sheet.
    void storagePlaceIsNotExposed()
    {
        const ReceiptSheetData data({{QStringLiteral("PlaceName"), QStringLiteral("shelf 3")}}, {});
        QVERIFY(!data.receiptField(QStringLiteral("PlaceName")).isValid());
        // The counts fix exactly how many receipt (21) and settings (9) columns a sheet can reach,
        // so adding or removing a reachable column means changing these numbers.
        QCOMPARE(ReceiptSheetData::receiptColumns().size(), 21);
        QVERIFY(!ReceiptSheetData::receiptColumns().contains(QStringLiteral("PlaceName"), Qt::CaseInsensitive));
        QCOMPARE(ReceiptSheetData::settingsColumns().size(), 9);
    }
};

QTEST_MAIN(TestReceiptFieldFormatter)
#include "tst_ReceiptFieldFormatter.moc"
