// The two datum conversions against PROJ (rows made by gen_gps_reference.sh, pipelines quoted
// there and above each group), and the display split of an angle.
#include "calculators/GpsDatum.h"

#include <QTest>

#include <cmath>

using namespace GpsDatum;

namespace {
// 1e-6 arc-seconds in degrees, and a millimetre.
constexpr double kAngleTolerance = 1e-6 / 3600;
// Metres. It bounds the heights and also the six geocentric coordinates checked in
// helmertIntermediates.
constexpr double kHeightTolerance = 1e-3;

// QTest fills a row by position, so the streaming order here must match the addColumn order in
// helmertAgainstProj_data. The double parameters matter too: rows pass integer literals such as 2
// or 48, and an int streamed into a double column would be rejected by QTest at run time.
void helmertRow(const char *name, double ld, double lm, double ls, double pd, double pm, double ps, double h,
                double lng, double lat, double height)
{
    QTest::newRow(name) << ld << lm << ls << pd << pm << ps << h << lng << lat << height;
}

// Same role for the six columns of addShiftColumns: the order must match, and integer arguments
// such as -30 and 40 become doubles here.
void shiftRow(const char *name, double lng, double lat, double h, double outLng, double outLat, double outH)
{
    QTest::newRow(name) << lng << lat << h << outLng << outLat << outH;
}

// Shared by both shift tables because checkShift fetches these columns by name. A column renamed
// here must be renamed in its QFETCH lines as well.
void addShiftColumns()
{
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("outLng");
    QTest::addColumn<double>("outLat");
    QTest::addColumn<double>("outH");
}
} // namespace

// QTest runs the private slots as tests in declaration order. A slot ending in _data is not a test
// itself: it fills the table for its namesake, which then runs once per row. The PROJ tables check
// the two conversions end to end, helmertIntermediates checks the steps between, and the dms tests
// cover reading and writing an angle as degrees, minutes and seconds.
class TestGpsDatum : public QObject {
    Q_OBJECT
private slots:
    void helmertAgainstProj_data();
    void helmertAgainstProj();
    void shiftToWgs84AgainstProj_data();
    void shiftToWgs84AgainstProj();
    void shiftToEd50AgainstProj_data();
    void shiftToEd50AgainstProj();
    void shiftExampleAndRoundTrip();
    void dmsInput_data();
    void dmsInput();
    void dmsOutputReadsBack();
    void helmertIntermediates();
    void dms_data();
    void dms();
    void direction();

private:
    // Kept out of the slots section, since QTest would otherwise treat it as a test. It takes its
    // values from whichever row the calling test is running.
    void checkShift(Direction direction);
};

// Each row gives longitude then latitude in degrees, minutes and seconds, the ED50 height, and the
// expected WGS84 longitude, latitude and height. Southern and western angles carry a minus on
// every non-zero part; dmsInput covers the other ways of writing the sign.
void TestGpsDatum::helmertAgainstProj_data()
{
    QTest::addColumn<double>("ld");
    QTest::addColumn<double>("lm");
    QTest::addColumn<double>("ls");
    QTest::addColumn<double>("pd");
    QTest::addColumn<double>("pm");
    QTest::addColumn<double>("ps");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("height");
    // Rotations in arc-seconds are the converter's radians; PROJ's default small-angle matrix is the converter's.
    // Helmert pipeline: +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=intl +step +proj=helmert +x=-90.365 +y=-101.13 +z=-123.384 +rx=-0.33291139728281349 +ry=0.076936772730166941 +rz=0.89395167027491573 +s=1.994 +convention=position_vector +step +inv +proj=cart +ellps=WGS84 +step +proj=unitconvert +xy_in=rad +xy_out=deg
    helmertRow("Paris", 2, 20, 0, 48, 50, 0, 0, 2.332359423727, 48.832401980473, 56.955614586361);
    // The longitude is -(4 + 29/60 + 13.2/3600) = -4.487°, which moves about 0.0011° further west
    // to -4.4881034°.
    helmertRow("Brest", -4, -29, -13.2, 48, 23, 24.5, 57, -4.488103408940, 48.389123933039, 122.867077866569);
    helmertRow("Madrid", -3, -42, -12, 40, 25, 0, 650, -3.704263450972, 40.415481575961, 731.688817825168);
    helmertRow("Athens", 23, 43, 30, 37, 58, 20, 100, 23.724667420045, 37.971174980103, 155.959247562103);
    helmertRow("Helsinki", 24, 56, 15.25, 60, 10, 10, 12.5, 24.936981909502, 60.169096105202, 38.458947279491);
    helmertRow("Lisbon", -9, -8, -20, 38, 43, 0, -30, -9.139878197500, 38.715402086071, 63.777567530982);
    helmertRow("Azores", -25, -40, 0, 37, 44, 30, 0, -25.667825326396, 37.740219438184, 124.258741978556);
    helmertRow("Canaries", -16, -15, 0, 28, 28, 0, 2000, -16.250949779710, 28.465255274464, 2132.813766667619);
    helmertRow("MidAtlantic", -30, 0, 0, 40, 0, 0, 0, -30.001230681014, 39.998526577210, 125.513098755851);
    // Latitude 0 does not stay 0: the z translation of -123.384 m carries the point to the south
    // of the equator, hence the small negative latitude.
    helmertRow("Equator", -10, -30, 0, 0, 0, 0, 0, -10.500792831677, -0.001120002441, 193.297975759022);
    helmertRow("CapeTown", 18, 25, 26, -33, -55, -31, 10, 18.423354347643, -33.926080246139, 216.531517513096);
    helmertRow("Rio", -43, -12, -34, -22, -54, -30, 5, -43.210552040197, -22.908709202302, 306.034599296749);
    // Past 90° east the geocentric x is negative, so the longitude needs a two-argument
    // arctangent. A plain arctangent of y / x would give about -28.79° instead of 151.21°.
    helmertRow("Sydney", 151, 12, 33, -33, -52, -8, 0, 151.210904039762, -33.868923466067, 329.481441954151);
    helmertRow("Falklands", -57, -51, 0, -51, -41, 0, -40, -57.851720508511, -51.682889436143, 287.575239741243);
    // The integer literal -0 is plain 0, so the degrees arrive as +0.0 and the sign comes from the
    // minutes and seconds. The dmsInput row with a floating-point -0.0 covers the case where the
    // degrees carry it.
    helmertRow("JustWestOfGreenwich", -0, -30, -15.5, 51, 28, 38, 45, -0.505408584898, 51.476338850467, 100.577681765892);
}

void TestGpsDatum::helmertAgainstProj()
{
    QFETCH(double, ld);
    QFETCH(double, lm);
    QFETCH(double, ls);
    QFETCH(double, pd);
    QFETCH(double, pm);
    QFETCH(double, ps);
    QFETCH(double, h);
    QFETCH(double, lng);
    QFETCH(double, lat);
    QFETCH(double, height);
    const HelmertSteps s = ed50ToWgs84(ld, lm, ls, pd, pm, ps, h);
    // The margin is absolute because the expected figures are printed to a fixed number of
    // decimals. A NaN result fails too, as any comparison with NaN is false. Seventeen significant
    // digits in the message are enough to tell any two doubles apart, so a miss near 1e-10° is
    // visible. A failure ends the row, leaving latitude and height unchecked.
    QVERIFY2(std::fabs(s.longitude2Degrees - lng) < kAngleTolerance, qPrintable(QString::number(s.longitude2Degrees, 'g', 17)));
    QVERIFY2(std::fabs(s.latitude2Degrees - lat) < kAngleTolerance, qPrintable(QString::number(s.latitude2Degrees, 'g', 17)));
    QVERIFY2(std::fabs(s.height2 - height) < kHeightTolerance, qPrintable(QString::number(s.height2, 'g', 17)));
}

// Inputs are decimal degrees. This conversion has translations only, with no rotation or scale,
// and squared eccentricities of eight decimals, so its figures differ from the Helmert table:
// nearly the same Paris point comes out at 48.363 m here and at 56.956 m there. Rows must not be
// copied between the two tables.
void TestGpsDatum::shiftToWgs84AgainstProj_data()
{
    addShiftColumns();
    // SHIFT_TO_WGS84 pipeline: +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +a=6378388 +es=0.00672267 +step +proj=helmert +x=-87 +y=-98 +z=-121 +step +inv +proj=cart +a=6378137 +es=0.00669438 +step +proj=unitconvert +xy_in=rad +xy_out=deg
    shiftRow("Paris", 2.333333, 48.833333, 0, 2.332047520627, 48.832417611174, 48.362752792425);
    shiftRow("Brest", -4.487, 48.39, 57, -4.488411022542, 48.388992806592, 114.025832318701);
    shiftRow("Athens", 23.725, 37.9722, 100, 23.724377327289, 37.971202871431, 148.165578533895);
    shiftRow("Helsinki", 24.9375, 60.1694, 12.5, 24.936560050905, 60.169086773175, 30.034176493995);
    shiftRow("Azores", -25.6667, 37.7417, 0, -25.668129643672, 37.740240048309, 114.334781023674);
    shiftRow("Canaries", -16.25, 28.4667, 2000, -16.251208855480, 28.465292328392, 2123.305984088220);
    shiftRow("MidAtlantic", -30, 40, 0, -30.001503215587, 39.998507826459, 115.368491942063);
    shiftRow("Equator", -10.5, 0, 0, -10.501008001795, -0.001094255405, 183.318047074601);
    shiftRow("CapeTown", 18.4239, -33.9253, 10, 18.423191850266, -33.926014324756, 205.948540618643);
    shiftRow("Rio", -43.2094, -22.9083, 5, -43.210676792883, -22.908703192931, 292.692811473273);
    shiftRow("Sydney", 151.2092, -33.8689, 0, 151.210581006661, -33.868898462944, 314.241065206006);
    shiftRow("Falklands", -57.85, -51.6833, -40, -57.851818961574, -51.682916070184, 272.504434395581);
}

void TestGpsDatum::shiftToWgs84AgainstProj() { checkShift(Direction::Ed50ToWgs84); }

// The input points are the same numbers as in the table above, now read as WGS84, with the
// translations negated and the ellipsoids swapped. These rows are therefore not the inverse of
// that table's results. Paris at height 0 drops to -48.360 m here, where the other direction
// raised it to 48.363 m.
void TestGpsDatum::shiftToEd50AgainstProj_data()
{
    addShiftColumns();
    // SHIFT_TO_ED50 pipeline: +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +a=6378137 +es=0.00669438 +step +proj=helmert +x=87 +y=98 +z=121 +step +inv +proj=cart +a=6378388 +es=0.00672267 +step +proj=unitconvert +xy_in=rad +xy_out=deg
    shiftRow("Paris", 2.333333, 48.833333, 0, 2.334618484736, 48.834248356193, -48.359732653946);
    shiftRow("Brest", -4.487, 48.39, 57, -4.485588963313, 48.391007159023, -0.022154471837);
    shiftRow("Athens", 23.725, 37.9722, 100, 23.725622671102, 37.973197113308, 51.836816364899);
    shiftRow("Helsinki", 24.9375, 60.1694, 12.5, 24.938439925097, 60.169713208408, -5.033559892327);
    shiftRow("Azores", -25.6667, 37.7417, 0, -25.665270312836, 37.743159947340, -114.328165522777);
    shiftRow("Canaries", -16.25, 28.4667, 2000, -16.248791117238, 28.468107686338, 1876.700046719052);
    shiftRow("MidAtlantic", -30, 40, 0, -29.998496732635, 40.001492165317, -115.361596933566);
    shiftRow("Equator", -10.5, 0, 0, -10.498991979930, 0.001094306834, -183.313761934638);
    shiftRow("CapeTown", 18.4239, -33.9253, 10, 18.424608150383, -33.924585644268, -185.946881187148);
    shiftRow("Rio", -43.2094, -22.9083, 5, -43.208123152530, -22.907896767203, -282.689808305353);
    shiftRow("Sydney", 151.2092, -33.8689, 0, 151.207818917778, -33.868901521695, -314.238507727161);
    shiftRow("Falklands", -57.85, -51.6833, -40, -57.848180917266, -51.683683925021, -352.501671743579);
}

void TestGpsDatum::shiftToEd50AgainstProj() { checkShift(Direction::Wgs84ToEd50); }

// A failed QVERIFY2 returns from this helper, not from the calling test. Both callers do nothing
// after the call, so no further check of the outcome is needed there.
void TestGpsDatum::checkShift(Direction direction)
{
    QFETCH(double, lng);
    QFETCH(double, lat);
    QFETCH(double, h);
    QFETCH(double, outLng);
    QFETCH(double, outLat);
    QFETCH(double, outH);
    const Position p = shiftConvert(lng, lat, h, direction);
    QVERIFY2(std::fabs(p.longitudeDegrees - outLng) < kAngleTolerance, qPrintable(QString::number(p.longitudeDegrees, 'g', 17)));
    QVERIFY2(std::fabs(p.latitudeDegrees - outLat) < kAngleTolerance, qPrintable(QString::number(p.latitudeDegrees, 'g', 17)));
    QVERIFY2(std::fabs(p.height - outH) < kHeightTolerance, qPrintable(QString::number(p.height, 'g', 17)));
}

// Checks one example at display precision, then feeds the result back through the opposite
// direction.
void TestGpsDatum::shiftExampleAndRoundTrip()
{
    const Position wgs = shiftConvert(2.333333, 48.833333, 0, Direction::Ed50ToWgs84);
    // Rounding to six decimals: 2.332047520627 × 1e6 is 2332047.52, which rounds to 2332048 and
    // gives 2.332048. The height is rounded to centimetres, 48.3628 to 48.36.
    QCOMPARE(std::round(wgs.longitudeDegrees * 1e6) / 1e6, 2.332048);
    QCOMPARE(std::round(wgs.latitudeDegrees * 1e6) / 1e6, 48.832418);
    QCOMPARE(std::round(wgs.height * 100) / 100, 48.36);
    // The unrounded position goes back in. The longitude rounded to six decimals is already about
    // 4.8e-7° off, more than the 1e-7° allowed below.
    const Position back = shiftConvert(wgs.longitudeDegrees, wgs.latitudeDegrees, wgs.height, Direction::Wgs84ToEd50);
    QVERIFY(std::fabs(back.longitudeDegrees - 2.333333) < 1e-7);
    QVERIFY(std::fabs(back.latitudeDegrees - 48.833333) < 1e-7);
    QVERIFY(std::fabs(back.height) < 0.01);
}

// The three fields are read as the window writes an angle: one sign for the whole.
void TestGpsDatum::dmsInput_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("expected");
    QTest::newRow("all parts negative") << -1.0 << -30.0 << 0.0 << -1.5;
    // Once -0.5 (the parts summed with their signs); now read as written, as the output shows it.
    QTest::newRow("negative degrees, unsigned minutes") << -1.0 << 30.0 << 0.0 << -1.5;
    QTest::newRow("north, unsigned") << 45.0 << 30.0 << 36.0 << 45.51;
    QTest::newRow("west as the window shows -4.487°") << -4.0 << 29.0 << 13.203 << -4.487000833333333;
    // The floating literal -0.0 keeps its sign bit, and that bit is the sole trace of the sign in
    // this row. A test such as degrees < 0 would miss it and give +0.5.
    QTest::newRow("a typed -0 carries the sign") << -0.0 << 30.0 << 0.0 << -0.5;
    // A minus on one part makes the whole angle negative, and the unsigned 15 seconds still add to
    // the size: -(30/60 + 15/3600) = -0.5041667.
    QTest::newRow("only the minutes negative") << 0.0 << -30.0 << 15.0 << -0.5041666666666667;
    QTest::newRow("only the seconds negative") << 4.0 << 29.0 << -13.2 << -4.487;
}

void TestGpsDatum::dmsInput()
{
    QFETCH(double, degrees);
    QFETCH(double, minutes);
    QFETCH(double, seconds);
    QFETCH(double, expected);
    // The same three fields serve as longitude and latitude, so both must follow the same sign
    // rule.
    const HelmertSteps s = ed50ToWgs84(degrees, minutes, seconds, degrees, minutes, seconds, 0);
    QCOMPARE(s.longitudeDegrees, expected);
    QCOMPARE(s.latitudeDegrees, expected);
}

// What the window shows, typed back into it, gives the angle it came from.
void TestGpsDatum::dmsOutputReadsBack()
{
    // The list mixes both signs, an angle between -1° and 0°, and one with whole minutes.
    for (const double angle : {-4.4870008333, -0.505408584898, -43.210552040197, 2.332359423727, -11.75}) {
        const Dms d = toDms(angle);
        // toDms gives a magnitude and a separate flag, while fromDms reads the sign from the
        // parts, so the flag is put back on the degrees. For -0.505408584898 the degrees are 0 and
        // the sign travels as -0.0.
        const double back = fromDms(d.negative ? -d.degrees : d.degrees, d.minutes, double(d.seconds));
        // 1e-7° is 0.00036 seconds of arc. The message names the angle, since a loop has no row
        // name to identify it.
        QVERIFY2(std::fabs(back - angle) < 1e-7, qPrintable(QString::number(angle, 'g', 17)));
    }
}

void TestGpsDatum::helmertIntermediates()
{
    // The same point as the Paris row of the Helmert table, 2°20' E and 48°50' N at height 0.
    const HelmertSteps s = ed50ToWgs84(2, 20, 0, 48, 50, 0, 0);
    QCOMPARE(s.latitudeRadians, 48.833333333333336 * kDegreesToRadians);
    QCOMPARE(s.sinLatitude, std::sin(s.latitudeRadians));
    // The geocentric positions before and after the similarity, from PROJ.
    const double expected[] = {4203117.135916, 171263.899326, 4778468.968687,
                               4203036.192044, 171189.039637, 4778353.268768};
    // The order must match expected: position before, then after. For x the change is -80.944 m:
    // -90.365 translation, +8.381 from the 1.994 ppm scale, +1.782 from the rotation about y and
    // -0.742 from the one about z.
    const double actual[] = {s.x, s.y, s.z, s.x2, s.y2, s.z2};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::fabs(actual[i] - expected[i]) < kHeightTolerance, qPrintable(QString::number(i)));
    // From here the fields are compared with each other, which pins how they relate; the PROJ
    // figures above pin their actual size.
    QCOMPARE(s.p, std::hypot(s.x2, s.y2));
    QCOMPARE(s.lambda2, std::atan2(s.y2, s.x2));
    QCOMPARE(s.longitude2Degrees, s.lambda2 * kRadiansToDegrees);
}

void TestGpsDatum::dms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");
    // 0.332359423727 × 60 = 19.94157 minutes, and 0.94157 × 60 = 56.494 seconds.
    QTest::newRow("Paris longitude") << 2.332359423727 << false << 2.0 << 19.0 << 56.494;
    QTest::newRow("Paris latitude") << 48.832401980473 << false << 48.0 << 49.0 << 56.647;
    // A floor of -5 would read as -5.5°, 90 km off.
    QTest::newRow("negative: sign and magnitude") << -4.4870008333 << true << 4.0 << 29.0 << 13.203;
    QTest::newRow("-1.50093°") << -1.50093 << true << 1.0 << 30.0 << 3.348;
    QTest::newRow("between -1 and 0 keeps its sign") << -0.505408584898 << true << 0.0 << 30.0 << 19.471;
    // The output side differs from the input side here: a typed -0 makes an angle negative, but a
    // value of -0.0 must not be shown with a minus.
    QTest::newRow("negative zero is not negative") << -0.0 << false << 0.0 << 0.0 << 0.0;
    // The value is 0.0001 seconds short of 10.5°, that is 10° 29' 59.9999". At three decimals the
    // seconds would read 60.000, so they become 0 and the minutes go up to 30.
    QTest::newRow("seconds rounding to 60 carry") << 10.5 - 0.1 / 3600 / 1000 << false << 10.0 << 30.0 << 0.0;
    // 10° 59' 59.9999" needs the carry twice: seconds into minutes, then 60 minutes into 11
    // degrees.
    QTest::newRow("minutes carry into degrees") << 11 - 0.1 / 3600 / 1000 << false << 11.0 << 0.0 << 0.0;
    // The carry works on the magnitude, 2° 59' 59.9998", so it moves away from zero to 3° and the
    // sign stays.
    QTest::newRow("carry on a negative angle") << -(3 - 0.2 / 3600 / 1000) << true << 3.0 << 0.0 << 0.0;
    // The other side of the limit: 59.9994 is 59.999 at three decimals, so nothing carries.
    QTest::newRow("59.9994 s stays") << 10 + 59.9994 / 3600 << false << 10.0 << 0.0 << 59.9994;
}

void TestGpsDatum::dms()
{
    QFETCH(double, value);
    QFETCH(bool, negative);
    QFETCH(double, degrees);
    QFETCH(double, minutes);
    QFETCH(double, seconds);
    const Dms d = toDms(value);
    QCOMPARE(d.negative, negative);
    QCOMPARE(d.degrees, degrees);
    QCOMPARE(d.minutes, minutes);
    // Half a thousandth of a second, so the row holds whether or not the seconds field is itself
    // rounded to three decimals.
    QVERIFY2(std::fabs(d.seconds - seconds) < 5e-4, qPrintable(QString::number(d.seconds, 'f', 6)));
}

// Of these pairs, tag 1 with true alone selects Wgs84ToEd50. The same tag with false, and the
// unlisted tag 7, fall back to Ed50ToWgs84.
void TestGpsDatum::direction()
{
    QCOMPARE(directionForTag(0, true), Direction::Ed50ToWgs84);
    QCOMPARE(directionForTag(1, true), Direction::Wgs84ToEd50);
    QCOMPARE(directionForTag(1, false), Direction::Ed50ToWgs84);
    QCOMPARE(directionForTag(7, true), Direction::Ed50ToWgs84);
}

// No widgets are used, so a core application is enough. The .moc include below supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file, and has to follow the class.
QTEST_GUILESS_MAIN(TestGpsDatum)
#include "tst_GpsDatum.moc"
