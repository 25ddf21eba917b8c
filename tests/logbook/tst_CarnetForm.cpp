// The edit form bound to the real edit window: typing, building, loading and the refresh, offscreen.
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/PlongeeLayout.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/Strings.h"
#include "platform/widgets/LevelIndicator.h"
#include "settings/PreferenceKeys.h"
#include "support/FormFixtures.h"
#include "support/PlongeeFixtures.h"
#include "FreshDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace FormFixtures;

namespace {

// Looks a control up by name through the form and casts it to the class asked for. Null comes back
// both for an unknown name and for a control of another class; the warning prints the name, so the
// test output shows which lookup failed.
template <class W = QWidget>
W *control(const Carnet &carnet, const char *name)
{
    auto *w = qobject_cast<W *>(carnet.form().formControl(QString::fromLatin1(name)));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

// Types into a field as the user would: focus, replace what is there, leave the field.
void type(const Carnet &carnet, const char *name, const QString &text)
{
    // Looked up as a plain widget because the name may belong to a line edit, an editable combo
    // box or a multi-line text field, and each takes its keys differently.
    QWidget *w = carnet.form().formControl(QString::fromLatin1(name));
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The keys must go to the line edit inside the combo box. A combo box that is not editable
        // has none, and then nothing is typed.
        edit = combo->lineEdit();
        // Leaving a reference-list field offers the new value for its list: decline the offer.
        Alert::setDefaultAnswerForTesting(1);
    }
    if (edit) {
        edit->setFocus();
        // With the old text selected, the first key replaces it; otherwise "12" typed over "0"
        // could end up as "012" or "120".
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // QLineEdit emits this only on Return or on losing focus, and neither happens here.
        // Without it, whatever the form does when a field is left would not run.
        emit edit->editingFinished();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->selectAll();
        QTest::keyClicks(t, text);
    }
}

// Picks a popup entry by the tag stored as its item data, not by its row, so the tests do not
// depend on the order of the entries. A tag the popup lacks gives index -1, which leaves nothing
// selected.
void choose(const Carnet &carnet, const char *popup, int tag)
{
    auto *c = control<QComboBox>(carnet, popup);
    c->setCurrentIndex(c->findData(tag));
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // it is emitted by hand for the slots that listen to it.
    emit c->activated(c->currentIndex());
}

// Stores preferences whose effects can be told apart in the form: a stop interval of 3 gives deco
// levels of 12 m at level 4 and 18 m at level 6, and the soda lime number comes back as the text
// "2.5". The tests call it before they construct the Carnet.
void setDiverDefaults(Defaults &d)
{
    d.setInteger(PreferenceKeys::stopInterval, 3);
    d.setInteger(PreferenceKeys::lowGF, 30);
    d.setInteger(PreferenceKeys::highGF, 85);
    d.setInteger(PreferenceKeys::tankVolume, 12);
    d.setInteger(PreferenceKeys::tankPressure, 200);
    d.setDouble(PreferenceKeys::defaultWeight, 6.5);
    d.setString(PreferenceKeys::countryCode, "FRA");
    d.setDouble(PreferenceKeys::sodaLime, 2.5);
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for its namesake. Each test declares its FreshDefaults before its Carnet, so the
// preferences are in place when the window is built and outlive it, as locals are destroyed in
// reverse order.
class TestCarnetForm : public QObject {
    Q_OBJECT
private slots:
    void typedDiveIsBuiltWithItsCorrections();
    void diveAddedAndTypedIsStored();
    void decimalCommaIsTheDecimalPoint();
    void digitsTypedAfterAClickOnTheDateOrTime();
    void eraseThenWriteBackFillsTheFormsDive_data();
    void eraseThenWriteBackFillsTheFormsDive();
    void everyControlRoundTrips();
    void unknownCodeSurvivesAnUpdate_data();
    void unknownCodeSurvivesAnUpdate();
    void blankFieldsShowsTheDefaults();
    void cnsClockThroughTheRefresh_data();
    void cnsClockThroughTheRefresh();
    void refreshFillsTheDerivedFields();
    void everyTextHasAnEntry();
};

// Fills a blank form with a mix of valid and out-of-range entries, builds the record, then checks
// three things: the values stored, the preferences that filled untouched fields, and the window
// showing the corrected values.
void TestCarnetForm::typedDiveIsBuiltWithItsCorrections()
{
    FreshDefaults t;
    setDiverDefaults(t.defaults());
    Carnet carnet;
    carnet.showWindows();
    carnet.form().blankFields();

    type(carnet, "plongeeNoField", "12");
    type(carnet, "lieuField", "Marseille");
    type(carnet, "siteField", "Planier");
    // Out of range on purpose, like three more entries below: 121 is stored as 0, an air
    // temperature of 141 as -50, a depth of -0.5 as 0 and an oxygen share of 150 as 100.
    type(carnet, "coeffField", "121");
    type(carnet, "tempEauField", "14");
    type(carnet, "tempAirField", "141");
    type(carnet, "profondeurField", "-0.5");
    type(carnet, "tempsField", "41");
    // The gas comes before its mix: the oxygen field is disabled while the gas is air, and a
    // disabled widget ignores key presses.
    choose(carnet, "gazPopUp", 2);
    type(carnet, "o2MixField", "150");
    type(carnet, "heMixField", "45");
    type(carnet, "notesField", "Octopus under the arch");
    choose(carnet, "meteoPopUp", 1);
    control<QCheckBox>(carnet, "nocturneSwitch")->click();
    control<QRadioButton>(carnet, "rebreatherRadio_1")->click();
    control<QSlider>(carnet, "difficulte")->setValue(3);
    control<QDateTimeEdit>(carnet, "dateField")->setDate(QDate(2026, 7, 14));

    // The record built from the controls is returned, so the checks below read this value and not
    // the logbook's list.
    const Plongee d = carnet.form().addDiveToList();
    QCOMPARE(d.noPlongee, 12);
    QCOMPARE(d.lieu, QString("Marseille"));
    QCOMPARE(d.site, QString("Planier"));
    QCOMPARE(d.coeff, 0);
    QCOMPARE(d.tempEau, 14);
    QCOMPARE(d.tempAir, -50);
    QCOMPARE(d.profondeur, 0.0f);
    QCOMPARE(d.temps, 41);
    QCOMPARE(d.gaz, 2);
    QCOMPARE(d.o2Mix, 100);
    QCOMPARE(d.heMix, 45);   // helium from 0 to 86 is kept beside any oxygen
    QCOMPARE(d.notes, QString("Octopus under the arch"));
    QCOMPARE(d.meteo, 1);
    QCOMPARE(d.nocturne, 1);
    QCOMPARE(d.rebreather, 1);
    QCOMPARE(d.difficulte, 3);
    QCOMPARE(d.date.date(), QDate(2026, 7, 14));
    // Nothing was typed for the next four values. They come from the preferences through
    // blankFields: tank volume 12, weight 6.5, soda lime 2.5, and level 4 times the 3 m interval,
    // which is 12 m.
    QCOMPARE(d.volumeBloc, 12);
    QCOMPARE(d.lestage, 6.5f);
    QCOMPARE(d.sodaType, QString("2.5"));
    QCOMPARE(d.decoDepth_Level_4, 12.0f);
    // A dive without a recorded profile still holds one depth sample, not an empty list.
    QCOMPARE(d.profilProfondeur->size(), 1);
    // What was corrected shows in the window as it was stored.
    QCOMPARE(control<QLineEdit>(carnet, "coeffField")->text(), QString("-"));
    // A corrected depth shows as "0", whereas a coefficient of 0 shows as a dash.
    QCOMPARE(control<QLineEdit>(carnet, "profondeurField")->text(), QString("0"));
    QCOMPARE(control<QLineEdit>(carnet, "o2MixField")->text(), QString("100"));
    QCOMPARE(control<QLineEdit>(carnet, "heMixField")->text(), QString("45"));
    QCOMPARE(control<QLabel>(carnet, "sliderInfoField")->text(), QString("Hard"));
}

// Follows the path of a new dive: addDive puts it in the logbook at once, the typing changes only
// the controls, and updateDive writes them into that same entry.
void TestCarnetForm::diveAddedAndTypedIsStored()
{
    FreshDefaults t;
    setDiverDefaults(t.defaults());
    Carnet carnet;
    carnet.showWindows();
    carnet.form().addDive();
    // The logbook started empty, so the new dive is its only entry and gets number 1.
    QCOMPARE(carnet.carnet().size(), 1);
    QCOMPARE(control<QLineEdit>(carnet, "plongeeNoField")->text(), QString("1"));

    type(carnet, "siteField", "Planier");
    type(carnet, "profondeurField", "38.5");
    type(carnet, "tempsField", "52");
    type(carnet, "tempEauField", "13");
    choose(carnet, "gazPopUp", 1);
    type(carnet, "o2MixField", "32");
    // Out of range: 4001 is stored as 0, and the field then shows "0".
    type(carnet, "altitudeField", "4001");
    carnet.form().updateDive();

    const Plongee &d = carnet.carnet().at(0);
    QCOMPARE(d.noPlongee, 1);
    QCOMPARE(d.site, QString("Planier"));
    QCOMPARE(d.profondeur, 38.5f);
    QCOMPARE(d.temps, 52);
    QCOMPARE(d.tempEau, 13);
    QCOMPARE(d.gaz, 1);
    QCOMPARE(d.o2Mix, 32);
    QCOMPARE(d.altitude, 0);
    // The coefficient and the configuration were not typed, so these are the values a new dive
    // starts with, kept through the update.
    QCOMPARE(d.coeff, 0);
    QCOMPARE(d.configuration, 1);
    QCOMPARE(control<QLineEdit>(carnet, "altitudeField")->text(), QString("0"));
    QVERIFY(carnet.isDocumentEdited());
}

// A diver may type a comma for the decimals; reading it as the end of the number stored 28 for "28,5".
void TestCarnetForm::decimalCommaIsTheDecimalPoint()
{
    FreshDefaults t;
    setDiverDefaults(t.defaults());
    Carnet carnet;
    carnet.showWindows();
    carnet.form().addDive();
    type(carnet, "profondeurField", "28,5");
    type(carnet, "lestageField", "4,5");
    type(carnet, "depthDeco_Level_1_Field", "4,5");
    carnet.form().updateDive();

    const Plongee &d = carnet.carnet().at(0);
    QCOMPARE(d.profondeur, 28.5f);
    QCOMPARE(d.lestage, 4.5f);
    QCOMPARE(d.decoDepth_Level_1, 4.5f);
    // "1,000" is one: there are no thousands separators.
    type(carnet, "profondeurField", "1,000");
    carnet.form().updateDive();
    QCOMPARE(carnet.carnet().at(0).profondeur, 1.0f);
}

// A new dive shows today and 00:00; a click on the hours or the day and the digits typed replace them.
void TestCarnetForm::digitsTypedAfterAClickOnTheDateOrTime()
{
    FreshDefaults t;
    setDiverDefaults(t.defaults());
    // Fixed before addDive, which takes the date from the clock. The field then starts at
    // 19/12/2026 whatever day the test runs, and the expected result can be written out.
    Clock::setFixedNow(QDateTime(QDate(2026, 12, 19), QTime(14, 0), Qt::LocalTime));
    Carnet carnet;
    carnet.showWindows();
    carnet.form().addDive();
    Clock::setFixedNow(QDateTime());
    carnet.editWindowWidget()->show();
    // The clicks below aim at pixel positions inside the line edit, so the window has to be on
    // screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(carnet.editWindowWidget()));
    // Clicks just inside the character at the given offset: the width of the text before it, plus
    // 3 pixels. Measuring with the field's own font keeps the target right in any font. The keys
    // go to the date-time edit, which owns the sections, and not to its inner line edit.
    auto clickAndType = [&](const char *name, int character, const QString &digits) {
        auto *field = control<QDateTimeEdit>(carnet, name);
        auto *line = field->findChild<QLineEdit *>();
        const int x = line->fontMetrics().horizontalAdvance(line->text().left(character)) + 3;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QTest::keyClicks(field, digits);
    };
    QCOMPARE(control<QDateTimeEdit>(carnet, "heureField")->text(), QString("00:00"));
    // Offset 1 falls in the hours. Two digits complete that section and the edit moves on to the
    // minutes, so "0930" fills both.
    clickAndType("heureField", 1, "0930");
    // In "19/12/2026" offset 4 is the second digit of the month, so "07" replaces 12 and the day
    // stays 19.
    clickAndType("dateField", 4, "07");
    QCOMPARE(control<QDateTimeEdit>(carnet, "heureField")->text(), QString("09:30"));
    QCOMPARE(control<QDateTimeEdit>(carnet, "dateField")->text(), QString("19/07/2026"));
    carnet.form().updateDive();

    const Plongee &d = carnet.carnet().at(0);
    // Converted to local time before comparing, because the typed values are local and the check
    // must not depend on the zone the record holds them in.
    QCOMPARE(d.heure.toLocalTime().time(), QTime(9, 30));
    QCOMPARE(d.date.toLocalTime().date(), QDate(2026, 7, 19));
}

// Four ways of leaving the erased form, each of which must write it back. Next and previous also
// move to another dive, so there the write has to land on the dive being left.
void TestCarnetForm::eraseThenWriteBackFillsTheFormsDive_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("update") << "update";
    QTest::newRow("close") << "close";
    QTest::newRow("next") << "next";
    QTest::newRow("previous") << "previous";
}

void TestCarnetForm::eraseThenWriteBackFillsTheFormsDive()
{
    QFETCH(QString, action);
    FreshDefaults t;
    QList<Plongee> dives(3, cleanDive());
    // The three copies are equal until numbered 1 to 3, which lets the later comparisons tell a
    // neighbour apart from the erased dive.
    for (int i = 0; i < 3; ++i)
        dives[i].noPlongee = i + 1;
    Carnet carnet;
    // The dives go in through the archive format, as a document's data would, and the local list
    // stays behind as the expected values.
    carnet.loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName());
    carnet.showWindows();
    carnet.form().selectLastDive(1, true);
    // A precondition: the profile must have more than one sample now, or finding a single sample
    // at the end would prove nothing.
    QVERIFY(dives[1].profilProfondeur->size() > 1);

    // The diver erases dive 2 to start it afresh: what is typed next belongs to it, profile included.
    carnet.form().blankFields();
    // Blanking clears the controls but keeps the form on dive 2. If the index were lost, the
    // write-back would have no dive to go to.
    QCOMPARE(carnet.form().currentIndex(), 1);
    type(carnet, "siteField", "Somewhere else");
    if (action == u"update")
        carnet.form().updateDive();
    else if (action == u"close")
        carnet.form().closeEditWindow();
    else if (action == u"next")
        carnet.form().nextDive();
    else
        carnet.form().prevDive();

    const Plongee &written = carnet.carnet().at(1);
    QCOMPARE(written.site, QString("Somewhere else"));
    QCOMPARE(written.lieu, QString());
    // The old number 2 is erased with the rest. Only the site was typed, so the place is empty,
    // the number is 0 and the profile is back to one sample.
    QCOMPARE(written.noPlongee, 0);
    QCOMPARE(written.profilProfondeur->size(), 1);
    // The neighbours must match the dives as they were loaded, which catches a write that lands on
    // the wrong index when the form moves.
    QCOMPARE(carnet.carnet().at(0), dives[0]);
    QCOMPARE(carnet.carnet().at(2), dives[2]);
    QVERIFY(carnet.isDocumentEdited());
}

// Carries one record through the whole chain and back: record to form state, form state to
// controls, controls to form state, form state to record. Both ends are compared, so a field
// dropped at either step shows up.
void TestCarnetForm::everyControlRoundTrips()
{
    FreshDefaults t;
    Carnet carnet;
    carnet.showWindows();
    // The field table names controls of the window file and fields of the record, and nothing else.
    QCOMPARE(FormBinding(carnet.editWindowWidget(), DiveFormLogic::formFields()).missingControls(), QStringList());
    // A null key marks a control with no field of its own in the record. Any other key must be
    // known to the layout, and the failure message is the key itself.
    for (const FormField &f : DiveFormLogic::formFields())
        QVERIFY2(!f.key || PlongeeLayout::field(f.key), f.key);
    Plongee dive = cleanDive();
    dive.meteo = 42;   // no entry: the popup shows none, and the code is kept for the next build
    const DiveForm loaded = DiveFormLogic::recordToForm(dive);
    carnet.form().setFormState(loaded);
    const DiveForm shown = carnet.form().formState();
    QCOMPARE(shown.meteoPopUp, int(DiveForm::kNoSelection));
    QCOMPARE(control<QComboBox>(carnet, "meteoPopUp")->currentIndex(), -1);
    QCOMPARE(shown, loaded);

    DiveForm again = shown;
    const Plongee built = DiveFormLogic::formToRecord(again);
    // The built record equals the original with its weather code of 42, so the code travelled in
    // the form state although the popup showed no entry. On failure the message gives the first
    // difference.
    QVERIFY2(built == dive, qPrintable(PlongeeFixtures::firstDifference(built, dive)));
}

// Each row pairs a control with its record field, a code the control has no entry for, and a tag
// it does have. The last row names a group of radio buttons instead of a combo box.
void TestCarnetForm::unknownCodeSurvivesAnUpdate_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("unknown");   // a code no entry carries
    QTest::addColumn<int>("entry");     // a tag the popup has
    QTest::newRow("weather") << "meteoPopUp" << "meteo" << 42 << 3;
    QTest::newRow("suit") << "combinaisonPopUp" << "combinaison" << 9 << 1;
    QTest::newRow("wind force, loaded by position") << "ventForcePopUp" << "ventForce" << 20 << 5;
    QTest::newRow("negative sampling rate") << "samplingRatePopUp" << "samplingRate" << -3 << 7;
    QTest::newRow("circuit, a radio group") << "rebreatherPopUp" << "rebreather" << 7 << 1;
}

void TestCarnetForm::unknownCodeSurvivesAnUpdate()
{
    QFETCH(QString, popup);
    QFETCH(QString, key);
    QFETCH(int, unknown);
    QFETCH(int, entry);
    FreshDefaults t;
    Plongee dive = cleanDive();
    // A misspelt key fails here, before it could pass as a value that was never stored.
    QVERIFY(PlongeeLayout::setValue(dive, key, unknown));
    Carnet carnet;
    carnet.loadDataRepresentation(PlongeeArchive::archive({dive}), Carnet::typeName());
    carnet.showWindows();
    // Reads the field from the logbook anew at each call, so each check sees the result of the
    // latest update.
    const auto stored = [&] { return PlongeeLayout::value(carnet.carnet().at(0), key).toInt(); };
    QWidget *w = carnet.form().formControl(popup);
    QVERIFY(w);
    // Null on the radio group row; the branches below use that to choose between the popup and the
    // buttons.
    auto *combo = qobject_cast<QComboBox *>(w);
    const auto radio = [&](int tag) {
        return control<QRadioButton>(carnet, QStringLiteral("rebreatherRadio_%1").arg(tag).toLatin1());
    };

    // Loaded and updated untouched: the code stays.
    carnet.form().selectLastDive(0, true);
    QCOMPARE(carnet.form().currentIndex(), 0);
    carnet.form().updateDive();
    QCOMPARE(stored(), unknown);
    // A second update shows that the first did not use up the remembered code: if it were dropped
    // after one write, this one would store something else.
    carnet.form().updateDive();
    QCOMPARE(stored(), unknown);

    // An entry the user chooses is stored as its tag.
    if (combo)
        choose(carnet, popup.toLatin1(), entry);
    else
        radio(entry)->click();
    // A choice made by the user must win over the remembered code: on the weather row the stored
    // 42 becomes 3.
    carnet.form().updateDive();
    QCOMPARE(stored(), entry);

    // A blank form keeps no earlier code: a popup left with no selection reads 0.
    carnet.form().setFormState(DiveFormLogic::recordToForm(dive));
    // The record with the unknown code was just loaded again, so there is a code for blankFields
    // to forget.
    carnet.form().blankFields();
    if (combo) {
        // blankFields selects default entries, so the selection is removed by hand to reach the
        // case where a remembered code would show through.
        combo->setCurrentIndex(-1);
    } else {
        for (QRadioButton *r : w->findChildren<QRadioButton *>()) {
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // switched off first; otherwise setChecked(false) would have no effect on it.
            r->setAutoExclusive(false);
            r->setChecked(false);
        }
    }
    QCOMPARE(PlongeeLayout::value(carnet.form().addDiveToList(), key).toInt(), 0);
}

void TestCarnetForm::blankFieldsShowsTheDefaults()
{
    FreshDefaults t;
    setDiverDefaults(t.defaults());
    Carnet carnet;
    carnet.showWindows();
    choose(carnet, "samplingRatePopUp", 7);
    // A full dive is loaded first so that blankFields has real values to clear, the fields left
    // untouched below included.
    carnet.form().setFormState(DiveFormLogic::recordToForm(cleanDive()));
    choose(carnet, "samplingRatePopUp", 7);
    carnet.form().blankFields();
    // The dive was put in the form directly and not selected from the logbook, so the form belongs
    // to no entry.
    QCOMPARE(carnet.form().currentIndex(), -1);
    // Level 6 times the 3 m stop interval.
    QCOMPARE(control<QLineEdit>(carnet, "depthDeco_Level_6_Field")->text(), QString("18"));
    QCOMPARE(control<QLineEdit>(carnet, "tempEauField")->text(), QString("-"));
    QCOMPARE(control<QComboBox>(carnet, "countryCodeField")->currentText(), QString("FRA"));
    QCOMPARE(control<QComboBox>(carnet, "meteoPopUp")->currentData().toInt(), 7);
    QCOMPARE(control<QComboBox>(carnet, "samplingRatePopUp")->currentData().toInt(), 7);
    QCOMPARE(control<QLineEdit>(carnet, "gpsField")->text(),
             Strings::localized("GPS template", "Carnet", "error !"));
    // Focus can only be checked while the window is active, which an offscreen run does not
    // guarantee; an inactive window passes.
    QVERIFY(control<QLineEdit>(carnet, "plongeeNoField")->hasFocus() || !carnet.editWindowWidget()->isActiveWindow());
    const DiveForm f = carnet.form().formState();
    QCOMPARE(f.samples.profilProfondeur, doubles({0}));
    QCOMPARE(f.samples.GAZ_Flag, ints({0}));
    QCOMPARE(control<QRadioButton>(carnet, "rebreatherRadio_0")->isChecked(), true);
    // The blank start time is midnight of the reference day, shown and read back as such.
    QCOMPARE(control<QDateTimeEdit>(carnet, "heureField")->text(), QString("00:00"));
    QCOMPARE(f.heureField, QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    // An absent date shows nothing and reads back absent.
    Plongee noDate = cleanDive();
    noDate.date = QDateTime();
    carnet.form().setFormState(DiveFormLogic::recordToForm(noDate));
    QCOMPARE(control<QDateTimeEdit>(carnet, "dateField")->text().trimmed(), QString());
    QVERIFY(!carnet.form().formState().dateField.isValid());
}

void TestCarnetForm::cnsClockThroughTheRefresh_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("setpoint");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("open circuit nitrox 32 at 30 m for 40 min") << 0 << 0 << "30" << "40"
                                                               << "PpO2 1.28 bar - CNS 21.6 %";
    // Pure oxygen at 5 bar would charge the flat 2.22 % a minute; the 1.3 bar setpoint charges 0.56.
    QTest::newRow("eCCR at 1.3 bar, 40 m for 60 min") << 3 << 2 << "40" << "60" << "PpO2 1.30 bar - CNS 33.6 %";
}

void TestCarnetForm::cnsClockThroughTheRefresh()
{
    QFETCH(int, circuit);
    QFETCH(int, setpoint);
    QFETCH(QString, depth);
    QFETCH(QString, minutes);
    QFETCH(QString, shown);
    FreshDefaults t;
    Carnet carnet;
    carnet.showWindows();
    carnet.form().blankFields();
    control<QRadioButton>(carnet, QStringLiteral("rebreatherRadio_%1").arg(circuit).toLatin1())->click();
    choose(carnet, "ppO2MixPopUp", setpoint);
    choose(carnet, "gazPopUp", 1);
    type(carnet, "o2MixField", "32");
    type(carnet, "profondeurField", depth);
    type(carnet, "tempsField", minutes);
    carnet.form().updateUI();
    QCOMPARE(control<QLabel>(carnet, "sncDrawer")->text(), shown);
    // Oxygen 32 was typed in both rows. Circuits 2 and up show pure oxygen instead, with no
    // nitrogen, while open circuit keeps 32 and leaves 68 for nitrogen.
    QCOMPARE(control<QLineEdit>(carnet, "o2MixField")->text(), QString(circuit >= 2 ? "100" : "32"));
    QCOMPARE(control<QLineEdit>(carnet, "n2MixField")->text(), QString(circuit >= 2 ? "0" : "68"));
}

void TestCarnetForm::refreshFillsTheDerivedFields()
{
    FreshDefaults t;
    // Set before the window is built; the unit labels checked below then read ft and °F.
    t.defaults().setBool(PreferenceKeys::usUnits, true);
    Carnet carnet;
    carnet.showWindows();
    carnet.form().blankFields();
    type(carnet, "bailout_1_VolumeField", "11");
    type(carnet, "bailout_1_DepartField", "200");
    type(carnet, "bailout_1_FinField", "50");
    type(carnet, "departField", "210");
    type(carnet, "finField", "60");
    type(carnet, "volumeBlocField", "12");
    carnet.form().updateUI();
    // 11 L at 200 bar makes 2200 L available, and the fall from 200 to 50 bar uses 11 times 150,
    // or 1650 L.
    QCOMPARE(control<QLabel>(carnet, "consoBailout_1Field")->text(),
             QString("Volume disponible : 2200 L\nVolume consommé : 1650 L"));
    auto *gauge = control<LevelIndicator>(carnet, "gazBailout1Progress");
    QVERIFY(!gauge->isHidden());
    // The gauge runs up to the starting pressure and stands at the final one, so it shows what is
    // left in the tank.
    QCOMPARE(gauge->maxValue(), 200.0);
    QCOMPARE(gauge->intValue(), 50);
    QCOMPARE(gauge->numberOfTickMarks(), 20);
    // Nothing was entered for the second bailout tank, so its gauge stays hidden.
    QVERIFY(control<LevelIndicator>(carnet, "gazBailout2Progress")->isHidden());
    // 210 less 60 is 150 bar, times 12 L is 1800 L.
    QCOMPARE(control<QLabel>(carnet, "deltaPressureField")->text(), QString("150 bar used - 1800 L"));
    QCOMPARE(control<QLabel>(carnet, "ftDepthField")->text(), QString("ft"));
    QCOMPARE(control<QLabel>(carnet, "fahrEauField")->text(), QString("°F"));
    QCOMPARE(control<QLabel>(carnet, "tank_1Field")->text(), QString("Bloc principal :"));
    QCOMPARE(control<QLabel>(carnet, "gazInfoField")->text(), QString("Air"));
    QCOMPARE(control<QLabel>(carnet, "profMoyenne")->text(), QString("Max. depth 0.0 m - average depth 0.0 m"));
    QVERIFY(!control<QLineEdit>(carnet, "o2MixField")->isEnabled());   // Air
    QVERIFY(!control<QLineEdit>(carnet, "flowField")->isEnabled());    // open circuit
    // The logbook is empty, so there is no earlier dive to go back to.
    QVERIFY(!control<QWidget>(carnet, "prevButton_3")->isEnabled());
    QCOMPARE(carnet.editWindowWidget()->windowTitle(), QString("Dive 0"));
}

void TestCarnetForm::everyTextHasAnEntry()
{
    FreshDefaults t;
    // The list of failed lookups is shared by the whole process. It is emptied before the window
    // is built, so earlier tests do not count but the texts looked up during construction do.
    Strings::clearMissingLookups();
    Carnet carnet;
    carnet.showWindows();
    carnet.form().blankFields();
    // The texts shown can depend on circuit and gas together, so each of the six gases is chosen
    // under both circuits, twelve combinations in all.
    for (int circuit : {0, 3}) {
        control<QRadioButton>(carnet, QStringLiteral("rebreatherRadio_%1").arg(circuit).toLatin1())->click();
        for (int gas = 0; gas <= 5; ++gas)
            choose(carnet, "gazPopUp", gas);
    }
    for (int v = 0; v <= 5; ++v)
        control<QSlider>(carnet, "difficulte")->setValue(v);
    // Only misses in the form's own table count. They are collected before the check so that one
    // failing run lists them together.
    QStringList missing;
    for (const auto &[table, key] : Strings::missingLookups())
        if (table == QLatin1String("Carnet"))
            missing << key;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc output is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCarnetForm)
#include "tst_CarnetForm.moc"
