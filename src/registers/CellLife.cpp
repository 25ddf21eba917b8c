/*
 * Turns an in-service date and a number of months into an end date, then measures how far the
 * present lies between the shown start and that end. life() relies on endOfLife() and gives up
 * with a share of 0 when a date is invalid or the span is not positive. Nothing is kept between
 * calls.
 */
#include "registers/CellLife.h"

#include "platform/Defaults.h"
#include "settings/PreferenceKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CellLife {

QDateTime endOfLife(const QDateTime &inService, qint64 months)
{
    if (!inService.isValid())
        return {};
    // A preference beyond any real cell would overflow even 64 bits of milliseconds; such a cell never ends.
    constexpr qint64 kMaxMonths = std::numeric_limits<qint64>::max() / (kSecondsPerMonth * 1000) / 2;
    const qint64 bounded = std::clamp(months, -kMaxMonths, kMaxMonths);
    return inService.addSecs(bounded * kSecondsPerMonth);
}

Life life(const QDateTime &storedInService, const QDateTime &shownInService, qint64 months, const QDateTime &now)
{
    Life result;
    result.endOfLife = endOfLife(storedInService, months);
    // The end date already computed is still returned when only the share cannot be worked out.
    if (!result.endOfLife.isValid() || !shownInService.isValid() || !now.isValid())
        return result;
    const double span = double(shownInService.secsTo(result.endOfLife));
    if (span <= 0)
        return result;
    // With 12 months of life, a shown date 6 months after the stored one and now 9 months after
    // it, 3 of the remaining 6 months are used: 50.
    const double share = double(shownInService.secsTo(now)) * 100.0 / span;
    result.share = std::isfinite(share) ? share : 0;
    return result;
}

qint64 monthsFromDefaults()
{
    return Defaults::standard().integerForKey(PreferenceKeys::cellLife);
}

} // namespace CellLife
