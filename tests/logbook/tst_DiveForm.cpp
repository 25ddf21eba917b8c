/*
 * Exercises the path between a stored dive record and the texts a dive form shows. blankForm fills
 * a form from the diver's preferences, recordToForm fills one from a record, and formToRecord
 * turns a form into a record while writing its corrections back into that same form. The tests
 * therefore check both the stored figure and the text left behind, since one can be corrected
 * without the other. Further tests cover the sample arrays that travel with the form and the
 * presets that set oxygen, helium and nitrogen together. Each test builds its own forms, so none
 * depends on another having run.
 */
#include "logbook/DiveForm.h"
#include "support/FormFixtures.h"
#include "support/PlongeeFixtures.h"

#include <QTest>

#include <functional>

using namespace DiveFormLogic;
using namespace FormFixtures;

namespace {

// The two gradient factors, the volume, the pressure and the weight all differ from one another,
// so a preference copied into the wrong field shows up as a wrong text. The stop interval of 3 is
// what yields the stop depths 3 to 18 checked further down.
NewDiveDefaults diverDefaults()
{
    NewDiveDefaults p;
    p.countryCode = "FRA";
    p.stopInterval = 3;
    p.lowGF = 30;
    p.highGF = 85;
    p.sodaLime = "2.5";
    p.tankVolume = 12;
    p.tankPressure = 200;
    p.fabricant = "Maker";
    p.ordinateur = "Model";
    p.serie = "S-1";
    p.defaultWeight = 6.5;
    return p;
}

// The moment is fixed, so two calls give forms that can be compared without the clock getting in
// the way. It returns a fresh form by value, which matters because formToRecord alters the form it
// is given.
DiveForm blank()
{
    return blankForm(diverDefaults(), QDateTime(QDate(2026, 7, 14), QTime(10, 30)), "GPS ?");
}

// One form text and the record figure it is stored as.
struct Field {
    // A pointer to member serves both ways: the test writes the typed text through it, then reads
    // the corrected text back through it after the build.
    QString DiveForm::*text;
    // Widening to double lets whole-number and float members share one expected column. The test
    // figures, such as 4.5 or 28.5, are exact in both types, so nothing is lost on the way.
    std::function<double(const Plongee &)> stored;
};

// Maps the names used in the "field" column to form and record members. The table is built on the
// first call and shared by all rows. A new row name needs an entry here first, because a lookup
// that fails does not stop the test by itself.
const QHash<QString, Field> &fields()
{
    static const QHash<QString, Field> f = {
        {"coeff", {&DiveForm::coeffField, [](const Plongee &d) { return d.coeff; }}},
        {"tempEau", {&DiveForm::tempEauField, [](const Plongee &d) { return d.tempEau; }}},
        {"tempAir", {&DiveForm::tempAirField, [](const Plongee &d) { return d.tempAir; }}},
        {"altitude", {&DiveForm::altitudeField, [](const Plongee &d) { return d.altitude; }}},
        {"o2Mix", {&DiveForm::o2MixField, [](const Plongee &d) { return d.o2Mix; }}},
        {"heMix", {&DiveForm::heMixField, [](const Plongee &d) { return d.heMix; }}},
        {"o2Mix_2", {&DiveForm::o2Mix_2Field, [](const Plongee &d) { return d.o2Mix_2; }}},
        {"heMix_2", {&DiveForm::heMix_2Field, [](const Plongee &d) { return d.heMix_2; }}},
        {"lestage", {&DiveForm::lestageField, [](const Plongee &d) { return d.lestage; }}},
        {"profondeur", {&DiveForm::profondeurField, [](const Plongee &d) { return d.profondeur; }}},
        {"temps", {&DiveForm::tempsField, [](const Plongee &d) { return d.temps; }}},
        {"fin", {&DiveForm::finField, [](const Plongee &d) { return d.pressionFin; }}},
        {"pAtm", {&DiveForm::pAtmField, [](const Plongee &d) { return d.pAtm; }}},
    };
    return f;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name without being a test itself.
class TestDiveForm : public QObject {
    Q_OBJECT
private slots:
    void rangeCorrections_data();
    void rangeCorrections();
    void stopTimesAndHelpersNotNegative();
    void blankForm_showsDiverDefaults();
    void blankThenBuild_givesBlankRecord();
    void blankKeepsSamplingIntervalAndResetsSamples();
    void loadThenBuild_isIdempotent();
    void loadThenBuild_correctsWhatThePartLists();
    void load_showsCodedAndNotGivenValues();
    void load_gasStep_data();
    void load_gasStep();
    void load_sampleArrayDefaults_data();
    void load_sampleArrayDefaults();
    void gasPresets();
};

// Most limits are tested by a pair of rows, the last accepted value and the first one refused. The
// stored figure and the shown text have separate columns because they can part: water "-6" is
// stored as -50 while the field still reads "-6".
void TestDiveForm::rangeCorrections_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("oxygen");   // tank oxygen typed first, for the helium rows
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    // The range is 20 to 120 with both ends included. Anything outside is stored as 0, and the
    // text is replaced by a dash, the same result as typing the dash.
    QTest::newRow("coeff 19 below range") << "coeff" << "19" << "" << 0.0 << "-";
    QTest::newRow("coeff 20 accepted") << "coeff" << "20" << "" << 20.0 << "20";
    QTest::newRow("coeff 120 accepted") << "coeff" << "120" << "" << 120.0 << "120";
    QTest::newRow("coeff 121 above range") << "coeff" << "121" << "" << 0.0 << "-";
    QTest::newRow("coeff dash") << "coeff" << "-" << "" << 0.0 << "-";
    QTest::newRow("coeff empty") << "coeff" << "" << "" << 0.0 << "-";

    // The water temperature field itself is never rewritten.
    QTest::newRow("water dash is not given") << "tempEau" << "-" << "" << -50.0 << "-";
    // Water is accepted from -5 to 100, both included. Outside that range the record gets -50, the
    // figure that a load later shows as a dash.
    QTest::newRow("water -5 accepted") << "tempEau" << "-5" << "" << -5.0 << "-5";
    QTest::newRow("water -6 not given") << "tempEau" << "-6" << "" << -50.0 << "-6";
    QTest::newRow("water 100 accepted") << "tempEau" << "100" << "" << 100.0 << "100";
    QTest::newRow("water 101 not given") << "tempEau" << "101" << "" << -50.0 << "101";
    QTest::newRow("water empty stores 0 (kept on purpose)") << "tempEau" << "" << "" << 0.0 << "";
    // For air, -50 is both the lowest accepted figure and the mark for "not given", so once
    // stored, a typed -50 and a refused -51 cannot be told apart.
    QTest::newRow("air -50 accepted") << "tempAir" << "-50" << "" << -50.0 << "-50";
    QTest::newRow("air -51 not given") << "tempAir" << "-51" << "" << -50.0 << "-51";
    QTest::newRow("air 140 accepted") << "tempAir" << "140" << "" << 140.0 << "140";
    QTest::newRow("air 141 not given") << "tempAir" << "141" << "" << -50.0 << "141";

    // Altitude is accepted up to 4000. A value outside the range becomes 0, and unlike the
    // temperatures the text is rewritten to match.
    QTest::newRow("altitude 4000 accepted") << "altitude" << "4000" << "" << 4000.0 << "4000";
    QTest::newRow("altitude 4001") << "altitude" << "4001" << "" << 0.0 << "0";
    QTest::newRow("altitude -1") << "altitude" << "-1" << "" << 0.0 << "0";

    // The two ends are handled differently: anything below 1 is taken as air and becomes 21, while
    // anything above 100 is cut to 100.
    QTest::newRow("oxygen 0 is air") << "o2Mix" << "0" << "" << 21.0 << "21";
    QTest::newRow("oxygen -3 is air") << "o2Mix" << "-3" << "" << 21.0 << "21";
    QTest::newRow("oxygen 1 accepted") << "o2Mix" << "1" << "" << 1.0 << "1";
    QTest::newRow("oxygen 150 clamped to 100") << "o2Mix" << "150" << "" << 100.0 << "100";
    QTest::newRow("tank 2 oxygen 0 is air") << "o2Mix_2" << "0" << "" << 21.0 << "21";
    QTest::newRow("tank 2 oxygen 101 clamped") << "o2Mix_2" << "101" << "" << 100.0 << "100";

    // Helium out of range is dropped to 0 rather than cut to the nearest limit, so 87 gives 0 and
    // not 86.
    QTest::newRow("helium 86 accepted") << "heMix" << "86" << "10" << 86.0 << "86";
    QTest::newRow("helium 87 dropped") << "heMix" << "87" << "10" << 0.0 << "0";
    QTest::newRow("helium -1 dropped") << "heMix" << "-1" << "10" << 0.0 << "0";
    // Helium is kept from 0 to 86 whatever the oxygen: a closed circuit shows oxygen 100 beside its diluent's
    // helium, and a refresh must not wipe it.
    QTest::newRow("helium 86 beside oxygen 21 kept") << "heMix" << "86" << "21" << 86.0 << "86";
    // The two shares add up to 145 here and both stay, which shows that no check on their sum
    // takes place during the build.
    QTest::newRow("helium 45 beside oxygen 100 kept") << "heMix" << "45" << "100" << 45.0 << "45";
    QTest::newRow("helium beside clamped oxygen kept") << "heMix" << "50" << "150" << 50.0 << "50";
    QTest::newRow("tank 2 helium beside oxygen 80 kept") << "heMix_2" << "30" << "80" << 30.0 << "30";
    QTest::newRow("tank 2 helium 90 dropped") << "heMix_2" << "90" << "10" << 0.0 << "0";

    QTest::newRow("weight -2.5") << "lestage" << "-2.5" << "" << 0.0 << "0";
    QTest::newRow("weight 4.5") << "lestage" << "4.5" << "" << 4.5 << "4.5";
    QTest::newRow("depth -3") << "profondeur" << "-3" << "" << 0.0 << "0";
    // A sign test made after cutting the number to an integer would see 0 here and let the
    // negative depth through.
    QTest::newRow("depth -0.5 is negative too") << "profondeur" << "-0.5" << "" << 0.0 << "0";
    QTest::newRow("depth 32.5") << "profondeur" << "32.5" << "" << 32.5 << "32.5";
    // The comma is understood when the number is read, but an accepted text is left as typed, so
    // the field keeps "28,5" and does not become "28.5".
    QTest::newRow("depth 28,5: a decimal comma") << "profondeur" << "28,5" << "" << 28.5 << "28,5";
    QTest::newRow("depth -0,5 is negative") << "profondeur" << "-0,5" << "" << 0.0 << "0";
    QTest::newRow("weight 4,5: a decimal comma") << "lestage" << "4,5" << "" << 4.5 << "4,5";
    QTest::newRow("time -10") << "temps" << "-10" << "" << 0.0 << "0";
    // The number at the front counts and the unit after it is ignored. The text stays whole
    // because the value needed no correction.
    QTest::newRow("time 45 min.") << "temps" << "45 min." << "" << 45.0 << "45 min.";
    // The test sets the start pressure to 200 before each build, so 250 really is the higher of
    // the two.
    QTest::newRow("end pressure above start stored as typed") << "fin" << "250" << "" << 250.0 << "250";
    QTest::newRow("pAtm unbounded") << "pAtm" << "-20" << "" << -20.0 << "-20";
}

// Every row starts from a blank form, so the fields not named in the row hold the defaults and
// cannot influence the result through an earlier row.
void TestDiveForm::rangeCorrections()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, oxygen);
    QFETCH(double, stored);
    QFETCH(QString, shown);

    DiveForm form = blank();
    form.departField = "200";
    // The suffix of the field name decides which tank gets the oxygen, so that the helium under
    // test is always judged beside the oxygen of its own tank.
    if (!oxygen.isEmpty())
        (field.endsWith("_2") ? form.o2Mix_2Field : form.o2MixField) = oxygen;
    // Subscripting a const QHash returns a copy, and the const reference keeps that copy alive to
    // the end of the function. A missing key would give an empty Field, whose null member pointer
    // must not be used on the next line.
    const Field &f = fields()[field];
    form.*f.text = typed;
    // The form is passed as a modifiable object and corrected in place, so its text has to be read
    // after this call to see what the diver would see.
    const Plongee dive = formToRecord(form);
    QCOMPARE(f.stored(dive), stored);
    QCOMPARE(form.*f.text, shown);
}

void TestDiveForm::stopTimesAndHelpersNotNegative()
{
    DiveForm form = blank();
    // The form's arrays count from 0 and the record's members from 1: index 2 here is
    // decoTime_Level_3 below, and index 5 is decoTime_Level_6.
    form.timeDeco_Level_Field[2] = "-4";
    form.timeDeco_Level_Field[5] = "7";
    const Plongee d = formToRecord(form);
    QCOMPARE(d.decoTime_Level_3, 0);
    QCOMPARE(form.timeDeco_Level_Field[2], QString("0"));
    QCOMPARE(d.decoTime_Level_6, 7);
}

void TestDiveForm::blankForm_showsDiverDefaults()
{
    const DiveForm f = blank();
    const QStringList depths(f.depthDeco_Level_Field.begin(), f.depthDeco_Level_Field.end());
    // Each stop is its level times the interval, so an interval of 3 runs from 1 x 3 = 3 to 6 x 3
    // = 18.
    QCOMPARE(depths, QStringList({"3", "6", "9", "12", "15", "18"}));
    QCOMPARE(f.lowGFField, QString("30"));
    QCOMPARE(f.highGFField, QString("85"));
    QCOMPARE(f.volumeBlocField, QString("12"));
    QCOMPARE(f.pressionBlocField, QString("200"));
    QCOMPARE(f.lestageField, QString("6.5"));
    QCOMPARE(f.countryCodeField, QString("FRA"));
    QCOMPARE(f.sodaTypeField, QString("2.5"));
    QCOMPARE(f.gpsField, QString("GPS ?"));
    for (const QString *s : {&f.o2MixField, &f.o2Mix_2Field})
        QCOMPARE(*s, QString("21"));
    for (const QString *s : {&f.heMixField, &f.heMix_2Field})
        QCOMPARE(*s, QString("0"));
    // Nitrogen is what the other two leave: 100 - 21 - 0 = 79.
    for (const QString *s : {&f.n2MixField, &f.n2Mix_2Field})
        QCOMPARE(*s, QString("79"));
    // The tank preferences go to the first tank only; the second has a default mix but neither
    // volume nor pressure.
    QCOMPARE(f.volumeBloc_2Field, QString(""));
    QCOMPARE(f.pressionBloc_2Field, QString(""));
    // The 10:30 handed to blankForm does not reach this field, which starts at midnight on a fixed
    // day so that blank forms compare equal.
    QCOMPARE(f.heureField.time(), QTime(0, 0));
    QCOMPARE(f.heureField.date(), QDate(2001, 1, 1));

    NewDiveDefaults five = diverDefaults();
    five.stopInterval = 5;
    const DiveForm g = blankForm(five, QDateTime::currentDateTime(), "");
    // The last level with an interval of 5 is 6 x 5 = 30.
    QCOMPARE(g.depthDeco_Level_Field[5], QString("30"));
    // A preference without a value gives 0, and no stop interval puts every stop at 0.
    const DiveForm none = blankForm(NewDiveDefaults(), QDateTime::currentDateTime(), "");
    QCOMPARE(none.depthDeco_Level_Field[3], QString("0"));
    QCOMPARE(none.volumeBlocField, QString("0"));
    QCOMPARE(none.sodaTypeField, QString(""));
}

// Nothing is typed between the two steps, so every figure here comes from a preference or from the
// form's own starting state.
void TestDiveForm::blankThenBuild_givesBlankRecord()
{
    DiveForm form = blank();
    const Plongee d = formToRecord(form);
    QCOMPARE(d.coeff, 0);
    // The mark for "not given" differs by field: -50 for the temperatures, where 0 is a real
    // reading, and 0 for the coefficient, whose range starts at 20.
    QCOMPARE(d.tempEau, -50);
    QCOMPARE(d.tempAir, -50);
    QCOMPARE(d.meteo, 7);
    QCOMPARE(d.courant, 6);
    QCOMPARE(d.visibilite, 7);
    QCOMPARE(d.typePlongee, 8);
    QCOMPARE(d.gpsSystem, 1);
    QCOMPARE(d.configuration, 1);
    QCOMPARE(d.deco_TTS, 0);
    for (qint32 v : {d.decoO2_Level_1, d.decoO2_Level_2, d.decoO2_Level_3, d.decoO2_Level_4, d.decoO2_Level_5,
                     d.decoO2_Level_6, d.decoTime_Level_1, d.decoTime_Level_2, d.decoTime_Level_3,
                     d.decoTime_Level_4, d.decoTime_Level_5, d.decoTime_Level_6})
        QCOMPARE(v, 0);
    // Depth is the one stop figure that is not 0 in a blank record, because the stop interval
    // fills it in: 6 x 3 = 18.
    QCOMPARE(d.decoDepth_Level_6, 18.0f);
    QCOMPARE(d.o2Mix, 21);
    QCOMPARE(d.o2Mix_2, 21);
    QCOMPARE(d.profondeur, 0.0f);
    QCOMPARE(d.temps, 0);
    QCOMPARE(d.noPlongee, 0);
    QCOMPARE(d.volumeBloc, 12);
    QCOMPARE(d.lestage, 6.5f);
    QCOMPARE(d.surface, QString("--:--"));
    QVERIFY(!d.lieu.isNull());   // a control hands over an empty text, not "no text"
    // A blank dive still stores one zero sample per array. Its type is checked as well as its
    // value: depth and pressure hold 'd', while the five flag arrays below hold 'i'.
    for (const auto *a : {&d.profilProfondeur, &d.PRESS_Data}) {
        QVERIFY(a->has_value());
        QCOMPARE((*a)->size(), 1);
        QCOMPARE((*a)->typeAt(0), 'd');
    }
    for (const auto *a : {&d.ASC_Flag, &d.SLOW_Flag, &d.SURF_Flag, &d.CEIL_Flag, &d.GAZ_Flag}) {
        QCOMPARE((*a)->size(), 1);
        QCOMPARE((*a)->typeAt(0), 'i');
        QCOMPARE((*a)->at(0), 0.0);
    }
}

void TestDiveForm::blankKeepsSamplingIntervalAndResetsSamples()
{
    DiveForm previous = blank();
    previous.samplingRatePopUp = 7;
    previous.samples.profilProfondeur = doubles({1, 2, 3});
    // The fourth argument is the form being replaced. The sampling interval is taken over from it,
    // and its samples are not.
    const DiveForm f = blankForm(diverDefaults(), QDateTime::currentDateTime(), "", previous);
    QCOMPARE(f.samplingRatePopUp, 7);
    // A single zero, not three, shows that the array was replaced and not merely zeroed in place.
    QCOMPARE(f.samples.profilProfondeur, doubles({0}));
    QCOMPARE(f.samples.GAZ_Flag, ints({0}));
    // Blanking twice changes nothing but the date.
    DiveForm again = blankForm(diverDefaults(), QDateTime::currentDateTime(), "", f);
    // The two calls may read the clock at different moments. Copying the date removes the one
    // permitted difference, so the comparison can cover the whole form.
    again.dateField = f.dateField;
    QCOMPARE(again, f);
}


// Relies on cleanDive holding only values that survive both directions unchanged. A field added to
// that fixture must be within its range and carried by the form, or this test fails.
void TestDiveForm::loadThenBuild_isIdempotent()
{
    const Plongee dive = cleanDive();
    DiveForm form = recordToForm(dive);
    const Plongee built = formToRecord(form);
    QVERIFY2(built == dive, qPrintable(PlongeeFixtures::firstDifference(built, dive)));
    // The form the build step saw needs no correction, so it is unchanged too.
    QCOMPARE(form, recordToForm(dive));
}

// Starts from a record that needs no correction and spoils chosen fields, so each changed result
// can be traced to one assignment.
void TestDiveForm::loadThenBuild_correctsWhatThePartLists()
{
    Plongee dive = cleanDive();
    dive.coeff = 130;
    dive.tempEau = -7;
    dive.deco_TTS = 0;
    dive.decoO2_Level_1 = 4;
    // A stop depth of 0 or less is replaced by the level times 3: level 2 gets 6 and level 6 gets
    // 18. recordToForm takes no preferences, so the diver's own interval plays no part.
    dive.decoDepth_Level_2 = 0;
    dive.decoDepth_Level_6 = -1;
    dive.gaz = 1;             // Nitrox: helium dropped
    dive.o2Mix = 32;
    dive.heMix = 10;
    dive.gaz_2 = 3;           // no control carries it
    // The form has no place for this switch or for the pony volume below, so they are lost on the
    // way through and end up 0 in the built record.
    dive.deco_Level_1_sw = 1;
    dive.volPony1 = 4;
    dive.meteo = 42;          // a code without an entry, kept
    dive.lestage = -1;
    // An absent array is filled with one zero per depth sample on loading, which is why four
    // entries are expected at the end.
    dive.GAZ_Flag.reset();

    DiveForm form = recordToForm(dive);
    const Plongee d = formToRecord(form);
    QCOMPARE(d.coeff, 0);
    QCOMPARE(d.tempEau, -50);
    QCOMPARE(d.deco_TTS, 0);
    QCOMPARE(d.decoO2_Level_1, 0);
    QCOMPARE(d.decoDepth_Level_2, 6.0f);
    QCOMPARE(d.decoDepth_Level_6, 18.0f);
    // Gas code 1 clears the helium and leaves the oxygen as it was, so 32/10 becomes 32/0.
    QCOMPARE(d.o2Mix, 32);
    QCOMPARE(d.heMix, 0);
    QCOMPARE(d.gaz_2, 0);
    QCOMPARE(d.deco_Level_1_sw, 0);
    QCOMPARE(d.volPony1, 0);
    QCOMPARE(d.meteo, 42);    // kept: no entry was chosen since the load
    QCOMPARE(d.lestage, 0.0f);
    QCOMPARE(d.GAZ_Flag->size(), 4);
}

void TestDiveForm::load_showsCodedAndNotGivenValues()
{
    Plongee dive = cleanDive();
    dive.coeff = 0;
    dive.tempEau = -50;
    dive.tempAir = 18;
    dive.deco_TTS = 0;
    dive.decoO2_Level_1 = 4;
    dive.decoO2_Level_2 = 50;
    dive.decoHe_Level_1 = 0;
    dive.decoDepth_Level_2 = 4.5f;
    dive.decoDepth_Level_6 = 0;
    dive.meteo = 42;
    dive.ppO2 = 0;
    const DiveForm f = recordToForm(dive);
    QCOMPARE(f.coeffField, QString("-"));
    QCOMPARE(f.tempEauField, QString("-"));
    QCOMPARE(f.tempAirField, QString("18"));
    QCOMPARE(f.deco_TTS_Field, QString("-"));
    // A stop oxygen of 4 is shown as a dash and 50 as a number, while a helium of 0 is shown as
    // "0", not as a dash.
    QCOMPARE(f.decoO2_Level_Field[0], QString("-"));
    QCOMPARE(f.decoO2_Level_Field[1], QString("50"));
    QCOMPARE(f.decoHe_Level_Field[0], QString("0"));
    // A positive depth is shown as stored even when it is no multiple of 3; only the 0 at level 6
    // gives way to its default of 18.
    QCOMPARE(f.depthDeco_Level_Field[1], QString("4.5"));
    QCOMPARE(f.depthDeco_Level_Field[5], QString("18"));
    // An unknown code leaves the popup without a choice, yet a build without a new choice still
    // keeps the 42, as loadThenBuild_correctsWhatThePartLists checks.
    QCOMPARE(f.meteoPopUp, int(DiveForm::kNoSelection));
    QCOMPARE(f.ppO2MixPopUp, 0);
    // The counterpart to the first check: a coefficient within range is shown as its number.
    QCOMPARE(recordToForm(cleanDive()).coeffField, QString("95"));
}

// In each row nitrogen makes up the rest to 100, for example 100 - 18 - 45 = 37.
void TestDiveForm::load_gasStep_data()
{
    QTest::addColumn<int>("gaz");
    QTest::addColumn<int>("o2");
    QTest::addColumn<int>("he");
    QTest::addColumn<QStringList>("shown");   // oxygen, helium, nitrogen
    QTest::newRow("nitrox drops helium") << 1 << 32 << 10 << QStringList{"32", "0", "68"};
    // Code 0 overrides the stored mix altogether, so the 30 and the 5 both disappear.
    QTest::newRow("air resets the mix") << 0 << 30 << 5 << QStringList{"21", "0", "79"};
    QTest::newRow("trimix 18/45") << 2 << 18 << 45 << QStringList{"18", "45", "37"};
    QTest::newRow("heliair 18/33") << 5 << 18 << 33 << QStringList{"18", "33", "49"};
    QTest::newRow("gas without entry counts as air") << 9 << 40 << 0 << QStringList{"21", "0", "79"};
}

void TestDiveForm::load_gasStep()
{
    QFETCH(int, gaz);
    QFETCH(int, o2);
    QFETCH(int, he);
    QFETCH(QStringList, shown);
    Plongee dive = cleanDive();
    dive.gaz = gaz;
    dive.o2Mix = o2;
    dive.heMix = he;
    // The gas code is applied to the first tank only while loading; the last check makes sure that
    // the second tank keeps its own mix whichever row runs.
    const DiveForm f = recordToForm(dive);
    QCOMPARE(QStringList({f.o2MixField, f.heMixField, f.n2MixField}), shown);
    QCOMPARE(f.n2Mix_2Field, QString("50"));   // tank 2: 50 % oxygen, no helium
}

void TestDiveForm::load_sampleArrayDefaults_data()
{
    QTest::addColumn<bool>("withGasMarks");
    QTest::addColumn<int>("depthSamples");
    QTest::addColumn<int>("gasMarks");
    QTest::newRow("200 samples, no gas marks: 200 zeros") << false << 200 << 200;
    QTest::newRow("no depth, no gas marks: one zero each") << false << 0 << 1;
    // Filling in applies only to absent or empty arrays. Two marks beside five depth samples are
    // left at two and not padded.
    QTest::newRow("short gas marks stay short") << true << 5 << 2;
}

void TestDiveForm::load_sampleArrayDefaults()
{
    QFETCH(bool, withGasMarks);
    QFETCH(int, depthSamples);
    QFETCH(int, gasMarks);
    Plongee dive;
    // The array has to exist before the loop appends to it, because calling through an empty
    // optional is undefined.
    dive.profilProfondeur = NumberArray();
    for (int i = 0; i < depthSamples; ++i)
        dive.profilProfondeur->append(i * 0.5, 'f');
    if (withGasMarks)
        dive.GAZ_Flag = ints({1, 2});
    dive.PRESS_Data = NumberArray();   // present but empty, as an import leaves it
    const DiveForm f = recordToForm(dive);
    // An empty depth array is loaded as a single zero, hence the minimum of 1.
    QCOMPARE(f.samples.profilProfondeur.size(), qMax(depthSamples, 1));
    QCOMPARE(f.samples.GAZ_Flag.size(), gasMarks);
    QCOMPARE(f.samples.PRESS_Data, doubles({0}));
    // This flag array is absent as well but gets one zero whatever the number of depth samples,
    // unlike the gas marks.
    QCOMPARE(f.samples.ASC_Flag, ints({0}));
    if (!withGasMarks)
        for (qsizetype i = 0; i < f.samples.GAZ_Flag.size(); ++i)
            QCOMPARE(f.samples.GAZ_Flag.typeAt(i), 'i');
    // Arrays of different lengths are stored as they are.
    DiveForm form = f;
    const Plongee d = formToRecord(form);
    QCOMPARE(d.profilProfondeur->size(), f.samples.profilProfondeur.size());
    QCOMPARE(d.PRESS_Data->size(), 1);
}

// One form goes through all the presets in turn, so each step starts from the texts the previous
// one left.
void TestDiveForm::gasPresets()
{
    DiveForm f = blank();
    f.o2MixField = "32";
    f.heMixField = "12";
    razNitrox(f);
    QCOMPARE(QStringList({f.o2MixField, f.heMixField, f.n2MixField}), QStringList({"32", "0", "68"}));
    // Heliox has no nitrogen, so helium takes the rest: 100 - 20 = 80.
    f.o2MixField = "20";
    razHeliox(f);
    QCOMPARE(QStringList({f.o2MixField, f.heMixField, f.n2MixField}), QStringList({"20", "80", "0"}));
    razAir(f);
    QCOMPARE(QStringList({f.o2MixField, f.heMixField, f.n2MixField}), QStringList({"21", "0", "79"}));
    // Oxygen now counts as 0, and each preset gives the full 100 to the gas it computes.
    f.o2MixField = "";
    razNitrox(f);
    QCOMPARE(f.n2MixField, QString("100"));
    razHeliox(f);
    QCOMPARE(f.heMixField, QString("100"));
    QCOMPARE(f.gazPopUp, 0);   // the presets leave the gas popup alone
}

// Runs without a GUI application, since the form here is plain data. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDiveForm)
#include "tst_DiveForm.moc"
