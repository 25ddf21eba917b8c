/*
 * Moves a dive between its stored record and the edit form, and makes the form for a new dive. One
 * table, built on first use, ties each control to a form member and a starting value, and usually
 * to a record key with converters and a correction. Loading, saving and blanking all work from it,
 * so a field is added in one place. Saving corrects the form before converting it, so the form
 * ends up showing what was stored. The sample arrays lie outside the table: recordOf and
 * recordToForm carry them over one by one, and an empty array gets a single zero.
 */
#include "logbook/DiveForm.h"

#include "logbook/DivePopups.h"
#include "logbook/PlongeeLayout.h"
#include "platform/Dates.h"
#include "platform/Defaults.h"
#include "platform/Numbers.h"
#include "settings/PreferenceKeys.h"

#include <QTimeZone>

#include <charconv>
#include <deque>
#include <functional>
#include <vector>

namespace {

// The form holds what the diver typed: a decimal comma reads as the decimal point.
int whole(const QString &text) { return Numbers::typedIntValue(text); }
double decimal(const QString &text) { return Numbers::typedDoubleValue(text); }
QString num(qint64 v) { return QString::number(v); }
// A control hands its text over as a string, never as "no text".
QString text(const QString &s) { return s.isNull() ? QString(QLatin1String("")) : s; }

using K = FormControlKind;
using Fix = QVariant (*)(const QVariant &);
using namespace FormCorrections;

// ---- Corrections of the shown value, written back into the form before the record takes it ----

// A tide coefficient outside 20 to 120 is not given: the field shows "-" and the record 0.
QVariant coefficientInRange(const QVariant &shown)
{
    // The limits themselves are kept: 20 and 120 stay, 19 and 121 become "-".
    const int v = whole(shown.toString());
    return v < 20 || v > 120 ? QVariant(QStringLiteral("-")) : shown;
}

// Text that passes comes back exactly as typed, because the correction either replaces the value
// or leaves it alone and does not reformat it.
QVariant notNegative(const QVariant &shown)
{
    return whole(shown.toString()) < 0 ? QVariant(QStringLiteral("0")) : shown;
}

// The value itself decides: -0.5 m is negative although its whole part is 0.
QVariant notNegativeDecimal(const QVariant &shown)
{
    return decimal(shown.toString()) < 0 ? QVariant(QStringLiteral("0")) : shown;
}

// An altitude out of range falls back to 0 and not to the nearer limit: 4000 stays, 4500 becomes
// 0.
QVariant altitudeInRange(const QVariant &shown)
{
    const int v = whole(shown.toString());
    return v < 0 || v > 4000 ? QVariant(QStringLiteral("0")) : shown;
}

// Oxygen 0 or less is a typing slip for air; above 100 % it is clamped.
QVariant oxygenShare(const QVariant &shown)
{
    const int v = whole(shown.toString());
    if (v <= 0)
        return QStringLiteral("21");
    return v > 100 ? QVariant(QStringLiteral("100")) : shown;
}

// Helium outside 0 to 86 is dropped.
QVariant heliumShare(const QVariant &shown)
{
    // 86 passes and 87 becomes 0, not 86, whereas oxygenShare brings a value that is too high down
    // to its limit.
    const int v = whole(shown.toString());
    return v < 0 || v >= 87 ? QVariant(QStringLiteral("0")) : shown;
}

// ---- From the shown value to the record ----

// "-" is the not-given mark, stored -50; an empty field is kept as 0 on purpose.
int temperature(const QString &field, int low, int high)
{
    // The mark has to be tested before the text is read as a number. It would otherwise read as 0,
    // which lies within both ranges, and be stored as a real temperature.
    if (field == QLatin1String("-"))
        return -50;
    const int v = whole(field);
    // A reading outside the limits counts as not given instead of being clamped: for water, -6 and
    // 101 are both stored as -50.
    return (v >= low && v <= high) ? v : -50;
}
QVariant waterTemperature(const QVariant &shown) { return temperature(shown.toString(), -5, 100); }
QVariant airTemperature(const QVariant &shown) { return temperature(shown.toString(), -50, 140); }

// ---- From the record to the shown value ----

QVariant decimalText(const QVariant &stored) { return DiveFormLogic::floatText(stored.toFloat()); }
// The counterpart of coefficientInRange: 0 in the record stands for not given, so it is shown as
// "-" and goes back to 0 on the next save.
QVariant coefficientText(const QVariant &stored)
{
    return stored.toInt() == 0 ? QStringLiteral("-") : num(stored.toInt());
}
QVariant temperatureText(const QVariant &stored)
{
    return stored.toInt() == -50 ? QStringLiteral("-") : num(stored.toInt());
}
QVariant ttsText(const QVariant &stored) { return stored.toInt() >= 1 ? num(stored.toInt()) : QStringLiteral("-"); }
// Shares of 4 or less show as not given, and 5 is the first one shown as a number. Helium below
// uses "0" instead of the dash, since a stop gas without helium is an ordinary case.
QVariant stopOxygenText(const QVariant &stored)
{
    return stored.toInt() >= 5 ? num(stored.toInt()) : QStringLiteral("-");
}
QVariant stopHeliumText(const QVariant &stored)
{
    return stored.toInt() >= 1 ? num(stored.toInt()) : QStringLiteral("0");
}
// A stop stored without depth shows the fixed ladder, not the stop-interval preference.
template <int Stop>
QVariant stopDepthText(const QVariant &stored)
{
    // Stored without depth, stop 2 shows 6 and stop 6 shows 18; a stored 4.5 shows "4.5".
    const float depth = stored.toFloat();
    return depth > 0 ? DiveFormLogic::floatText(depth) : num(3 * Stop);
}
// A converter is a plain function pointer and cannot carry a stop number, so the number is
// compiled in as a template argument and the row loop picks the instance with n - 1.
constexpr Fix kStopDepthTexts[6] = {stopDepthText<1>, stopDepthText<2>, stopDepthText<3>,
                                    stopDepthText<4>, stopDepthText<5>, stopDepthText<6>};

// ---- Rows ----

FormField textRow(const char *control, const char *key) { return {control, K::Text, key, presentText}; }
// fix works on the shown text and toForm on the stored value, so the two run in opposite
// directions; a null fix means that the row has no correction.
FormField wholeRow(const char *control, const char *key, Fix toForm = numberText, Fix fix = nullptr)
{
    return {control, K::Text, key, typedInt, toForm, nullptr, false, fix};
}
FormField decimalRow(const char *control, const char *key, Fix toForm = decimalText, Fix fix = nullptr)
{
    return {control, K::Text, key, typedFloat, toForm, nullptr, false, fix};
}
FormField codedRow(const char *control, const char *key) { return {control, K::Popup, key}; }

// ---- The new-dive form ----

// What a blank form is made from: the diver's defaults, the moment, and the form it replaces.
struct NewDive {
    // These are references, not copies: a NewDive is good only while the arguments of blankForm
    // exist, so a starting value must not hold on to it.
    const NewDiveDefaults &defaults;
    const QDateTime &now;
    const QString &gpsTemplate;
    const DiveForm &previous;
};

// A control's value in the new-dive form: a fixed value, or one worked out from the new dive.
template <typename T>
struct BlankOf {
    // The constructors are implicit, so a table row can end with a number, a literal or the name
    // of a function, and each becomes a callable of the same shape.
    std::function<T(const NewDive &)> value;

    BlankOf(T fixed) : value([fixed](const NewDive &) { return fixed; }) {}
    // A literal needs its own constructor: going from const char * to QString and on to BlankOf
    // would take two user-defined conversions, and C++ applies just one implicitly.
    BlankOf(const char *fixed) requires std::same_as<T, QString> : BlankOf(QString(QLatin1String(fixed))) {}
    // The constraint admits only what can be called with a NewDive and yields a T, which leaves
    // fixed values such as 7 to the first constructor.
    template <typename F>
        requires std::is_invocable_r_v<T, F, const NewDive &>
    BlankOf(F made) : value(std::move(made))
    {
    }
};

// A time picker shows midnight: the reference day's midnight in the local calendar.
QDateTime referenceMidnight(const NewDive &)
{
    // Built in the system zone because the picker shows local time; midnight UTC would appear as
    // 01:00 in a zone one hour ahead.
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Dates::systemZone());
}
QDateTime theMoment(const NewDive &d) { return d.now; }
QString gpsPlaceholder(const NewDive &d) { return d.gpsTemplate; }
QString countryCode(const NewDive &d) { return d.defaults.countryCode; }
QString lowGF(const NewDive &d) { return num(d.defaults.lowGF); }
QString highGF(const NewDive &d) { return num(d.defaults.highGF); }
QString sodaLime(const NewDive &d) { return d.defaults.sodaLime; }
QString tankVolume(const NewDive &d) { return num(d.defaults.tankVolume); }
QString tankPressure(const NewDive &d) { return num(d.defaults.tankPressure); }
QString fabricant(const NewDive &d) { return d.defaults.fabricant; }
QString ordinateur(const NewDive &d) { return d.defaults.ordinateur; }
QString serie(const NewDive &d) { return d.defaults.serie; }
QString defaultWeight(const NewDive &d) { return DiveFormLogic::floatText(float(d.defaults.defaultWeight)); }
// A new dive keeps the sampling interval last shown.
int previousSamplingRate(const NewDive &d) { return d.previous.samplingRatePopUp; }
// Stop n lies n stop intervals deep.
template <int Stop>
QString stopDepth(const NewDive &d)
{
    // With an interval of 3, stop 4 starts at 12. The product is widened because the interval
    // comes from a preference and may lie at the limit of an int.
    return num(qint64(Stop) * d.defaults.stopInterval);
}
QString (*const kStopDepths[6])(const NewDive &) = {stopDepth<1>, stopDepth<2>, stopDepth<3>,
                                                    stopDepth<4>, stopDepth<5>, stopDepth<6>};

const char *const kDash = "-";
const char *const kZero = "0";

// The edit form's one table: every control that carries a value, the DiveForm member that holds what it
// shows (reached by the control's name), the record field it edits, with the corrections between them, and
// what it shows in the new-dive form (text "", a code or a slider 0, a switch off, unless the row says).
struct Table {
    // Each way of adding a row appends to fields, members and blanks together. A control missing
    // from one of them would drop out of loading, saving or blanking, so the lists should not be
    // filled separately.
    std::vector<FormField> fields;
    KeyValue<DiveForm> members;
    std::vector<std::function<void(DiveForm &, const NewDive &)>> blanks;
    // A deque leaves its existing elements in place when one is appended, and moving the table
    // hands them over as they are, so the pointers from nth stay good. A name must not be changed
    // or removed once a row points at it.
    std::deque<QByteArray> names;   // the numbered rows' names, which their rows point at

    template <typename T>
    static T emptyValue()
    {
        // A default QString is null, while this gives an empty string that is not null, like a
        // control whose text has nothing in it.
        if constexpr (std::same_as<T, QString>)
            return QLatin1String("");
        else
            return T{};
    }

    template <typename T>
    void addBlank(T DiveForm::*member, BlankOf<T> blank)
    {
        // The maker is moved into the closure because the BlankOf argument is gone once the row
        // has been added, while the closure lives as long as the table.
        blanks.push_back([member, make = std::move(blank.value)](DiveForm &f, const NewDive &d) {
            f.*member = make(d);
        });
    }

    // The pattern "decoO2_Level_%1_Field" with n = 3 gives "decoO2_Level_3_Field". The bytes
    // belong to names, so a caller may keep the pointer as long as the table exists.
    const char *nth(const char *pattern, int n)
    {
        names.push_back(QByteArray(pattern).replace("%1", QByteArray::number(n)));
        return names.back().constData();
    }

    // type_identity_t keeps the starting value out of template deduction: T comes from the member
    // pointer alone, and an argument such as kDash can then convert to BlankOf<T>.
    template <typename T>
    void add(const FormField &f, T DiveForm::*member, std::type_identity_t<BlankOf<T>> blank = emptyValue<T>())
    {
        fields.push_back(f);
        members.add(QString::fromLatin1(f.control), member);
        addBlank(member, std::move(blank));
    }

    // A pointer to member can name the whole array but not one of its elements, so the element is
    // reached through a getter and a setter that carry the index. The index counts from 0 and is
    // not checked against N.
    template <std::size_t N>
    void add(const FormField &f, std::array<QString, N> DiveForm::*member, int index,
             BlankOf<QString> blank = emptyValue<QString>())
    {
        fields.push_back(f);
        blanks.push_back([member, index, make = std::move(blank.value)](DiveForm &form, const NewDive &d) {
            (form.*member)[index] = make(d);
        });
        members.add(
            QString::fromLatin1(f.control), ValueKind::String,
            [member, index](const DiveForm &v) -> QVariant { return (v.*member)[index]; },
            [member, index](DiveForm &v, const QVariant &x) {
                (v.*member)[index] = x.toString();
                return true;
            });
    }

    // The form's dates are local times, as the pickers show them.
    void add(const FormField &f, QDateTime DiveForm::*member, BlankOf<QDateTime> blank)
    {
        // As a non-template, this overload is preferred to the general one for QDateTime members.
        // It has no default, so a date row must name its starting value.
        fields.push_back(f);
        addBlank(member, std::move(blank));
        members.add(
            QString::fromLatin1(f.control), ValueKind::Date,
            [member](const DiveForm &v) -> QVariant { return v.*member; },
            [member](DiveForm &v, const QVariant &x) {
                v.*member = Dates::toSystemZone(x.toDateTime());
                return true;
            });
    }

    // A popup's value is the code it stands for. A code without an entry shows no selection and is kept
    // aside, so that the figures follow the entry shown while the record keeps the code.
    void addPopup(const FormField &f, int DiveForm::*member, BlankOf<int> blank = 0)
    {
        fields.push_back(f);
        addBlank(member, std::move(blank));
        const QString name = QString::fromLatin1(f.control);
        members.add(
            name, ValueKind::Integer,
            [member, name](const DiveForm &v) -> QVariant {
                // The entry shown wins over a kept code. With neither, the result is an invalid
                // QVariant, which the setter below reads as no selection.
                if (v.*member != DiveForm::kNoSelection)
                    return v.*member;
                const auto kept = v.keptCodes.constFind(name);
                return kept == v.keptCodes.cend() ? QVariant() : QVariant(*kept);
            },
            [member, name](DiveForm &v, const QVariant &x) {
                // The old kept code has to go first. If it stayed, clearing the selection would
                // bring back the code of an earlier value through the getter.
                v.keptCodes.remove(name);
                if (!x.isValid()) {
                    v.*member = DiveForm::kNoSelection;
                } else if (const int code = x.toInt(); DivePopups::hasTag(name, code)) {
                    v.*member = code;
                } else {
                    // If 42 has no entry, the popup shows nothing while keptCodes holds 42 under
                    // the control's name, and the getter still returns 42 for the record.
                    v.*member = DiveForm::kNoSelection;
                    v.keptCodes.insert(name, code);
                }
                return true;
            });
    }
};

// Built once on the first call and constant afterwards. The span from formFields and the reference
// from formMembers point into it, so they stay valid while the program runs.
const Table &table()
{
    static const Table t = [] {
        Table t;
        using F = DiveForm;
        // Identity and place
        t.add(wholeRow("plongeeNoField", "noPlongee"), &F::plongeeNoField);
        t.add(FormField{"dateField", K::Date, "date"}, &F::dateField, theMoment);
        t.add(wholeRow("coeffField", "coeff", coefficientText, coefficientInRange), &F::coeffField, kDash);
        t.addPopup(codedRow("pmBmPopUp", "pmBm"), &F::pmBmPopUp);
        t.add(textRow("lieuField", "lieu"), &F::lieuField);
        t.add(textRow("siteField", "site"), &F::siteField);
        t.add(textRow("paysField", "pays"), &F::paysField);
        t.add(textRow("countryCodeField", "countryCode"), &F::countryCodeField, countryCode);
        t.add(textRow("gpsField", "gps"), &F::gpsField, gpsPlaceholder);
        // Loaded by position; each of these popups' tags is its position.
        t.addPopup(codedRow("gpsSystemPopUp", "gpsSystem"), &F::gpsSystemPopUp, 1);
        t.add(textRow("palanqueeField", "partenaires"), &F::palanqueeField);
        t.add(textRow("epavesField", "epaves"), &F::epavesField);
        t.add(textRow("structureField", "structure"), &F::structureField);
        t.add(textRow("bateauField", "bateau"), &F::bateauField);

        // Conditions
        t.addPopup(codedRow("meteoPopUp", "meteo"), &F::meteoPopUp, 7);
        t.addPopup(codedRow("ventSecteurPopUp", "ventSecteur"), &F::ventSecteurPopUp);
        t.addPopup(codedRow("ventForcePopUp", "ventForce"), &F::ventForcePopUp);
        t.addPopup(codedRow("visibilitePopUp", "visibilite"), &F::visibilitePopUp, 7);
        t.addPopup(codedRow("courantPopUp", "courant"), &F::courantPopUp, 6);
        t.addPopup(codedRow("typePlongeePopUp", "typePlongee"), &F::typePlongeePopUp, 8);
        t.add(FormField{"nocturneSwitch", K::Switch, "nocturne"}, &F::nocturneSwitch);
        t.add(FormField{"tempEauField", K::Text, "tempEau", waterTemperature, temperatureText}, &F::tempEauField,
              kDash);
        t.add(FormField{"tempAirField", K::Text, "tempAir", airTemperature, temperatureText}, &F::tempAirField,
              kDash);
        // A slider goes through the general add: its number is held as it is, without the check
        // for a matching entry that addPopup makes.
        t.add(FormField{"difficulte", K::Slider, "difficulte"}, &F::difficulte);

        // Dive figures
        t.add(textRow("surfaceField", "surface"), &F::surfaceField, "--:--");
        t.add(FormField{"heureField", K::Date, "heure"}, &F::heureField, referenceMidnight);
        t.add(decimalRow("profondeurField", "profondeur", decimalText, notNegativeDecimal), &F::profondeurField);
        t.add(wholeRow("tempsField", "temps", numberText, notNegative), &F::tempsField);
        t.add(wholeRow("altitudeField", "altitude", numberText, altitudeInRange), &F::altitudeField, kZero);
        t.add(wholeRow("pAtmField", "pAtm"), &F::pAtmField, kZero);

        // Decompression, stops 1 to 6
        t.addPopup(codedRow("decoPopUp", "deco"), &F::decoPopUp);
        t.add(wholeRow("deco_TTS_Field", "deco_TTS", ttsText), &F::deco_TTS_Field, kDash);
        // The names run from 1 to 6 and the array elements from 0 to 5, hence n for nth and n - 1
        // for the index.
        for (int n = 1; n <= 6; ++n) {
            t.add(wholeRow(t.nth("decoO2_Level_%1_Field", n), t.nth("decoO2_Level_%1", n), stopOxygenText),
                  &F::decoO2_Level_Field, n - 1, kDash);
            t.add(wholeRow(t.nth("decoHe_Level_%1_Field", n), t.nth("decoHe_Level_%1", n), stopHeliumText),
                  &F::decoHe_Level_Field, n - 1, kZero);
            // Depth has two fallbacks: a new dive takes the stop-interval preference through
            // kStopDepths, while a stored stop without depth takes the fixed steps of
            // kStopDepthTexts. Mind the names too: the control starts with depthDeco, the record
            // key with decoDepth.
            t.add(decimalRow(t.nth("depthDeco_Level_%1_Field", n), t.nth("decoDepth_Level_%1", n),
                             kStopDepthTexts[n - 1]),
                  &F::depthDeco_Level_Field, n - 1, kStopDepths[n - 1]);
            t.add(wholeRow(t.nth("timeDeco_Level_%1_Field", n), t.nth("decoTime_Level_%1", n), numberText,
                           notNegative),
                  &F::timeDeco_Level_Field, n - 1, kDash);
        }
        t.add(textRow("decoSoftNameField", "decoSoftName"), &F::decoSoftNameField, kDash);
        t.add(textRow("decoAlgoTypeField", "decoAlgoType"), &F::decoAlgoTypeField, kDash);
        t.add(textRow("decoConservatismField", "decoConservatism"), &F::decoConservatismField, kDash);
        t.add(wholeRow("highGFField", "highGF"), &F::highGFField, highGF);
        t.add(wholeRow("lowGFField", "lowGF"), &F::lowGFField, lowGF);
        t.add(textRow("runtimeField", "runtime"), &F::runtimeField);

        // Rebreather and bail-out gases 1 to 3
        t.addPopup(codedRow("rebreatherPopUp", "rebreather"), &F::rebreatherPopUp);
        t.add(decimalRow("flowField", "flow"), &F::flowField, kZero);
        t.add(textRow("sodaTypeField", "sodaType"), &F::sodaTypeField, sodaLime);
        t.addPopup(codedRow("ppO2MixPopUp", "ppO2"), &F::ppO2MixPopUp);
        t.addPopup(codedRow("lowSetpointPopUp", "lowSetpoint"), &F::lowSetpointPopUp);
        for (int n = 1; n <= 3; ++n) {
            t.add(wholeRow(t.nth("bailout_%1_VolumeField", n), t.nth("volBailout%1", n)), &F::bailout_VolumeField,
                  n - 1, kZero);
            t.add(wholeRow(t.nth("bailout_%1_DepartField", n), t.nth("pressDepartBailout%1", n)),
                  &F::bailout_DepartField, n - 1, kZero);
            t.add(wholeRow(t.nth("bailout_%1_FinField", n), t.nth("pressFinBailout%1", n)), &F::bailout_FinField,
                  n - 1, kZero);
            t.add(wholeRow(t.nth("bailout_%1_O2Field", n), t.nth("O2Bailout%1", n)), &F::bailout_O2Field, n - 1, kZero);
            t.add(wholeRow(t.nth("bailout_%1_HeField", n), t.nth("HeBailout%1", n)), &F::bailout_HeField, n - 1, kZero);
        }

        // Tanks; the nitrogen fields only show what the refresh works out.
        t.addPopup(codedRow("gazPopUp", "gaz"), &F::gazPopUp);
        t.add(wholeRow("volumeBlocField", "volumeBloc"), &F::volumeBlocField, tankVolume);
        t.add(wholeRow("pressionBlocField", "pressionBloc"), &F::pressionBlocField, tankPressure);
        t.addPopup(codedRow("alliagePopUp", "alliageBloc"), &F::alliagePopUp);
        t.add(wholeRow("departField", "pressionDepart"), &F::departField);
        t.add(wholeRow("finField", "pressionFin"), &F::finField);
        t.add(wholeRow("o2MixField", "o2Mix", numberText, oxygenShare), &F::o2MixField, "21");
        t.add(wholeRow("heMixField", "heMix", numberText, heliumShare), &F::heMixField, kZero);
        // Without a record key, this field is not stored; recordToForm works it out again from the
        // other shares. The starting 79 matches the starting oxygen 21 and helium 0.
        t.add(FormField{"n2MixField", K::Text}, &F::n2MixField, "79");
        // Tank 2 starts with empty volume and pressures, not with the preferences that fill tank
        // 1, although its mix begins as air too.
        t.add(wholeRow("volumeBloc_2Field", "volumeBloc_2"), &F::volumeBloc_2Field);
        t.add(wholeRow("pressionBloc_2Field", "pressionBloc_2"), &F::pressionBloc_2Field);
        t.addPopup(codedRow("alliage_2PopUp", "alliageBloc_2"), &F::alliage_2PopUp);
        t.add(wholeRow("depart_2Field", "pressionDepart_2"), &F::depart_2Field);
        t.add(wholeRow("fin_2Field", "pressionFin_2"), &F::fin_2Field);
        t.add(wholeRow("o2Mix_2Field", "o2Mix_2", numberText, oxygenShare), &F::o2Mix_2Field, "21");
        t.add(wholeRow("heMix_2Field", "heMix_2", numberText, heliumShare), &F::heMix_2Field, kZero);
        t.add(FormField{"n2Mix_2Field", K::Text}, &F::n2Mix_2Field, "79");

        // Equipment and notes
        t.addPopup(codedRow("combinaisonPopUp", "combinaison"), &F::combinaisonPopUp);
        t.add(textRow("fabricantField", "fabricant"), &F::fabricantField, fabricant);
        t.add(textRow("ordinateurField", "ordinateur"), &F::ordinateurField, ordinateur);
        t.add(textRow("serieField", "serie"), &F::serieField, serie);
        // This row is the reason blankForm needs the form being replaced.
        t.addPopup(codedRow("samplingRatePopUp", "samplingRate"), &F::samplingRatePopUp, previousSamplingRate);
        for (int n = 1; n <= 12; ++n)
            t.add(textRow(t.nth("equip_%1Field", n), t.nth("equip_%1", n)), &F::equip_Field, n - 1);
        t.add(decimalRow("lestageField", "lestage", decimalText, notNegativeDecimal), &F::lestageField,
              defaultWeight);
        t.addPopup(codedRow("configurationPopUp", "configuration"), &F::configurationPopUp, 1);
        t.add(textRow("notesField", "notes"), &F::notesField);
        t.addPopup(codedRow("inoubliablePopUp", "inoubliable"), &F::inoubliablePopUp);
        return t;
    }();
    return t;
}

// An array absent from the record becomes an empty one, which fillEmptyWithZero later turns into a
// single zero.
void copyInto(NumberArray &to, const std::optional<NumberArray> &from)
{
    to = from ? *from : NumberArray();
}

} // namespace

// Arrays that already hold something are left alone, so calling this twice changes nothing more.
// Depth and pressure receive a floating-point zero, the marks an integer one.
void DiveSamples::fillEmptyWithZero()
{
    for (NumberArray *a : {&profilProfondeur, &PRESS_Data})
        if (a->isEmpty())
            a->append(0.0, 'd');
    for (NumberArray *a : {&ASC_Flag, &SLOW_Flag, &CEIL_Flag, &SURF_Flag, &GAZ_Flag})
        if (a->isEmpty())
            a->appendInteger(0, 'i');
}

void DiveSamples::resetToOneZero()
{
    *this = DiveSamples();
    // The arrays must be emptied before this call, since it skips an array that has content.
    fillEmptyWithZero();
}

NewDiveDefaults NewDiveDefaults::fromPreferences()
{
    Defaults &d = Defaults::standard();
    NewDiveDefaults n;
    n.countryCode = text(d.stringForKey(PreferenceKeys::countryCode));
    // A figure typed beyond a whole number's range comes in at its limit, not wrapped to another number.
    auto whole = [&d](QLatin1String key) { return Numbers::saturated<int>(d.integerForKey(key)); };
    n.stopInterval = whole(PreferenceKeys::stopInterval);
    n.lowGF = whole(PreferenceKeys::lowGF);
    n.highGF = whole(PreferenceKeys::highGF);
    n.sodaLime = text(d.stringForKey(PreferenceKeys::sodaLime));
    n.tankVolume = whole(PreferenceKeys::tankVolume);
    n.tankPressure = whole(PreferenceKeys::tankPressure);
    n.fabricant = text(d.stringForKey(PreferenceKeys::fabricant));
    n.ordinateur = text(d.stringForKey(PreferenceKeys::ordinateur));
    n.serie = text(d.stringForKey(PreferenceKeys::serie));
    n.defaultWeight = d.doubleForKey(PreferenceKeys::defaultWeight);
    return n;
}

namespace DiveFormLogic {

std::span<const FormField> formFields() { return table().fields; }

const FormRows<DiveForm> &formMemberRows()
{
    // Resolved once and kept, which works because the table does not change after it is built.
    // Correcting, saving and loading share these rows.
    static const FormRows<DiveForm> rows = FormValues::membersOf(formFields(), formMembers());
    return rows;
}

namespace {
const FormRows<Plongee> &recordRows()
{
    // The record's side of the same pairing: these rows and those of formMemberRows come from the
    // same formFields, and toRecord and load are given both together with it.
    static const FormRows<Plongee> rows = FormValues::keysOf(formFields(), PlongeeLayout::keyValue());
    return rows;
}
} // namespace

const KeyValue<DiveForm> &formMembers() { return table().members; }

QString floatText(float value)
{
    // The shortest text that reads back as the same float, so loading and saving keeps the value.
    char buf[32];
    // 0.1f comes out as "0.1", where its value as a double would show a long tail of digits.
    // to_chars writes a decimal point whatever the locale and adds no terminating zero, so the
    // length comes from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

DiveForm blankForm(const NewDiveDefaults &defaults, const QDateTime &now, const QString &gpsTemplate,
                   const DiveForm &previous)
{
    const NewDive dive{defaults, now, gpsTemplate, previous};
    DiveForm f;
    // The starting values are written into a new form, so nothing of the previous one carries over
    // except what a row asks for.
    for (const auto &blank : table().blanks)
        blank(f, dive);
    // The samples have no row in the table and need this step of their own.
    f.samples.resetToOneZero();
    return f;
}

namespace {

Plongee recordOf(DiveForm &f, bool keepSamples)
{
    // Correction has to precede the conversion: oxygen typed as 120 becomes 100 in the form, and
    // 100 is what the record receives. This is also why the form is taken by non-const reference.
    FormValues::correct(formFields(), f, formMemberRows());
    Plongee d;
    FormValues::toRecord(formFields(), f, formMemberRows(), d, recordRows());

    // Done before the arrays are handed over, so that each one in the record holds at least one
    // value.
    f.samples.fillEmptyWithZero();
    // Moving spares a copy of long profiles but leaves the form's arrays in an unspecified state;
    // they must be set again before they are read.
    const auto put = [keepSamples](auto &to, auto &from) {
        if (keepSamples)
            to = from;
        else
            to = std::move(from);
    };
    put(d.profilProfondeur, f.samples.profilProfondeur);
    put(d.ASC_Flag, f.samples.ASC_Flag);
    put(d.SLOW_Flag, f.samples.SLOW_Flag);
    put(d.CEIL_Flag, f.samples.CEIL_Flag);
    put(d.SURF_Flag, f.samples.SURF_Flag);
    put(d.GAZ_Flag, f.samples.GAZ_Flag);
    put(d.PRESS_Data, f.samples.PRESS_Data);
    return d;
}

} // namespace

// The form stays fully usable afterwards, with its fields corrected and its samples still in
// place.
Plongee formToRecord(DiveForm &f) { return recordOf(f, true); }

// Suits a caller that is finished with the form's samples: the fields remain good, but the arrays
// have been given away.
Plongee formToRecordTakingSamples(DiveForm &f) { return recordOf(f, false); }

DiveForm recordToForm(const Plongee &d)
{
    DiveForm f;
    // Has to come first, because the gas step below reads the popup and the shares that this puts
    // into the form.
    FormValues::load(formFields(), d, recordRows(), f, formMemberRows());

    // Gas step of tank 1, on the entry now shown (none shown counts as Air).
    switch (DiveForm::tag(f.gazPopUp)) {
    // Air shows its fixed shares whatever the record holds for oxygen and helium.
    case 0:
        f.o2MixField = QStringLiteral("21");
        f.heMixField = QStringLiteral("0");
        f.n2MixField = QStringLiteral("79");
        break;
    // Stored helium is dropped for this code; oxygen 32 shows nitrogen 68.
    case 1:
        f.heMixField = QStringLiteral("0");
        f.n2MixField = num(100 - qint64(whole(f.o2MixField)));
        break;
    default:
        // Oxygen 18 and helium 45 show nitrogen 37. Starting in 64 bits keeps the subtraction from
        // overflowing on extreme stored figures.
        f.n2MixField = num(100 - qint64(whole(f.o2MixField)) - whole(f.heMixField));
        break;
    }
    // The gas code concerns tank 1, so tank 2's nitrogen is the plain remainder: 21 and 0 give 79.
    f.n2Mix_2Field = num(100 - qint64(whole(f.o2Mix_2Field)) - whole(f.heMix_2Field));

    copyInto(f.samples.profilProfondeur, d.profilProfondeur);
    copyInto(f.samples.ASC_Flag, d.ASC_Flag);
    copyInto(f.samples.SLOW_Flag, d.SLOW_Flag);
    copyInto(f.samples.CEIL_Flag, d.CEIL_Flag);
    copyInto(f.samples.SURF_Flag, d.SURF_Flag);
    // Absent and empty are different cases: an absent array is padded to the length of the
    // profile, so three depth samples give 0, 0, 0, while a present but empty one receives the
    // single zero below.
    if (d.GAZ_Flag) {
        f.samples.GAZ_Flag = *d.GAZ_Flag;
    } else {
        // A dive stored before gas marks existed gets one mark 0 per depth sample.
        for (qsizetype i = 0; i < f.samples.profilProfondeur.size(); ++i)
            f.samples.GAZ_Flag.appendInteger(0, 'i');
    }
    copyInto(f.samples.PRESS_Data, d.PRESS_Data);
    // Must stay after the padding of the gas marks. Run earlier, it would already have put a zero
    // into GAZ_Flag, and the loop would then leave one mark too many.
    f.samples.fillEmptyWithZero();
    return f;
}

// Replaces all three shares of tank 1, including oxygen that was typed, and leaves the gas popup
// as it is.
void razAir(DiveForm &f)
{
    f.o2MixField = QStringLiteral("21");
    f.heMixField = QStringLiteral("0");
    f.n2MixField = QStringLiteral("79");
}

// Keeps the typed oxygen and gives the rest to nitrogen: 36 leaves 64.
void razNitrox(DiveForm &f)
{
    f.heMixField = QStringLiteral("0");
    f.n2MixField = num(100 - qint64(whole(f.o2MixField)));
}

// The remainder goes to helium here instead of nitrogen: oxygen 21 gives helium 79.
void razHeliox(DiveForm &f)
{
    f.heMixField = num(100 - qint64(whole(f.o2MixField)));
    f.n2MixField = QStringLiteral("0");
}

} // namespace DiveFormLogic
