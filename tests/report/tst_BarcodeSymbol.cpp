// Barcode encoding: symbol widths, code sets that scan back as printed, and
// values that cannot be encoded.

#include "report/BarcodeSymbol.h"

#include <QtTest>

using namespace orv;

class TestBarcodeSymbol : public QObject {
    Q_OBJECT

private slots:
    // Code 39: 13 modules per character plus 25 for start and stop, no check character.
    void code39Width_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("modules");
        QTest::newRow("empty: start and stop only") << QString() << 25;
        QTest::newRow("1 digit") << QStringLiteral("7") << 38;
        QTest::newRow("4 digits") << QStringLiteral("1234") << 77;
        QTest::newRow("7 digits") << QStringLiteral("1234567") << 116;
        QTest::newRow("8 digits") << QStringLiteral("12345678") << 129;
        QTest::newRow("10 digits") << QStringLiteral("1234567890") << 155;
    }

    void code39Width()
    {
        QFETCH(QString, value);
        QFETCH(int, modules);
        const BarcodeSymbol symbol = BarcodeSymbol::code39(value);
        QVERIFY(symbol.hasBars());
        QCOMPARE(symbol.moduleCount(), modules);
        QCOMPARE(symbol.text(), value);
        // Starts and ends with a bar.
        QVERIFY(symbol.isBar(0));
        QVERIFY(symbol.isBar(modules - 1));
    }

    // Code 128: 11 modules per symbol character plus 35 for start, check and stop.
    // Automatic code sets: letters of either case in set B, digit runs in set C.
    void code128Width_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("modules");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty: start, check, stop") << QString() << 35 << QString();
        QTest::newRow("1 letter") << QStringLiteral("A") << 46 << QStringLiteral("A");
        QTest::newRow("8 capitals") << QStringLiteral("ABCDEFGH") << 123 << QStringLiteral("ABCDEFGH");
        QTest::newRow("8 lower case") << QStringLiteral("abcdefgh") << 123 << QStringLiteral("abcdefgh");
        QTest::newRow("mixed case") << QStringLiteral("R58Nx12abc") << 145 << QStringLiteral("R58Nx12abc");
        QTest::newRow("8 digits in set C") << QStringLiteral("12345678") << 79 << QStringLiteral("12345678");
        QTest::newRow("Persian digits as ASCII") << QStringLiteral("۱۲۳۴۵۶۷۸") << 79 << QStringLiteral("12345678");
        QTest::newRow("Arabic-Indic digits as ASCII") << QStringLiteral("SN٠٩") << 79 << QStringLiteral("SN09");
    }

    void code128Width()
    {
        QFETCH(QString, value);
        QFETCH(int, modules);
        QFETCH(QString, encoded);
        const BarcodeSymbol symbol = BarcodeSymbol::code128(value);
        QVERIFY(symbol.hasBars());
        QCOMPARE(symbol.moduleCount(), modules);
        QCOMPARE(symbol.encodedText(), encoded);
        // The bars carry ASCII digits; the text under them is the value as stored.
        QCOMPARE(symbol.text(), value);
    }

    void code128EmptyValueIsBareSymbol()
    {
        const BarcodeSymbol symbol = BarcodeSymbol::code128(QString());
        // Start A (2,1,1,4,1,2), check character 0 (2,1,2,2,2,2), stop (2,3,3,1,1,1,2).
        QString pattern;
        for (int i = 0; i < symbol.moduleCount(); ++i)
            pattern += symbol.isBar(i) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(pattern, QStringLiteral("11010000100" "11011001100" "1100011101011"));
        QVERIFY(symbol.text().isEmpty());
    }

    // Bars that would read as a different serial are worse than none.
    void code128RefusesWhatItCannotCarry_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("Persian letters") << QStringLiteral("سریال۱۲");
        QTest::newRow("Latin-1 letter") << QStringLiteral("café");
        QTest::newRow("control character") << QStringLiteral("AB\tCD");
        QTest::newRow("beyond zint's length limit") << QString(200, QLatin1Char('a'));
    }

    void code128RefusesWhatItCannotCarry()
    {
        QFETCH(QString, value);
        const BarcodeSymbol symbol = BarcodeSymbol::code128(value);
        QVERIFY(!symbol.hasBars());
        QCOMPARE(symbol.moduleCount(), 0);
        QVERIFY(symbol.encodedText().isEmpty());
        QVERIFY(!symbol.error().isEmpty());
        QVERIFY(!symbol.text().isEmpty());  // still printed as text
    }

    void barRunsCoverEveryDarkModule()
    {
        const BarcodeSymbol symbol = BarcodeSymbol::code128(QStringLiteral("Rx9"));
        int dark = 0;
        for (int i = 0; i < symbol.moduleCount(); ++i)
            dark += symbol.isBar(i) ? 1 : 0;
        int covered = 0;
        int previousEnd = -1;
        for (const auto& [first, length] : symbol.barRuns()) {
            QVERIFY(first > previousEnd);  // runs are separated by at least one space
            covered += length;
            previousEnd = first + length;
        }
        QCOMPARE(covered, dark);
    }
};

QTEST_MAIN(TestBarcodeSymbol)
#include "tst_BarcodeSymbol.moc"
