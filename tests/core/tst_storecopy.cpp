// Moving a shop between stores with copy-db: every cell exact, numbering going on, all or nothing.
#include "TestDatabase.h"

#include "core/data/Database.h"
#include "core/data/Money.h"
#include "core/data/Schema.h"
#include "core/data/ServerAddress.h"
#include "core/data/StoreCopy.h"
#include "core/progress/Progress.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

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
    db.addReceipt({{"moshtariname", QString::fromUtf8("كريم")}, {"minprice", 0}, {"ghatatprice", "-3.5"},
                   {"tozih", QString::fromUtf8("خط اول\nخط دوم\tستون \\ N \\N\r")}});
    db.addReceipt({{"moshtariname", "deleted newest"}});
    db.exec("DELETE FROM PAZIRESH WHERE ResidNum IN (2, 4)");
    db.exec("INSERT INTO Colors (ColorName) VALUES (?), (?), (?)", {QString::fromUtf8("مشکی"), "red", "blue"});
    db.exec("DELETE FROM Colors WHERE ColorName = 'blue'");
    db.exec("INSERT INTO Models (ModelName) VALUES ('X1'), ('X1'), (?)", {QString::fromUtf8("گلکسی")});
    db.exec("UPDATE Setting SET CompanyName = ?, FootnoteLineTwo = NULL WHERE ID = 1", {QString::fromUtf8("تعمیرگاه")});
}

// A file shop of `count` receipts named "n<number>".
QString fileShop(const QTemporaryDir& dir, int count)
{
    const QString path = dir.filePath("shop.db");
    QString error;
    if (!Database::createNew(path, &error) || !Database::open(path, "fill", &error))
        qFatal("%s", qPrintable(error));
    {
        QSqlDatabase db = QSqlDatabase::database("fill");
        db.transaction();
        QSqlQuery query(db);
        query.prepare("INSERT INTO PAZIRESH (moshtariname, minprice) VALUES (?, ?)");
        for (int n = 1; n <= count; ++n) {
            query.addBindValue(QStringLiteral("n%1").arg(n));
            query.addBindValue(n * 1000);
            query.exec();
        }
        db.commit();
    }
    Database::close("fill");
    return path;
}

// Runs a statement on a database file of its own connection.
void onFile(const QString& path, const QString& statement)
{
    QString error;
    if (!Database::open(path, "edit", &error))
        qFatal("%s", qPrintable(error));
    {
        QSqlQuery query(QSqlDatabase::database("edit"));
        if (!query.exec(statement))
            qFatal("%s", qPrintable(query.lastError().text()));
    }
    Database::close("edit");
}

// Calls `action` once the copy has moved `at` rows.
class AtRow : public Progress
{
public:
    AtRow(qint64 at, std::function<void()> action) : m_at(at), m_action(std::move(action)) {}
    void begin(qint64, Unit) override {}
    bool update(qint64 done) override
    {
        if (done == m_at)
            m_action();
        return true;
    }

private:
    qint64 m_at;
    std::function<void()> m_action;
};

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
            // Named before anything is sent: the receipt, the column, its size.
            QVERIFY2(error.contains("receipt 5 (table PAZIRESH), column moshtariname: the text has 60 characters; "
                                    "the column takes 50"), qPrintable(error));
            QVERIFY2(error.contains("Nothing was copied"), qPrintable(error));
            QVERIFY(Database::openServerDatabase(empty, "check", &error));
            QCOMPARE(Database::registerTableCount(QSqlDatabase::database("check")), 0);
            Database::close("check");
            TestDatabase::dropServerDatabase(empty);
        }
        const QString target = dir.filePath("no/such/folder/target.db");
        QVERIFY(!StoreCopy::copyStores(source, target, &error));
        QVERIFY(!QFile::exists(target));
    }

    // An amount a hand-edited file holds as text that is no number is never copied as 0: the copy
    // stops, naming the receipt and the column, and the target is left as it was.
    void amountThatIsNoNumberStopsTheCopy()
    {
        QTemporaryDir dir;
        const QString source = fileShop(dir, 5);
        onFile(source, "UPDATE PAZIRESH SET minprice = 'abc' WHERE ResidNum = 3");
        onFile(source, "UPDATE PAZIRESH SET prepay = '  12.50 ' WHERE ResidNum = 4"); // a number, as text
        const QString target = TestDatabase::serverStore() ? TestDatabase::makeServerDatabase() : dir.filePath("copy.db");
        QString error;
        QVERIFY(!StoreCopy::copyStores(source, target, &error));
        QVERIFY2(error.contains("receipt 3 (table PAZIRESH), column minprice: 'abc' is not an amount"), qPrintable(error));
        QVERIFY2(error.contains("Nothing was copied"), qPrintable(error));
        if (TestDatabase::serverStore()) {
            QVERIFY(Database::openServerDatabase(target, "check", &error));
            QCOMPARE(Database::registerTableCount(QSqlDatabase::database("check")), 0);
            Database::close("check");
        } else {
            QVERIFY(!QFile::exists(target));
        }
        // Corrected, the shop copies, the amount written as text included.
        onFile(source, "UPDATE PAZIRESH SET minprice = 3000 WHERE ResidNum = 3");
        QVERIFY2(StoreCopy::copyStores(source, target, &error), qPrintable(error));
        QVERIFY(contents(target).join('\n').contains("|12.5|"));
        if (TestDatabase::serverStore())
            TestDatabase::dropServerDatabase(target);
    }

    // The connection to the server drops in the middle of the copy: the message says so and that nothing
    // was copied, and nothing was: the server keeps no receipt, a file target is not left behind.
    void droppedConnectionIsSaidAndNothingIsCopied()
    {
        if (!TestDatabase::serverStore())
            QSKIP("a database file has no connection to lose");
        QTemporaryDir dir;
        const QString file = fileShop(dir, 3000);
        // Into the server: the server's session ends while receipt 1500 is being stored.
        TestDatabase target("target");
        target.exec("CREATE FUNCTION cut_off() RETURNS trigger AS $$ BEGIN "
                    "IF NEW.moshtariname = 'n1500' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
                    "RETURN NEW; END $$ LANGUAGE plpgsql");
        target.exec("CREATE TRIGGER cut_off BEFORE INSERT ON PAZIRESH FOR EACH ROW EXECUTE FUNCTION cut_off()");
        QString error;
        QVERIFY(!StoreCopy::copyStores(file, target.path(), &error));
        QVERIFY2(error.contains("connection to the target server was lost") && error.contains("Nothing was copied"),
                 qPrintable(error));
        QVERIFY2(!error.contains("INSERT") && error.size() < 600, qPrintable(error));
        QCOMPARE(target.scalar("SELECT count(*) FROM PAZIRESH").toInt(), 0);

        // Out of the server: every session of the shop ends once 1000 rows have come.
        TestDatabase shop;
        QVERIFY(StoreCopy::copyStores(file, shop.path(), &error));
        const QString copy = dir.filePath("copy.db");
        AtRow cut(1000, [&] {
            TestDatabase::onServer(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'")
                                       .arg(ServerAddress::parse(shop.path())->databaseName()));
        });
        QVERIFY(!StoreCopy::copyStores(shop.path(), copy, &error, nullptr, &cut));
        QVERIFY2(error.contains("connection to the source server was lost") && error.contains("Nothing was copied"),
                 qPrintable(error));
        QVERIFY(!QFile::exists(copy));
    }
};

QTEST_GUILESS_MAIN(StoreCopyTest)
#include "tst_storecopy.moc"
