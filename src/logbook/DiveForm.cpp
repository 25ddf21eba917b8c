#include "logbook/DiveForm.h"

#include "logbook/DivePopups.h"
#include "platform/Defaults.h"
#include "platform/Numbers.h"
#include "settings/PreferenceKeys.h"

#include <QTimeZone>

#include <charconv>

namespace {

// The form holds what the diver typed: a decimal comma reads as the decimal point.
int whole(const QString &text) { return Numbers::typedIntValue(text); }
double decimal(const QString &text) { return Numbers::typedDoubleValue(text); }
float decimalFloat(const QString &text) { return Numbers::typedFloatValue(text); }
QString num(qint64 v) { return QString::number(v); }
// A control hands its text over as a string, never as "no text".
QString text(const QString &s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// What a popup loaded by tag shows: the code when it has an entry, else no selection (the code is kept).
int byTag(DiveForm &f, const char *outlet, int code)
{
    const QString name = QString::fromLatin1(outlet);
    if (DivePopups::hasTag(name, code))
        return code;
    f.keptCodes.insert(name, code);
    return DiveForm::kNoSelection;
}

// The code a popup stores: its entry's tag, else the code it was loaded with, else 0.
int stored(const DiveForm &f, const char *outlet, int popupValue)
{
    if (popupValue == DiveForm::kNoSelection)
        return f.keptCodes.value(QString::fromLatin1(outlet), 0);
    return DiveForm::tag(popupValue);
}

void copyInto(NumberArray &to, const std::optional<NumberArray> &from)
{
    to = from ? *from : NumberArray();
}

// Oxygen 0 or less is a typing slip for air; above 100 % it is clamped. Helium outside 0 to 86 is dropped,
// and what is left is lowered until oxygen and helium make no more than the whole mix.
void correctMix(QString &o2Field, QString &heField)
{
    int o2 = whole(o2Field);
    if (o2 <= 0)
        o2Field = QStringLiteral("21");
    else if (o2 > 100)
        o2Field = QStringLiteral("100");
    o2 = whole(o2Field);
    const int he = whole(heField);
    if (he < 0 || he >= 87)
        heField = QStringLiteral("0");
    else if (o2 + he > 100)
        heField = num(100 - o2);
}

void notNegative(QString &field)
{
    if (whole(field) < 0)
        field = QStringLiteral("0");
}

} // namespace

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
    fillEmptyWithZero();
}

NewDiveDefaults NewDiveDefaults::fromPreferences()
{
    Defaults &d = Defaults::standard();
    NewDiveDefaults n;
    n.countryCode = text(d.stringForKey(PreferenceKeys::countryCode));
    n.stopInterval = int(d.integerForKey(PreferenceKeys::stopInterval));
    n.lowGF = int(d.integerForKey(PreferenceKeys::lowGF));
    n.highGF = int(d.integerForKey(PreferenceKeys::highGF));
    n.sodaLime = text(d.stringForKey(PreferenceKeys::sodaLime));
    n.tankVolume = int(d.integerForKey(PreferenceKeys::tankVolume));
    n.tankPressure = int(d.integerForKey(PreferenceKeys::tankPressure));
    n.fabricant = text(d.stringForKey(PreferenceKeys::fabricant));
    n.ordinateur = text(d.stringForKey(PreferenceKeys::ordinateur));
    n.serie = text(d.stringForKey(PreferenceKeys::serie));
    n.defaultWeight = d.doubleForKey(PreferenceKeys::defaultWeight);
    return n;
}

namespace DiveFormLogic {

QString floatText(float value)
{
    // The shortest text that reads back as the same float, so loading and saving keeps the value.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

DiveForm blankForm(const NewDiveDefaults &p, const QDateTime &now, const QString &gpsTemplate,
                   const DiveForm &previous)
{
    const QString dash = QStringLiteral("-");
    const QString zero = QStringLiteral("0");
    const QString empty = QLatin1String("");
    DiveForm f;

    f.plongeeNoField = empty;
    f.dateField = now;
    // A time picker shows midnight: the reference day's midnight in the local calendar.
    f.heureField = QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::systemTimeZone());
    f.coeffField = dash;
    f.pmBmPopUp = 0;
    f.lieuField = f.siteField = f.paysField = empty;
    f.countryCodeField = p.countryCode;
    f.gpsField = gpsTemplate;
    f.gpsSystemPopUp = 1;
    f.palanqueeField = f.epavesField = f.structureField = f.bateauField = empty;

    f.meteoPopUp = 7;
    f.ventSecteurPopUp = f.ventForcePopUp = 0;
    f.courantPopUp = 6;
    f.visibilitePopUp = 7;
    f.typePlongeePopUp = 8;
    f.nocturneSwitch = false;
    f.tempEauField = f.tempAirField = dash;
    f.difficulte = 0;

    f.surfaceField = QStringLiteral("--:--");
    f.profondeurField = f.tempsField = empty;
    f.altitudeField = f.pAtmField = zero;

    f.decoPopUp = 0;
    f.deco_TTS_Field = dash;
    for (int i = 0; i < 6; ++i) {
        f.decoO2_Level_Field[i] = dash;
        f.decoHe_Level_Field[i] = zero;
        f.depthDeco_Level_Field[i] = num(qint64(i + 1) * p.stopInterval);
        f.timeDeco_Level_Field[i] = dash;
    }
    f.decoSoftNameField = f.decoAlgoTypeField = f.decoConservatismField = dash;
    f.lowGFField = num(p.lowGF);
    f.highGFField = num(p.highGF);
    f.runtimeField = empty;

    f.rebreatherPopUp = 0;
    f.flowField = zero;
    f.sodaTypeField = p.sodaLime;
    f.ppO2MixPopUp = f.lowSetpointPopUp = 0;
    for (int i = 0; i < 3; ++i)
        f.bailout_VolumeField[i] = f.bailout_DepartField[i] = f.bailout_FinField[i] = f.bailout_O2Field[i] =
            f.bailout_HeField[i] = zero;

    f.gazPopUp = 0;
    f.volumeBlocField = num(p.tankVolume);
    f.pressionBlocField = num(p.tankPressure);
    f.alliagePopUp = 0;
    f.departField = f.finField = empty;
    f.o2MixField = f.o2Mix_2Field = QStringLiteral("21");
    f.heMixField = f.heMix_2Field = zero;
    f.n2MixField = f.n2Mix_2Field = QStringLiteral("79");
    f.volumeBloc_2Field = f.pressionBloc_2Field = empty;
    f.alliage_2PopUp = 0;
    f.depart_2Field = f.fin_2Field = empty;

    f.combinaisonPopUp = 0;
    f.fabricantField = p.fabricant;
    f.ordinateurField = p.ordinateur;
    f.serieField = p.serie;
    f.samplingRatePopUp = previous.samplingRatePopUp;
    for (QString &e : f.equip_Field)
        e = empty;
    f.lestageField = floatText(float(p.defaultWeight));
    f.configurationPopUp = 1;
    f.notesField = empty;
    f.inoubliablePopUp = 0;

    f.samples.resetToOneZero();
    return f;
}

Plongee formToRecord(DiveForm &f)
{
    Plongee d;

    d.noPlongee = whole(f.plongeeNoField);
    d.date = f.dateField;
    {
        const int v = whole(f.coeffField);
        if ((v < 20 || v > 120) && f.coeffField != QLatin1String("-"))
            f.coeffField = QStringLiteral("-");
        d.coeff = whole(f.coeffField);
    }
    d.pmBm = stored(f, "pmBmPopUp", f.pmBmPopUp);
    d.lieu = text(f.lieuField);
    d.site = text(f.siteField);
    d.pays = text(f.paysField);
    d.countryCode = text(f.countryCodeField);
    d.gps = text(f.gpsField);
    d.gpsSystem = stored(f, "gpsSystemPopUp", f.gpsSystemPopUp);
    d.partenaires = text(f.palanqueeField);
    d.epaves = text(f.epavesField);
    d.structure = text(f.structureField);
    d.bateau = text(f.bateauField);

    d.meteo = stored(f, "meteoPopUp", f.meteoPopUp);
    d.ventSecteur = stored(f, "ventSecteurPopUp", f.ventSecteurPopUp);
    d.ventForce = stored(f, "ventForcePopUp", f.ventForcePopUp);
    d.visibilite = stored(f, "visibilitePopUp", f.visibilitePopUp);
    d.courant = stored(f, "courantPopUp", f.courantPopUp);
    d.typePlongee = stored(f, "typePlongeePopUp", f.typePlongeePopUp);
    d.nocturne = f.nocturneSwitch ? 1 : 0;
    // "-" is the not-given mark; an empty field is kept as 0 on purpose.
    auto temperature = [](const QString &field, int low, int high) {
        if (field == QLatin1String("-"))
            return -50;
        const int v = whole(field);
        return (v >= low && v <= high) ? v : -50;
    };
    d.tempEau = temperature(f.tempEauField, -5, 100);
    d.tempAir = temperature(f.tempAirField, -50, 140);
    d.difficulte = f.difficulte;

    d.surface = text(f.surfaceField);
    d.heure = f.heureField;
    // The value itself decides: -0.5 m is negative although its whole part is 0.
    if (decimal(f.profondeurField) < 0)
        f.profondeurField = QStringLiteral("0");
    d.profondeur = decimalFloat(f.profondeurField);
    notNegative(f.tempsField);
    d.temps = whole(f.tempsField);
    {
        const int v = whole(f.altitudeField);
        if (v < 0 || v > 4000)
            f.altitudeField = QStringLiteral("0");
        d.altitude = whole(f.altitudeField);
    }
    d.pAtm = whole(f.pAtmField);

    d.deco = stored(f, "decoPopUp", f.decoPopUp);
    d.deco_TTS = whole(f.deco_TTS_Field);
    qint32 *o2[6] = {&d.decoO2_Level_1, &d.decoO2_Level_2, &d.decoO2_Level_3,
                     &d.decoO2_Level_4, &d.decoO2_Level_5, &d.decoO2_Level_6};
    qint32 *he[6] = {&d.decoHe_Level_1, &d.decoHe_Level_2, &d.decoHe_Level_3,
                     &d.decoHe_Level_4, &d.decoHe_Level_5, &d.decoHe_Level_6};
    float *depth[6] = {&d.decoDepth_Level_1, &d.decoDepth_Level_2, &d.decoDepth_Level_3,
                       &d.decoDepth_Level_4, &d.decoDepth_Level_5, &d.decoDepth_Level_6};
    qint32 *time[6] = {&d.decoTime_Level_1, &d.decoTime_Level_2, &d.decoTime_Level_3,
                       &d.decoTime_Level_4, &d.decoTime_Level_5, &d.decoTime_Level_6};
    for (int i = 0; i < 6; ++i) {
        *o2[i] = whole(f.decoO2_Level_Field[i]);
        *he[i] = whole(f.decoHe_Level_Field[i]);
        *depth[i] = decimalFloat(f.depthDeco_Level_Field[i]);
        notNegative(f.timeDeco_Level_Field[i]);
        *time[i] = whole(f.timeDeco_Level_Field[i]);
    }
    d.decoSoftName = text(f.decoSoftNameField);
    d.decoAlgoType = text(f.decoAlgoTypeField);
    d.decoConservatism = text(f.decoConservatismField);
    d.highGF = whole(f.highGFField);
    d.lowGF = whole(f.lowGFField);
    d.runtime = text(f.runtimeField);

    d.rebreather = stored(f, "rebreatherPopUp", f.rebreatherPopUp);
    d.flow = decimalFloat(f.flowField);
    d.sodaType = text(f.sodaTypeField);
    d.ppO2 = stored(f, "ppO2MixPopUp", f.ppO2MixPopUp);
    d.lowSetpoint = stored(f, "lowSetpointPopUp", f.lowSetpointPopUp);
    qint32 *vol[3] = {&d.volBailout1, &d.volBailout2, &d.volBailout3};
    qint32 *start[3] = {&d.pressDepartBailout1, &d.pressDepartBailout2, &d.pressDepartBailout3};
    qint32 *end[3] = {&d.pressFinBailout1, &d.pressFinBailout2, &d.pressFinBailout3};
    qint32 *bo2[3] = {&d.O2Bailout1, &d.O2Bailout2, &d.O2Bailout3};
    qint32 *bhe[3] = {&d.HeBailout1, &d.HeBailout2, &d.HeBailout3};
    for (int i = 0; i < 3; ++i) {
        *vol[i] = whole(f.bailout_VolumeField[i]);
        *start[i] = whole(f.bailout_DepartField[i]);
        *end[i] = whole(f.bailout_FinField[i]);
        *bo2[i] = whole(f.bailout_O2Field[i]);
        *bhe[i] = whole(f.bailout_HeField[i]);
    }

    d.gaz = stored(f, "gazPopUp", f.gazPopUp);
    d.volumeBloc = whole(f.volumeBlocField);
    d.pressionBloc = whole(f.pressionBlocField);
    d.alliageBloc = stored(f, "alliagePopUp", f.alliagePopUp);
    d.pressionDepart = whole(f.departField);
    d.pressionFin = whole(f.finField);
    correctMix(f.o2MixField, f.heMixField);
    d.o2Mix = whole(f.o2MixField);
    d.heMix = whole(f.heMixField);
    d.volumeBloc_2 = whole(f.volumeBloc_2Field);
    d.pressionBloc_2 = whole(f.pressionBloc_2Field);
    d.alliageBloc_2 = stored(f, "alliage_2PopUp", f.alliage_2PopUp);
    d.pressionDepart_2 = whole(f.depart_2Field);
    d.pressionFin_2 = whole(f.fin_2Field);
    correctMix(f.o2Mix_2Field, f.heMix_2Field);
    d.o2Mix_2 = whole(f.o2Mix_2Field);
    d.heMix_2 = whole(f.heMix_2Field);

    d.combinaison = stored(f, "combinaisonPopUp", f.combinaisonPopUp);
    d.fabricant = text(f.fabricantField);
    d.ordinateur = text(f.ordinateurField);
    d.serie = text(f.serieField);
    d.samplingRate = stored(f, "samplingRatePopUp", f.samplingRatePopUp);
    QString *equip[12] = {&d.equip_1, &d.equip_2, &d.equip_3, &d.equip_4,  &d.equip_5,  &d.equip_6,
                          &d.equip_7, &d.equip_8, &d.equip_9, &d.equip_10, &d.equip_11, &d.equip_12};
    for (int i = 0; i < 12; ++i)
        *equip[i] = text(f.equip_Field[i]);
    if (decimal(f.lestageField) < 0)
        f.lestageField = QStringLiteral("0");
    d.lestage = decimalFloat(f.lestageField);
    d.configuration = stored(f, "configurationPopUp", f.configurationPopUp);
    d.notes = text(f.notesField);
    d.inoubliable = stored(f, "inoubliablePopUp", f.inoubliablePopUp);

    f.samples.fillEmptyWithZero();
    d.profilProfondeur = f.samples.profilProfondeur;
    d.ASC_Flag = f.samples.ASC_Flag;
    d.SLOW_Flag = f.samples.SLOW_Flag;
    d.CEIL_Flag = f.samples.CEIL_Flag;
    d.SURF_Flag = f.samples.SURF_Flag;
    d.GAZ_Flag = f.samples.GAZ_Flag;
    d.PRESS_Data = f.samples.PRESS_Data;
    return d;
}

DiveForm recordToForm(const Plongee &d)
{
    DiveForm f;
    f.plongeeNoField = num(d.noPlongee);
    f.dateField = d.date;
    f.coeffField = d.coeff == 0 ? QStringLiteral("-") : num(d.coeff);
    f.pmBmPopUp = byTag(f, "pmBmPopUp", d.pmBm);
    f.lieuField = d.lieu;
    f.siteField = d.site;
    f.paysField = d.pays;
    f.countryCodeField = d.countryCode;
    f.gpsField = d.gps;
    // Loaded by position; each of these popups' tags is its position.
    f.gpsSystemPopUp = byTag(f, "gpsSystemPopUp", d.gpsSystem);
    f.palanqueeField = d.partenaires;
    f.epavesField = d.epaves;
    f.structureField = d.structure;
    f.bateauField = d.bateau;

    f.meteoPopUp = byTag(f, "meteoPopUp", d.meteo);
    f.ventSecteurPopUp = byTag(f, "ventSecteurPopUp", d.ventSecteur);
    f.ventForcePopUp = byTag(f, "ventForcePopUp", d.ventForce);
    f.visibilitePopUp = byTag(f, "visibilitePopUp", d.visibilite);
    f.courantPopUp = byTag(f, "courantPopUp", d.courant);
    f.typePlongeePopUp = byTag(f, "typePlongeePopUp", d.typePlongee);
    f.nocturneSwitch = d.nocturne != 0;
    f.tempEauField = d.tempEau == -50 ? QStringLiteral("-") : num(d.tempEau);
    f.tempAirField = d.tempAir == -50 ? QStringLiteral("-") : num(d.tempAir);
    f.difficulte = d.difficulte;

    f.surfaceField = d.surface;
    f.heureField = d.heure;
    f.profondeurField = floatText(d.profondeur);
    f.tempsField = num(d.temps);
    f.altitudeField = num(d.altitude);
    f.pAtmField = num(d.pAtm);

    f.decoPopUp = byTag(f, "decoPopUp", d.deco);
    f.deco_TTS_Field = d.deco_TTS >= 1 ? num(d.deco_TTS) : QStringLiteral("-");
    const qint32 o2[6] = {d.decoO2_Level_1, d.decoO2_Level_2, d.decoO2_Level_3,
                          d.decoO2_Level_4, d.decoO2_Level_5, d.decoO2_Level_6};
    const qint32 he[6] = {d.decoHe_Level_1, d.decoHe_Level_2, d.decoHe_Level_3,
                          d.decoHe_Level_4, d.decoHe_Level_5, d.decoHe_Level_6};
    const float depth[6] = {d.decoDepth_Level_1, d.decoDepth_Level_2, d.decoDepth_Level_3,
                            d.decoDepth_Level_4, d.decoDepth_Level_5, d.decoDepth_Level_6};
    const qint32 time[6] = {d.decoTime_Level_1, d.decoTime_Level_2, d.decoTime_Level_3,
                            d.decoTime_Level_4, d.decoTime_Level_5, d.decoTime_Level_6};
    for (int i = 0; i < 6; ++i) {
        f.decoO2_Level_Field[i] = o2[i] >= 5 ? num(o2[i]) : QStringLiteral("-");
        f.decoHe_Level_Field[i] = he[i] >= 1 ? num(he[i]) : QStringLiteral("0");
        // A stop stored without depth shows the fixed ladder, not the stop-interval preference.
        f.depthDeco_Level_Field[i] = depth[i] > 0 ? floatText(depth[i]) : num(3 * (i + 1));
        f.timeDeco_Level_Field[i] = num(time[i]);
    }
    f.decoSoftNameField = d.decoSoftName;
    f.decoAlgoTypeField = d.decoAlgoType;
    f.decoConservatismField = d.decoConservatism;
    f.highGFField = num(d.highGF);
    f.lowGFField = num(d.lowGF);
    f.runtimeField = d.runtime;

    f.rebreatherPopUp = byTag(f, "rebreatherPopUp", d.rebreather);
    f.flowField = floatText(d.flow);
    f.sodaTypeField = d.sodaType;
    f.ppO2MixPopUp = byTag(f, "ppO2MixPopUp", d.ppO2);
    f.lowSetpointPopUp = byTag(f, "lowSetpointPopUp", d.lowSetpoint);
    const qint32 vol[3] = {d.volBailout1, d.volBailout2, d.volBailout3};
    const qint32 start[3] = {d.pressDepartBailout1, d.pressDepartBailout2, d.pressDepartBailout3};
    const qint32 end[3] = {d.pressFinBailout1, d.pressFinBailout2, d.pressFinBailout3};
    const qint32 bo2[3] = {d.O2Bailout1, d.O2Bailout2, d.O2Bailout3};
    const qint32 bhe[3] = {d.HeBailout1, d.HeBailout2, d.HeBailout3};
    for (int i = 0; i < 3; ++i) {
        f.bailout_VolumeField[i] = num(vol[i]);
        f.bailout_DepartField[i] = num(start[i]);
        f.bailout_FinField[i] = num(end[i]);
        f.bailout_O2Field[i] = num(bo2[i]);
        f.bailout_HeField[i] = num(bhe[i]);
    }

    f.gazPopUp = byTag(f, "gazPopUp", d.gaz);
    f.volumeBlocField = num(d.volumeBloc);
    f.pressionBlocField = num(d.pressionBloc);
    f.alliagePopUp = byTag(f, "alliagePopUp", d.alliageBloc);
    f.departField = num(d.pressionDepart);
    f.finField = num(d.pressionFin);
    f.o2MixField = num(d.o2Mix);
    f.heMixField = num(d.heMix);
    f.volumeBloc_2Field = num(d.volumeBloc_2);
    f.pressionBloc_2Field = num(d.pressionBloc_2);
    f.alliage_2PopUp = byTag(f, "alliage_2PopUp", d.alliageBloc_2);
    f.depart_2Field = num(d.pressionDepart_2);
    f.fin_2Field = num(d.pressionFin_2);
    f.o2Mix_2Field = num(d.o2Mix_2);
    f.heMix_2Field = num(d.heMix_2);

    f.combinaisonPopUp = byTag(f, "combinaisonPopUp", d.combinaison);
    f.fabricantField = d.fabricant;
    f.ordinateurField = d.ordinateur;
    f.serieField = d.serie;
    f.samplingRatePopUp = byTag(f, "samplingRatePopUp", d.samplingRate);
    const QString *equip[12] = {&d.equip_1, &d.equip_2, &d.equip_3, &d.equip_4,  &d.equip_5,  &d.equip_6,
                                &d.equip_7, &d.equip_8, &d.equip_9, &d.equip_10, &d.equip_11, &d.equip_12};
    for (int i = 0; i < 12; ++i)
        f.equip_Field[i] = *equip[i];
    f.lestageField = floatText(d.lestage);
    f.configurationPopUp = byTag(f, "configurationPopUp", d.configuration);
    f.notesField = d.notes;
    f.inoubliablePopUp = byTag(f, "inoubliablePopUp", d.inoubliable);

    // Gas step of tank 1, on the entry now shown (none shown counts as Air).
    switch (DiveForm::tag(f.gazPopUp)) {
    case 0:
        f.o2MixField = QStringLiteral("21");
        f.heMixField = QStringLiteral("0");
        f.n2MixField = QStringLiteral("79");
        break;
    case 1:
        f.heMixField = QStringLiteral("0");
        f.n2MixField = num(100 - qint64(whole(f.o2MixField)));
        break;
    default:
        f.n2MixField = num(100 - qint64(whole(f.o2MixField)) - whole(f.heMixField));
        break;
    }
    f.n2Mix_2Field = num(100 - qint64(whole(f.o2Mix_2Field)) - whole(f.heMix_2Field));

    copyInto(f.samples.profilProfondeur, d.profilProfondeur);
    copyInto(f.samples.ASC_Flag, d.ASC_Flag);
    copyInto(f.samples.SLOW_Flag, d.SLOW_Flag);
    copyInto(f.samples.CEIL_Flag, d.CEIL_Flag);
    copyInto(f.samples.SURF_Flag, d.SURF_Flag);
    if (d.GAZ_Flag) {
        f.samples.GAZ_Flag = *d.GAZ_Flag;
    } else {
        // A dive stored before gas marks existed gets one mark 0 per depth sample.
        for (qsizetype i = 0; i < f.samples.profilProfondeur.size(); ++i)
            f.samples.GAZ_Flag.appendInteger(0, 'i');
    }
    copyInto(f.samples.PRESS_Data, d.PRESS_Data);
    f.samples.fillEmptyWithZero();
    return f;
}

void razAir(DiveForm &f)
{
    f.o2MixField = QStringLiteral("21");
    f.heMixField = QStringLiteral("0");
    f.n2MixField = QStringLiteral("79");
}

void razNitrox(DiveForm &f)
{
    f.heMixField = QStringLiteral("0");
    f.n2MixField = num(100 - qint64(whole(f.o2MixField)));
}

void razHeliox(DiveForm &f)
{
    f.heMixField = num(100 - qint64(whole(f.o2MixField)));
    f.n2MixField = QStringLiteral("0");
}

} // namespace DiveFormLogic
