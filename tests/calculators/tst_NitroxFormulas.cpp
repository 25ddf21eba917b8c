// Nitrox figures against worked values; a zero divisor must come out as inf or NaN, not be caught.
#include "calculators/NitroxFormulas.h"

#include <QTest>

#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// QCOMPARE counts two NaNs as equal, although == does not, so NaN can stand as an expected value
// in a table.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

// Each function has a table of worked values and a test that runs once per row. Columns are
// fetched by name and type, so a change to addColumn must be repeated in the matching QFETCH.
class TestNitroxFormulas : public QObject {
    Q_OBJECT
private slots:
    void ppO2Choice_data();
    void ppO2Choice();
    void mod_data();
    void mod();
    void bestMix_data();
    void bestMix();
    void ead_data();
    void ead();
    void oxygenWindow_data();
    void oxygenWindow();
    void blend_data();
    void blend();
};

// An index outside the list, -1 or 5, gives 1.4 bar, the same as the third item.
void TestNitroxFormulas::ppO2Choice_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("bar");
    QTest::newRow("first item") << 0 << 1.2;
    QTest::newRow("third item") << 2 << 1.4;
    QTest::newRow("fifth item") << 4 << 1.6;
    QTest::newRow("no selection") << -1 << 1.4;
    QTest::newRow("past the last item") << 5 << 1.4;
}

void TestNitroxFormulas::ppO2Choice()
{
    QFETCH(int, index);
    QFETCH(double, bar);
    QCOMPARE(NitroxFormulas::ppO2ForPopupIndex(index), bar);
}

void TestNitroxFormulas::mod_data()
{
    QTest::addColumn<double>("o2Percent");
    QTest::addColumn<double>("ppO2");
    QTest::addColumn<double>("expected");
    QTest::newRow("EAN36 at 1.4 bar") << 36.0 << 1.4 << 28.888888888889;
    QTest::newRow("EAN32 at 1.4 bar") << 32.0 << 1.4 << 33.75;
    QTest::newRow("EAN32 at 1.6 bar") << 32.0 << 1.6 << 40.0;
    QTest::newRow("air at 1.4 bar") << 21.0 << 1.4 << 56.666666666667;
    QTest::newRow("pure oxygen at 1.6 bar") << 100.0 << 1.6 << 6.0;
    QTest::newRow("no oxygen: division by zero") << 0.0 << 1.4 << kInf;
}

void TestNitroxFormulas::mod()
{
    QFETCH(double, o2Percent);
    QFETCH(double, ppO2);
    QFETCH(double, expected);
    // For doubles QCOMPARE allows a relative difference of about 1e-12, which is why the tables
    // carry so many decimals. An expected 28.89 would fail.
    QCOMPARE(NitroxFormulas::mod(o2Percent, ppO2), expected);
}

// The reverse of mod: 30 m is 4 bar absolute, and 140 / 4 = 35 %. The result is not capped at 100,
// and at -10 m the absolute pressure is 0, which gives infinity.
void TestNitroxFormulas::bestMix_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("ppO2");
    QTest::addColumn<double>("expected");
    QTest::newRow("30 m at 1.4 bar") << 30.0 << 1.4 << 35.0;
    QTest::newRow("40 m at 1.6 bar") << 40.0 << 1.6 << 32.0;
    QTest::newRow("surface gives more than 100 %") << 0.0 << 1.6 << 160.0;
    QTest::newRow("-10 m: no pressure") << -10.0 << 1.4 << kInf;
}

void TestNitroxFormulas::bestMix()
{
    QFETCH(double, depth);
    QFETCH(double, ppO2);
    QFETCH(double, expected);
    QCOMPARE(NitroxFormulas::bestMix(depth, ppO2), expected);
}

// The depth scales by the nitrogen share relative to air: 40 × 64 / 79 - 10 = 22.405 m. With 40 %
// at 3 m, 13 × 60 / 79 is 9.873, just under 10, hence the negative depth.
void TestNitroxFormulas::ead_data()
{
    QTest::addColumn<double>("o2Percent");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("expected");
    QTest::newRow("air is its own EAD") << 21.0 << 30.0 << 30.0;
    QTest::newRow("EAN36 at 30 m") << 36.0 << 30.0 << 22.405063291139;
    QTest::newRow("rich mix, shallow: negative, not clamped") << 40.0 << 3.0 << -0.126582278481;
}

void TestNitroxFormulas::ead()
{
    QFETCH(double, o2Percent);
    QFETCH(double, depth);
    QFETCH(double, expected);
    QCOMPARE(NitroxFormulas::ead(o2Percent, depth), expected);
}

void TestNitroxFormulas::oxygenWindow_data()
{
    QTest::addColumn<double>("o2Percent");
    QTest::addColumn<double>("minPpO2");
    QTest::addColumn<double>("maxDepth");
    QTest::addColumn<double>("minDepth");
    QTest::addColumn<double>("bestDepth");
    // Lean mixes hit the 0.79 bar nitrogen depth first, rich ones the 1.6 bar depth.
    QTest::newRow("EAN32: nitrogen depth is shallower") << 32.0 << 0.5 << 40.0 << 5.625 << 1.617647058824;
    // Nitrogen would allow 0.79 / 0.20 = 3.95 bar, or 29.5 m, so the 10 m oxygen limit wins. The
    // minimum, 0.5 / 0.8 = 0.625 bar, lies above the surface and stays negative.
    QTest::newRow("EAN80: 1.6 bar depth is shallower") << 80.0 << 0.5 << 10.0 << -3.75 << 10.0;
    // With no nitrogen 0.79 / 0 is infinite, and taking the smaller depth still yields the finite
    // 6 m.
    QTest::newRow("pure oxygen: infinite nitrogen depth") << 100.0 << 1.0 << 6.0 << 0.0 << 6.0;
    QTest::newRow("no oxygen") << 0.0 << 0.16 << kInf << kInf << -2.1;
    // A minimum of 0 over 0 % oxygen is 0/0, so that one field is NaN while the other two match
    // the row above.
    QTest::newRow("no oxygen, no minimum: 0/0") << 0.0 << 0.0 << kInf << kNaN << -2.1;
}

void TestNitroxFormulas::oxygenWindow()
{
    QFETCH(double, o2Percent);
    QFETCH(double, minPpO2);
    QFETCH(double, maxDepth);
    QFETCH(double, minDepth);
    QFETCH(double, bestDepth);
    const auto w = NitroxFormulas::oxygenWindow(o2Percent, minPpO2);
    QCOMPARE(w.maxDepthMetres, maxDepth);
    QCOMPARE(w.minDepthMetres, minDepth);
    QCOMPARE(w.bestDepthMetres, bestDepth);
}

// Oxygen to add is (final × (finalO2 - 21) - initial × (initialO2 - 21)) / 79, the remainder being
// air. For the topped tank, (200 × 11 - 50 × 11) / 79 = 20.886 bar.
void TestNitroxFormulas::blend_data()
{
    QTest::addColumn<double>("initialBar");
    QTest::addColumn<double>("finalBar");
    QTest::addColumn<double>("initialO2");
    QTest::addColumn<double>("finalO2");
    QTest::addColumn<double>("oxygenBar");
    QTest::addColumn<double>("addedO2");
    QTest::newRow("empty tank to 200 bar of 32 %") << 0.0 << 200.0 << 21.0 << 32.0 << 27.848101265823 << 32.0;
    QTest::newRow("50 bar of 32 % topped to 200 bar of 32 %") << 50.0 << 200.0 << 32.0 << 32.0 << 20.886075949367 << 32.0;
    QTest::newRow("air on air needs no oxygen") << 50.0 << 200.0 << 21.0 << 21.0 << 0.0 << 21.0;
    // The added gas would need (200 × 21 - 100 × 40) / 100 = 2 % oxygen.
    QTest::newRow("leaner wanted: oxygen to add is negative") << 100.0 << 200.0 << 40.0 << 21.0 << -24.050632911392 << 2.0;
    // The two results are independent: oxygen is still 800 / 79 = 10.127 bar, while the added gas
    // divides by 200 - 200.
    QTest::newRow("nothing to add: division by zero") << 200.0 << 200.0 << 32.0 << 36.0 << 10.126582278481 << kInf;
}

void TestNitroxFormulas::blend()
{
    QFETCH(double, initialBar);
    QFETCH(double, finalBar);
    QFETCH(double, initialO2);
    QFETCH(double, finalO2);
    QFETCH(double, oxygenBar);
    QFETCH(double, addedO2);
    // Pressures come first, then percentages, each as initial before final. All four are doubles,
    // so swapped arguments would still compile.
    const auto b = NitroxFormulas::blend(initialBar, finalBar, initialO2, finalO2);
    QCOMPARE(b.oxygenToAddBar, oxygenBar);
    QCOMPARE(b.addedO2Percent, addedO2);
}

// The formulas need no window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestNitroxFormulas)
#include "tst_NitroxFormulas.moc"
