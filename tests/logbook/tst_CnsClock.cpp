/*
 * Checks the oxygen clock in two stages: the percentage per minute for an oxygen pressure, and the
 * pressure derived from circuit, setpoint, mix and depth. The last test chains both, feeding the
 * derived pressure into the clock, so single-precision rounding in the first stage can change the
 * band chosen in the second.
 */
#include "logbook/CnsClock.h"

#include <QTest>

#include <limits>

class TestCnsClock : public QObject {
    Q_OBJECT
private slots:
    void rate_data();
    void rate();
    void clock();
    void clockPressure_data();
    void clockPressure();
};

// Upper bounds belong to their band: 0.62 still gives 0.14 while 0.621 gives 0.15. NaN compares
// false with every bound, so it must end at the top rate instead of a low one.
void TestCnsClock::rate_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("rate");
    QTest::newRow("negative takes the first band") << -0.3 << 0.14;
    QTest::newRow("0.62 on the first bound") << 0.62 << 0.14;
    QTest::newRow("0.621 just above") << 0.621 << 0.15;
    QTest::newRow("0.70 in the wide band") << 0.70 << 0.18;
    QTest::newRow("1.12 in the second wide band") << 1.12 << 0.43;
    QTest::newRow("1.20 exactly") << 1.20 << 0.47;
    QTest::newRow("1.58 last bounded band") << 1.58 << 1.47;
    QTest::newRow("1.581 flat top rate") << 1.581 << 2.22;
    QTest::newRow("3.0 flat top rate") << 3.0 << 2.22;
    QTest::newRow("NaN takes the top rate") << std::numeric_limits<double>::quiet_NaN() << 2.22;
    // The refresh rounds p to single precision first: these land one band up.
    QTest::newRow("single 1.2 is above 1.2") << double(1.2f) << 0.48;
    QTest::newRow("single 0.62 is above 0.62") << double(0.62f) << 0.15;
    // As a float, 1.28 falls just below the decimal value, so unlike 1.2 and 0.62 it does not
    // cross its bound.
    QTest::newRow("single 1.28 stays in its band") << double(1.28f) << 0.54;
    QTest::newRow("single 1.0 is exact") << double(1.0f) << 0.33;
}

void TestCnsClock::rate()
{
    QFETCH(double, p);
    QFETCH(double, rate);
    QCOMPARE(CnsClock::ratePerMinute(p), rate);
}

void TestCnsClock::clock()
{
    // 60 minutes at 0.33 per minute make 19.8.
    QCOMPARE(CnsClock::calculSncClock(1.0, 60), 19.8);
    QCOMPARE(CnsClock::calculSncClock(1.6, 0), 0.0);
}

void TestCnsClock::clockPressure_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("setpoint");
    QTest::addColumn<double>("o2");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("cns40");   // the clock after 40 minutes
    // At 30 m the ambient pressure is 4 bar; 0.32 of it is 1.28, and 40 minutes at 0.54 give 21.6.
    QTest::newRow("nitrox 32 at 30 m") << 0 << 0 << 32.0 << 30.0 << double(1.28f) << 21.6;
    // Setpoint code 3 is ignored on circuit 1: 0.40 of 3 bar is 1.2, which as a float takes 0.48
    // per minute, hence 19.2.
    QTest::newRow("SCR uses its mix too") << 1 << 3 << 40.0 << 20.0 << double(1.2f) << 19.2;
    // On circuits 2 to 4 the setpoint code replaces mix and depth; here 2 selects 1.3 bar although
    // the dive is at 60 m.
    QTest::newRow("eCCR at 1.3 bar, whatever the depth") << 3 << 2 << 100.0 << 60.0 << double(1.3f) << 22.4;
    QTest::newRow("mCCR at 0.7 bar") << 2 << 10 << 100.0 << 30.0 << double(0.7f) << 7.2;
    QTest::newRow("hCCR at 1.6 bar") << 4 << 5 << 100.0 << 10.0 << double(1.6f) << 88.8;
    // No known setpoint: oxygen at ambient pressure, which can only overstate the dose.
    QTest::newRow("closed circuit without setpoint") << 3 << 0 << 100.0 << 30.0 << 4.0 << 88.8;
}

void TestCnsClock::clockPressure()
{
    QFETCH(int, circuit);
    QFETCH(int, setpoint);
    QFETCH(double, o2);
    QFETCH(double, depth);
    QFETCH(double, p);
    QFETCH(double, cns40);
    const double got = CnsClock::clockPressure(circuit, setpoint, o2, depth);
    // QCOMPARE tolerates only about one part in 10^12 on doubles, so the expected pressures must
    // be written as widened floats; a plain 1.28 would fail.
    QCOMPARE(got, p);
    QCOMPARE(CnsClock::calculSncClock(got, 40), cns40);
}

QTEST_GUILESS_MAIN(TestCnsClock)
#include "tst_CnsClock.moc"
