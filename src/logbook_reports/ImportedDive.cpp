/*
 * Carries a dive read from an exchange file into the edit form, touching a field only where the
 * file gave a value. apply() does this field by field and relies on the form having just been
 * blanked, because whatever it skips stays as it was. The gas shares go through the same rounding
 * in gasClass() and applyMix(), so the popup and the percentage fields work from equal numbers.
 * The circuit is read before the mixes, since it decides which tank the main mix belongs to.
 */
#include "logbook_reports/ImportedDive.h"

#include "logbook_reports/ExchangeDive.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"

#include <QTimeZone>

#include <cmath>

namespace {

// Shares from a file are binary fractions (0.29 × 100 is 28.999999999999996): round away that noise first.
double share(double percent) { return std::round(percent * 1e6) / 1e6; }

} // namespace

namespace ImportedDiveForm {

// The popup codes are tested in order 0 air, 1 nitrox, 2 trimix, 3 heliox. For example 32/0 leaves
// 68 nitrogen and gives 1, 18/45 leaves 37 and gives 2, and 21/79 leaves 0 and gives 3.
std::optional<int> gasClass(double o2Percent, double hePercent)
{
    // Nitrogen is rounded again after the subtraction, because the comparisons with 79 and 0 below
    // are exact.
    const double o2 = share(o2Percent), he = share(hePercent), n2 = share(100 - o2 - he);
    if (o2 == 21 && n2 == 79)
        return 0;
    if (o2 > 21 && he == 0)
        return 1;
    if (he > 0 && n2 > 0)
        return 2;
    if (he > 0 && n2 == 0)
        return 3;
    // Reached by 18/0, which has too little oxygen for air or nitrox and no helium, and by 60/50,
    // where nitrogen comes out at -10.
    return std::nullopt;
}

namespace {

// Nitrogen is the remainder of the shares before they become integers, so the three fields need
// not add up to 100 when the shares have decimals. A null n2Field skips it, as for the bailouts.
void applyMix(const ImportedDive::Mix &mix, QString &o2Field, QString &heField, QString *n2Field)
{
    const double o2 = share(mix.o2Percent), he = share(mix.hePercent);
    o2Field = QString::number(Numbers::saturated<qint32>(o2));
    heField = QString::number(Numbers::saturated<qint32>(he));
    if (n2Field)
        *n2Field = QString::number(Numbers::saturated<qint32>(share(100 - o2 - he)));
}

// Only a null string counts as not given; an empty one that is not null overwrites the field.
void setIfGiven(QString &field, const QString &value)
{
    if (!value.isNull())
        field = value;
}

} // namespace

void apply(const ImportedDive &d, DiveForm &f)
{
    const QTimeZone &zone = Dates::systemZone();
    if (!d.place.isNull())
        f.lieuField = d.place;
    setIfGiven(f.siteField, d.site);
    setIfGiven(f.palanqueeField, d.buddies);
    // A dive the file gives no date is left without one (the picker's blank), not dated today.
    if (d.date && d.date->isValid())
        f.dateField = QDateTime(*d.date, d.time && d.time->isValid() ? *d.time : QTime(0, 0),
                                zone);
    else
        f.dateField = QDateTime();
    // A time picker's value stands on the reference day, as the blank form's midnight does.
    if (d.time && d.time->isValid())
        f.heureField = QDateTime(QDate(2001, 1, 1), *d.time, zone);
    else
        f.heureField = QDateTime();
    setIfGiven(f.tempEauField, d.waterTemperature);
    setIfGiven(f.tempAirField, d.airTemperature);
    setIfGiven(f.altitudeField, d.altitude);
    // The import carries no finite surface interval, so this mark is the one value it can put
    // here.
    if (d.surfaceIntervalInfinity)
        f.surfaceField = QStringLiteral("--:--");
    setIfGiven(f.profondeurField, d.depth);
    if (d.diveTimeMinutes)
        f.tempsField = QString::number(*d.diveTimeMinutes);
    setIfGiven(f.notesField, d.notes);
    setIfGiven(f.lestageField, d.lead);
    if (d.samplingRate)
        f.samplingRatePopUp = *d.samplingRate;

    // Without depth samples the alarms, gas marks and pressures are ignored too, since they have
    // nothing to line up with.
    if (!d.depths.empty()) {
        // The file's samples replace the blank form's single zero; the pressures keep it when the file
        // gives none.
        DiveSamples &s = f.samples;
        const qsizetype n = qsizetype(d.depths.size());
        s.profilProfondeur.clear();
        s.profilProfondeur.reserve(n);
        for (const ExchangeDive::AlarmMark &m : ExchangeDive::kAlarmMarks) {
            (s.*m.form).clear();
            (s.*m.form).reserve(n);
        }
        s.GAZ_Flag.clear();
        s.GAZ_Flag.reserve(n);
        // Each array gets one entry per depth, so a short alarm or gas list is filled up with 0. A
        // mask of 5 is Deco 1 plus Surface 4: the arrays for those bits get 1, the others 0.
        for (qsizetype i = 0; i < n; ++i) {
            s.profilProfondeur.append(d.depths[size_t(i)], 'f');
            const quint8 mask = size_t(i) < d.alarms.size() ? d.alarms[size_t(i)] : 0;
            for (const ExchangeDive::AlarmMark &m : ExchangeDive::kAlarmMarks)
                (s.*m.form).appendInteger((mask & m.bit) ? 1 : 0, 'i');
            s.GAZ_Flag.appendInteger(size_t(i) < d.gasMarks.size() ? d.gasMarks[size_t(i)] : 0, 'i');
        }
        // Pressures are copied at their own length, without filling up; profileCsv() writes that
        // column only when the length equals the number of depths.
        if (!d.pressures.empty()) {
            s.PRESS_Data.clear();
            s.PRESS_Data.reserve(qsizetype(d.pressures.size()));
            for (float p : d.pressures)
                s.PRESS_Data.append(p, 'f');
        }
    }

    if (d.circuit)
        f.rebreatherPopUp = *d.circuit;
    if (d.setpoint)
        f.ppO2MixPopUp = *d.setpoint;
    const bool closed = d.circuit && ExchangeDive::isClosedCircuit(*d.circuit);
    // Shares that fit no class leave the popup alone, but the percentages are still written.
    if (d.mix) {
        if (const std::optional<int> gas = gasClass(d.mix->o2Percent, d.mix->hePercent))
            f.gazPopUp = *gas;
        // A closed circuit breathes its diluent, tank 2; tank 1 is its oxygen.
        if (closed) {
            applyMix(*d.mix, f.o2Mix_2Field, f.heMix_2Field, &f.n2Mix_2Field);
            f.o2MixField = QStringLiteral("100");
            f.heMixField = QStringLiteral("0");
        } else {
            applyMix(*d.mix, f.o2MixField, f.heMixField, &f.n2MixField);
        }
    }
    setIfGiven(f.volumeBlocField, d.tankVolume);
    setIfGiven(f.departField, d.pressureStart);
    setIfGiven(f.finField, d.pressureEnd);
    if (d.tank2) {
        // On a closed circuit the second tank's mix fields already hold the diluent, so the tank's
        // own mix must not overwrite them. Its volume and pressures are still taken.
        if (d.tank2->mix && !closed)
            applyMix(*d.tank2->mix, f.o2Mix_2Field, f.heMix_2Field, &f.n2Mix_2Field);
        setIfGiven(f.volumeBloc_2Field, d.tank2->volume);
        setIfGiven(f.depart_2Field, d.tank2->pressureStart);
        setIfGiven(f.fin_2Field, d.tank2->pressureEnd);
    }
    // Bailouts keep their position: if only the third is given, the first two slots of the form
    // stay untouched.
    for (int b = 0; b < 3; ++b) {
        if (!d.bailouts[b])
            continue;
        const ImportedDive::Tank &t = *d.bailouts[b];
        if (t.mix)
            applyMix(*t.mix, f.bailout_O2Field[b], f.bailout_HeField[b], nullptr);
        setIfGiven(f.bailout_VolumeField[b], t.volume);
        setIfGiven(f.bailout_DepartField[b], t.pressureStart);
        setIfGiven(f.bailout_FinField[b], t.pressureEnd);
    }
}

} // namespace ImportedDiveForm
