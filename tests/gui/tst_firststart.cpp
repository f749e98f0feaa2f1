// The first start of an installed program: each choice, what it leaves behind, and what a failed choice
// leaves (nothing, and the dialog still open).
#include "SystemPlaces.h"
#include "UserFolders.h"
#include "TestProgram.h"

#include "core/data/Database.h"
#include "core/data/DatabaseChoice.h"
#include "core/data/DatabaseLocation.h"
#include "core/text/LeftToRight.h"
#include "gui/start/FirstStartDialog.h"
#include "ui_FirstStartDialog.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace orv;

namespace {

// Counts only the ASCII letters a to z and A to Z, so Persian words, digits and punctuation all
// pass; an empty text has none and returns false.
bool hasLatinLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

// The text without what it sets apart to read left to right (paths, file names, commands).
QString withoutLeftToRightRuns(const QString& text)
{
    static const QRegularExpression run(QStringLiteral("\\x{2066}[^\\x{2069}]*(\\x{2069}|$)"));
    return QString(text).remove(run);
}

// Returns -1 when the file does not open as a database or the count query gives no row, otherwise
// the number of rows in PAZIRESH, so a new empty database gives 0, not -1.
qint64 receiptsIn(const QString& path)
{
    qint64 count = -1;
    {
        QString error;
        // The inner braces end the query before the connection named "count" is closed below, so
        // no query outlives its connection.
        if (Database::open(path, QStringLiteral("count"), &error)) {
            QSqlQuery query(QStringLiteral("SELECT count(*) FROM PAZIRESH"), QSqlDatabase::database(QStringLiteral("count")));
            if (query.next())
                count = query.value(0).toLongLong();
        }
    }
    // Closed whether or not the open succeeded, so the next call can open "count" again.
    Database::close(QStringLiteral("count"));
    return count;
}

} // namespace

// Each test builds a FirstStartDialog on a path inside a temporary folder and swaps its file
// chooser for a lambda, so no real file dialog opens; errors reach m_errors through the handler
// set in init().
class FirstStartTest : public QObject
{
    Q_OBJECT

private slots:
    // The choices remembered go into a configuration folder of the test's own, never the user's.
    void initTestCase() { m_folders.emplace(); }
    // Drops the test's configuration folder once every test has run.
    void cleanupTestCase() { m_folders.reset(); }

    // Runs before each test, so error counts and prompt counts cover that test alone.
    void init()
    {
        m_errors.clear();
        // Collects every reported error, so tests can check how many there were and what they say.
        ErrorReport::setHandler([this](const QString& text) { m_errors << text; });
        Prompts::setAutomatic(true);
        // Empties the prompts earlier tests left, so a later takeAsked().size() counts only this
        // test's prompts.
        Prompts::takeAsked();
    }
    void cleanup() { ErrorReport::setHandler({}); }

    void offersThreeWaysInPersian()
    {
        QTemporaryDir home;
        // The path's folder does not exist yet; the dialog shows the path even so.
        FirstStartDialog dialog(home.filePath(QStringLiteral("orv/orv.db")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog.ui().LabelPath->text(), QDir::toNativeSeparators(home.filePath(QStringLiteral("orv/orv.db"))));
        QCOMPARE(dialog.ui().ButtonNew->text(), QStringLiteral("ساخت پایگاه داده تازه و خالی"));
        QVERIFY(dialog.ui().ButtonImport->text().startsWith(QStringLiteral("آوردن اطلاعات از فایل قدیمی orv.mdb")));
        QVERIFY(dialog.ui().ButtonOpen->text().startsWith(QStringLiteral("باز کردن فایل پایگاه داده دیگر")));
        // Without an old file found, no line names one and the choices close up under the path.
        QVERIFY(dialog.ui().LabelFound->isHidden() && dialog.ui().ButtonImportOther->isHidden());
        // With the found-file line hidden, the next label sits less than 10 pixels under the path,
        // so no empty row is left between them.
        QVERIFY(dialog.ui().Label2->y() - dialog.ui().LabelPath->geometry().bottom() < 10);
        // The last button ends inside the dialog, so closing up the layout cut nothing off.
        QVERIFY(dialog.ui().ButtonQuit->geometry().bottom() < dialog.height());
        // Return on the focused first choice makes the new database.
        QCOMPARE(QApplication::focusWidget(), dialog.ui().ButtonNew);
        QTest::keyClick(dialog.ui().ButtonNew, Qt::Key_Return);
        // The dialog accepts only after the database is made, which the count of 0 below confirms:
        // an unopenable file would give -1.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(receiptsIn(dialog.chosenDatabase()), 0);
    }

    // chosen file -> what the dialog ends with, the database it hands over and its receipts.
    void choices_data()
    {
        // The name of the button to click, found by object name in choices().
        QTest::addColumn<QString>("button");
        // What the file chooser returns; an empty string is a cancelled choice.
        QTest::addColumn<QString>("chosenFile");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("made");
        // A receipt count of -2 means any positive count; -1 rows are never checked, since only
        // accepted choices are counted.
        QTest::addColumn<qint64>("receipts");
        // Whether exactly one error is reported.
        QTest::addColumn<bool>("error");
        // The trailing slash lets each row append a file name directly.
        const QString legacy = QFileInfo(QStringLiteral(ORV_TEST_DATA "/legacy/")).absoluteFilePath() + QLatin1Char('/');
        QTest::newRow("new") << "ButtonNew" << "" << true << true << qint64(0) << false;
        // The import's receipt count depends on the test data, so -2 asks only that some receipts
        // came across.
        QTest::newRow("import") << "ButtonImport" << legacy + "orv.mdb" << true << true << qint64(-2) << false;
        QTest::newRow("import cancelled") << "ButtonImport" << "" << false << false << qint64(-1) << false;
        // The chosen old file lacks a column: the import fails, reports one error and makes
        // nothing.
        QTest::newRow("import refused") << "ButtonImport" << legacy + "orv-missing-column.mdb" << false << false
                                        << qint64(-1) << true;
        // The text "other" is swapped in choices() for the path of the database made there.
        // Opening it makes no file at the program's own path, hence made is false.
        QTest::newRow("open other") << "ButtonOpen" << "other" << true << false << qint64(1) << false;
        // A JSON file given as a database must fail with one error and leave the dialog open.
        QTest::newRow("open not a database") << "ButtonOpen" << legacy + "orv.expected.json" << false << false
                                             << qint64(-1) << true;
        QTest::newRow("open cancelled") << "ButtonOpen" << "" << false << false << qint64(-1) << false;
        // Quit rejects without asking for a file and, unlike the failures, closes the dialog.
        QTest::newRow("quit") << "ButtonQuit" << "" << false << false << qint64(-1) << false;
    }

    void choices()
    {
        QFETCH(QString, button);
        QFETCH(QString, chosenFile);
        QFETCH(bool, accepted);
        QFETCH(bool, made);
        QFETCH(qint64, receipts);
        QFETCH(bool, error);
        QTemporaryDir home;
        // Two folder levels that do not exist yet, so a failed choice that left its folder behind
        // would show up below.
        const QString path = home.filePath(QStringLiteral("share/orv/orv.db"));
        // Made for every row, though only "open other" uses it.
        TestDatabase other;
        other.addReceipt({{"moshtariname", QStringLiteral("رضا")}});
        if (chosenFile == QLatin1String("other"))
            chosenFile = other.path();

        FirstStartDialog dialog(path);
        QStringList captions;
        // Records each caption and hands back chosenFile; the captions are gathered but not
        // checked here.
        dialog.setFileChooser([&](QWidget*, const QString& caption, const QString&) {
            captions << caption;
            return chosenFile;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QPushButton*>(button)->click();

        // After a failed or cancelled choice the dialog stays open so the clerk can choose again;
        // only an accepted choice or Quit closes it.
        QCOMPARE(dialog.isVisible(), !accepted && button != QLatin1String("ButtonQuit"));
        QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(QFileInfo::exists(path), made);
        QCOMPARE(m_errors.size(), error ? 1 : 0);
        // A missing folder lists no files, so this holds whether or not the folder was made;
        // QDir::Hidden also catches files whose names begin with a dot.
        if (!made) // nothing left behind, not even the folder's half-written files
            QVERIFY(!QFileInfo::exists(path) && QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        if (accepted) {
            // A made database is the program's own path; an opened one is the other file itself,
            // not a copy.
            QCOMPARE(dialog.chosenDatabase(), made ? path : other.path());
            const qint64 count = receiptsIn(dialog.chosenDatabase());
            // The -2 row: any positive count is accepted.
            if (receipts == -2)
                QVERIFY(count > 0);
            else
                QCOMPARE(count, receipts);
        }
        if (button == QLatin1String("ButtonImport") && accepted)
            QCOMPARE(Prompts::takeAsked().size(), 1); // how many receipts came across
    }

    // An old file found where a shop keeps it is named, and bringing it across is the first choice: Return
    // brings it, without a file dialog. The small button beside it still lets the clerk point to another.
    void aFoundOldFileIsBroughtAcrossByDefault()
    {
        const QString legacy = QFileInfo(QStringLiteral(ORV_TEST_DATA "/legacy/orv.mdb")).absoluteFilePath();
        for (const bool other : {false, true}) {
            QTemporaryDir home;
            const QString path = home.filePath(QStringLiteral("orv/orv.db"));
            // The second argument names an old file found on this machine; with it the dialog
            // shows the found line and makes importing the default.
            FirstStartDialog dialog(path, legacy);
            int asked = 0;
            // Counts how often a file dialog would open; Return on the default import must open
            // none.
            dialog.setFileChooser([&](QWidget*, const QString&, const QString&) {
                ++asked;
                return legacy;
            });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QVERIFY(dialog.ui().LabelFound->isVisible());
            QVERIFY(dialog.ui().LabelFound->text().contains(QDir::toNativeSeparators(legacy)));
            // Outside its isolated runs (the path), the found line holds no Latin letters.
            QVERIFY(!hasLatinLetters(withoutLeftToRightRuns(dialog.ui().LabelFound->text())));
            QCOMPARE(QApplication::focusWidget(), dialog.ui().ButtonImport);
            QVERIFY(dialog.ui().ButtonImport->isDefault());
            // The small button beside the import asks for a file, here the same legacy file, so
            // both paths import it.
            if (other)
                dialog.ui().ButtonImportOther->click();
            else
                QTest::keyClick(dialog.ui().ButtonImport, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(asked, other ? 1 : 0);
            QCOMPARE(dialog.chosenDatabase(), path);
            QVERIFY(receiptsIn(path) > 0);
            // One prompt per pass, emptied each time, so the second pass counts only its own.
            QCOMPARE(Prompts::takeAsked().size(), 1);
        }
        // Neither pass may report an error.
        QCOMPARE(m_errors, QStringList());
    }

    // "Open another file" holds for the next starts of an installed program: the first-start dialog comes
    // back only when that file is gone, names it, and a new database then forgets the choice.
    void anotherFileIsRememberedUntilItIsGone()
    {
        m_folders.reset();
        // A fresh configuration folder, so no choice remembered by an earlier test makes the
        // first-start check false.
        m_folders.emplace();
        const QString installed = test::SystemPlaces::installedProgramFolders().constFirst();
        // With nothing remembered, an installed program must ask.
        QVERIFY(DatabaseLocation::needsFirstStartChoice(installed));
        TestDatabase other;
        other.addReceipt({{"moshtariname", QStringLiteral("رضا")}});

        // Opens the dialog for the installed program's own database; a non-empty missing file is
        // shown in place of that path, as on a start after the chosen file went away.
        auto choose = [&](const QString& button, const QString& file, const QString& missing) {
            FirstStartDialog dialog(DatabaseLocation::programDatabase(installed));
            if (!missing.isEmpty())
                dialog.showMissing(missing);
            dialog.setFileChooser([&](QWidget*, const QString&, const QString&) { return file; });
            dialog.show();
            if (!missing.isEmpty())
                QCOMPARE(dialog.ui().LabelPath->text(), QDir::toNativeSeparators(missing));
            dialog.findChild<QPushButton*>(button)->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        };
        choose(QStringLiteral("ButtonOpen"), other.path(), {});
        // The choice is remembered under the test's configuration folder, in its orv subfolder,
        // and never in the user's.
        QCOMPARE(QFileInfo(DatabaseChoice::settingsFile()).absolutePath(), m_folders->config() + QStringLiteral("/orv"));
        QVERIFY(QFileInfo::exists(DatabaseChoice::settingsFile()));
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(installed));
        // Later starts default to the opened file.
        QCOMPARE(DatabaseLocation::defaultPath(installed), other.path());

        // The stick is pulled out: the next start asks again, naming the file.
        const QString away = other.path() + QStringLiteral(".away");
        other.closeConnection(); // Windows moves no file that is open
        // Renaming the file makes it gone from its path, as a removed stick would.
        QVERIFY(QFile::rename(other.path(), away));
        QVERIFY(DatabaseLocation::needsFirstStartChoice(installed));
        // Choosing New on the dialog that names the remembered missing file.
        choose(QStringLiteral("ButtonNew"), {}, DatabaseChoice::remembered());
        QVERIFY(!DatabaseLocation::needsFirstStartChoice(installed));
        // A new database puts the default back to the program's own file and clears the remembered
        // choice.
        QCOMPARE(DatabaseLocation::defaultPath(installed), DatabaseLocation::programDatabase(installed));
        QCOMPARE(DatabaseChoice::remembered(), QString());
        // Puts the file back at its path before `other` goes out of scope.
        QVERIFY(QFile::rename(away, other.path()));
        QCOMPARE(m_errors, QStringList());
    }

    // What a failed choice says is Persian, naming the file left to right; only a system's own detail
    // (here SQLite's) may follow in English.
    void failuresAreSaidInPersian_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("systemDetail");
        QTest::addColumn<bool>("namesFile");
        const QString legacy = QFileInfo(QStringLiteral(ORV_TEST_DATA "/legacy/")).absoluteFilePath() + QLatin1Char('/');
        // The last line of the message is SQLite's own, in English.
        QTest::newRow("open: not a database") << "ButtonOpen" << legacy + "orv.expected.json" << "file is not a database" << true;
        QTest::newRow("import: not an Access file") << "ButtonImport" << legacy + "orv.expected.json" << "" << true;
        // "damaged" and "gone" are swapped in the test for the path of a copy in the temporary
        // folder.
        QTest::newRow("import: a damaged Access file") << "ButtonImport" << "damaged" << "" << true;
        QTest::newRow("import: a file that is gone") << "ButtonImport" << "gone" << "" << true;
        // This failure reports without naming the file.
        QTest::newRow("import: the old file lacks a column") << "ButtonImport" << legacy + "orv-missing-column.mdb" << "" << false;
    }
    void failuresAreSaidInPersian()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, systemDetail);
        QFETCH(bool, namesFile);
        QTemporaryDir home;
        // Both cases use old/orv.mdb in a new folder: "gone" never writes it, so the chosen path
        // names nothing, and "damaged" writes part of it.
        if (file == QLatin1String("damaged") || file == QLatin1String("gone")) {
            const QString copy = home.filePath(QStringLiteral("old/orv.mdb"));
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("old"))));
            if (file == QLatin1String("damaged")) {
                QFile original(QStringLiteral(ORV_TEST_DATA "/legacy/orv.mdb"));
                QVERIFY(original.open(QIODevice::ReadOnly));
                QFile broken(copy);
                QVERIFY(broken.open(QIODevice::WriteOnly));
                // Half the original plus 100 bytes: a 1,000,000-byte file gives 500,100. The file
                // is closed when `broken` goes out of scope at the end of this block, before the
                // dialog reads it.
                broken.write(original.read(original.size() / 2 + 100)); // an interrupted copy
            }
            file = copy;
        }
        FirstStartDialog dialog(home.filePath(QStringLiteral("share/orv/orv.db")));
        QStringList filters;
        dialog.setFileChooser([&](QWidget*, const QString&, const QString& filter) {
            filters << filter;
            return file;
        });
        dialog.show();
        dialog.findChild<QPushButton*>(button)->click();
        // Each failure reports exactly once.
        QCOMPARE(m_errors.size(), 1);
        const QString error = m_errors.first();
        if (namesFile)
            QVERIFY2(error.contains(LeftToRight::isolate(QDir::toNativeSeparators(file))), qPrintable(error));
        // With the isolated runs removed, only the Persian wording and any system detail remain to
        // check, line by line.
        QStringList lines = withoutLeftToRightRuns(error).split(u'\n');
        if (!systemDetail.isEmpty())
            QCOMPARE(lines.takeLast(), systemDetail);
        for (const QString& line : std::as_const(lines))
            QVERIFY2(!hasLatinLetters(line), qPrintable(error));
        // The file dialog's filters read left to right too: "(*.mdb *.MDB)", not "(mdb *.MDB.*".
        QCOMPARE(filters.size(), 1);
        // Filters come joined by ";;" and each is checked on its own.
        for (const QString& filter : filters.first().split(QStringLiteral(";;")))
            QVERIFY2(filter.contains(QChar(0x2066) + QStringLiteral("(*")), qPrintable(filter));
    }

private:
    // Optional, so a test can reset and rebuild the configuration folder partway through the run.
    std::optional<test::UserFolders> m_folders;
    QStringList m_errors;
};

ORV_GUI_TEST_MAIN(FirstStartTest)
#include "tst_firststart.moc"
