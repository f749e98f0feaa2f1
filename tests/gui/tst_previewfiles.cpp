// Every way to a file name that the receipt's print preview offers, tried as a clerk would on the database's
// own folder: the print dialog, and saving a PDF under the database's name, its companions' names, a link to
// it, or an ordinary name. The database is never written over and never opened by anything but SQLite: the
// program keeps its locks, so another program opening and closing the database afterwards leaves its
// write-ahead log, and what the program saves next is what every other program reads.
#include "TestProgram.h"

#include "core/data/TableDataSet.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

using namespace orv;

namespace {

QAction* actionOf(QWidget* dialog, const std::function<bool(const QString&)>& matches)
{
    const QList<QAction*> actions = dialog->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (matches(action->text()))
            return action;
    }
    return nullptr;
}

// Plays the clerk in the preview and the dialogs it opens: runs `command` of the preview once, gives
// `fileName` to whatever dialog asks for a file, answers "yes" to replacing it, then closes the preview.
class Clerk : public QObject
{
public:
    Clerk(QString command, QString fileName) : m_command(std::move(command)), m_fileName(std::move(fileName))
    {
        connect(&m_poll, &QTimer::timeout, this, &Clerk::look);
        m_poll.start(50);
    }
    bool commandFound = false;
    bool fileNameGiven = false;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QMetaObject::invokeMethod(yes ? static_cast<QObject*>(yes) : box, yes ? "click" : "accept", Qt::QueuedConnection);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Typed into the name box, where the dialog also completes names from the folder.
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_fileName);
            fileNameGiven = true;
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection); // "Save", as the clerk presses it
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            // Qt's print dialog names the file to print to in its "filename" box, completing from the folder.
            auto* name = print->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (name && name->isVisible() && name->isEnabled()) {
                name->setText(m_fileName);
                fileNameGiven = true;
                QMetaObject::invokeMethod(print->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), "click",
                                          Qt::QueuedConnection);
            } else {
                print->reject();
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) { // the preview
            if (m_done) {
                dialog->reject();
                return;
            }
            m_done = true;
            const bool pdf = m_command == QLatin1String("pdf");
            QAction* action = actionOf(dialog, [pdf](const QString& text) {
                return pdf ? text.contains(QLatin1String("PDF")) : (text == QStringLiteral("چاپ") || text == QLatin1String("Print"));
            });
            commandFound = action;
            // Later, from the event loop: this poll does not run again until it returns.
            if (action)
                QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
        }
    }

    QString m_command, m_fileName;
    bool m_done = false;
    QTimer m_poll;
};

} // namespace

class PreviewFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void theDatabaseIsNeverAFileToPrintTo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("fileName"); // in the database's folder; "@link" is a link to the database
        QTest::addColumn<QString>("written");  // the PDF made, empty when refused
        QTest::newRow("print dialog, the database") << "print" << "orv.db" << "";
        QTest::newRow("PDF, the database") << "pdf" << "orv.db" << "";
        QTest::newRow("PDF, its write-ahead log") << "pdf" << "orv.db-wal" << "";
        QTest::newRow("PDF, its shared memory") << "pdf" << "orv.db-shm" << "";
        QTest::newRow("PDF, its journal") << "pdf" << "orv.db-journal" << "";
        QTest::newRow("PDF, a link to it") << "pdf" << "@link" << "";
        QTest::newRow("PDF, a name without suffix") << "pdf" << "receipt" << "receipt.pdf";
    }
    void theDatabaseIsNeverAFileToPrintTo()
    {
        QFETCH(QString, command);
        QFETCH(QString, fileName);
        QFETCH(QString, written);
        TestProgram program(QDate(2026, 12, 12), [](TestDatabase& db) { db.addReceipt({{"moshtariname", "رضا"}}); });
        if (program.db.isServer())
            QSKIP("a database on a server has no file here");
        const QString path = program.db.path();
        const QDir folder(program.db.folder());
        QString target = folder.filePath(fileName);
        if (fileName == QLatin1String("@link") && QSysInfo::kernelType() == QLatin1String("winnt"))
            QSKIP("Windows makes a shortcut file, not a link the file system follows");
        if (fileName == QLatin1String("@link")) {
            target = folder.filePath(QStringLiteral("receipt-link.pdf"));
            QVERIFY(QFile::link(path, target));
        }
        const QString workingFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });

        program.windows->main()->show();
        QTest::mouseClick(program.find<QPushButton>(program.windows->main(), "Button3"), Qt::LeftButton);
        Clerk clerk(command, target);
        QTest::mouseClick(program.find<QPushButton>(program.windows->receipt(), "ButtonPrint"), Qt::LeftButton);
        QVERIFY2(clerk.commandFound, "the preview offers no such command");

        if (written.isEmpty()) {
            if (clerk.fileNameGiven) {
                QCOMPARE(program.errors.size(), 1);
                QVERIFY2(program.errors[0].contains(QStringLiteral("جایگزین نمی‌شود")), qPrintable(program.errors[0]));
            }
        } else {
            QCOMPARE(program.errors, QStringList());
            QVERIFY(QFileInfo(folder.filePath(written)).size() > 1000);
        }
        // Another program opens and closes the database; what this one saves next reaches it.
        QCOMPARE(DatabasePeer::reads(path, QStringLiteral("SELECT moshtariname FROM PAZIRESH WHERE ResidNum = 1")),
                 QStringLiteral("رضا"));
        QVERIFY2(QFileInfo::exists(path + QStringLiteral("-wal")), "the other program removed this one's write-ahead log");
        TableDataSet* receipts = program.data->receipts();
        receipts->edit();
        receipts->setFieldText(QStringLiteral("moshtariname"), QStringLiteral("مریم"));
        receipts->post();
        QCOMPARE(DatabasePeer::reads(path, QStringLiteral("SELECT moshtariname FROM PAZIRESH WHERE ResidNum = 1")),
                 QStringLiteral("مریم"));
        QCOMPARE(DatabasePeer::reads(path, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    }
};

ORV_GUI_TEST_MAIN(PreviewFilesTest)
#include "tst_previewfiles.moc"
