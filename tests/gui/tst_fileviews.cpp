// File views shown on the database's own folder (the export dialog, the backup window's lists) while
// another program opens and closes the database: the program keeps its locks, so the write-ahead log stays
// and what the program saves afterwards reaches other programs.
//
// The other program is this test executable started again (DatabasePeer).
#include "SystemPlaces.h"
#include "TestProgram.h"

#include "core/data/TableDataSet.h"
#include "gui/backup/BackupWindow.h"
#include "gui/register/MainWindow.h"
#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>

using namespace orv;

namespace {

QString peerReads(const QString& path, const QString& statement)
{
    return DatabasePeer::reads(path, statement);
}

// Descriptors of this process that point at a deleted file (Linux keeps a list of them; Windows removes
// no file that is open).
QStringList deletedFilesHeld()
{
    QStringList held;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target.endsWith(QLatin1String(" (deleted)")))
            held << target;
    }
    return held;
}

// Waits until a file view has listed `folder` and had time to decide each file's type and icon.
void waitForListing(QWidget* window, const QString& folder)
{
    window->grab();
    if (auto* model = window->findChild<QFileSystemModel*>())
        QTRY_VERIFY(model->index(folder).isValid());
    // Files come in batches; the view asks for their icons as it paints them.
    QTest::qWait(500);
    window->grab();
}

} // namespace

class FileViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void databaseKeepsItsLogWhileFileViewsShowItsFolder_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("export dialog") << QStringLiteral("export");
        QTest::newRow("backup window") << QStringLiteral("backup");
        QTest::newRow("print dialog") << QStringLiteral("print");
    }

    void databaseKeepsItsLogWhileFileViewsShowItsFolder()
    {
        QFETCH(QString, view);
        if (view == QLatin1String("print") && test::SystemPlaces::onWindows())
            QSKIP("Windows shows its own print dialog, which lists no files of the program's");
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) {
            db.addReceipt({{"moshtariname", QStringLiteral("رضا")}});
        });
        const QString path = program.db.path();
        const QString folder = QFileInfo(path).absolutePath();
        // A home without a documents folder: the export dialog opens the working folder, which holds the
        // database.
        const QByteArray home = qgetenv("HOME");
        const QString workingFolder = QDir::currentPath();
        qputenv("HOME", folder.toLocal8Bit());
        QDir::setCurrent(folder);
        auto restore = qScopeGuard([&] {
            qputenv("HOME", home);
            QDir::setCurrent(workingFolder);
        });

        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-wal")));

        QString whileShown;
        bool logKept = false;
        const auto peerWhileShown = [&] {
            whileShown = peerReads(path, QStringLiteral("SELECT moshtariname FROM PAZIRESH WHERE ResidNum = 1"));
            logKept = QFileInfo::exists(path + QStringLiteral("-wal"));
        };

        if (view == QLatin1String("export")) {
            bool seen = false;
            bool openedInFolder = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog || seen)
                    return;
                seen = true;
                poll.stop();
                // Linux: opened in the working folder, for want of a documents folder. Windows always has
                // one, whatever HOME says: the clerk goes to the database's folder.
                openedInFolder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath()
                              == QFileInfo(folder).canonicalFilePath();
                if (!openedInFolder)
                    dialog->setDirectory(folder);
                waitForListing(dialog, folder);
                peerWhileShown();
                dialog->reject();
            });
            poll.start(50);
            QTest::mouseClick(main->ui().Button6, Qt::LeftButton);
            QVERIFY(seen);
            QVERIFY(openedInFolder || test::SystemPlaces::onWindows());
        } else if (view == QLatin1String("print")) {
            // Printing to a file: the dialog completes file names from the home folder, here the database's.
            QPrinter printer;
            QPrintDialog dialog(&printer, main);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            waitForListing(&dialog, folder);
            peerWhileShown();
            dialog.reject();
        } else {
            BackupWindow* backup = program.windows->backup();
            backup->setCurrentFolder(folder);
            main->ui().Button2->click();
            QVERIFY(backup->isVisible());
            waitForListing(backup, folder);
            peerWhileShown();
            backup->close();
        }

        QCOMPARE(whileShown, QStringLiteral("رضا"));
        QVERIFY2(logKept, "another program closing the database deleted the program's write-ahead log");
        QCOMPARE(deletedFilesHeld(), QStringList());

        // A change the program saves now is what other programs read.
        TableDataSet* receipts = program.data->receipts();
        QVERIFY(receipts->locateKey(1));
        receipts->edit();
        receipts->setFieldText(QStringLiteral("moshtariname"), QStringLiteral("مریم"));
        receipts->post();
        QCOMPARE(peerReads(path, QStringLiteral("SELECT moshtariname FROM PAZIRESH WHERE ResidNum = 1")),
                 QStringLiteral("مریم"));
        QCOMPARE(program.errors, QStringList());
    }
};

ORV_GUI_TEST_MAIN(FileViewsTest)
#include "tst_fileviews.moc"
