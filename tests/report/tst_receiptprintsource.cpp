// What a print command reads: the stored receipt by its number and the settings row with ID 1.
#include "TestDatabase.h"

#include "core/data/DataError.h"
#include "core/data/Money.h"
#include "report/ReceiptFieldFormatter.h"
#include "report/ReceiptPrintSource.h"

#include <QTest>

using namespace orv;

class ReceiptPrintSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheStoredRowAndTheCurrentSettings()
    {
        TestDatabase db;
        // A first receipt is stored ahead of the one printed, so load must pick the row by its
        // number rather than taking the first row.
        db.addReceipt({{"moshtariname", "first"}});
        const qint64 number = db.addReceipt({{"moshtariname", "stored"}, {"minprice", 1250000}});
        ReceiptPrintSource source(db.connectionName());
        source.open();
        // The settings change after open(), so load has to read the settings at load time, not
        // when the source is opened.
        db.exec("UPDATE Setting SET CompanyName = ? WHERE ID = 1", {QString::fromUtf8("تعمیرگاه آریا")});

        const ReceiptPrintData data = source.load(QString::number(number));
        // One number yields exactly one receipt row.
        QCOMPARE(data.receiptRows.size(), 1);
        QCOMPARE(data.receiptRows[0].value("moshtariname").toString(), QStringLiteral("stored"));
        QCOMPARE(data.settings.value("CompanyName").toString(), QString::fromUtf8("تعمیرگاه آریا"));

        // A change saved later shows on the next print without reopening anything.
        db.exec("UPDATE Setting SET CompanyName = 'new' WHERE ID = 1");
        QCOMPARE(source.load(QString::number(number)).settings.value("CompanyName").toString(), QStringLiteral("new"));
    }

    // The sheet's amount comes from the stored value exactly, never through binary leftovers.
    void amountsPrintExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        // A double keeps only about 15 to 16 significant digits, so eighteen nines, or 15 digits
        // with 4 decimals, would come out altered if routed through one. Thousands commas group
        // only the whole part, for example 9,999,999,999,999.99.
        QTest::newRow("largest whole amount") << "999999999999999999" << "999,999,999,999,999,999";
        QTest::newRow("15 digits, 2 decimals") << "9999999999999.99" << "9,999,999,999,999.99";
        QTest::newRow("15 digits, 4 decimals") << "99999999999.9999" << "99,999,999,999.9999";
        QTest::newRow("negative with decimals") << "-1234567.25" << "-1,234,567.25";
        QTest::newRow("a shop's deposit") << "125000000" << "125,000,000";
    }
    void amountsPrintExactly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        QVariant amount;
        // The parsed QVariant is stored in both money columns, and each one must print the same
        // text.
        QVERIFY(Money::parse(typed, &amount));
        TestDatabase db;
        const qint64 number = db.addReceipt({{"minprice", amount}, {"prepay", amount}});
        ReceiptPrintSource source(db.connectionName());
        source.open();
        const QVariantMap row = source.load(QString::number(number)).receiptRows.value(0);
        QCOMPARE(ReceiptFieldFormatter::displayText("minprice", row.value("minprice")), printed);
        QCOMPARE(ReceiptFieldFormatter::displayText("prepay", row.value("prepay")), printed);
    }

    void numbersWithoutAReceipt_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("refused");
        // An empty number is refused with a DataError carrying notSavedMessage. An unknown number,
        // or text such as "1 or 1=1", gives no rows and must not match the stored receipt.
        QTest::newRow("unsaved: no number yet") << "" << true;
        QTest::newRow("no such receipt") << "999" << false;
        QTest::newRow("not a number") << "1 or 1=1" << false;
    }
    void numbersWithoutAReceipt()
    {
        QFETCH(QString, number);
        QFETCH(bool, refused);
        TestDatabase db;
        db.addReceipt({});
        ReceiptPrintSource source(db.connectionName());
        source.open();
        // A throw skips straight to the catch, so reaching QVERIFY(!refused) means load returned
        // normally.
        try {
            QVERIFY(source.load(number).receiptRows.isEmpty());
            QVERIFY(!refused);
        } catch (const DataError& error) {
            QVERIFY(refused);
            QCOMPARE(error.text(), ReceiptPrintSource::notSavedMessage());
        }
    }

    void missingSettingsRowPrintsEmptyHeads()
    {
        TestDatabase db;
        db.addReceipt({});
        // With the settings row deleted, the receipt still loads and settings comes back as an
        // empty map.
        db.exec("DELETE FROM Setting");
        ReceiptPrintSource source(db.connectionName());
        source.open();
        const ReceiptPrintData data = source.load("1");
        QCOMPARE(data.receiptRows.size(), 1);
        QVERIFY(data.settings.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ReceiptPrintSourceTest)
#include "tst_receiptprintsource.moc"
