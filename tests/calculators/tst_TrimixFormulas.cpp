// Trimix figures against worked values, with the odd-looking but intended ones (END counting oxygen,
// negative helium) kept as they are.
#include "calculators/TrimixFormulas.h"

#include <QTest>

// Checks the three Trimix formulas directly on numbers, before any formatting or rounding for
// display. Each data table feeds one test, which calls the formula and compares its fields or its
// optional value. QCOMPARE allows doubles a relative error of about 1e-12, so expected values are
// written with many digits, and an expected 0.0 has to be met exactly.
class TestTrimixFormulas : public QObject {
    Q_OBJECT
private slots:
    void eadEnd_data();
    void eadEnd();
    void profMin_data();
    void profMin();
    void bestTx_data();
    void bestTx();
};

void TestTrimixFormulas::eadEnd_data()
{
    QTest::addColumn<double>("o2");
    QTest::addColumn<double>("he");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("ead");
    QTest::addColumn<double>("end");
    QTest::newRow("18/45 at 60 m") << 18.0 << 45.0 << 60.0 << 22.784810126582 << 28.5;
    // Air is the fixed point: 79 / 79 of the nitrogen and no helium give back the real depth for
    // both figures.
    QTest::newRow("air at 30 m") << 21.0 << 0.0 << 30.0 << 30.0 << 30.0;
    // 50 / 79 of 1 bar is 0.63 bar, which would be -3.7 m, so the floor applies. END counts the
    // whole mix and is 0 without one.
    QTest::newRow("rich mix at the surface: EAD floored to 0") << 50.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("heliox: EAD 0, END negative") << 10.0 << 90.0 << 0.0 << 0.0 << -9.0;
}

void TestTrimixFormulas::eadEnd()
{
    QFETCH(double, o2);
    QFETCH(double, he);
    QFETCH(double, depth);
    QFETCH(double, ead);
    QFETCH(double, end);
    const auto r = TrimixFormulas::eadEnd(o2, he, depth);
    QCOMPARE(r.eadMetres, ead);
    QCOMPARE(r.endMetres, end);
}

void TestTrimixFormulas::profMin_data()
{
    QTest::addColumn<double>("o2");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("depth");
    // 0.16 / 0.01 = 16 bar, which is 150 m. The accepted range is 1 to 16 % with both ends
    // included; the rows at 0.5 and 16.01 lie just outside.
    QTest::newRow("1 % is accepted") << 1.0 << true << 150.0;
    QTest::newRow("10 %") << 10.0 << true << 6.0;
    QTest::newRow("16 % is accepted, 0 m") << 16.0 << true << 0.0;
    QTest::newRow("0 %") << 0.0 << false << 0.0;
    QTest::newRow("0.5 %") << 0.5 << false << 0.0;
    QTest::newRow("16.01 %") << 16.01 << false << 0.0;
    QTest::newRow("air") << 21.0 << false << 0.0;
    // NaN fails every comparison, so a check that only rejects values below 1 or above 16 would
    // let it through. The range has to be tested for membership.
    QTest::newRow("NaN") << qQNaN() << false << 0.0;
}

void TestTrimixFormulas::profMin()
{
    QFETCH(double, o2);
    QFETCH(bool, valid);
    QFETCH(double, depth);
    const auto r = TrimixFormulas::profMin(o2);
    QCOMPARE(r.has_value(), valid);
    // The depth of a refused mix is a filler and is not compared; dereferencing the empty optional
    // would be undefined.
    if (valid)
        QCOMPARE(*r, depth);
}

void TestTrimixFormulas::bestTx_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("ppO2");
    QTest::addColumn<double>("o2");
    QTest::addColumn<double>("he");
    QTest::newRow("60 m, END 30 m, 1.4 bar") << 60.0 << 30.0 << 1.4 << 20.0 << 34.857142857143;
    // At 10 bar: 1.3 / 10 = 13 % oxygen, 79 * 4 / 10 = 31.6 % nitrogen, and 55.4 % is left.
    QTest::newRow("90 m, END 30 m, 1.3 bar") << 90.0 << 30.0 << 1.3 << 13.0 << 55.4;
    // 35 % oxygen plus the full 79 % nitrogen exceed 100 by 14, and the negative remainder is
    // returned as it is.
    QTest::newRow("END at the depth: helium negative") << 30.0 << 30.0 << 1.4 << 35.0 << -14.0;
}

void TestTrimixFormulas::bestTx()
{
    QFETCH(double, depth);
    QFETCH(double, end);
    QFETCH(double, ppO2);
    QFETCH(double, o2);
    QFETCH(double, he);
    const auto r = TrimixFormulas::bestTx(depth, end, ppO2);
    QCOMPARE(r.o2Percent, o2);
    QCOMPARE(r.hePercent, he);
}

QTEST_GUILESS_MAIN(TestTrimixFormulas)
#include "tst_TrimixFormulas.moc"
