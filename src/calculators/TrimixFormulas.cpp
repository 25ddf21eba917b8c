/*
 * Computes equivalent depths, minimum depth and best mix from plain numbers, without shared state.
 */
#include "calculators/TrimixFormulas.h"

namespace TrimixFormulas {

EadEnd eadEnd(double o2Percent, double hePercent, double depthMetres)
{
    double ead = (100 - o2Percent - hePercent) / 100 * (depthMetres + 10) / 0.79 - 10;
    if (ead < 0)
        ead = 0;
    const double end = (depthMetres + 10) * (1 - hePercent / 100) - 10;
    return {ead, end};
}

std::optional<double> profMin(double o2Percent)
{
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. 10 %
    // gives (1.6 - 1) × 10 = 6 m.
    if (!(o2Percent >= 1 && o2Percent <= 16))
        return std::nullopt;
    return (16 / o2Percent - 1) * 10;
}

BestTx bestTx(double depthMetres, double endMetres, double ppO2Bar)
{
    const double p = depthMetres / 10 + 1;
    const double o2 = ppO2Bar / p * 100;
    const double he = 100 - o2 - 79 * (endMetres / 10 + 1) / p;
    return {o2, he};
}

} // namespace TrimixFormulas
