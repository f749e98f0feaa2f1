// The main window as laid out: bold register headings, and the sort bar's caption whole at its designed place.
#include "TestProgram.h"

#include "core/register/RegisterStatement.h"
#include "gui/register/MainWindow.h"
#include "ui_MainWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace orv;

namespace {

// Width of the dark text drawn in one heading section: from the first to the last column holding ink.
int inkWidth(const QImage& image, const QRect& section)
{
    int first = -1;
    int last = -1;
    for (int x = section.left() + 2; x < section.right() - 1; ++x) {
        for (int y = section.top() + 2; y < section.bottom() - 1; ++y) {
            if (qGray(image.pixel(x, y)) < 110) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

class MainWindowLooksTest : public QObject
{
    Q_OBJECT

private slots:
    // The headings are drawn in bold type: the text is as wide as the bold face sets it, not the regular one.
    void registerHeadingsAreBold()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QHeaderView* header = main->ui().DBAdvGrid2->horizontalHeader();
        const QImage image = header->grab().toImage();
        QFont bold(QStringLiteral("Tahoma"));
        bold.setPixelSize(11);
        bold.setBold(true);
        QFont regular = bold;
        regular.setBold(false);
        int drawn = 0;
        int boldWidth = 0;
        int regularWidth = 0;
        const QStringList& captions = RegisterStatement::captions();
        for (int column = 0; column < captions.size(); ++column) {
            const int wide = QFontMetrics(bold).horizontalAdvance(captions[column]);
            const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
            if (wide + 8 > section.width() || !image.rect().contains(section))
                continue; // shortened or out of sight
            drawn += inkWidth(image, section);
            boldWidth += wide;
            regularWidth += QFontMetrics(regular).horizontalAdvance(captions[column]);
        }
        QVERIFY(boldWidth > regularWidth);
        QVERIFY2(qAbs(drawn - boldWidth) < qAbs(drawn - regularWidth),
                 qPrintable(QStringLiteral("drawn %1, bold %2, regular %3").arg(drawn).arg(boldWidth).arg(regularWidth)));
    }

    // "مرتب سازی  بر اساس" stands at (607, 8) of the sort bar, bold, and its whole text fits before the bar's edge.
    void sortCaptionFitsAtItsPlace()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QLabel* caption = main->ui().Label2;
        QCOMPARE(caption->pos(), QPoint(607, 8));
        QVERIFY(caption->geometry().right() < main->ui().Panel1->contentsRect().right());
        QVERIFY(caption->font().bold());
        QVERIFY(caption->font().pointSizeF() >= 8);
        QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <= caption->contentsRect().width());
    }
};

ORV_GUI_TEST_MAIN(MainWindowLooksTest)
#include "tst_mainwindowlooks.moc"
