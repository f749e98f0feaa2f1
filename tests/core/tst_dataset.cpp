// The data layer: states, settling, saving, deleting, re-reading and optimistic locking, driven through
// field links as the windows' controls use them.
#include "TestDatabase.h"

#include "core/data/DataError.h"
#include "core/data/Database.h"
#include "core/data/DataSource.h"
#include "core/data/FieldLink.h"
#include "core/data/QueryDataSet.h"
#include "core/data/Schema.h"
#include "core/data/TableDataSet.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace orv;

namespace {

// A control as the windows have them: a text that the data layer shows and reads back.
struct FakeEdit
{
    // The show and read lambdas capture this, so a FakeEdit must stay where it was built; a copy
    // would still write into the original. They are set before the data source and field, because
    // attaching the link already shows the current row's value, and the first test checks that
    // right after construction.
    explicit FakeEdit(DataSource* source, const QString& field)
    {
        link.show = [this](const QString& value) { text = value; };
        link.read = [this] { return text; };
        link.setDataSource(source);
        link.setFieldName(field);
    }
    // What typing does: the edit request first, then the new text is pending.
    void type(const QString& typed)
    {
        // edit() comes before the text changes because it starts Edit, or Insert on an empty
        // table. setModified then marks the text as pending, so post reads it back through read.
        link.edit();
        text = typed;
        link.setModified();
    }
    // What a command does: it puts a text into the control, pending like typing.
    void put(const QString& value)
    {
        // No edit() call: this is used after insert(), when the data set is already in Insert.
        text = value;
        link.setModified();
    }
    FieldLink link;
    QString text;
};

// Reads the stored name straight from the database, bypassing the data set, so a test sees what is
// saved rather than what is pending.
QString nameAt(TestDatabase& db, qint64 number)
{
    return db.scalar("SELECT moshtariname FROM PAZIRESH WHERE ResidNum = ?", {number}).toString();
}

QString modelNames(TestDatabase& db)
{
    // Ordered by ID, so the joined list follows insertion order, and equal names stay
    // distinguishable by position.
    QSqlQuery query(QStringLiteral("SELECT ModelName FROM Models ORDER BY ID"), QSqlDatabase::database(db.connectionName()));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names.join(QLatin1Char(','));
}

} // namespace

class DataSetTest : public QObject
{
    Q_OBJECT

private slots:
    void typingStartsEditingAndSaveStores()
    {
        TestDatabase db;
        const qint64 number = db.addReceipt({{"moshtariname", QString::fromUtf8("علی")}});
        TableDataSet table(db.connectionName(), Schema::receipts());
        DataSource source(&table);
        table.open();
        FakeEdit name(&source, "moshtariname");
        QCOMPARE(name.text, QString::fromUtf8("علی"));
        name.type(QString::fromUtf8("رضا"));
        QCOMPARE(table.state(), DataSet::State::Edit);
        // Typing changed only the control, so the stored name is still the old one.
        QCOMPARE(nameAt(db, number), QString::fromUtf8("علی")); // pending until saved
        // post reads the pending text, writes it, returns to Browse and shows the stored value
        // again.
        table.post();
        QCOMPARE(table.state(), DataSet::State::Browse);
        QCOMPARE(nameAt(db, number), QString::fromUtf8("رضا"));
        QCOMPARE(name.text, QString::fromUtf8("رضا"));
    }

    // What becomes of a pending row when the table starts a new row, moves or is re-read.
    void settling_data()
    {
        QTest::addColumn<QString>("pending");  // "edit-changed", "edit-unchanged", "insert-put", "insert-empty"
        QTest::addColumn<QString>("action");   // "insert", "next", "first", "refresh"
        QTest::addColumn<int>("receipts");      // rows in PAZIRESH afterwards
        QTest::addColumn<QString>("firstName"); // stored name of receipt 1 afterwards

        // Four pending states times four actions make 16 rows.
        for (const char* action : {"insert", "next", "first", "refresh"}) {
            const QByteArray a(action);
            // A changed edit is saved by any of the actions, so receipt 1 ends up named changed
            // and the count stays 2.
            QTest::newRow("edited+" + a) << "edit-changed" << QString(action) << 2 << "changed";
            QTest::newRow("untouched+" + a) << "edit-unchanged" << QString(action) << 2 << "one";
            // An insert with a value put into it is saved, adding a third receipt.
            QTest::newRow("new with text+" + a) << "insert-put" << QString(action) << 3 << "one";
            // An insert into which nothing was put is dropped rather than saved as a blank
            // receipt.
            QTest::newRow("new, empty+" + a) << "insert-empty" << QString(action) << 2 << "one";
        }
    }
    void settling()
    {
        QFETCH(QString, pending);
        QFETCH(QString, action);
        QFETCH(int, receipts);
        QFETCH(QString, firstName);

        TestDatabase db;
        db.addReceipt({{"moshtariname", "one"}});
        db.addReceipt({{"moshtariname", "two"}});
        TableDataSet table(db.connectionName(), Schema::receipts());
        DataSource source(&table);
        table.open();
        FakeEdit name(&source, "moshtariname");
        // The status control is used for the insert-put case, so the new row's name stays empty
        // while the row still carries a value.
        FakeEdit status(&source, "statuss");

        // The table opens on its first row, receipt 1, so an edit pends against that receipt.
        if (pending == "edit-changed")
            name.type("changed");
        else if (pending == "edit-unchanged")
            table.edit();
        else if (pending == "insert-put") {
            table.insert();
            status.put(QString::fromUtf8("درحال انجام"));
        } else
            table.insert();

        // Each action settles the pending row before doing its own work. Only insert then leaves
        // the table in Insert, with a fresh row.
        if (action == "insert")
            table.insert();
        else if (action == "next")
            table.next();
        else if (action == "first")
            table.first();
        else
            table.refresh();

        QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH").toInt(), receipts);
        QCOMPARE(nameAt(db, 1), firstName);
        QCOMPARE(table.state(), action == "insert" ? DataSet::State::Insert : DataSet::State::Browse);
    }

    void insertSavesAtItsPlaceAndGetsItsNumber()
    {
        TestDatabase db;
        db.addReceipt({{"moshtariname", "one"}});
        db.addReceipt({{"moshtariname", "two"}});
        TableDataSet table(db.connectionName(), Schema::receipts());
        DataSource source(&table);
        table.open();
        // Moves to position 1, so the insert happens in the middle of the rows.
        table.next();
        FakeEdit number(&source, "ResidNum");
        FakeEdit name(&source, "moshtariname");
        table.insert();
        // The new row takes the current position 1, and "two" moves down to position 2.
        QCOMPARE(table.recNo(), 1);
        // The number is empty until the database assigns it on saving.
        QCOMPARE(number.text, QString());
        name.put("three");
        table.post();
        // After receipts 1 and 2, the database gives 3, and the control shows it after post.
        QCOMPARE(number.text, QStringLiteral("3"));
        QCOMPARE(table.recNo(), 1);
        QCOMPARE(table.recordCount(), 3);
        table.last();
        // The saved row stays where it was inserted, so "two" remains the last row.
        QCOMPARE(table.displayText("moshtariname"), QStringLiteral("two"));
    }

    void cancelDropsAndReturnsToTheRowBefore()
    {
        TestDatabase db;
        db.addReceipt({{"moshtariname", "one"}});
        db.addReceipt({{"moshtariname", "two"}});
        TableDataSet table(db.connectionName(), Schema::receipts());
        DataSource source(&table);
        table.open();
        table.next();
        FakeEdit name(&source, "moshtariname");
        name.type("changed");
        // Cancelling an edit puts the stored value back into the control.
        table.cancel();
        QCOMPARE(name.text, QStringLiteral("two"));
        table.insert();
        name.put("new");
        // Cancelling an insert removes the unsaved row and returns to the row that was current
        // before it.
        table.cancel();
        QCOMPARE(table.recordCount(), 2);
        QCOMPARE(name.text, QStringLiteral("two"));
        QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH").toInt(), 2);
    }

    void saveOnABrowsingRowIsRefusedWithTheKnownText()
    {
        TestDatabase db;
        db.addReceipt({});
        TableDataSet table(db.connectionName(), Schema::receipts());
        table.open();
        try {
            table.post();
            QFAIL("post on a browsing data set must fail");
        } catch (const DataError& error) {
            // Code that shows this message relies on its exact wording.
            QCOMPARE(error.text(), QStringLiteral("Dataset not in edit or insert mode"));
        }
    }

    void editOnAnEmptyTableStartsANewRow()
    {
        TestDatabase db;
        TableDataSet table(db.connectionName(), Schema::receipts());
        DataSource source(&table);
        table.open();
        FakeEdit status(&source, "statuss");
        status.type(QString::fromUtf8("آماده"));
        // Typing into a table with no rows starts a new row instead of failing.
        QCOMPARE(table.state(), DataSet::State::Insert);
        table.post();
        QCOMPARE(db.scalar("SELECT statuss FROM PAZIRESH").toString(), QString::fromUtf8("آماده"));
    }

    void valuesTheColumnCannotTakeAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // "1405/09/21" is 10 characters, the size of datein, so one character more is refused.
        QTest::newRow("text at its size") << "datein" << "1405/09/21" << true;
        QTest::newRow("text one past its size") << "datein" << "1405/09/211" << false;
        QTest::newRow("amount") << "minprice" << "12500.5" << true;
        QTest::newRow("malformed amount") << "minprice" << "12a" << false;
        // Amounts take at most four decimals, as in the Money tests, so a fifth is refused.
        QTest::newRow("five decimals") << "minprice" << "1.00001" << false;
        // ResidNum is assigned by the database, so text typed into it is refused.
        QTest::newRow("receipt number") << "ResidNum" << "7" << false;
    }
    void valuesTheColumnCannotTakeAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        TestDatabase db;
        db.addReceipt({});
        TableDataSet table(db.connectionName(), Schema::receipts());
        table.open();
        table.edit();
        bool thrown = false;
        try {
            // A refused value throws DataError and nothing is stored.
            table.setFieldText(field, text);
        } catch (const DataError&) {
            thrown = true;
        }
        QCOMPARE(!thrown, accepted);
    }

    void deleteRemovesTheRowAndMovesToTheNext()
    {
        TestDatabase db;
        for (const char* name : {"one", "two", "three"})
            db.addReceipt({{"moshtariname", name}});
        TableDataSet table(db.connectionName(), Schema::receipts());
        table.open();
        table.next();
        table.remove();
        // Removing "two" moves to the next row, "three".
        QCOMPARE(table.displayText("moshtariname"), QStringLiteral("three"));
        QCOMPARE(db.scalar("SELECT count(*) FROM PAZIRESH").toInt(), 2);
        table.remove();
        // Removing the last row leaves no next row, so the data set moves back to the previous
        // one, "one".
        QCOMPARE(table.displayText("moshtariname"), QStringLiteral("one"));
    }

    void refreshShowsOtherCopiesChangesAndKeepsTheRow()
    {
        TestDatabase db;
        for (const char* name : {"one", "two", "three"})
            db.addReceipt({{"moshtariname", name}});
        TableDataSet table(db.connectionName(), Schema::receipts());
        table.open();
        table.last();
        db.exec("DELETE FROM PAZIRESH WHERE ResidNum = 1");
        db.exec("UPDATE PAZIRESH SET moshtariname = 'THREE' WHERE ResidNum = 3");
        // Re-reading drops the deleted receipt and shows the new name, and it stays on receipt 3
        // by its key rather than by position.
        table.refresh();
        QCOMPARE(table.recordCount(), 2);
        QCOMPARE(table.displayText("moshtariname"), QStringLiteral("THREE"));
    }

    // Two running copies on one file: a row changed or deleted by the other copy since it was read is
    // neither overwritten nor lost; the save fails and keeps the user's values.
    void optimisticLocking_data()
    {
        QTest::addColumn<QString>("otherCopy");
        QTest::addColumn<QString>("ourAction");
        // Each message comes from DataError, so the test and the code share one wording per case.
        QTest::addColumn<QString>("message"); // what happened, in the user's language; the provider's text is its detail
        QTest::newRow("changed, we update") << "UPDATE PAZIRESH SET moshtariname = 'theirs'" << "update"
                                            << DataError::rowChanged();
        QTest::newRow("deleted, we update") << "DELETE FROM PAZIRESH" << "update" << DataError::rowDeleted();
        QTest::newRow("changed, we delete") << "UPDATE PAZIRESH SET statuss = 'theirs'" << "delete"
                                            << DataError::deleteOfChangedRow();
        QTest::newRow("deleted, we delete") << "DELETE FROM PAZIRESH" << "delete" << DataError::deleteOfDeletedRow();
    }
    void optimisticLocking()
    {
        QFETCH(QString, otherCopy);
        QFETCH(QString, ourAction);
        QFETCH(QString, message);
        TestDatabase db;
        db.addReceipt({{"moshtariname", "original"}});
        // Name and status are joined by |. coalesce stops a NULL status from making the whole text
        // NULL, since concatenating with NULL gives NULL.
        const QString before = db.scalar("SELECT moshtariname || '|' || coalesce(statuss, '') FROM PAZIRESH").toString();

        TableDataSet ours(db.connectionName(), Schema::receipts());
        DataSource source(&ours);
        ours.open();
        FakeEdit name(&source, "moshtariname");

        QString error;
        const QString otherConnection = QStringLiteral("other copy");
        // A second connection to the same file plays the other running copy.
        QVERIFY(Database::open(db.path(), otherConnection, &error));
        {
            // The query lives in its own scope, so it is gone before the connection is closed at
            // the end.
            QSqlQuery other(QSqlDatabase::database(otherConnection));
            QVERIFY(other.exec(otherCopy));
        }
        const QString theirs = db.scalar("SELECT moshtariname || '|' || coalesce(statuss, '') FROM PAZIRESH").toString();
        // Confirms the other copy's statement took effect. After a DELETE no row is left, so
        // theirs is empty.
        QVERIFY(theirs != before || otherCopy.startsWith("DELETE"));

        bool failed = false;
        try {
            if (ourAction == "update") {
                name.type("ours");
                ours.post();
            } else {
                ours.remove();
            }
        } catch (const DataError& e) {
            failed = true;
            QCOMPARE(e.text(), message);
            // The detail keeps the provider's text, which says whether an update or a deletion
            // could not find the row.
            QVERIFY(e.detail().startsWith(ourAction == "update" ? "Row cannot be located for updating"
                                                                : "Row cannot be located for deletion"));
        }
        QVERIFY(failed);
        QVERIFY(!message.contains("Row cannot be located"));
        if (ourAction == "update") {
            // A failed save stays in Edit and keeps the user's value, so nothing typed is lost.
            QCOMPARE(ours.state(), DataSet::State::Edit);
            QCOMPARE(ours.displayText("moshtariname"), QStringLiteral("ours"));
            // Cancel shows what the other copy stored.
            ours.cancel();
            // Section 0 of theirs is the name the other copy stored.
            QCOMPARE(ours.displayText("moshtariname"), theirs.section('|', 0, 0));
        }
        // Our failed update or delete left the database exactly as the other copy made it.
        QCOMPARE(db.scalar("SELECT moshtariname || '|' || coalesce(statuss, '') FROM PAZIRESH").toString(), theirs);
        Database::close(otherConnection);
    }

    // Two models share the name X1. Rows are located by their ID, so changing the second renames
    // only that one, giving X1,X2. Removing the first then leaves X2 alone.
    void modelsWithEqualNamesAreChangedOneAtATime()
    {
        TestDatabase db;
        db.exec("INSERT INTO Models (ModelName) VALUES ('X1')");
        db.exec("INSERT INTO Models (ModelName) VALUES ('X1')");
        TableDataSet models(db.connectionName(), Schema::models());
        DataSource source(&models);
        models.open();
        FakeEdit name(&source, "ModelName");
        models.next();
        name.type("X2");
        models.post();
        QCOMPARE(modelNames(db), QStringLiteral("X1,X2"));
        models.first();
        models.remove();
        QCOMPARE(modelNames(db), QStringLiteral("X2"));
    }

    void keyedQueryReadsRowsOnDemand()
    {
        TestDatabase db;
        for (int i = 0; i < 300; ++i)
            db.addReceipt({{"moshtariname", QStringLiteral("name %1").arg(i)}});
        QueryDataSet query(db.connectionName());
        // The first statement selects only the keys, with its parameter, in the wanted order. The
        // second reads rows for those keys, and only the two listed columns can be shown.
        query.setKeyedStatement("SELECT ResidNum FROM PAZIRESH WHERE moshtariname LIKE ? ORDER BY ResidNum DESC",
                                {"name 1%"}, "SELECT ResidNum, moshtariname FROM PAZIRESH", "ResidNum",
                                {Schema::receipts().columns[0], Schema::receipts().columns[1]});
        query.open();
        // 300 names, of which name 1, name 10 to 19 and name 100 to 199 match the pattern: 1 + 10
        // + 100 = 111.
        QCOMPARE(query.recordCount(), 111); // name 1, name 10..19, name 100..199
        // Keys are ordered descending, so the first row is name 199 and the last is name 1.
        QCOMPARE(query.displayText("moshtariname"), QStringLiteral("name 199"));
        query.last();
        QCOMPARE(query.displayText("moshtariname"), QStringLiteral("name 1"));
        // Reading the same row twice must give the same text.
        QCOMPARE(query.displayTextAt(50, 1), query.displayTextAt(50, 1));
        // A keyed query cannot be edited.
        QVERIFY_THROWS_EXCEPTION(DataError, query.edit());
    }

    void closedDataSetRefusesToMove()
    {
        TestDatabase db;
        TableDataSet table(db.connectionName(), Schema::receipts());
        // A data set that was never opened throws on moving, while displayText gives empty text
        // instead of throwing.
        QVERIFY_THROWS_EXCEPTION(DataError, table.first());
        QCOMPARE(table.displayText("moshtariname"), QString());
    }
};

QTEST_GUILESS_MAIN(DataSetTest)
#include "tst_dataset.moc"
