// Dates: the platform's reference date, its pattern letters in the local zone (the tests run in
// Europe/Paris), its default text form in universal time, and a clock that tests can fix.
#include "platform/Clock.h"
#include "platform/Dates.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

// Checks the conversion between reference seconds and dates, the formatter, the parser, the
// universal-time text and the clock. Slots with a _data partner run once per row, and each row
// carries its expected result as a literal, so a failure names the case. Expected local times are
// written for Paris, one hour ahead of UTC in winter and two in summer. Two tests change state
// that the whole process shares, the TZ variable and the fixed clock, and put it back before their
// last check, because later tests run in the same process.
class TestDates : public QObject {
    Q_OBJECT
private slots:
    void referenceDate_data();
    void referenceDate();
    void referenceDateRejectsWhatItCannotHold();
    void format_data();
    void format();
    void parse_data();
    void parse();
    void descriptionIsUniversalTime();
    void formatFollowsAChangeOfTheSystemZone();
    void clockCanBeFixed();
};

void TestDates::referenceDate_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("utc");
    QTest::newRow("the reference itself") << 0.0 << "2001-01-01T00:00:00.000Z";
    // One day back from the reference is 31 December 2000 at 00:00:00; the further half second
    // lands on the 30th at 23:59:59.500.
    QTest::newRow("before the reference") << -86400.5 << "2000-12-30T23:59:59.500Z";
    // 418125600 s is 4839 days and 36000 s, which gives 2 April 2014 at 10:00.
    QTest::newRow("a dive in 2014") << 418125600.0 << "2014-04-02T10:00:00.000Z";
    // 0.4 ms rounds to 0 ms, so the way back yields 0 and not 0.0004.
    QTest::newRow("milliseconds rounded") << 0.0004 << "2001-01-01T00:00:00.000Z";
}

void TestDates::referenceDate()
{
    QFETCH(double, seconds);
    QFETCH(QString, utc);
    const QDateTime date = Dates::fromReferenceSeconds(seconds);
    QCOMPARE(date.toUTC().toString(Qt::ISODateWithMs), utc);
    // A date holds whole milliseconds, so the way back is compared with the input rounded to three
    // decimals.
    QCOMPARE(Dates::toReferenceSeconds(date), std::round(seconds * 1000) / 1000);
}

void TestDates::referenceDateRejectsWhatItCannotHold()
{
    QVERIFY(!Dates::fromReferenceSeconds(std::nan("")).isValid());
    QVERIFY(!Dates::fromReferenceSeconds(INFINITY).isValid());
    // Finite, yet 1e303 ms is far beyond a 64-bit count, which ends near 9.2e18.
    QVERIFY(!Dates::fromReferenceSeconds(1e300).isValid());
    // An invalid date turns into NaN, which the first check above turns back into an invalid date.
    QVERIFY(std::isnan(Dates::toReferenceSeconds(QDateTime())));
}

void TestDates::format_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // In Paris this is 23:05:09.870, and the summer date below is 11:01, so the rows cover both
    // offsets.
    const QDateTime winter(QDate(2026, 12, 18), QTime(22, 5, 9, 870), QTimeZone::utc());
    const QDateTime summer(QDate(2011, 5, 17), QTime(9, 1), QTimeZone::utc());
    QTest::newRow("card date") << winter << "dd/MM/yyyy" << "18/12/2026";
    QTest::newRow("card time, local zone") << winter << "HH:mm" << "23:05";
    QTest::newRow("running time") << summer << "HH 'h' mm 'min.'" << "11 h 01 min.";
    QTest::newRow("crossing midnight in local time") << QDateTime(QDate(2026, 12, 31), QTime(23, 30), QTimeZone::utc())
                                                     << "dd/MM/yyyy HH:mm" << "01/01/2027 00:30";
    // Single letters do not pad: 11:01:00 gives 11:1:0.
    QTest::newRow("short fields") << summer << "d/M/yy H:m:s" << "17/5/11 11:1:0";
    QTest::newRow("names") << winter << "EEEE d MMMM, EEE MMM" << "Friday 18 December, Fri Dec";
    QTest::newRow("12-hour clock") << winter << "hh:mm a" << "11:05 PM";
    QTest::newRow("fractions truncated") << winter << "ss.SS" << "09.87";
    // A doubled quote stands for one quote, both inside quoted text and outside it, as after HH.
    QTest::newRow("quote inside quotes") << summer << "'o''clock' HH''" << "o'clock 11'";
    QTest::newRow("zone offset") << summer << "Z|ZZZZZ" << "+0200|+02:00";
    QTest::newRow("unknown letter kept") << summer << "qq" << "qq";
}

void TestDates::format()
{
    QFETCH(QDateTime, utc);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Dates::format(utc, pattern), expected);
    // Checked for each pattern: an invalid date gives empty text, not the pattern's literals.
    QCOMPARE(Dates::format(QDateTime(), pattern), QString());
}

void TestDates::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("expected");
    // The expected dates name no zone, so the text must be read as local time. An invalid expected
    // date means that the text must be refused.
    QTest::newRow("date") << "17/05/2011" << "dd/MM/yyyy" << QDateTime(QDate(2011, 5, 17), QTime(0, 0));
    QTest::newRow("date and time") << "2011-05-17 11:01" << "yyyy-MM-dd HH:mm" << QDateTime(QDate(2011, 5, 17), QTime(11, 1));
    QTest::newRow("blank form text") << "--/--/----" << "dd/MM/yyyy" << QDateTime();
    QTest::newRow("impossible day") << "31/02/2011" << "dd/MM/yyyy" << QDateTime();
    QTest::newRow("trailing text") << "17/05/2011x" << "dd/MM/yyyy" << QDateTime();
    QTest::newRow("empty") << "" << "HH:mm" << QDateTime();
    // A letter repeated ten times reads up to ten digits: more than an int holds.
    QTest::newRow("ten letters, too many digits for any field") << "9999999999" << "dddddddddd" << QDateTime();
    // Leading zeros do not overflow the field. Year and month are absent from the pattern and come
    // out as January 2000.
    QTest::newRow("ten letters, a day that fits") << "0000000017" << "dddddddddd" << QDateTime(QDate(2000, 1, 17), QTime(0, 0));
}

void TestDates::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QDateTime, expected);
    QCOMPARE(Dates::parse(text, pattern), expected);
}

// The zone's rules are kept between dates, yet a diver who travels and changes the system's zone sees the
// new one at once, with its own daylight saving.
void TestDates::formatFollowsAChangeOfTheSystemZone()
{
    const QByteArray before = qgetenv("TZ");
    const QDateTime summer(QDate(2011, 5, 17), QTime(9, 1), QTimeZone::utc());
    const QDateTime winter(QDate(2026, 12, 18), QTime(22, 5), QTimeZone::utc());
    const QString pattern = QStringLiteral("dd/MM HH:mm Z");
    QCOMPARE(Dates::format(summer, pattern), u"17/05 11:01 +0200"_qs);
    QCOMPARE(Dates::format(winter, pattern), u"18/12 23:05 +0100"_qs);
    qputenv("TZ", "America/New_York");
    // Only the variable has changed, no call tells Dates: 09:01 UTC must now read 05:01 in summer
    // time, and 22:05 UTC 17:05 in winter time.
    QCOMPARE(Dates::format(summer, pattern), u"17/05 05:01 -0400"_qs);
    QCOMPARE(Dates::format(winter, pattern), u"18/12 17:05 -0500"_qs);
    qputenv("TZ", "Pacific/Auckland");
    QCOMPARE(Dates::format(winter, pattern), u"19/12 11:05 +1300"_qs);
    qputenv("TZ", before);
    QCOMPARE(Dates::format(summer, pattern), u"17/05 11:01 +0200"_qs);
}

void TestDates::descriptionIsUniversalTime()
{
    // Whatever zone the date was made in: the local zone here is Europe/Paris.
    const QDateTime local(QDate(2026, 12, 19), QTime(0, 11, 56, 999));
    // Paris midnight is 23:00 UTC the day before, and the 999 ms are dropped, not rounded up to 57
    // s.
    QCOMPARE(Dates::description(local), u"2026-12-18 23:11:56 +0000"_qs);
    const QDateTime early(QDate(987, 7, 1), QTime(0, 0, 5), QTimeZone::utc());
    QCOMPARE(Dates::description(early), u"0987-07-01 00:00:05 +0000"_qs);
    QCOMPARE(Dates::description(QDateTime()), QString());
}

void TestDates::clockCanBeFixed()
{
    const QDateTime fixed(QDate(2026, 12, 18), QTime(22, 11, 56), QTimeZone::utc());
    Clock::setFixedNow(fixed);
    QVERIFY(Clock::isFixed());
    QCOMPARE(Clock::now(), fixed);
    QCOMPARE(Dates::description(Clock::now()), u"2026-12-18 22:11:56 +0000"_qs);
    // An invalid date releases the clock.
    Clock::setFixedNow({});
    QVERIFY(!Clock::isFixed());
    // The two readings are taken at different moments, hence a tolerance instead of equality.
    QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 60);
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_Dates.moc"
