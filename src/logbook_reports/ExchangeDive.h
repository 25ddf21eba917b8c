#pragma once
// What the UDCF and UDDF files share: the sampling intervals and the names of a dive's gas.

#include "logbook/DiveForm.h"
#include "logbook/Plongee.h"
#include "logbook_reports/ImportedDive.h"

#include <QString>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace ExchangeDive {

inline constexpr double kSamplingSeconds[11] = {10, 20, 30, 60, 120, 4, 1, 5, 2, 3, 2.5};

// The interval of a dive's sampling index; index 0's for a code outside the list.
double samplingSeconds(qint32 index);
// The index whose interval is exactly that (to a hundredth of a second), none otherwise.
std::optional<qint32> samplingIndexOf(double seconds);
// The index of the interval nearest to that; none for a value that is not a positive number.
std::optional<qint32> nearestSamplingIndex(double seconds);

// The alarm words of both files and the sample marks they stand for, in the order they are written.
struct AlarmMark {
    const char *word;
    ImportedDive::Alarm bit;
    std::optional<NumberArray> Plongee::*record;
    NumberArray DiveSamples::*form;
};
inline const AlarmMark kAlarmMarks[4] = {
    {"deco", ImportedDive::Deco, &Plongee::ASC_Flag, &DiveSamples::ASC_Flag},
    {"ascent", ImportedDive::Ascent, &Plongee::SLOW_Flag, &DiveSamples::SLOW_Flag},
    {"surface", ImportedDive::Surface, &Plongee::SURF_Flag, &DiveSamples::SURF_Flag},
    {"error", ImportedDive::Ceiling, &Plongee::CEIL_Flag, &DiveSamples::CEIL_Flag},
};
// The mark of an alarm word (any case, blanks around allowed); 0 for a word that names none.
quint8 alarmBit(QStringView word);

// The setpoint codes of the form with the partial pressure each stands for, in bar.
struct Setpoint {
    qint32 code;
    double bar;
};
inline constexpr Setpoint kSetpoints[10] = {{10, 0.7}, {9, 0.8}, {8, 0.9}, {7, 1.0}, {6, 1.1},
                                            {1, 1.2},  {2, 1.3}, {3, 1.4}, {4, 1.5}, {5, 1.6}};
// The code whose pressure is nearest; none for a value that is not a positive number.
std::optional<qint32> nearestSetpoint(double bar);
// The pressure of a code; none for a code of no setpoint.
std::optional<double> setpointBar(qint32 code);

inline bool isClosedCircuit(qint32 circuit) { return circuit >= 2 && circuit <= 4; }

// One waypoint as a file gives it; a NaN time: the file gives none.
struct Waypoint {
    double time = std::numeric_limits<double>::quiet_NaN();   // seconds
    float depth = 0;
    quint8 alarms = 0;
    quint8 gasMark = 0;                                         // 0: none
    float pressure = std::numeric_limits<float>::quiet_NaN();  // bar; NaN: none
};
// Puts the waypoints into the dive's samples and sampling interval. Waypoints on a regular grid of one of
// the eleven intervals are kept one for one; others are resampled onto an interval of the eleven over their
// real times, keeping the greatest depth and moving the marks to the nearest sample. Waypoints without a time
// are kept one for one, with the interval nearest to `fallbackStep` (seconds, when positive).
void placeSamples(std::vector<Waypoint> points, ImportedDive &dive, double fallbackStep = 0);

// The place and the site as one text, "place - site"; either alone when the other is empty.
QString placeAndSite(const Plongee &dive);

// UDCF's MIXNAME of the dive's tank-1 gas: the localized "Air", "Nitrox 32", "Trimix 18/45",
// "Heliox 20", "Helitrox 25/25", "Heliair 18/30".
QString udcfMixName(const Plongee &dive);

struct Mix {
    QString name;   // as the form's gas summary names it
    qint32 o2 = 21, he = 0;   // percent
    friend bool operator==(const Mix &, const Mix &) = default;
};
// The dive's bottom gas as the form's gas summary shows it.
Mix bottomMix(const Plongee &dive);
// The mix with the name its shares give it: Air, Nitrox, Heliox or Trimix.
Mix namedMix(Mix mix);
// A bail-out gas (1 to 3) of the dive; none when that bail-out holds no gas.
std::optional<Mix> bailoutMix(const Plongee &dive, int bailout);

} // namespace ExchangeDive
