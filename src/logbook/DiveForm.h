#pragma once
// The logbook's edit form as plain values: what every control shows, so that the form-to-record and
// record-to-form steps run (and are tested) without a window. Members carry the outlet names of the
// controls they stand for; repeated outlets are arrays indexed from 0 (stop 1 is index 0). One field
// table (DiveFormLogic::fields) ties each control to its member, to the record field it edits and to what
// it shows in the new-dive form.

#include "logbook/Plongee.h"
#include "platform/FormFields.h"
#include "platform/KeyValue.h"
#include "platform/archive/NumberArray.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <array>
#include <span>

// The seven working sample arrays of the dive in the form; never empty after a blank, a build or a load.
struct DiveSamples {
    NumberArray profilProfondeur;   // metres
    NumberArray ASC_Flag;
    NumberArray SLOW_Flag;
    NumberArray SURF_Flag;
    NumberArray CEIL_Flag;
    NumberArray GAZ_Flag;
    NumberArray PRESS_Data;         // bar

    // An empty array receives one zero sample: a double for depth and pressure, an integer for the marks.
    void fillEmptyWithZero();
    void resetToOneZero();

    friend bool operator==(const DiveSamples &, const DiveSamples &) = default;
};

struct DiveForm {
    // A popup whose code has no entry shows no selection; it reads back as code 0.
    static constexpr int kNoSelection = -1;
    static int tag(int popupValue) { return popupValue < 0 ? 0 : popupValue; }

    // Identity and place
    QString plongeeNoField;
    QDateTime dateField;            // invalid = the picker shows no date
    QDateTime heureField;
    QString coeffField;
    int pmBmPopUp = 0;
    QString lieuField, siteField, paysField, countryCodeField, gpsField;
    int gpsSystemPopUp = 0;
    QString palanqueeField, epavesField, structureField, bateauField;

    // Conditions
    int meteoPopUp = 0, ventSecteurPopUp = 0, ventForcePopUp = 0, visibilitePopUp = 0, courantPopUp = 0,
        typePlongeePopUp = 0;
    bool nocturneSwitch = false;
    QString tempEauField, tempAirField;
    int difficulte = 0;             // slider

    // Dive figures
    QString surfaceField, profondeurField, tempsField, altitudeField, pAtmField;

    // Decompression, stops 1 to 6
    int decoPopUp = 0;
    QString deco_TTS_Field;
    std::array<QString, 6> decoO2_Level_Field, decoHe_Level_Field, depthDeco_Level_Field, timeDeco_Level_Field;
    QString decoSoftNameField, decoAlgoTypeField, decoConservatismField, highGFField, lowGFField;
    QString runtimeField;           // text view

    // Rebreather and bail-out gases 1 to 3
    int rebreatherPopUp = 0;        // radio group
    QString flowField, sodaTypeField;
    int ppO2MixPopUp = 0, lowSetpointPopUp = 0;
    std::array<QString, 3> bailout_VolumeField, bailout_DepartField, bailout_FinField, bailout_O2Field,
        bailout_HeField;

    // Tanks
    int gazPopUp = 0;
    QString volumeBlocField, pressionBlocField;
    int alliagePopUp = 0;
    QString departField, finField, o2MixField, heMixField, n2MixField;
    QString volumeBloc_2Field, pressionBloc_2Field;
    int alliage_2PopUp = 0;
    QString depart_2Field, fin_2Field, o2Mix_2Field, heMix_2Field, n2Mix_2Field;

    // Equipment and notes
    int combinaisonPopUp = 0;
    QString fabricantField, ordinateurField, serieField;
    int samplingRatePopUp = 0;
    std::array<QString, 12> equip_Field;
    QString lestageField;
    int configurationPopUp = 0;
    QString notesField;             // text view
    int inoubliablePopUp = 0;

    DiveSamples samples;

    // Codes loaded into a popup that has no entry for them, by outlet name. While that popup still shows
    // no selection the code is stored back, so that updating a dive keeps a code the user never touched;
    // the popup member itself says what is shown, which the derived figures follow.
    QMap<QString, int> keptCodes;

    friend bool operator==(const DiveForm &, const DiveForm &) = default;
};

// The diver's new-dive defaults, read from the preferences each time the form is blanked.
struct NewDiveDefaults {
    QString countryCode;
    int stopInterval = 0;
    int lowGF = 0, highGF = 0;
    QString sodaLime;               // a stored number in its plain decimal form; nothing stored gives ""
    int tankVolume = 0, tankPressure = 0;
    QString fabricant, ordinateur, serie;
    double defaultWeight = 0;

    static NewDiveDefaults fromPreferences();
};

namespace DiveFormLogic {

// The form's field table: each control with its kind, the record field it edits and the corrections on
// the way; `members` reaches the DiveForm member of each control by the control's name. A popup's
// member value is the code it stands for: the entry shown, else the code it keeps.
std::span<const FormField> formFields();
const KeyValue<DiveForm> &formMembers();
// The DiveForm member of each row of formFields(), looked up once.
const FormRows<DiveForm> &formMemberRows();

// The new-dive state. The sampling interval is carried over from `previous`: a new dive keeps the
// interval last shown. `gpsTemplate` is the localized placeholder of the GPS field. `zone` is the system's
// time zone, which a caller blanking many forms (an import) looks up once.
DiveForm blankForm(const NewDiveDefaults &defaults, const QDateTime &now, const QString &gpsTemplate,
                   const DiveForm &previous = {});

// Builds a record from the form. Out-of-range input is corrected in the form itself, so that after a save
// the form shows what was stored; empty working arrays receive their zero sample.
Plongee formToRecord(DiveForm &form);
// The same for a form that is not shown again (an import's): its samples move into the record, not copied,
// and it is left without them.
Plongee formToRecordTakingSamples(DiveForm &form);

// Loads a stored record, with the tank-1 gas step and the array defaults. A popup code that has no entry
// leaves that popup without a selection and is kept in `keptCodes`.
DiveForm recordToForm(const Plongee &dive);

// Tank-1 gas presets: they change only the three tank-1 gas fields.
void razAir(DiveForm &form);
void razNitrox(DiveForm &form);
void razHeliox(DiveForm &form);

// How the form shows a float field: plain decimal, no trailing zeros (32.5, 30).
QString floatText(float value);

} // namespace DiveFormLogic
