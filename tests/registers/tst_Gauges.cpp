// The inspection gauge and the fill level, as tables of cases with a fixed now.
#include "registers/Gauges.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

namespace {
QDateTime utc(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone::utc()); }
// Noon on 2 July is 182.5 days into 2026, exactly half of the year, which keeps the expected
// shares simple.
const QDateTime kNow = utc(2026, 7, 2, 12);
} // namespace

// Two tables of cases for the functions in Gauges: the share of time elapsed between two
// inspections, for form and list, and the fill level as text.
class TestGauges : public QObject {
    Q_OBJECT
private slots:
    void elapsedShare_data();
    void elapsedShare();
    void fillLevel_data();
    void fillLevel();
};

void TestGauges::elapsedShare_data()
{
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("next");
    QTest::addColumn<bool>("noInspection");
    QTest::addColumn<double>("form");
    QTest::addColumn<double>("list");
    // 2026-01-01 to 2027-01-01 is 365 days; 2 July noon is 182.5 days in.
    QTest::newRow("half way through a year") << utc(2026, 1, 1) << utc(2027, 1, 1) << false << 50.0 << 50.0;
    // The span is 182.5 days and now is 365 days after its start, hence 200 %.
    QTest::newRow("past due: above 100, not clamped") << utc(2025, 7, 2, 12) << utc(2026, 1, 1) << false
                                                      << 200.0 << 200.0;
    // The span is 1.5 days and starts 181 days after now: -181 / 1.5 * 100 is -36200 / 3, about
    // -12,067 %.
    QTest::newRow("not yet started: negative") << utc(2026, 12, 30, 12) << utc(2027, 1, 1) << false
                                               << -36200.0 / 3.0 << -36200.0 / 3.0;
    // The blank last date and a real next one: 46,203.5 of 46,751 days (98.8 %), not the 180 % of a 32-bit span.
    QTest::newRow("the 1900 blank and a real next date") << utc(1900, 1, 1) << utc(2028, 1, 1) << false
                                                         << 4620350.0 / 46751.0 << 4620350.0 / 46751.0;
    // One day out of the 365,242 in a thousand years, a span far beyond 32-bit seconds.
    QTest::newRow("far future next date") << utc(2026, 7, 1, 12) << utc(3026, 7, 1, 12) << false
                                          << 100.0 / 365242.0 << 100.0 / 365242.0;
    QTest::newRow("equal dates") << utc(1900, 1, 1) << utc(1900, 1, 1) << false << 0.0 << 0.0;
    // The 999 ms are less than one whole second, so the span counts as zero and the share is 0
    // instead of a huge quotient.
    QTest::newRow("under a second apart counts as equal")
        << utc(2026, 1, 1) << utc(2026, 1, 1).addMSecs(999) << false << 0.0 << 0.0;
    // formShare() receives the flag and gives 0, while elapsedShare() has no such argument and
    // still gives 50.
    QTest::newRow("no inspection: the form 0, the list still a share")
        << utc(2026, 1, 1) << utc(2027, 1, 1) << true << 0.0 << 50.0;
    QTest::newRow("an absent date") << QDateTime() << utc(2027, 1, 1) << false << 0.0 << 0.0;
}

void TestGauges::elapsedShare()
{
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, next);
    QFETCH(bool, noInspection);
    QFETCH(double, form);
    QFETCH(double, list);
    const double shownInForm = Gauges::formShare(last, next, kNow, noInspection);
    QVERIFY(std::isfinite(shownInForm));
    QCOMPARE(shownInForm, form);
    QCOMPARE(Gauges::elapsedShare(last, next, kNow), list);
    // The text has six decimals whatever the value, so 50 becomes "50.000000".
    QCOMPARE(Gauges::shareText(list), QString::asprintf("%f", list));
}

void TestGauges::fillLevel_data()
{
    QTest::addColumn<float>("stock");
    QTest::addColumn<float>("reserveMax");
    QTest::addColumn<QString>("text");
    QTest::newRow("half full") << 5.0f << 10.0f << "50.000000";
    // A full reserve of 0 is replaced by 1, so 3 gives 300 %, and 0 of 0 in the next row gives 0
    // and not NaN.
    QTest::newRow("no full reserve divides by 1") << 3.0f << 0.0f << "300.000000";
    QTest::newRow("nothing of nothing") << 0.0f << 0.0f << "0.000000";
    // Pins the calculation to float: in double precision the last digit would be 3, "33.333333".
    QTest::newRow("single precision: a third") << 1.0f << 3.0f << "33.333332";
}

void TestGauges::fillLevel()
{
    QFETCH(float, stock);
    QFETCH(float, reserveMax);
    QFETCH(QString, text);
    QCOMPARE(Gauges::fillLevelText(stock, reserveMax), text);
}

// The gauges are plain calculations, so no GUI application is started.
QTEST_GUILESS_MAIN(TestGauges)
#include "tst_Gauges.moc"
