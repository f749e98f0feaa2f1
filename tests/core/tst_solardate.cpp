#include "core/calendar/FixedClock.h"
#include "core/calendar/SolarDate.h"

#include <QtTest>

using namespace orv;

class TestSolarDate : public QObject
{
    Q_OBJECT

private slots:
    void officialDates_data();
    void officialDates();
    void leapYears_data();
    void leapYears();
    void everyDayRoundTripsInOrder();
    void text_data();
    void text();
    void parse_data();
    void parse();
    void gregorianText();
    void fixedClock();
};

void TestSolarDate::officialDates_data()
{
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("solar");

    QTest::newRow("1403 new year") << QDate(2024, 3, 20) << "1403/01/01";
    QTest::newRow("1403 leap day") << QDate(2025, 3, 20) << "1403/12/30";
    QTest::newRow("1404 new year") << QDate(2025, 3, 21) << "1404/01/01";
    QTest::newRow("1404 last day") << QDate(2026, 3, 20) << "1404/12/29";
    QTest::newRow("1405 new year") << QDate(2026, 3, 21) << "1405/01/01";
    QTest::newRow("1399 leap day") << QDate(2021, 3, 20) << "1399/12/30";
    QTest::newRow("1405 Azar") << QDate(2026, 12, 12) << "1405/09/21";
    QTest::newRow("1393 Bahman") << QDate(2015, 1, 30) << "1393/11/10";
}

void TestSolarDate::officialDates()
{
    QFETCH(QDate, gregorian);
    QFETCH(QString, solar);

    QCOMPARE(SolarDate::toText(gregorian), solar);
    QCOMPARE(SolarDate::fromText(solar), gregorian);
    const QStringList parts = solar.split(u'/');
    QCOMPARE(SolarDate::fromSolar(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()), gregorian);
}

void TestSolarDate::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");

    QTest::newRow("1395") << 1395 << true;
    QTest::newRow("1399") << 1399 << true;
    QTest::newRow("1400") << 1400 << false;
    QTest::newRow("1403") << 1403 << true;
    QTest::newRow("1404") << 1404 << false;
}

void TestSolarDate::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);

    QCOMPARE(SolarDate::isLeapYear(year), leap);
    QCOMPARE(SolarDate::fromSolar(year, 12, 30).isValid(), leap);
    const int days = SolarDate::fromSolar(year + 1, 1, 1).toJulianDay() - SolarDate::fromSolar(year, 1, 1).toJulianDay();
    QCOMPARE(days, leap ? 366 : 365);
}

// Every day of forty years: text and back gives the same day, and text order is date order.
void TestSolarDate::everyDayRoundTripsInOrder()
{
    const QDate first = SolarDate::fromSolar(1380, 1, 1);
    const QDate last = SolarDate::fromSolar(1420, 12, 29);
    QString previous;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QString text = SolarDate::toText(day);
        QCOMPARE(text.size(), 10);
        QCOMPARE(SolarDate::fromText(text), day);
        QVERIFY2(previous < text, qPrintable(previous + " !< " + text));
        previous = text;
    }
}

void TestSolarDate::text_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("single-digit month and day") << SolarDate::fromSolar(1404, 2, 3) << "1404/02/03";
    QTest::newRow("three-digit year") << SolarDate::fromSolar(999, 1, 1) << "999/01/01";
    QTest::newRow("invalid date") << QDate() << "";
}

void TestSolarDate::text()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);

    QCOMPARE(SolarDate::toText(date), text);
}

void TestSolarDate::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    const QDate bahman10 = SolarDate::fromSolar(1393, 11, 10);
    QTest::newRow("ascii") << "1393/11/10" << bahman10;
    QTest::newRow("persian digits") << QString::fromUtf8("۱۳۹۳/۱۱/۱۰") << bahman10;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٣٩٣/١١/١٠") << bahman10;
    QTest::newRow("one-digit month and day") << "1404/2/3" << SolarDate::fromSolar(1404, 2, 3);
    QTest::newRow("spaces around") << " 1403/12/30 " << QDate(2025, 3, 20);

    QTest::newRow("no leap day in 1404") << "1404/12/30" << QDate();
    QTest::newRow("month 13") << "1403/13/01" << QDate();
    QTest::newRow("month 0") << "1403/00/10" << QDate();
    QTest::newRow("day 32") << "1403/01/32" << QDate();
    QTest::newRow("year 0") << "0/01/01" << QDate();
    QTest::newRow("signed year") << "+1403/01/01" << QDate();
    QTest::newRow("three-digit month") << "1403/001/01" << QDate();
    QTest::newRow("dashes") << "1403-01-01" << QDate();
    QTest::newRow("two parts") << "1403/01" << QDate();
    QTest::newRow("four parts") << "1403/01/01/01" << QDate();
    QTest::newRow("empty part") << "1403//01" << QDate();
    QTest::newRow("inner space") << "1403/ 1/01" << QDate();
    QTest::newRow("letters") << "abcd/ef/gh" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestSolarDate::parse()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);

    QCOMPARE(SolarDate::fromText(text), date);
}

void TestSolarDate::gregorianText()
{
    const QCalendar gregorian(QCalendar::System::Gregorian);
    QCOMPARE(SolarDate::toText(QDate(2025, 3, 21), gregorian), "2025/03/21");
    QCOMPARE(SolarDate::fromText(u"2025/03/21", gregorian), QDate(2025, 3, 21));
    QCOMPARE(SolarDate::fromText(u"2025/02/29", gregorian), QDate());
}

void TestSolarDate::fixedClock()
{
    FixedClock clock(QDateTime(QDate(2025, 3, 20), QTime(23, 59, 30)));
    QCOMPARE(SolarDate::toText(clock.today()), "1403/12/30");
    clock.advanceSecs(60);
    QCOMPARE(clock.now(), QDateTime(QDate(2025, 3, 21), QTime(0, 0, 30)));
    QCOMPARE(SolarDate::toText(clock.today()), "1404/01/01");
    clock.advanceDays(365);
    QCOMPARE(SolarDate::toText(clock.today()), "1405/01/01");
}

QTEST_GUILESS_MAIN(TestSolarDate)
#include "tst_solardate.moc"
