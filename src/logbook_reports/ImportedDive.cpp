/*
 * Copies what an exchange file gave for a dive into the edit form and works out the gas class from
 * the percentages. Each value is tested for presence before it is written, so a field without one
 * stays as the form had it. Samples are the exception to field-by-field copying: depths and flags
 * are replaced together to keep them aligned.
 */
#include "logbook_reports/ImportedDive.h"

#include "logbook_reports/ExchangeDive.h"
#include "platform/Numbers.h"

#include <QTimeZone>

#include <cmath>

namespace {

// Shares from a file are binary fractions (0.29 × 100 is 28.999999999999996): round away that noise first.
double share(double percent) { return std::round(percent * 1e6) / 1e6; }

} // namespace

namespace ImportedDiveForm {

// Sorts by what remains as nitrogen: 21/0 leaves 79 and is 0, 32/0 is 1, 18/45 leaves 37 and is 2,
// 20/80 leaves nothing and is 3. A lean mix without helium, such as 16/0, fits no class, nor do
// shares that add up to more than 100 with helium.
std::optional<int> gasClass(double o2Percent, double hePercent)
{
    const double o2 = share(o2Percent), he = share(hePercent), n2 = share(100 - o2 - he);
    if (o2 == 21 && n2 == 79)
        return 0;
    if (o2 > 21 && he == 0)
        return 1;
    if (he > 0 && n2 > 0)
        return 2;
    if (he > 0 && n2 == 0)
        return 3;
    return std::nullopt;
}

void apply(const ImportedDive &d, DiveForm &f)
{
    // Null means absent, but an empty text that is not null counts as given and clears the field.
    // The other text fields follow the same rule.
    if (!d.place.isNull())
        f.lieuField = d.place;
    // A date without a valid time is set at midnight. A time without a date changes only the time
    // field below.
    if (d.date && d.date->isValid())
        f.dateField = QDateTime(*d.date, d.time && d.time->isValid() ? *d.time : QTime(0, 0),
                                QTimeZone::systemTimeZone());
    // A time picker's value stands on the reference day, as the blank form's midnight does.
    if (d.time && d.time->isValid())
        f.heureField = QDateTime(QDate(2001, 1, 1), *d.time, QTimeZone::systemTimeZone());
    if (!d.waterTemperature.isNull())
        f.tempEauField = d.waterTemperature;
    if (!d.airTemperature.isNull())
        f.tempAirField = d.airTemperature;
    if (!d.altitude.isNull())
        f.altitudeField = d.altitude;
    if (d.surfaceIntervalInfinity)
        f.surfaceField = QStringLiteral("--:--");
    if (!d.depth.isNull())
        f.profondeurField = d.depth;
    if (d.diveTimeMinutes)
        f.tempsField = QString::number(*d.diveTimeMinutes);
    if (!d.notes.isNull())
        f.notesField = d.notes;
    if (d.samplingRate)
        f.samplingRatePopUp = *d.samplingRate;

    if (!d.depths.empty()) {
        // The file's samples replace the blank form's single zero; the pressures keep it (files give none).
        DiveSamples &s = f.samples;
        // The first four flags pair with the bits by position, so both arrays must keep the same
        // order. The fifth has no bit.
        NumberArray *flags[5] = {&s.ASC_Flag, &s.SLOW_Flag, &s.SURF_Flag, &s.CEIL_Flag, &s.GAZ_Flag};
        const quint8 bits[4] = {ImportedDive::Deco, ImportedDive::Ascent, ImportedDive::Surface, ImportedDive::Ceiling};
        s.profilProfondeur.clear();
        s.profilProfondeur.reserve(qsizetype(d.depths.size()));
        for (NumberArray *a : flags) {
            a->clear();
            a->reserve(qsizetype(d.depths.size()));
        }
        for (size_t i = 0; i < d.depths.size(); ++i) {
            s.profilProfondeur.append(d.depths[i], 'f');
            // A mask list shorter than the depths counts as no alarm for the remaining samples.
            const quint8 mask = i < d.alarms.size() ? d.alarms[i] : 0;
            for (int k = 0; k < 4; ++k)
                flags[k]->appendInteger((mask & bits[k]) ? 1 : 0, 'i');
            // Every depth appends one entry to each flag array, here a constant zero, so that one
            // index addresses the same sample in all of them.
            s.GAZ_Flag.appendInteger(0, 'i');
        }
    }

    if (d.mix) {
        const double o2 = share(d.mix->o2Percent), he = share(d.mix->hePercent);
        // With no matching class the popup keeps its value, while the percentages below are still
        // written.
        if (const std::optional<int> gas = gasClass(o2, he))
            f.gazPopUp = *gas;
        f.o2MixField = QString::number(Numbers::saturated<qint32>(o2));
        f.heMixField = QString::number(Numbers::saturated<qint32>(he));
        // Nitrogen is derived, not read from the file: 18/45 gives 37.
        f.n2MixField = QString::number(Numbers::saturated<qint32>(share(100 - o2 - he)));
    }
    if (!d.tankVolume.isNull())
        f.volumeBlocField = d.tankVolume;
    if (!d.pressureStart.isNull())
        f.departField = d.pressureStart;
    if (!d.pressureEnd.isNull())
        f.finField = d.pressureEnd;
}

} // namespace ImportedDiveForm
