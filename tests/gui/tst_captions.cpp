// Titles and captions read as the clerk reads them: the messages carry the program's Persian name, and a
// caption laid out left to right reads left to right on the screen.
#include "TestProgram.h"

#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/MainWindow.h"
#include "ui_ReceiptWindow.h"

#include <QDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace orv;

namespace {

// Which columns of a picture hold caption ink: the light text on the buttons' purple.
QList<bool> inkColumns(const QImage& image, const QRect& area)
{
    QList<bool> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool ink = false;
        for (int y = area.top(); y <= area.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) > 215;
        columns << ink;
    }
    return columns;
}

// The caption as a painter in `direction` sets it in the button's place: light text on black.
QImage captionSetIn(const QPushButton* button, const QString& caption, Qt::LayoutDirection direction)
{
    QImage image(button->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(button->font());
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, caption);
    return image;
}

int differences(const QList<bool>& a, const QList<bool>& b)
{
    int count = 0;
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

} // namespace

class CaptionsTest : public QObject
{
    Q_OBJECT

    // The title of the next message box that opens; the box is closed.
    QString titleOfNextMessage(const std::function<void()>& open)
    {
        QString title;
        QTimer::singleShot(0, this, [&title] {
            // Errors show in the program's own error dialog, notices and questions in message boxes.
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            box->done(QDialog::Accepted);
        });
        open();
        return title;
    }

private slots:
    // Error reports, notices and questions carry the program's name in Persian, as its main window does.
    void messagesCarryThePersianName()
    {
        const QString name = QStringLiteral("برنامه ثبت تعمیرات");
        ErrorReport::setHandler({});
        Prompts::setAutomatic(false);
        QCOMPARE(titleOfNextMessage([] { ErrorReport::show(QStringLiteral("disk full")); }), name);
        QCOMPARE(titleOfNextMessage([] { Prompts::inform(nullptr, QStringLiteral("پیام")); }), name);
        QCOMPARE(titleOfNextMessage([] { Prompts::confirm(nullptr, QStringLiteral("حذف شود؟")); }), name);
        TestProgram program;
        QCOMPARE(program.windows->main()->windowTitle(), name);
    }

    // The three print buttons: Button1 reads left to right (the paper size first, at the left end), the
    // other two right to left (the paper size at the right end), as the window's own direction.
    void printButtonsReadInTheirDirection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("direction");
        QTest::newRow("A4, left to right") << "Button1" << QStringLiteral("A4 چاپ دونسخه در یک ") << int(Qt::LeftToRight);
        QTest::newRow("A5, right to left") << "ButtonPrint" << QStringLiteral("A5 چاپ یک نسخه در ") << int(Qt::RightToLeft);
        QTest::newRow("A5 two copies, right to left") << "Button2" << QStringLiteral("A5 چاپ دونسخه در یک")
                                                      << int(Qt::RightToLeft);
    }
    void printButtonsReadInTheirDirection()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, direction);
        TestProgram program;
        ReceiptWindow* window = program.windows->receipt();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* shown = program.find<QPushButton>(window, button.toLatin1());
        const QImage shot = shown->grab().toImage();
        const QRect inside = shown->rect().adjusted(4, 4, -4, -4);
        const QList<bool> drawn = inkColumns(shot, inside);
        const auto wanted = Qt::LayoutDirection(direction);
        const auto other = wanted == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
        const int asWanted = differences(drawn, inkColumns(captionSetIn(shown, caption, wanted), inside));
        const int asOther = differences(drawn, inkColumns(captionSetIn(shown, caption, other), inside));
        QVERIFY2(asWanted < asOther, qPrintable(QStringLiteral("%1 columns off as wanted, %2 the other way")
                                                   .arg(asWanted)
                                                   .arg(asOther)));
    }
};

ORV_GUI_TEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
