// Moving a shop between stores with copy-db: every cell exact, numbering going on, all or nothing.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/Money.h"
#include "core/data/Schema.h"
#include "core/data/StoreCopy.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Every row of every table, cell by cell, as text (amounts in their exact form, NULL apart from '').
QStringList contents(const QString& location)
{
    QStringList lines;
    QString error;
    const QString connection = QStringLiteral("dump");
    if (!Database::open(location, connection, &error))
        return {error};
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        for (const TableInfo* table : Schema::tables()) {
            QStringList names;
            for (const ColumnInfo& column : table->columns)
                names << column.name;
            QSqlQuery query(db);
            query.setNumericalPrecisionPolicy(QSql::HighPrecision);
            if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(names.join(','), table->name, table->keyColumn)))
                lines << query.lastError().text();
            while (query.next()) {
                QStringList cells{table->name};
                for (int i = 0; i < table->columns.size(); ++i) {
                    const QVariant value = query.value(i);
                    cells << (value.isNull() ? QStringLiteral("<null>")
                              : table->columns[i].kind == ColumnKind::Money ? Money::toText(value)
                                                                            : value.toString());
                }
                lines << cells.join('|');
            }
        }
    }
    Database::close(connection);
    return lines;
}

// Adds a receipt and a colour the usual way; their numbers.
QPair<qint64, qint64> addOneOfEach(const QString& location)
{
    QString error;
    const QString connection = QStringLiteral("after");
    if (!Database::open(location, connection, &error))
        qFatal("%s", qPrintable(error));
    QPair<qint64, qint64> numbers;
    {
        QSqlQuery query(QSqlDatabase::database(connection, false));
        query.exec("INSERT INTO PAZIRESH (moshtariname) VALUES ('next') RETURNING ResidNum");
        query.next();
        numbers.first = query.value(0).toLongLong();
        query.exec("INSERT INTO Colors (ColorName) VALUES ('next') RETURNING ID");
        query.next();
        numbers.second = query.value(0).toLongLong();
    }
    Database::close(connection);
    return numbers;
}

// A shop with what a copy can get wrong: Persian text, NULL beside '', amounts beyond a double, gaps
// and a deleted newest receipt in the numbering, equal model names, a changed settings row.
void fillShop(TestDatabase& db)
{
    db.addReceipt({{"moshtariname", QString::fromUtf8("علی رضایی")}, {"partModel", QString::fromUtf8("مدل ۱۲ \"x\" 100%")},
                   {"datein", "1405/05/02"}, {"totalprice", 90071992547409930LL}, {"prepay", "12500.1234"},
                   {"statuss", QString::fromUtf8("آماده")}, {"tozih", ""}});
    db.addReceipt({{"moshtariname", "gone"}});
    db.addReceipt({{"moshtariname", QString::fromUtf8("كريم")}, {"minprice", 0}, {"ghatatprice", "-3.5"}});
    db.addReceipt({{"moshtariname", "deleted newest"}});
    db.exec("DELETE FROM PAZIRESH WHERE ResidNum IN (2, 4)");
    db.exec("INSERT INTO Colors (ColorName) VALUES (?), (?), (?)", {QString::fromUtf8("مشکی"), "red", "blue"});
    db.exec("DELETE FROM Colors WHERE ColorName = 'blue'");
    db.exec("INSERT INTO Models (ModelName) VALUES ('X1'), ('X1'), (?)", {QString::fromUtf8("گلکسی")});
    db.exec("UPDATE Setting SET CompanyName = ?, FootnoteLineTwo = NULL WHERE ID = 1", {QString::fromUtf8("تعمیرگاه")});
}

} // namespace

class StoreCopyTest : public QObject
{
    Q_OBJECT

private slots:
    // To the other kind of store and back (on the file run: file to file), cell for cell.
    void copiesEveryCellBothWaysAndNumberingGoesOn()
    {
        TestDatabase shop;
        fillShop(shop);
        QTemporaryDir dir;
        const QString middle = shop.isServer() ? dir.filePath("moved.db") : dir.filePath("middle.db");
        const QString back = shop.isServer() ? TestDatabase::makeServerDatabase() : dir.filePath("back.db");
        QString error;
        int receipts = -1;
        QVERIFY2(StoreCopy::copyStores(shop.path(), middle, &error, &receipts), qPrintable(error));
        QCOMPARE(receipts, 2);
        QVERIFY2(StoreCopy::copyStores(middle, back, &error), qPrintable(error));

        const QStringList original = contents(shop.path());
        QCOMPARE(original.size(), 2 + 2 + 3 + 1);
        QCOMPARE(contents(middle), original);
        QCOMPARE(contents(back), original);
        QVERIFY(original.first().contains("90071992547409930|"));

        // Receipt 4 and colour 3 were used once: they are never handed out again.
        QCOMPARE(addOneOfEach(middle), qMakePair(qint64(5), qint64(4)));
        QCOMPARE(addOneOfEach(back), qMakePair(qint64(5), qint64(4)));
        if (shop.isServer())
            TestDatabase::dropServerDatabase(back);
    }

    void targetWithReceiptsIsRefusedAndKept()
    {
        TestDatabase shop;
        fillShop(shop);
        TestDatabase full(QStringLiteral("full"));
        full.addReceipt({{"moshtariname", "kept"}});
        const QStringList before = contents(full.path());
        QString error;
        QVERIFY(!StoreCopy::copyStores(shop.path(), full.path(), &error));
        QVERIFY2(error.contains("PAZIRESH"), qPrintable(error));
        QCOMPARE(contents(full.path()), before);
    }

    // A copy that fails part-way leaves the target as it was: no file, or a server database still empty.
    void failedCopyLeavesNothing()
    {
        TestDatabase shop;
        fillShop(shop);
        QTemporaryDir dir;
        const QString source = dir.filePath("source.db");
        QString error;
        QVERIFY2(StoreCopy::copyStores(shop.path(), source, &error), qPrintable(error));
        // A file does not hold its columns to their sizes; a server does, and refuses the row.
        {
            QVERIFY(Database::open(source, "long", &error));
            QSqlQuery query(QSqlDatabase::database("long"));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO PAZIRESH (moshtariname) VALUES ('%1')").arg(QString(60, 'x'))));
        }
        Database::close("long");
        if (shop.isServer()) {
            const QString empty = TestDatabase::makeServerDatabase();
            QVERIFY(!StoreCopy::copyStores(source, empty, &error));
            QVERIFY2(error.contains("50"), qPrintable(error));
            QVERIFY(Database::openServerDatabase(empty, "check", &error));
            QCOMPARE(Database::registerTableCount(QSqlDatabase::database("check")), 0);
            Database::close("check");
            TestDatabase::dropServerDatabase(empty);
        }
        const QString target = dir.filePath("no/such/folder/target.db");
        QVERIFY(!StoreCopy::copyStores(source, target, &error));
        QVERIFY(!QFile::exists(target));
    }
};

QTEST_GUILESS_MAIN(StoreCopyTest)
#include "tst_storecopy.moc"
