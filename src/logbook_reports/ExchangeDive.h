#pragma once
// What the UDCF and UDDF files share: the sampling intervals and the names of a dive's gas.

#include "logbook/Plongee.h"

#include <QString>

#include <optional>

namespace ExchangeDive {

inline constexpr double kSamplingSeconds[11] = {10, 20, 30, 60, 120, 4, 1, 5, 2, 3, 2.5};

// The interval of a dive's sampling index; index 0's for a code outside the list.
double samplingSeconds(qint32 index);
// The index whose interval is exactly that (to a hundredth of a second), none otherwise.
std::optional<qint32> samplingIndexOf(double seconds);
// The index of the interval nearest to that; none for a value that is not a positive number.
std::optional<qint32> nearestSamplingIndex(double seconds);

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
// A bail-out gas (1 to 3) of the dive; none when that bail-out holds no gas.
std::optional<Mix> bailoutMix(const Plongee &dive, int bailout);

} // namespace ExchangeDive
