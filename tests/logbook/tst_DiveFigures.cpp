/*
 * Checks the figures and texts a dive window shows beside its form. DiveFigures::refresh takes the
 * form, the dive count, the selected row, a units flag and a text, and returns a WindowFigures; it
 * also rewrites gas texts in the form it is given, so a case has to read the form after the call.
 * Cases that need a form start from blank() and set just the fields they depend on, while the
 * table-driven ones take their rows from the slot of the same name ending in _data. Smaller
 * helpers, such as profileFigures, are called directly.
 */
#include "logbook/DiveFigures.h"
#include "support/FormFixtures.h"

#include <QTest>

using namespace DiveFormLogic;
using namespace FormFixtures;

namespace {

// The volume of 12 is what turns 150 bar into 1800 L in bailoutVolumes. The current time will do
// because no compared text holds the date.
DiveForm blank()
{
    NewDiveDefaults p;
    p.tankVolume = 12;
    return blankForm(p, QDateTime::currentDateTime(), "");
}

} // namespace

class TestDiveFigures : public QObject {
    Q_OBJECT
private slots:
    void countLineAndNavigation_data();
    void countLineAndNavigation();
    void profileFigures();
    void meanDepthWithoutSamplesIsZero();
    void bailoutVolumes();
    void gasShares_data();
    void gasShares();
    void closedCircuit();
    void cnsDepthSource();
    void profileWindowTexts();
    void difficultyWords();
};

// Rows count from 0 and -1 means no selection. Going back needs a row above 0, going forward a
// selected row below count - 1: row 1 of 3 enables both, and -1 enables neither although three
// dives exist.
void TestDiveFigures::countLineAndNavigation_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");
    QTest::newRow("empty logbook") << 0 << -1 << "0 dives" << false << false;
    QTest::newRow("one dive selected") << 1 << 0 << "1 dive" << false << false;
    QTest::newRow("first of three") << 3 << 0 << "3 dives" << false << true;
    QTest::newRow("middle of three") << 3 << 1 << "3 dives" << true << true;
    QTest::newRow("last of three") << 3 << 2 << "3 dives" << true << false;
    QTest::newRow("none selected") << 3 << -1 << "3 dives" << false << false;
}

void TestDiveFigures::countLineAndNavigation()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QString, line);
    QFETCH(bool, prev);
    QFETCH(bool, next);
    DiveForm f = blank();
    const WindowFigures w = DiveFigures::refresh(f, count, row, false, "10 s");
    QCOMPARE(w.stateLine, line);
    QCOMPARE(w.prevEnabled, prev);
    QCOMPARE(w.nextEnabled, next);
}

void TestDiveFigures::profileFigures()
{
    DiveSamples s;
    s.profilProfondeur = doubles({0, 10, 25.5, 10, 0});
    s.SLOW_Flag = ints({0, 1, 1});               // shorter than the depths: the rest counts 0
    s.CEIL_Flag = ints({0, 0, 1, 0, 0});
    s.SURF_Flag = ints({0, 1, 0, 0, 1});         // the final surfacing is no alarm
    s.GAZ_Flag = ints({1, 0, 3, 0, 0, 2});       // a mark past the last depth is not counted
    // The mean divides by the number of depths: 45.5 / 5 = 9.1. A mark counts once whatever its
    // value, so the gas marks 1 and 3 make 2.
    const ProfileFigures p = DiveFigures::profileFigures(s);
    QCOMPARE(p.samples, 5);
    QCOMPARE(p.maxDepth, 25.5);
    QCOMPARE(p.meanDepth, 9.1f);
    QCOMPARE(p.slow, 2);
    QCOMPARE(p.ceil, 1);
    QCOMPARE(p.surf, 1);
    QCOMPARE(p.gazMarks, 2);

    // Only the depths are replaced, the flags stay. The maximum does not go below 0, so -1 is not
    // reported as the deepest point.
    s.profilProfondeur = doubles({-1, -2});
    QCOMPARE(DiveFigures::profileFigures(s).maxDepth, 0.0);
}

void TestDiveFigures::meanDepthWithoutSamplesIsZero()
{
    DiveForm f = blank();
    // A blank form holds one zero sample, so the array is emptied by hand to reach a count of 0,
    // where sum / count would be 0 / 0 and print as nan.
    f.samples.profilProfondeur = NumberArray();
    const WindowFigures w = DiveFigures::refresh(f, 0, -1, false, "10 s");
    QCOMPARE(w.profile.meanDepth, 0.0f);
    QVERIFY2(!w.profMoyenne.contains("nan"), qPrintable(w.profMoyenne));
    QCOMPARE(w.profMoyenne, QString("Max. depth 0.0 m - average depth 0.0 m"));
    QCOMPARE(w.pointsDrawer, QString("Recorded points: 0"));
}

void TestDiveFigures::bailoutVolumes()
{
    DiveForm f = blank();
    // Available gas is volume times start pressure, 11 x 200 = 2200 L; used gas is volume times
    // the drop, 11 x (200 - 50) = 1650 L. A carriage return, not a line feed, splits the two
    // halves of the text.
    f.bailout_VolumeField[0] = "11";
    f.bailout_DepartField[0] = "200";
    f.bailout_FinField[0] = "50";
    // A start pressure alone does not show a cylinder: volume 0 hides it and leaves its text
    // empty.
    f.bailout_VolumeField[1] = "0";
    f.bailout_DepartField[1] = "200";
    f.departField = "200";
    f.finField = "50";
    const WindowFigures w = DiveFigures::refresh(f, 1, 0, false, "");
    QVERIFY(w.bailouts[0].shown);
    QCOMPARE(w.bailouts[0].text, QString("Volume disponible : 2200 L\rVolume consommé : 1650 L"));
    QCOMPARE(w.bailouts[0].maximum, 200);
    QCOMPARE(w.bailouts[0].value, 50);
    QCOMPARE(w.bailouts[0].ticks, 20);
    QVERIFY(!w.bailouts[1].shown);
    QCOMPARE(w.bailouts[1].text, QString());
    // Main tank: 200 - 50 = 150 bar, times the 12 from blank(). The second tank's texts are empty
    // in a blank form and count as 0.
    QCOMPARE(w.deltaPressure, QString("150 bar used - 1800 L"));
    QCOMPARE(w.deltaPressure_2, QString("0 bar used - 0 L"));
}

void TestDiveFigures::gasShares_data()
{
    QTest::addColumn<int>("gas");
    QTest::addColumn<QString>("o2");
    QTest::addColumn<QString>("he");
    QTest::addColumn<QStringList>("shown");   // helium, nitrogen
    QTest::addColumn<QString>("summary");
    // Heliox and nitrox overrule the typed helium: heliox fills up with it, 100 - 21 = 79, and
    // nitrox drops the typed 10, leaving 100 - 36 = 64 nitrogen. Trimix and helitrox keep it: 100
    // - 18 - 45 = 37.
    QTest::newRow("heliox 21") << 3 << "21" << "0" << QStringList{"79", "0"} << "Heliox 21";
    QTest::newRow("nitrox 36") << 1 << "36" << "10" << QStringList{"0", "64"} << "Nitrox 36";
    QTest::newRow("trimix 18/45") << 2 << "18" << "45" << QStringList{"45", "37"} << "Trimix 18/45";
    QTest::newRow("helitrox 25/25") << 4 << "25" << "25" << QStringList{"25", "50"} << "Helitrox 25/25";
    QTest::newRow("air") << 0 << "21" << "0" << QStringList{"0", "79"} << "Air";
}

void TestDiveFigures::gasShares()
{
    QFETCH(int, gas);
    QFETCH(QString, o2);
    QFETCH(QString, he);
    QFETCH(QStringList, shown);
    QFETCH(QString, summary);
    DiveForm f = blank();
    f.gazPopUp = gas;
    f.o2MixField = o2;
    f.heMixField = he;
    const WindowFigures w = DiveFigures::refresh(f, 1, 0, false, "");
    // By now refresh has written helium and nitrogen back into f, so these are its results, not
    // the texts set above.
    QCOMPARE(QStringList({f.heMixField, f.n2MixField}), shown);
    QCOMPARE(w.gazInfo, summary);
    QCOMPARE(w.heMixEnabled, gas == 2 || gas == 4 || gas == 5);
    QCOMPARE(w.o2MixEnabled, gas != 0);
}

void TestDiveFigures::closedCircuit()
{
    // One form runs through the whole case, so each step builds on the codes set before it; the
    // typed oxygen of 32 is gone after the first refresh.
    DiveForm f = blank();
    f.rebreatherPopUp = 3;
    f.gazPopUp = 1;
    f.o2MixField = "32";
    f.o2Mix_2Field = "18";
    f.heMix_2Field = "45";
    f.ppO2MixPopUp = 2;                          // 1.3 bar
    f.profondeurField = "40";
    f.tempsField = "60";
    WindowFigures w = DiveFigures::refresh(f, 1, 0, false, "");
    QCOMPARE(f.o2MixField, QString("100"));
    QCOMPARE(w.gazInfo, QString("Nitrox 100"));
    QCOMPARE(*w.tank1, QString("Oxygen :"));
    QVERIFY(w.lowSetpointEnabled);
    QVERIFY(!w.flowEnabled);
    // The setpoint, not pure oxygen at 5 bar, sets the clock: 0.56 % a minute instead of the flat 2.22.
    QCOMPARE(w.cnsPressure, double(1.3f));
    // 60 minutes x 0.56 = 33.6; the flat rate would have given 133.2.
    QCOMPARE(w.cnsPercent, 33.6);
    QCOMPARE(w.sncDrawer, QString("PpO2 1.30 bar - CNS 33.6 %"));

    f.gazPopUp = 2;
    w = DiveFigures::refresh(f, 1, 0, false, "");
    QCOMPARE(w.gazInfo, QString("Trimix 18/45"));   // the diluent's mix
    f.gazPopUp = 0;
    QCOMPARE(DiveFigures::refresh(f, 1, 0, false, "").gazInfo, QString("CCR Nitrox"));

    f.rebreatherPopUp = 1;
    w = DiveFigures::refresh(f, 1, 0, true, "");
    QCOMPARE(*w.tank1, QString("Bloc principal :"));
    QVERIFY(w.flowEnabled);
    QCOMPARE(w.lengthUnit, QString("ft"));
    QCOMPARE(w.temperatureUnit, QString("°F"));
    // A code without a label gives no tank text at all, so tank1 may be dereferenced only for
    // codes known to have one.
    f.rebreatherPopUp = 9;
    QVERIFY(!DiveFigures::refresh(f, 1, 0, false, "").tank1.has_value());
}

void TestDiveFigures::cnsDepthSource()
{
    DiveForm f = blank();
    f.gazPopUp = 1;
    f.o2MixField = "32";
    f.tempsField = "40";
    f.profondeurField = "30";
    // One sample: the depth comes from the maximum-depth field.
    WindowFigures w = DiveFigures::refresh(f, 1, 0, false, "");
    // 30 m is 4 bar, and 4 x 0.32 = 1.28. The expected value is a float widened to double, because
    // a plain 1.28 differs from it by more than QCOMPARE tolerates.
    QCOMPARE(w.cnsPressure, double(1.28f));
    QCOMPARE(w.cnsPercent, 21.6);
    // Two or more: the deepest sample, whatever the field says.
    f.samples.profilProfondeur = doubles({0, 20, 5});
    w = DiveFigures::refresh(f, 1, 0, false, "");
    QCOMPARE(w.cnsPressure, double(float(0.32 * 3.0)));
    QCOMPARE(w.cnsPercent, 12.4);   // 0.96 bar in single precision stays in the 0.94 to 0.96 band
}

void TestDiveFigures::profileWindowTexts()
{
    DiveForm f = blank();
    f.plongeeNoField = "57";
    f.lieuField = "Marseille";
    // Nothing follows the dash in a blank form, yet the separators stay, hence the trailing
    // spaces.
    QCOMPARE(DiveFigures::profileLocationLine(f), QString("Marseille -  "));
    QCOMPARE(DiveFigures::profileTitle(f), QString("Profile of dive 57"));
}

void TestDiveFigures::difficultyWords()
{
    QCOMPARE(DiveFigures::difficultyWord(0), QString("Very easy"));
    QCOMPARE(DiveFigures::difficultyWord(4), QString("Very hard"));
    QCOMPARE(DiveFigures::difficultyWord(5), QString("Extreme"));
    // A code below 0 gets the same word as 5, so a stray figure still yields a text.
    QCOMPARE(DiveFigures::difficultyWord(-1), QString("Extreme"));
}

QTEST_GUILESS_MAIN(TestDiveFigures)
#include "tst_DiveFigures.moc"
