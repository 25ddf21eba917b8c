/*
 * Checks the geometry of a dive profile as numbers, without painting anything. Each test fills a
 * ProfilInput, passes it to ProfilGeometry::build() with the switches of allOn(), and compares the
 * ticks, paths, texts and marks in the returned ProfilShapes with values worked out beforehand.
 * Small helpers pick out texts by style and position and flatten painter paths into point lists.
 * The expected numbers share one frame: time runs from x 30 to 680, the surface is at y 583 and
 * the end of the depth scale at 153, with y growing upwards.
 */
#include "logbook/ProfilGeometry.h"

#include "support/FormFixtures.h"

#include <QtTest>

#include <algorithm>

#include <cmath>

// Lets a NumberArray be a column of a test table, as in gasBar_data() and surfacingMarks_data().
Q_DECLARE_METATYPE(NumberArray)

using FormFixtures::doubles;
using FormFixtures::ints;

class TestProfilGeometry : public QObject {
    Q_OBJECT
private slots:
    void timeTicks_data();
    void timeTicks();
    void crowdedTimeAxisStaysBoundedAndTrue();
    void labelsOfLongAndDeepDivesStayApart_data();
    void labelsOfLongAndDeepDivesStayApart();
    void depthTicks_data();
    void depthTicks();
    void oneSampleAtTheSurface();
    void gasBar_data();
    void gasBar();
    void surfacingMarks_data();
    void surfacingMarks();
    void gasLabels_data();
    void gasLabels();
    void ppO2Line_data();
    void ppO2Line();
    void notANumberDepthBreaksTheCurve();
};

namespace {

// A flat dive, for tests where the number of samples matters. Its depth still sets the scale
// unless something deeper is appended.
NumberArray depthsOf(int n, double depth = 10)
{
    NumberArray a;
    for (int i = 0; i < n; ++i)
        a.append(depth, 'd');
    return a;
}

ProfilPreferences allOn()
{
    // The optional shapes are all switched on, so that an empty list in a result comes from the
    // input and not from a preference.
    ProfilPreferences p;
    p.gradientYes = p.fillPlot = p.xMinorTicks = p.yMinorTicks = p.dashedLines = p.ppO2Line = true;
    return p;
}

QStringList textsOf(const ProfilShapes &s, ProfilText::Style style)
{
    QStringList out;
    for (const ProfilText &t : s.texts)
        if (t.style == style)
            out << t.text;
    return out;
}

// The labels drawn along the time axis (at the height of the axis' labels).
std::vector<ProfilText> timeLabelTexts(const ProfilShapes &s)
{
    // Found by position as well as style, because other plain texts share the list. The comparison
    // with offsetY is exact, so a label moved by a fraction of a point drops out of the result.
    std::vector<ProfilText> out;
    for (const ProfilText &t : s.texts)
        if (t.style == ProfilText::Style::Plain && t.at.y() == ProfilGeometry::offsetY)
            out.push_back(t);
    return out;
}

QStringList timeLabels(const ProfilShapes &s)
{
    QStringList out;
    for (const ProfilText &t : timeLabelTexts(s))
        out << t.text;
    return out;
}

// The depth labels, from the surface down (left of the depth axis).
std::vector<ProfilText> depthLabelTexts(const ProfilShapes &s)
{
    // x 8 is the column of the depth labels. They keep the order in which build() added them, and
    // the spacing check relies on that being surface first.
    std::vector<ProfilText> out;
    for (const ProfilText &t : s.texts)
        if (t.style == ProfilText::Style::Plain && t.at.x() == 8 && t.at.y() < 600)
            out.push_back(t);
    return out;
}

QList<QPointF> points(const QPainterPath &p)
{
    // Returns the path's elements in drawing order, moves and lines alike. Where one piece ends
    // and the next begins is lost, which is what subpaths() is for.
    QList<QPointF> out;
    for (int i = 0; i < p.elementCount(); ++i)
        out << QPointF(p.elementAt(i));
    return out;
}

int subpaths(const QPainterPath &p)
{
    // A separate piece of a path opens with a move element, so counting moves counts the pieces.
    int n = 0;
    for (int i = 0; i < p.elementCount(); ++i)
        n += p.elementAt(i).isMoveTo();
    return n;
}

} // namespace

void TestProfilGeometry::timeTicks_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("samplingRate");
    QTest::addColumn<QList<double>>("majors");
    QTest::addColumn<QStringList>("labels");
    // Five minutes are 30 samples at 10 s and 15 at 20 s. P is their width out of 660 points, and
    // the major counter climbs from 0 in steps of P while it is below 640.
    QTest::addColumn<QList<double>>("minors");
    // P = 660 / 60 x 30 = 330: the counter 660 is not below 640.
    QTest::newRow("60 samples at 10 s") << 60 << 0 << QList<double>{30, 360} << QStringList{"0", "5"}
                                        << QList<double>{30, 96, 162, 228, 294, 360, 426, 492, 558, 624};
    // P = 82.5: the counter steps by 82 whole points.
    QList<double> majors;
    QStringList labels;
    // 660 / 120 x 15 = 82.5 is cut to 82, so the counter runs 0, 82, up to 574. The next value,
    // 656, is past 640, which leaves eight ticks labelled 0 to 35.
    for (int k = 0; k < 8; ++k) {
        majors << 30 + 82 * k;
        labels << QString::number(5 * k);
    }
    QList<double> minors;
    // Minor ticks take the same step on a scale five times finer, up to 5 x 640 = 3200. c / 5 is a
    // whole-number division: c = 82 gives 16, so x is 46 and not 46.4.
    for (int c = 0; c < 3200; c += 82)
        minors << 30 + c / 5;
    QTest::newRow("120 samples at 20 s") << 120 << 1 << majors << labels << minors;
    QTest::newRow("an unknown index counts as 10 s") << 60 << 42 << QList<double>{30, 360} << QStringList{"0", "5"}
                                                     << QList<double>{30, 96, 162, 228, 294, 360, 426, 492, 558, 624};
    // With no samples P would be a division by zero, so neither ticks nor labels may come out.
    QTest::newRow("no samples: no time ticks") << 0 << 0 << QList<double>{} << QStringList{} << QList<double>{};
}

void TestProfilGeometry::timeTicks()
{
    QFETCH(int, samples);
    QFETCH(int, samplingRate);
    QFETCH(QList<double>, majors);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, minors);
    ProfilInput in;
    in.profilData = depthsOf(samples);
    in.samplingRate = samplingRate;
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    QCOMPARE(QList<double>(s.timeMajorTicks.begin(), s.timeMajorTicks.end()), majors);
    QCOMPARE(timeLabels(s), labels);
    QCOMPARE(QList<double>(s.timeMinorTicks.begin(), s.timeMinorTicks.end()), minors);
}

void TestProfilGeometry::crowdedTimeAxisStaysBoundedAndTrue()
{
    // Five minutes narrower than one point (P = 0.99): the counter would never move on.
    for (int samples : {20000, 2000000}) {
        ProfilInput in;
        in.profilData = depthsOf(samples);
        in.samplingRate = 0;
        const ProfilShapes s = ProfilGeometry::build(in, allOn());
        QVERIFY(!s.timeMajorTicks.empty());
        QVERIFY(s.timeMajorTicks.size() <= size_t(ProfilGeometry::kMaxMajorTimeTicks));
        // Each major step holds five minor ones, hence the factor.
        QVERIFY(s.timeMinorTicks.size() <= 5 * size_t(ProfilGeometry::kMaxMajorTimeTicks));
        // Each label still names the minute at its tick (5 points to its right): sample (x - 30) n / 660, one
        // per 10 s.
        const std::vector<ProfilText> labels = timeLabelTexts(s);
        QVERIFY(labels.size() > 1);
        for (const ProfilText &label : labels) {
            const double x = label.at.x() + 5;
            // A label without a tick exactly 5 points to its right fails here: labels may be left
            // out, but not shifted.
            QVERIFY(std::find(s.timeMajorTicks.begin(), s.timeMajorTicks.end(), x) != s.timeMajorTicks.end());
            // At x 360 with 20000 samples: 330 x 20000 / 660 is sample 10000, which at 10 s each
            // is about 1667 minutes. A label may be off by 1 percent plus one minute, here about
            // 17.7, which leaves room for rounding.
            const double minutesAtTick = (x - 30) * samples / 660.0 * 10 / 60;
            const double labelled = label.text.toDouble();
            QVERIFY2(std::fabs(minutesAtTick - labelled) <= 0.01 * labelled + 1,
                     qPrintable(QStringLiteral("%1 labelled %2").arg(minutesAtTick).arg(labelled)));
        }
    }
}

// Long and deep dives keep every tick, but a label goes only where it has room: at 7 points a digit (the plain
// font's digits are wider) and a text line's height (12 points) apart, labels would run into one another.
void TestProfilGeometry::labelsOfLongAndDeepDivesStayApart_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("samplingRate");
    QTest::addColumn<double>("deepest");
    QTest::addColumn<int>("timeTicks");
    QTest::addColumn<int>("depthTicks");
    // The test appends one sample, so this row has 361: 660 / 361 x 30 = 54.8, cut to 54, and
    // counters 0 to 594 make 12 ticks. Down to 40 m, a tick every 5 m makes 9.
    QTest::newRow("an hour at 10 s, 40 m: every tick labelled") << 360 << 0 << 40.0 << 12 << 9;
    QTest::newRow("three hours at 10 s") << 1080 << 0 << 40.0 << 36 << 9;
    // The flat samples at 10 m are deeper than the appended 6 m, so the scale ends at 11 m with
    // ticks at 0, 5 and 10. Five minutes take 10 whole points, which makes 64 ticks.
    QTest::newRow("five hours at 10 s") << 1800 << 0 << 6.0 << 64 << 3;
    // Tag 6 means 1 s, so five minutes take 9.9 points, and a tick every 9 whole points would make
    // 72. The 33 expected show that ticks this close are thinned, while the 10 points of the row
    // above are kept.
    QTest::newRow("20,000 samples at 1 s") << 20000 << 6 << 30.0 << 33 << 7;
    QTest::newRow("150 m") << 200 << 1 << 150.0 << 14 << 31;
    QTest::newRow("200 m") << 200 << 1 << 200.0 << 14 << 41;
    // Every 5 m would make 20,001 ticks; 41 means one every 2500 m. With 8 samples five minutes
    // are wider than the plot, so the time axis has just the tick at 0.
    QTest::newRow("100000 m") << 7 << 0 << 100000.0 << 1 << 41;
}

void TestProfilGeometry::labelsOfLongAndDeepDivesStayApart()
{
    QFETCH(int, samples);
    QFETCH(int, samplingRate);
    QFETCH(double, deepest);
    QFETCH(int, timeTicks);
    QFETCH(int, depthTicks);
    ProfilInput in;
    in.profilData = depthsOf(samples);
    in.profilData.append(deepest, 'd');
    in.samplingRate = samplingRate;
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    // Ticks are counted apart from the labels, because leaving out a label must not remove its
    // tick.
    QCOMPARE(int(s.timeMajorTicks.size()), timeTicks);
    QCOMPARE(int(s.depthMajorTicks.size()), depthTicks);

    const std::vector<ProfilText> times = timeLabelTexts(s);
    QCOMPARE(times.front().text, QStringLiteral("0"));
    for (size_t k = 1; k < times.size(); ++k) {
        // The room needed depends on the label to the left: "0" takes 7 points, "125" takes 21.
        const double room = 7.0 * times[k - 1].text.size();
        QVERIFY2(times[k].at.x() - times[k - 1].at.x() >= room,
                 qPrintable(times[k - 1].text + QStringLiteral(" runs into ") + times[k].text));
    }
    // Labels go down the page while y grows upwards, so the earlier of two labels has the greater
    // y.
    const std::vector<ProfilText> depths = depthLabelTexts(s);
    QCOMPARE(depths.front().text, QStringLiteral("0"));
    for (size_t k = 1; k < depths.size(); ++k)
        QVERIFY2(depths[k - 1].at.y() - depths[k].at.y() >= 12,
                 qPrintable(depths[k - 1].text + QStringLiteral(" runs into ") + depths[k].text));
    // Where labels have room, every tick keeps its own.
    if (timeTicks <= 12)
        QCOMPARE(int(times.size()), timeTicks);
    if (depthTicks <= 9)
        QCOMPARE(int(depths.size()), depthTicks);
}

void TestProfilGeometry::depthTicks_data()
{
    QTest::addColumn<double>("deepest");
    QTest::addColumn<int>("majors");
    QTest::addColumn<int>("minors");
    QTest::addColumn<QString>("lastLabel");
    // The scale ends one metre below the deepest sample, at 36.2 m. Ticks from 0 to 35 every 5 m
    // make 8, and from 0 to 36 every metre make 37.
    QTest::newRow("35.2 m: every 5 m and every metre") << 35.2 << 8 << 37 << "35";
    // Here the scale ends at exactly 100 m, and a tick on that end is left out: majors stop at 95,
    // minors at 99.
    QTest::newRow("99 m: minor ticks still every metre") << 99.0 << 20 << 100 << "95";
    // A typo for 100 m: ticks thinned, not 100,000 of them.
    QTest::newRow("100000 m") << 100000.0 << 41 << 51 << "100000";
    // The zero majors mark this row for depthTicks(); they are not the number of ticks expected.
    QTest::newRow("beyond a float") << 1e300 << 0 << 0 << "";
}

void TestProfilGeometry::depthTicks()
{
    QFETCH(double, deepest);
    QFETCH(int, majors);
    QFETCH(int, minors);
    QFETCH(QString, lastLabel);
    ProfilInput in;
    in.profilData = doubles({0, deepest, 3});
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    // 1e300 doesn't fit a float, so that sample is passed over and the next deepest, at 3 m, gives
    // the scale 3 + 1 = 4.
    if (majors == 0) {
        // Not a drawable depth: the scale and the ticks are those of a dive 3 m deep.
        QCOMPARE(s.maxDepth, 4.0f);
        return;
    }
    QCOMPARE(int(s.depthMajorTicks.size()), majors);
    QCOMPARE(int(s.depthMinorTicks.size()), minors);
    QCOMPARE(s.depthMajorTicks.front(), 583.0);
    // The ticks run down the axis, all inside the plot.
    for (size_t k = 1; k < s.depthMajorTicks.size(); ++k)
        QVERIFY(s.depthMajorTicks[k] < s.depthMajorTicks[k - 1] && s.depthMajorTicks[k] >= 153);
    // Each match overwrites the one before, so the label of the deepest tick is what remains.
    QString last;
    for (const ProfilText &t : s.texts)
        if (t.at.x() == 8 && t.at.y() < 583)
            last = t.text;
    QCOMPARE(last, lastLabel);
}

void TestProfilGeometry::oneSampleAtTheSurface()
{
    ProfilInput in;
    in.profilData = doubles({0});
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    // A dive that stays at 0 m still gets a scale of 1 m, which keeps the division by the scale
    // defined. A tick at 1 m would fall on the scale's end and is left out below.
    QCOMPARE(s.maxDepth, 1.0f);
        // A painter path keeps no zero-length line: the curve's first sample lies on its start.
    QCOMPARE(points(s.profilePath), (QList<QPointF>{{30, 583}, {680, 583}}));
    QCOMPARE(QList<double>(s.depthMajorTicks.begin(), s.depthMajorTicks.end()), QList<double>{583});
    QCOMPARE(QList<double>(s.depthMinorTicks.begin(), s.depthMinorTicks.end()), QList<double>{583});
    QVERIFY(s.marks.empty());
}

void TestProfilGeometry::gasBar_data()
{
    QTest::addColumn<NumberArray>("pressures");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<QPointF>>("curve");
    // 100 samples lie 650 / 100 = 6.5 points apart, so sample 99 is at x 673.5. In these rows a
    // pressure lands at y = 20 + 0.3 x bar: 200 at 80, 100 at 50, 50 at 35.
    const double x99 = 30 + 99 * 6.5;
    // A single pressure is completed: start first, end last, 0 between (skipped by the curve).
    QTest::newRow("one pressure, 200 to 50 bar") << doubles({0}) << QStringList{"200", "100", "  0"}
                                                 << QList<QPointF>{{30, 80}, {x99, 35}};
    // A first pressure of 0 or less gives no curve, even when later entries are positive. The
    // labels are the first pressure, its half and 0, padded to three characters; half of -5 is cut
    // to -2.
    QTest::newRow("first pressure 0: no curve") << doubles({0, 150, 100}) << QStringList{"  0", "  0", "  0"}
                                                << QList<QPointF>{};
    QTest::newRow("negative first pressure: no curve") << doubles({-5, 150}) << QStringList{" -5", " -2", "  0"}
                                                       << QList<QPointF>{};
    // Shorter than the samples: only the entries there are.
    QTest::newRow("three pressures beside 100 samples")
        << doubles({200, 0, 100}) << QStringList{"200", "100", "  0"}
        << QList<QPointF>{{30, 80}, {43, 50}};
    // An empty array is not filled from pressDepart and pressFin, as a single entry is.
    QTest::newRow("none") << NumberArray() << QStringList{"  0", "  0", "  0"} << QList<QPointF>{};
}

void TestProfilGeometry::gasBar()
{
    QFETCH(NumberArray, pressures);
    QFETCH(QStringList, labels);
    QFETCH(QList<QPointF>, curve);
    ProfilInput in;
    in.profilData = depthsOf(100);
    in.pressData = pressures;
    in.pressDepart = 200;
    in.pressFin = 50;
    // Has to come before build(), which draws the pressures it is given: the row with one entry
    // gets its 200 and 50 bar from this call alone.
    ProfilGeometry::completePressures(in.pressData, in.profilData.size(), in.pressDepart, in.pressFin);
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    // The gas bar's labels are recognised by their column at x 3.
    QStringList shown;
    for (const ProfilText &t : s.texts)
        if (t.at.x() == 3)
            shown << t.text;
    QCOMPARE(shown, labels);
    QCOMPARE(points(s.gazPath), curve);
}

void TestProfilGeometry::surfacingMarks_data()
{
    QTest::addColumn<NumberArray>("flags");
    QTest::addColumn<QList<QPointF>>("peak");
    // Samples at 10, 20, 10, 0 m; maxDepth 21, so y(10) = 583 - 10 x 430 / 21.
    const double y10 = 583 - 10 * 430 / 21.0, y20 = 583 - 20 * 430 / 21.0;
    // Four samples lie 162.5 points apart. The peak starts one point above the curve at sample 0,
    // rises halfway across to 582, one point short of the surface, and comes down to one point
    // above sample 1.
    QTest::newRow("second sample: from the first")
        << ints({0, 1, 0, 0}) << QList<QPointF>{{30, y10 + 1}, {30 + 162.5 / 2, 582}, {192.5, y20 + 1}};
    // Sample 0 has nothing before it to rise from, so only the falling half is drawn, straight
    // down at x 30.
    QTest::newRow("first sample: from the left edge")
        << ints({1, 0, 0, 0}) << QList<QPointF>{{30, 582}, {30, y10 + 1}};
    QTest::newRow("last sample: nothing") << ints({0, 0, 0, 1}) << QList<QPointF>{};
    // The flag is on sample 0, the case drawn above, so it is the array's length that rules the
    // mark out.
    QTest::newRow("one flag beside four samples: nothing") << ints({1}) << QList<QPointF>{};
}

void TestProfilGeometry::surfacingMarks()
{
    QFETCH(NumberArray, flags);
    QFETCH(QList<QPointF>, peak);
    ProfilInput in;
    in.profilData = doubles({10, 20, 10, 0});
    in.surfaceFlag = flags;
    in.vitesseFlag = ints({0, 1, 0, 0});   // a full array beside it does not help the short one
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    QCOMPARE(points(s.surfaceFlagPath), peak);
}

void TestProfilGeometry::gasLabels_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("o2");
    QTest::addColumn<int>("he");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("dx");
    // dx is where the label starts, relative to the sample. Gas 1 is named without its mix, so
    // oxygen 0 does no harm.
    QTest::newRow("bottom gas") << 1 << 0 << 0 << "Bottom gas" << -30.0;
    // Gas 2 takes its mix from the bailout_1 fields. Helium above 0 turns the EAN label into Tx,
    // and 100 percent oxygen has a name of its own.
    QTest::newRow("bail-out nitrox") << 2 << 50 << 0 << "EAN 50" << -56.0;
    QTest::newRow("bail-out trimix") << 2 << 50 << 20 << "Tx 50/20" << -68.0;
    QTest::newRow("bail-out oxygen") << 2 << 100 << 0 << "Oxygen" << -65.0;
    // An empty label means that the image stands alone, while "-" in the last row means no mark at
    // all. dx goes unused in both cases.
    QTest::newRow("oxygen above 100: image only") << 2 << 101 << 0 << "" << 0.0;
    QTest::newRow("negative helium: image only") << 2 << 30 << -1 << "" << 0.0;
    QTest::newRow("gas 5 is no gas") << 5 << 50 << 0 << "-" << 0.0;
}

void TestProfilGeometry::gasLabels()
{
    QFETCH(int, code);
    QFETCH(int, o2);
    QFETCH(int, he);
    QFETCH(QString, label);
    QFETCH(double, dx);
    ProfilInput in;
    in.profilData = doubles({0, 20, 10});
    in.gazFlag = ints({0, code, 0});
    in.bailout_1_O2 = o2;
    in.bailout_1_He = he;
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    // Sample 1 of 3 lies at x 30 + 650 / 3, about 246.7; 20 m on a scale of 21 m gives y of about
    // 173.5.
    const QPointF p(30 + 650 / 3.0, 583 - 20 * 430 / 21.0);
    if (label == u"-") {
        QVERIFY(s.marks.empty());
        return;
    }
    QCOMPARE(s.marks.front().image, QStringLiteral("alarmeGAZ"));
    QCOMPARE(s.marks.front().at, p + QPointF(-15, 0));
    if (label.isEmpty()) {
        QCOMPARE(s.marks.size(), size_t(1));
        return;
    }
    // The order in marks counts: the image comes first, then the label, 14 points above the
    // sample.
    QCOMPARE(s.marks.size(), size_t(2));
    QCOMPARE(s.marks[1].label.text, label == u"Bottom gas" ? QStringLiteral("Bottom gas") : label);
    QCOMPARE(s.marks[1].label.at, p + QPointF(dx, 14));
}

void TestProfilGeometry::ppO2Line_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fracO2");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<float>("depth");
    // Samples down to 35.2 m; maxDepth 36.2.
    QTest::newRow("1.5 bar on EAN32: 36.875 m") << 4 << 32 << true << 36.875f;
    // (1.6 / 0.32 - 1) x 10 = 40 m, which would put the line at y 108, far under the plot's bottom
    // at 153. The 1.5 bar line is also below the 36.2 m scale, but at y 145 it is still near
    // enough to be drawn.
    QTest::newRow("1.6 bar on EAN32: below the scale") << 5 << 32 << false << 0.0f;
    // The dive list's setpoint table, not 1.6 bar for every code above 5.
    QTest::newRow("code 7 is 1.0 bar") << 7 << 32 << true << float((1.0f / 0.32 - 1) * 10);
    // 0.7 bar gives 11.875 m and 1.0 bar gives 21.25 m, both well inside the scale.
    QTest::newRow("code 10 is 0.7 bar") << 10 << 32 << true << float((0.7f / 0.32 - 1) * 10);
    QTest::newRow("code 0: no setpoint, no line") << 0 << 32 << false << 0.0f;
    // Dividing by a zero share of oxygen gives infinity, which must not end up in a path.
    QTest::newRow("no oxygen: infinitely deep") << 4 << 0 << false << 0.0f;
}

void TestProfilGeometry::ppO2Line()
{
    QFETCH(int, code);
    QFETCH(int, fracO2);
    QFETCH(bool, drawn);
    QFETCH(float, depth);
    ProfilInput in;
    in.profilData = doubles({0, 35.2, 10});
    in.ppO2 = code;
    in.fracO2 = fracO2;
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    QCOMPARE(s.ppO2Drawn, drawn);
    QCOMPARE(s.ppO2Path.isEmpty(), !drawn);
    if (!drawn)
        return;
    QCOMPARE(s.ppO2Depth, depth);
    const QStringList labels = textsOf(s, ProfilText::Style::PpO2);
    QCOMPARE(labels.size(), 1);
    if (code == 4) {
        // Just below the plot's bottom: the short line and its label to the left.
        const QList<QPointF> line = points(s.ppO2Path);
        QCOMPARE(line.size(), 2);
        // Takes the scale from the result, since 36.2 has no exact float: a literal 36.2 would
        // differ by more than QCOMPARE allows.
        QCOMPARE(line[0].y(), 583 - 36.875 * 430 / double(s.maxDepth));
        QVERIFY(std::fabs(line[0].y() - 145.0) < 0.05);
        QCOMPARE(line[1].x(), 590.0);
        // back() relies on the PpO2 label being the last text that build() adds. It starts 70
        // points left of the line's second point and about 5 above the line.
        const ProfilText &label = s.texts.back();
        QCOMPARE(label.at.x(), 520.0);
        QVERIFY(std::fabs(label.at.y() - 150.1) < 0.05);
        QCOMPARE(label.text, QStringLiteral("PpO2 1.5 bar"));
    }
}

void TestProfilGeometry::notANumberDepthBreaksTheCurve()
{
    ProfilInput in;
    in.profilData = doubles({5, 10, std::nan(""), 10, 5});
    // The flag sits on sample 2, the one with no depth, so a mark drawn for it would have no
    // finite position.
    in.palierFlag = ints({0, 0, 1, 0, 0});
    const ProfilShapes s = ProfilGeometry::build(in, allOn());
    // The NaN takes no part in the maximum: 10 + 1 = 11.
    QCOMPARE(s.maxDepth, 11.0f);
    // Samples 0 and 1 form one piece, samples 3 and 4 the other.
    QCOMPARE(subpaths(s.profilePath), 2);
    for (const QPainterPath *p : {&s.profilePath, &s.profileFillPath, &s.path, &s.profileTicksPath})
        for (const QPointF &pt : points(*p))
            QVERIFY(std::isfinite(pt.x()) && std::isfinite(pt.y()));
    // The run before the gap starts at the surface, the one after it ends there.
    const QList<QPointF> curve = points(s.profilePath);
    QCOMPARE(curve.first(), QPointF(30, 583));
    QCOMPARE(curve.last(), QPointF(680, 583));
    // No mark can sit on a sample that has no depth.
    QVERIFY(s.marks.empty());
}

// These tests use no widget or font, so a QCoreApplication is enough. Label widths can't be
// measured here, so the spacing test rests on a fixed 7 points a digit.
QTEST_GUILESS_MAIN(TestProfilGeometry)
#include "tst_ProfilGeometry.moc"
