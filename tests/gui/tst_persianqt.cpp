// Qt's own dialogs speak Persian whatever the machine's language: message-box buttons and the file chooser.
#include "TestProgram.h"

#include "core/text/LeftToRight.h"
#include "gui/app/ErrorDialog.h"
#include "ui_ErrorDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace orv;

namespace {

QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    const auto buttons = dialog->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    }
    return texts;
}

bool hasLatinLetters(const QString& text)
{
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
}

} // namespace

class PersianQtTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tests run in an English or neutral locale, as on a machine not set up for Persian.
        QVERIFY(QLocale::system().language() != QLocale::Persian);
    }

    void messageBoxButtons()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("ORV"), QStringLiteral("؟"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save | QMessageBox::Discard);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QStringList texts = buttonTexts(&box);
        texts.sort();
        QCOMPARE(texts, (QStringList{"انصراف", "تأیید", "دورانداختن", "ذخیره"}));
    }

    void fileChooser()
    {
        QTemporaryDir dir;
        QFileDialog dialog(nullptr, QStringLiteral("ORV"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList texts = buttonTexts(dialog.findChild<QDialogButtonBox*>());
        texts.sort();
        QCOMPARE(texts, (QStringList{"انصراف", "بازکردن"}));
        // Its labels too: "Look in:", "File name:", "Files of type:".
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            QVERIFY2(!hasLatinLetters(label->text().remove(QLatin1Char('&'))), qPrintable(label->text()));
    }

    // The file list's type of a folder, which Qt's own Persian translation lacks, as the program's file
    // views show it.
    void folderTypeInTheFileChooser()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("backups")));
        QFileDialog dialog(nullptr, QStringLiteral("ORV"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show(); // the program's file view guard gives it the program's icon provider
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QTRY_VERIFY(model->index(dir.filePath(QStringLiteral("backups"))).isValid());
        QCOMPARE(model->type(model->index(dir.filePath(QStringLiteral("backups")))), QStringLiteral("پوشه"));
        // The folder shown above the list is a path, read left to right.
        auto* lookIn = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->layoutDirection(), Qt::LeftToRight);
    }

    // An error box shows a line without Persian (a path, a system's English detail) left to right, set apart
    // from the Persian around it; a path inside a Persian line is set apart where the message is written.
    void errorBoxSetsPathLinesLeftToRight()
    {
        const auto previous = ErrorReport::setHandler({}); // the real box
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<ErrorDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->ui().LabelText->text();
            box->accept();
        });
        ErrorReport::show(QStringLiteral("فایل پشتیبان ساخته نشد:\n/home/clerk/backups/ORV-1.db\nchecksum mismatch in header"));
        ErrorReport::setHandler(previous);
        QCOMPARE(shown.split(u'\n'),
                 (QStringList{QStringLiteral("فایل پشتیبان ساخته نشد:"),
                              LeftToRight::isolate(QStringLiteral("/home/clerk/backups/ORV-1.db")),
                              LeftToRight::isolate(QStringLiteral("checksum mismatch in header"))}));
    }

    // The print preview's commands too (its toolbar: zoom, page setup, print...).
    void printPreviewCommands()
    {
        QPrintPreviewDialog preview;
        QStringList commands;
        for (const QAction* action : preview.findChildren<QAction*>()) {
            if (!action->text().isEmpty() && !action->isSeparator())
                commands << action->text();
        }
        QVERIFY(commands.size() > 10);
        for (const QString& text : std::as_const(commands))
            QVERIFY2(!hasLatinLetters(text), qPrintable(text));
    }
};

ORV_GUI_TEST_MAIN(PersianQtTest)
#include "tst_persianqt.moc"
