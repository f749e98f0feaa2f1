// The main window as laid out: bold register headings that read whole, the sort bar's caption whole at its
// designed place, and a larger window's room given to the register grid.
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

    // Every register heading reads whole in its bold type: each column is at least as wide as its heading
    // needs, and never narrower than designed.
    void registerHeadingsFitTheirColumns()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTableView* grid = main->ui().DBAdvGrid2;
        QHeaderView* header = grid->horizontalHeader();
        const QList<int> designed{64, 90, 90, 80, 64, 64, 64, 80, 75, 75, 64, 120, 64, 64, 64, 64, 64, 64, 64, 64, 64, 90};
        const QStringList& captions = RegisterStatement::captions();
        QCOMPARE(captions.size(), designed.size());
        for (int column = 0; column < captions.size(); ++column) {
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(QStringLiteral("%1: %2 px, needs %3")
                                    .arg(captions[column])
                                    .arg(header->sectionSize(column))
                                    .arg(header->sectionSizeHint(column))));
            QVERIFY(header->sectionSize(column) >= designed[column]);
        }
    }

    // At its designed size the window is laid out as designed; a larger or maximised window gives the
    // register grid the extra width and height, and the search and command panels keep their places
    // counted from the right edge.
    void registerGridTakesTheRoomOfALargerWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("designed") << QSize(773, 507);
        QTest::newRow("larger") << QSize(1400, 800);
        QTest::newRow("wider only") << QSize(1000, 507);
    }
    void registerGridTakesTheRoomOfALargerWindow()
    {
        QFETCH(QSize, size);
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->resize(size);
        QTRY_COMPARE(main->size(), size);
        const int wider = size.width() - 773;
        const int taller = size.height() - 507;
        const auto& ui = main->ui();
        QCOMPARE(ui.DBAdvGrid2->geometry(), QRect(8, 208, 760 + wider, 262 + taller));
        QCOMPARE(ui.Button5->geometry(), QRect(536 + wider, 33, 229, 55));
        QCOMPARE(ui.Button3->geometry(), QRect(534 + wider, 94, 231, 54));
        QCOMPARE(ui.Button1->geometry(), QRect(256 + wider, 8, 122, 30));
        QCOMPARE(ui.Panel2->geometry(), QRect(8 + wider, 18, 233, 145));
        QCOMPARE(ui.Edit1->geometry(), QRect(33, 106, 185, 32)); // inside the search panel, as designed
        QCOMPARE(ui.Panel1->geometry(), QRect(16, 169, 749 + wider, 33));
        QCOMPARE(ui.Label2->pos(), QPoint(607 + wider, 8));
        QCOMPARE(ui.RadioButton9->pos(), QPoint(38 + wider, 9));
        QCOMPARE(ui.Label3->geometry(), QRect(375 + wider, 481 + taller, 376, 13));
    }

    void maximisedWindowGivesTheGridTheScreen()
    {
        TestProgram program;
        MainWindow* main = program.windows->main();
        main->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_VERIFY(main->width() > 773);
        const QRect grid = main->ui().DBAdvGrid2->geometry();
        QCOMPARE(grid.right(), main->width() - 773 + 767);
        QCOMPARE(grid.bottom(), main->height() - 507 + 469);
        QCOMPARE(main->ui().Button5->geometry().right(), main->width() - 773 + 764);
    }
};

ORV_GUI_TEST_MAIN(MainWindowLooksTest)
#include "tst_mainwindowlooks.moc"
