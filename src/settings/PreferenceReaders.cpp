/*
 * Turns a stored number into a usable opacity, testing for NaN first because std::clamp would hand
 * it back unchanged.
 */
#include "settings/PreferenceReaders.h"

#include "platform/Defaults.h"

#include <algorithm>
#include <cmath>

namespace PreferenceReaders {

double opacity(QLatin1String key)
{
    const double value = Defaults::standard().doubleForKey(key);
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace PreferenceReaders
