// Rebreather figures: truncations, the consumption tables and their colour thresholds.
#include "calculators/RebreatherFormulas.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace RebreatherFormulas;

namespace {
// Checks the rebreather formulas as plain functions, with no window involved. Each test with a
// _data partner runs once per row of that table, fetches the columns by name, calls one formula
// and compares the result. The two table tests walk kConsumptions instead and hand each row's
// figure to the function that picks its colour. Division by zero is an expected input here: the
// percentage and flow formulas return infinity, while sodaTime and the colour functions answer
// with an empty optional where no usable figure exists.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

// Lets std::optional<bool> travel as a data column, so that a row can expect "no decision" as well
// as true or false. The macro belongs at global scope, outside any namespace.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestRebreatherFormulas : public QObject {
    Q_OBJECT
private slots:
    void sodaTime_data();
    void sodaTime();
    void ccrBestTx_data();
    void ccrBestTx();
    void loopFlush();
    void breathedTable();
    void breathedColour_data();
    void breathedColour();
    void idealFlowTable();
    void flowColour_data();
    void flowColour();
};

void TestRebreatherFormulas::sodaTime_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("capacity");
    QTest::addColumn<double>("production");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    // Weight times capacity divided by production gives minutes: 2 * 100 / 1 = 200, which splits
    // into 3 h and 20 min.
    QTest::newRow("200 min") << 2.0 << 100.0 << 1.0 << true << 3 << 20;
    QTest::newRow("59.9 min: truncated, not rounded") << 59.9 << 1.0 << 1.0 << true << 0 << 59;
    QTest::newRow("negative: truncated toward zero") << -200.0 << 1.0 << 1.0 << true << -3 << -20;
    // 2147483647 h * 60 + 59 min is 128849018879 min. One minute more, in the next row, needs
    // 2147483648 h, which a 32-bit int cannot hold, so no value is expected there.
    QTest::newRow("largest hours that fit") << 128849018879.0 << 1.0 << 1.0 << true << 2147483647 << 59;
    QTest::newRow("hours past 32 bits") << 128849018880.0 << 1.0 << 1.0 << false << 0 << 0;
    QTest::newRow("no CO2 production: infinite") << 2.0 << 100.0 << 0.0 << false << 0 << 0;
    QTest::newRow("nothing typed: 0/0") << 0.0 << 0.0 << 0.0 << false << 0 << 0;
}

void TestRebreatherFormulas::sodaTime()
{
    QFETCH(double, weight);
    QFETCH(double, capacity);
    QFETCH(double, production);
    QFETCH(bool, valid);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    const auto t = RebreatherFormulas::sodaTime(weight, capacity, production);
    QCOMPARE(t.has_value(), valid);
    // QCOMPARE leaves the function on a mismatch, so t is dereferenced only when it holds a value.
    // The zeros in the invalid rows are fillers that are not compared.
    if (valid) {
        QCOMPARE(t->hours, hours);
        QCOMPARE(t->minutes, minutes);
    }
}

void TestRebreatherFormulas::ccrBestTx_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("o2");
    QTest::addColumn<double>("he");
    // The rows fit 1.0 bar of oxygen and nitrogen equal to air at the END. At 60 m (7 bar) oxygen
    // is 14.3 %, expected as 14; nitrogen is 79 * 4 / 7 = 45.1 %, which leaves 41 for helium.
    // Results are whole percents.
    QTest::newRow("60 m, END 30 m") << 60.0 << 30.0 << 14.0 << 41.0;
    QTest::newRow("40 m, END 30 m") << 40.0 << 30.0 << 20.0 << 17.0;
    // At 1 bar oxygen takes all 100 % and nitrogen another 79 %, so helium comes out as -79 and
    // must not be clamped to 0.
    QTest::newRow("surface: helium negative") << 0.0 << 0.0 << 100.0 << -79.0;
}

void TestRebreatherFormulas::ccrBestTx()
{
    QFETCH(double, depth);
    QFETCH(double, end);
    QFETCH(double, o2);
    QFETCH(double, he);
    const auto r = RebreatherFormulas::ccrBestTx(depth, end);
    QCOMPARE(r.o2Percent, o2);
    QCOMPARE(r.hePercent, he);
}

void TestRebreatherFormulas::loopFlush()
{
    // Pressure at 6 m is 6 / 10 + 1 = 1.6 bar, and 1.0 / 1.6 is 62.5 %.
    QCOMPARE(loopFlushO2Percent(1.0, 6.0), 62.5);
    QCOMPARE(loopFlushO2Percent(1.4, 30.0), 35.0);
    // Depth -10 m makes the pressure 0 bar, so the quotient is infinite and is returned as such.
    QCOMPARE(loopFlushO2Percent(1.0, -10.0), kInf);
}

// 32 % supply at 10 l/min: the table ignores the typed consumption and crosses 20.9 % between 1.4 and 1.5.
void TestRebreatherFormulas::breathedTable()
{
    // Oxygen left over total flow left: (3.2 - 1.0) / (10 - 1.0) = 24.44 %.
    QCOMPARE(breathedO2Percent(32, 10, 1.0), 24.444444444444);
    // Consumption equal to the flow leaves (3.2 - 10) / 0, a negative number over zero, hence
    // minus infinity.
    QCOMPARE(breathedO2Percent(32, 10, 10), -kInf);
    // One figure for each consumption from 0.8 to 1.8 in steps of 0.1. The loop runs to the size
    // of kConsumptions, so this array must grow with it.
    const double expected[] = {26.086956521739, 25.274725274725, 24.444444444444, 23.595505617978,
                               22.727272727273, 21.839080459770, 20.930232558140, 20.0,
                               19.047619047619, 18.072289156627, 17.073170731707};
    for (std::size_t i = 0; i < kConsumptions.size(); ++i) {
        const double value = breathedO2Percent(32, 10, kConsumptions[i]);
        QCOMPARE(value, expected[i]);
        // Index 7 is 1.5 l/min, where 1.7 / 8.5 gives 20.0 %; index 6 still gives 20.93 %. The
        // dereference relies on each figure being a number, since NaN has no answer.
        QCOMPARE(*breathedRowIsLow(value), i >= 7);
    }
}

void TestRebreatherFormulas::breathedColour_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<bool>>("low");
    QTest::newRow("20.9 exactly is not low") << 20.9 << std::optional<bool>(false);
    QTest::newRow("just under") << 20.89 << std::optional<bool>(true);
    QTest::newRow("+inf") << kInf << std::optional<bool>(false);
    QTest::newRow("-inf") << -kInf << std::optional<bool>(true);
    QTest::newRow("NaN leaves the colour") << kNaN << std::optional<bool>();
}

void TestRebreatherFormulas::breathedColour()
{
    QFETCH(double, value);
    QFETCH(std::optional<bool>, low);
    QCOMPARE(breathedRowIsLow(value), low);
}

// 40 % supply, 28 % wanted: six litres of supply per litre of oxygen used.
void TestRebreatherFormulas::idealFlowTable()
{
    // 1.0 * (100 - 28) / (40 - 28) = 72 / 12 = 6. Wanting the supply's own 40 % makes the divisor
    // 0, which gives infinity in the next check.
    QCOMPARE(idealFlow(40, 1.0, 28), 6.0);
    QCOMPARE(idealFlow(40, 1.0, 40), kInf);
    for (std::size_t i = 0; i < kConsumptions.size(); ++i) {
        const double row = idealFlowRow(40, kConsumptions[i], 28);
        QCOMPARE(row, 6 * kConsumptions[i]);
        QCOMPARE(*flowRowIsOutOfRange(row), false);
    }
    QCOMPARE(idealFlowRow(40, 0.8, 28), 4.8);
    QCOMPARE(idealFlowRow(40, 1.8, 28), 10.8);
}

void TestRebreatherFormulas::flowColour_data()
{
    QTest::addColumn<double>("flow");
    QTest::addColumn<std::optional<bool>>("outOfRange");
    // Both limits belong to the range; the rows at 2.99 and 20.01 fix that from the outside.
    QTest::newRow("3 exactly") << 3.0 << std::optional<bool>(false);
    QTest::newRow("20 exactly") << 20.0 << std::optional<bool>(false);
    QTest::newRow("2.99") << 2.99 << std::optional<bool>(true);
    QTest::newRow("20.01") << 20.01 << std::optional<bool>(true);
    QTest::newRow("infinite") << kInf << std::optional<bool>(true);
    QTest::newRow("NaN leaves the colour") << kNaN << std::optional<bool>();
}

void TestRebreatherFormulas::flowColour()
{
    QFETCH(double, flow);
    QFETCH(std::optional<bool>, outOfRange);
    QCOMPARE(flowRowIsOutOfRange(flow), outOfRange);
}

QTEST_GUILESS_MAIN(TestRebreatherFormulas)
#include "tst_RebreatherFormulas.moc"
