// What a print command reads: the stored receipt by its number and the settings row with ID 1.
#include "TestDatabase.h"

#include "core/data/DataError.h"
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
        db.addReceipt({{"moshtariname", "first"}});
        const qint64 number = db.addReceipt({{"moshtariname", "stored"}, {"minprice", 1250000}});
        ReceiptPrintSource source(db.connectionName());
        source.open();
        db.exec("UPDATE Setting SET CompanyName = ? WHERE ID = 1", {QString::fromUtf8("تعمیرگاه آریا")});

        const ReceiptPrintData data = source.load(QString::number(number));
        QCOMPARE(data.receiptRows.size(), 1);
        QCOMPARE(data.receiptRows[0].value("moshtariname").toString(), QStringLiteral("stored"));
        QCOMPARE(data.settings.value("CompanyName").toString(), QString::fromUtf8("تعمیرگاه آریا"));

        // A change saved later shows on the next print without reopening anything.
        db.exec("UPDATE Setting SET CompanyName = 'new' WHERE ID = 1");
        QCOMPARE(source.load(QString::number(number)).settings.value("CompanyName").toString(), QStringLiteral("new"));
    }

    void numbersWithoutAReceipt_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("refused");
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
