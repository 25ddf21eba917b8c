/*
 * Turns a dive's sampling and gas codes into the intervals, names and percentages used for
 * exchange, and turns intervals back into codes. The sampling functions share one table in which
 * the position is the code, so reordering it would change what existing codes mean. The gas
 * functions read the dive's fields without changing them, and differ in which oxygen and helium
 * fields they trust.
 */
#include "logbook_reports/ExchangeDive.h"

#include "logbook/DiveFigures.h"
#include "platform/Strings.h"

#include <cmath>
#include <limits>

namespace ExchangeDive {

double samplingSeconds(qint32 index)
{
    return index >= 0 && index < 11 ? kSamplingSeconds[index] : kSamplingSeconds[0];
}

std::optional<qint32> samplingIndexOf(double seconds)
{
    for (qint32 i = 0; i < 11; ++i)
        if (std::fabs(seconds - kSamplingSeconds[i]) < 0.01)
            return i;
    return std::nullopt;
}

std::optional<qint32> nearestSamplingIndex(double seconds)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negatives.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return std::nullopt;
    qint32 best = 0;
    // The strict comparison keeps the earlier index on a tie: 90 s is 30 s from both 60 and 120,
    // so index 3 (60 s) wins.
    for (qint32 i = 1; i < 11; ++i)
        if (std::fabs(seconds - kSamplingSeconds[i]) < std::fabs(seconds - kSamplingSeconds[best]))
            best = i;
    return best;
}

QString placeAndSite(const Plongee &d)
{
    // Joined only when both are there, so that a place read back is not longer than the one written.
    if (d.site.isEmpty())
        return d.lieu;
    if (d.lieu.isEmpty())
        return d.site;
    return d.lieu + QStringLiteral(" - ") + d.site;
}

QString udcfMixName(const Plongee &d)
{
    switch (d.gaz) {
    case 0:
        return Strings::localized("Air", "Carnet", "error !");
    case 1:
        return QStringLiteral("Nitrox %1").arg(d.o2Mix);
    case 2:
        return QStringLiteral("Trimix %1/%2").arg(d.o2Mix).arg(d.heMix);
    case 4:
        return QStringLiteral("Helitrox %1/%2").arg(d.o2Mix).arg(d.heMix);
    case 5:
        return QStringLiteral("Heliair %1/%2").arg(d.o2Mix).arg(d.heMix);
    // Code 3 lands here, and so does a code outside the list.
    default:
        return QStringLiteral("Heliox %1").arg(d.o2Mix);
    }
}

Mix bottomMix(const Plongee &d)
{
    // For rebreather codes 2 to 4 the second pair of mix fields replaces the first.
    const bool ccr = d.rebreather >= 2 && d.rebreather <= 4;
    const qint32 o2 = ccr ? d.o2Mix_2 : d.o2Mix;
    const qint32 he = ccr ? d.heMix_2 : d.heMix;
    Mix m;
    m.name = DiveFigures::gasName(d.gaz, ccr, d.o2Mix, o2, he);
    switch (d.gaz) {
    case 0:
        // Open-circuit air is 21 % whatever the tank fields hold; a closed circuit breathes its diluent.
        m.o2 = ccr ? o2 : 21;
        m.he = ccr ? he : 0;
        break;
    case 1:
        m.o2 = d.o2Mix;
        m.he = 0;
        break;
    // Helium is the complement of oxygen and the stored helium is ignored, so 20 % oxygen gives 80
    // % helium.
    case 3:
        m.o2 = o2;
        m.he = 100 - o2;
        break;
    default:
        m.o2 = o2;
        m.he = he;
        break;
    }
    return m;
}

std::optional<Mix> bailoutMix(const Plongee &d, int bailout)
{
    const qint32 o2s[3] = {d.O2Bailout1, d.O2Bailout2, d.O2Bailout3};
    const qint32 hes[3] = {d.HeBailout1, d.HeBailout2, d.HeBailout3};
    // The range test must come first, because the same number then indexes the arrays. Zero or
    // negative oxygen marks an empty bail-out.
    if (bailout < 1 || bailout > 3 || o2s[bailout - 1] <= 0)
        return std::nullopt;
    Mix m;
    m.o2 = o2s[bailout - 1];
    m.he = std::max<qint32>(0, hes[bailout - 1]);
    // The name follows from the nitrogen left over: 50/20 leaves 30 and is a Trimix, 20/80 leaves
    // 0 and is a Heliox.
    const qint32 n2 = 100 - m.o2 - m.he;
    if (m.he == 0)
        m.name = m.o2 == 21 ? Strings::localized("Air", "Carnet", "error !") : QStringLiteral("Nitrox %1").arg(m.o2);
    else if (n2 <= 0)
        m.name = QStringLiteral("Heliox %1").arg(m.o2);
    else
        m.name = QStringLiteral("Trimix %1/%2").arg(m.o2).arg(m.he);
    return m;
}

} // namespace ExchangeDive
