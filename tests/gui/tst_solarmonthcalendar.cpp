/*
 * Checks a solar month calendar widget against a fixed clock: it opens on the clock's day, moves
 * by arrow keys, the month menu and the head buttons without emitting dayClicked, emits it only
 * for a completed left click on a day, and draws Fridays red and the picked cell on light grey.
 * The helpers find head buttons by object name, click day cells at the centre of dayRect, and
 * sample pixels from grabbed images. Each test builds its own FixedClock and calendar.
 * DateEditWindow stands in for a host window that hides the calendar when its date edit loses the
 * focus.
 */
#include "core/calendar/FixedClock.h"
#include "core/calendar/SolarDate.h"
#include "gui/calendar/SolarMonthCalendar.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace orv;

namespace {

// 2026-12-12, a Saturday, is 1405/09/21.
const QDate saturday1405_09_21(2026, 12, 12);

QAbstractItemView* gridView(const SolarMonthCalendar& calendar)
{
    // Arrow keys in movesWithoutPick are sent to this view, the parent of dayGrid, and not to
    // dayGrid itself. qobject_cast gives null if that parent is not an item view.
    return qobject_cast<QAbstractItemView*>(calendar.dayGrid()->parentWidget());
}

QToolButton* button(const SolarMonthCalendar& calendar, const char* name)
{
    // Q_ASSERT stops a debug build when no QToolButton child has this name.
    auto* found = calendar.findChild<QToolButton*>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

void pick(SolarMonthCalendar& calendar, QDate day)
{
    const QRect cell = calendar.dayRect(day);
    // An empty rectangle means the day has no cell in the month shown. QVERIFY2 then fails the
    // test with the ISO date, returning from this helper only.
    QVERIFY2(!cell.isEmpty(), qPrintable(day.toString(Qt::ISODate)));
    QTest::mouseClick(calendar.dayGrid(), Qt::LeftButton, {}, cell.center());
}

// The current date is the cell drawn as picked, on the light grey brush.
bool drawnAsPicked(const SolarMonthCalendar& calendar)
{
    const QImage grid = calendar.dayGrid()->grab().toImage();
    // Samples a point 2 px inside the cell's top-left corner, away from the digits, and demands
    // exactly (220,220,220).
    return grid.pixelColor(calendar.dayRect(calendar.currentDate()).topLeft() + QPoint(2, 2)) == QColor(220, 220, 220);
}

bool hasRed(const QImage& image, const QRect& area)
{
    // Both bounds are inclusive, and the scan stops at the first hit. For example (200,40,40)
    // counts as red, while (150,20,20) and any grey do not.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    return false;
}

bool hasDark(const QImage& image, const QRect& area)
{
    // qGray weighs the channels (11r+16g+5b)/32, so pure red (255,0,0) gives 87. A red Friday
    // digit is therefore not "dark", which is why colours expects hasDark to be false on Fridays.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80)
                return true;
    return false;
}

// A window with a date edit that closes the calendar when the edit loses the focus to another control, as
// the receipt window does.
struct DateEditWindow
{
    // Members are initialised in declaration order, so `window` exists before the calendar and the
    // edit are parented to it; it then owns and deletes both.
    explicit DateEditWindow(const Clock& clock)
        : calendar(new SolarMonthCalendar(clock, &window))
        , edit(new QLineEdit(&window))
    {
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(300, 260);
        edit->setGeometry(10, 10, 120, 26);
        calendar->setGeometry(40, 40, 217, 170);
        // Using `window` as the context object drops this connection when the window is destroyed.
        // The calendar hides only when the focus moves from the edit to another widget; when the
        // application itself loses the focus, `now` is null and nothing happens.
        QObject::connect(qApp, &QApplication::focusChanged, &window, [this](QWidget* old, QWidget* now) {
            if (old == edit && now)
                calendar->hide();
        });
        window.show();
        window.activateWindow();
        // The edit takes the focus after show(), so tests start with the edit focused and the
        // calendar visible.
        edit->setFocus();
    }

    QWidget window;
    SolarMonthCalendar* calendar;
    QLineEdit* edit;
};

} // namespace

class TestSolarMonthCalendar : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheClocksToday();
    void doesNotFollowTheClock();
    void mousePickSetsDateAndEmits();
    void pickCompletesWhenTheCalendarClosesOnFocusLoss();
    void headControlsKeepTheFocus();
    void movesWithoutPick_data();
    void movesWithoutPick();
    void gregorianPicksGiveGregorianText();
    void colours();
};

void TestSolarMonthCalendar::startsOnTheClocksToday()
{
    FixedClock clock(saturday1405_09_21);
    SolarMonthCalendar calendar(clock);
    QCOMPARE(calendar.outDate(), "1405/09/21");
    QCOMPARE(calendar.dateKind(), SolarMonthCalendar::DateKind::Solar);
    QCOMPARE(button(calendar, "todayLink")->text(), QStringLiteral("امروز : 1405/09/21"));
    // DateEditWindow's geometry and the colours test resize use this same 217 by 170.
    QCOMPARE(calendar.sizeHint(), QSize(217, 170));

    // A calendar made by a form gets its clock afterwards.
    SolarMonthCalendar formMade;
    // Until setClock is called, the form-made calendar has no clock to take its date from.
    formMade.setClock(clock);
    QCOMPARE(formMade.outDate(), "1405/09/21");
}

void TestSolarMonthCalendar::doesNotFollowTheClock()
{
    // 23:59:30 on 2025-03-20 is 1403/12/30, the leap day. Advancing 60 seconds crosses into
    // 1404/01/01, which the today link follows but the shown date does not.
    FixedClock clock(QDateTime(QDate(2025, 3, 20), QTime(23, 59, 30)));
    SolarMonthCalendar calendar(clock);
    QSignalSpy picks(&calendar, &SolarMonthCalendar::dayClicked);
    calendar.show();
    QCOMPARE(calendar.outDate(), "1403/12/30");

    clock.advanceSecs(60);
    calendar.hide();
    calendar.show();
    QCOMPARE(calendar.outDate(), "1403/12/30");
    QCOMPARE(button(calendar, "todayLink")->text(), QStringLiteral("امروز : 1404/01/01"));

    // Moving to today by the link is not a pick, so the spy stays at zero.
    QTest::mouseClick(button(calendar, "todayLink"), Qt::LeftButton);
    QCOMPARE(calendar.outDate(), "1404/01/01");
    QCOMPARE(picks.count(), 0);
}

void TestSolarMonthCalendar::mousePickSetsDateAndEmits()
{
    FixedClock clock(saturday1405_09_21);
    SolarMonthCalendar calendar(clock);
    QSignalSpy picks(&calendar, &SolarMonthCalendar::dayClicked);
    calendar.show();
    calendar.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&calendar));

    pick(calendar, SolarDate::fromSolar(1405, 9, 5));
    QCOMPARE(picks.count(), 1);
    QCOMPARE(calendar.outDate(), "1405/09/05");
    QVERIFY(drawnAsPicked(calendar));
    QVERIFY(calendar.hasFocus());

    // A press without a release on a day picks nothing; nor does a right click.
    QTest::mousePress(calendar.dayGrid(), Qt::LeftButton, {}, calendar.dayRect(SolarDate::fromSolar(1405, 9, 9)).center());
    QTest::mouseClick(calendar.dayGrid(), Qt::RightButton, {}, calendar.dayRect(SolarDate::fromSolar(1405, 9, 10)).center());
    QCOMPARE(picks.count(), 1);
    QCOMPARE(calendar.outDate(), "1405/09/05");
}

void TestSolarMonthCalendar::pickCompletesWhenTheCalendarClosesOnFocusLoss()
{
    FixedClock clock(saturday1405_09_21);
    DateEditWindow window(clock);
    QVERIFY(QTest::qWaitForWindowActive(&window.window));
    QVERIFY(window.edit->hasFocus());
    QSignalSpy picks(window.calendar, &SolarMonthCalendar::dayClicked);

    // The click takes the focus from the edit, so focusChanged hides the calendar during the
    // click. The pick must still be counted and the date kept.
    pick(*window.calendar, SolarDate::fromSolar(1405, 9, 30));
    QCOMPARE(picks.count(), 1);
    QCOMPARE(window.calendar->outDate(), "1405/09/30");
    QVERIFY(!window.calendar->isVisible());
}

void TestSolarMonthCalendar::headControlsKeepTheFocus()
{
    FixedClock clock(saturday1405_09_21);
    DateEditWindow window(clock);
    QVERIFY(QTest::qWaitForWindowActive(&window.window));

    QSignalSpy picks(window.calendar, &SolarMonthCalendar::dayClicked);
    // The clicks run in order: next year, previous year, today, then the switch to Gregorian. That
    // is why the date ends as 2026/12/12.
    for (const char* name : {"previousYearButton", "nextYearButton", "todayLink", "calendarSwitchButton"}) {
        QTest::mouseClick(button(*window.calendar, name), Qt::LeftButton);
        QVERIFY2(window.edit->hasFocus(), name);
        QVERIFY2(window.calendar->isVisible(), name);
    }
    QCOMPARE(window.calendar->outDate(), "2026/12/12");

    // The month menu pops up from the head; choosing February in it moves the date there. (Offscreen, the
    // closed pop-up stays the active window, so the focus is checked on real platforms only.)
    QTimer::singleShot(0, &window.window, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
    });
    QTest::mouseClick(button(*window.calendar, "monthButton"), Qt::LeftButton);
    QCOMPARE(window.calendar->outDate(), "2026/02/12");
    QVERIFY(window.calendar->isVisible());
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QVERIFY(window.edit->hasFocus());
    QCOMPARE(picks.count(), 0);
}

void TestSolarMonthCalendar::movesWithoutPick_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");

    // In the right-to-left grid, Left is the next day and Right the day before. Month 6 has 31
    // days and month 7 has 30, so 1405/06/31 clamps to 1405/07/30. The leap day 1403/12/30 clamps
    // to 1404/12/29 in a common year.
    QTest::newRow("down arrow") << "1405/09/21" << "Down" << "1405/09/28";
    QTest::newRow("up arrow into last month") << "1405/09/05" << "Up" << "1405/08/28";
    QTest::newRow("left arrow is the next day") << "1405/09/30" << "Left" << "1405/10/01";
    QTest::newRow("right arrow is the day before") << "1405/09/21" << "Right" << "1405/09/20";
    QTest::newRow("month menu") << "1405/09/21" << "month 12" << "1405/12/21";
    QTest::newRow("month menu into a shorter month") << "1405/06/31" << "month 7" << "1405/07/30";
    QTest::newRow("next year") << "1405/09/21" << "nextYearButton" << "1406/09/21";
    QTest::newRow("previous year") << "1405/09/21" << "previousYearButton" << "1404/09/21";
    QTest::newRow("leap day to a common year") << "1403/12/30" << "nextYearButton" << "1404/12/29";
    QTest::newRow("today link") << "1399/12/30" << "todayLink" << "1405/09/21";
    QTest::newRow("switch to Gregorian") << "1405/09/21" << "calendarSwitchButton" << "2026/12/12";
    QTest::newRow("switch on the leap day") << "1403/12/30" << "calendarSwitchButton" << "2025/03/20";
}

void TestSolarMonthCalendar::movesWithoutPick()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, expected);

    FixedClock clock(saturday1405_09_21);
    SolarMonthCalendar calendar(clock);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // The spy is made after the start date is set, so it counts only what the action emits.
    calendar.setCurrentDate(SolarDate::fromText(start));
    QSignalSpy picks(&calendar, &SolarMonthCalendar::dayClicked);

    if (action == "Down" || action == "Up" || action == "Left" || action == "Right") {
        const Qt::Key key = action == "Down" ? Qt::Key_Down
                          : action == "Up"   ? Qt::Key_Up
                          : action == "Left" ? Qt::Key_Left
                                             : Qt::Key_Right;
        QTest::keyClick(gridView(calendar), key);
    } else if (action.startsWith("month ")) {
        const int month = action.mid(6).toInt();
        // Triggers the menu action directly, without popping the menu up; action index month−1 is
        // month `month`.
        button(calendar, "monthButton")->menu()->actions().at(month - 1)->trigger();
    } else {
        // Any other action string is taken as a head button's object name.
        QTest::mouseClick(button(calendar, qPrintable(action)), Qt::LeftButton);
    }

    QCOMPARE(calendar.outDate(), expected);
    QCOMPARE(picks.count(), 0);
    QVERIFY(drawnAsPicked(calendar));
}

void TestSolarMonthCalendar::gregorianPicksGiveGregorianText()
{
    FixedClock clock(saturday1405_09_21);
    SolarMonthCalendar calendar(clock);
    QSignalSpy picks(&calendar, &SolarMonthCalendar::dayClicked);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));

    QTest::mouseClick(button(calendar, "calendarSwitchButton"), Qt::LeftButton);
    QCOMPARE(calendar.dateKind(), SolarMonthCalendar::DateKind::Gregorian);
    QVERIFY(button(calendar, "monthButton")->text().startsWith(QStringLiteral("دسامبر")));
    QCOMPARE(button(calendar, "monthButton")->menu()->actions().first()->text(), QStringLiteral("ژانویه"));
    QCOMPARE(button(calendar, "todayLink")->text(), QStringLiteral("امروز : 2026/12/12"));

    pick(calendar, QDate(2026, 12, 25));
    QCOMPARE(picks.count(), 1);
    QCOMPARE(calendar.outDate(), "2026/12/25");

    // In Gregorian mode the menu's second action is February, keeping the day: 2026/12/25 becomes
    // 2026/02/25.
    button(calendar, "monthButton")->menu()->actions().at(1)->trigger();
    QCOMPARE(calendar.outDate(), "2026/02/25");

    QTest::mouseClick(button(calendar, "calendarSwitchButton"), Qt::LeftButton);
    QCOMPARE(calendar.dateKind(), SolarMonthCalendar::DateKind::Solar);
    // Switching back converts the same day, 2026/02/25, to 1404/12/06.
    QCOMPARE(calendar.outDate(), "1404/12/06");
    QVERIFY(button(calendar, "monthButton")->text().startsWith(QStringLiteral("اسفند")));
}

// Fridays red and every other day black, the picked day red on light grey, a head shaded grey to white.
void TestSolarMonthCalendar::colours()
{
    FixedClock clock(saturday1405_09_21);
    SolarMonthCalendar calendar(clock);
    calendar.resize(217, 170);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // 1405/09/10 is picked so that the loop below meets both the picked cell and ordinary cells of
    // the same month.
    const QDate picked = SolarDate::fromSolar(1405, 9, 10);
    pick(calendar, picked);

    const QImage grid = calendar.dayGrid()->grab().toImage();
    for (int day = 1; day <= 30; ++day) {
        const QDate date = SolarDate::fromSolar(1405, 9, day);
        const QRect cell = calendar.dayRect(date);
        QVERIFY(!cell.isEmpty());
        QVERIFY(calendar.dayGrid()->isEnabled());
        // The picked cell is tested for red on grey only; for every other day, red and dark must
        // each match whether it is a Friday.
        if (date == picked) {
            QCOMPARE(grid.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(220, 220, 220));
            QVERIFY(hasRed(grid, cell));
        } else {
            QCOMPARE(grid.pixelColor(cell.topLeft() + QPoint(2, 2)), QColor(Qt::white));
            const bool friday = date.dayOfWeek() == Qt::Friday;
            QVERIFY2(hasRed(grid, cell) == friday, qPrintable(QString::number(day)));
            QVERIFY2(hasDark(grid, cell) == !friday, qPrintable(QString::number(day)));
        }
    }
    // Saturday first, in the right-hand column of the right-to-left grid; no week numbers.
    QCOMPARE(calendar.dayRect(saturday1405_09_21).right(), calendar.dayGrid()->width() - 1);

    const QImage whole = calendar.grab().toImage();
    const QWidget* head = calendar.findChild<QWidget*>("head");
    const int x = head->geometry().center().x() + 40;
    // The head is sampled at one column: its top row must be grey within 8 of 200, and its bottom
    // row at least 245.
    QVERIFY(qAbs(qGray(whole.pixel(x, head->geometry().top() + 1)) - 200) <= 8);
    QVERIFY(qGray(whole.pixel(x, head->geometry().bottom())) >= 245);
}

// QTEST_MAIN makes the QApplication that these widget tests need.
QTEST_MAIN(TestSolarMonthCalendar)
#include "tst_solarmonthcalendar.moc"
