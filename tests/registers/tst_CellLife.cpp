// The life of an oxygen cell, with a fixed "now": end of life and share used.
#include "registers/CellLife.h"

#include <QTest>
#include <QTimeZone>

namespace {
QDateTime utc(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()); }
constexpr qint64 kMonth = CellLife::kSecondsPerMonth;
} // namespace

// Each row gives a stored date, the date shown in the form, a life in months and a fixed "now".
// life() passes them to CellLife::life() and checks both results, so no case depends on the real
// clock.
class TestCellLife : public QObject {
    Q_OBJECT
private slots:
    void life_data();
    void life();
};

void TestCellLife::life_data()
{
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<QDateTime>("shown");
    QTest::addColumn<qint64>("months");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("endOfLife");
    QTest::addColumn<double>("share");

    const QDateTime start = utc(2024, 1, 1);
    // The share is not capped: 20 of 18 months is 111.1 %. The end falls at 21:00 because a month
    // is a fixed 30.4375 days, and 18 of them make 547 days and 21 hours.
    QTest::newRow("18 months, 20 months on") << start << start << qint64(18) << start.addSecs(20 * kMonth)
                                             << utc(2025, 7, 1, 21) << 20.0 / 18.0 * 100;
    QTest::newRow("18 months, half way") << start << start << qint64(18) << start.addSecs(9 * kMonth)
                                         << utc(2025, 7, 1, 21) << 50.0;
    // Start and end coincide here, so a plain division by the span would not give a finite share.
    QTest::newRow("0 months: no span, gauge 0") << start << start << qint64(0) << start.addSecs(kMonth) << start << 0.0;
    // 900 months are 2,366,820,000 seconds, more than a signed 32-bit integer holds
    // (2,147,483,647).
    QTest::newRow("900 months do not overflow") << start << start << qint64(900) << start.addSecs(450 * kMonth)
                                                << start.addSecs(900 * kMonth) << 50.0;
    QTest::newRow("no in-service date") << QDateTime() << QDateTime() << qint64(18) << start << QDateTime() << 0.0;
    // One month before the start of a ten-month life gives -10 %: the share is not clamped at 0
    // either.
    QTest::newRow("put into service in the future") << utc(2024, 7, 1) << utc(2024, 7, 1) << qint64(10)
                                                    << utc(2024, 7, 1).addSecs(-kMonth)
                                                    << utc(2024, 7, 1).addSecs(10 * kMonth) << -10.0;
    QTest::newRow("negative months: gauge 0") << start << start << qint64(-3) << start << start.addSecs(-3 * kMonth) << 0.0;
    // The end comes from the stored date, the share runs from the date the form shows.
    QTest::newRow("form shows another date") << start << start.addSecs(9 * kMonth) << qint64(18)
                                             << start.addSecs(13 * kMonth) << utc(2025, 7, 1, 21) << 4.0 / 9.0 * 100;
    // The shown date is month 19 and the end month 18, so the span is negative and the share is
    // set to 0. In the row above, the span runs from month 9 to 18 and now is month 13, hence 4/9.
    QTest::newRow("form's date past the end: gauge 0") << start << start.addSecs(19 * kMonth) << qint64(18)
                                                       << start.addSecs(20 * kMonth) << utc(2025, 7, 1, 21) << 0.0;
}

void TestCellLife::life()
{
    QFETCH(QDateTime, stored);
    QFETCH(QDateTime, shown);
    QFETCH(qint64, months);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, endOfLife);
    QFETCH(double, share);
    const CellLife::Life life = CellLife::life(stored, shown, months, now);
    QCOMPARE(life.endOfLife, endOfLife);
    QVERIFY2(std::isfinite(life.share), "the share is always a number");
    // An absolute tolerance treats an expected 0 in the same way as an expected 111.1.
    QVERIFY2(qAbs(life.share - share) < 1e-9, qPrintable(QString::number(life.share)));
}

QTEST_GUILESS_MAIN(TestCellLife)
#include "tst_CellLife.moc"
