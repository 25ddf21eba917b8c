/*
 * Computes scrubber endurance, diluent, loop flush, breathed oxygen and supply flow as pure
 * functions without shared state. Results that can't be shown or judged come back as an empty
 * optional, while the plain doubles may be inf or NaN.
 */
#include "calculators/RebreatherFormulas.h"

#include <cmath>

namespace RebreatherFormulas {

std::optional<SodaTime> sodaTime(double weight, double capacity, double productionPerMinute)
{
    const double t = weight * capacity / productionPerMinute;
    if (!std::isfinite(t))
        return std::nullopt;
    const double hours = std::trunc(t / 60);
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined. 200 minutes give 3 h 20 min.
    if (hours < -2147483648.0 || hours > 2147483647.0)
        return std::nullopt;
    const auto h = std::int32_t(hours);
    // |t - 60 h| < 60, so the minutes always fit.
    const auto m = std::int32_t(std::trunc(t - 60 * double(h)));
    return SodaTime{h, m};
}

CcrBestTx ccrBestTx(double depthMetres, double endMetres)
{
    const double p = depthMetres / 10 + 1;
    // std::trunc rather than an int cast: an absurd depth must not overflow.
    const double o2 = std::trunc(100 / p);
    // For 60 m and an END of 30 m, p is 7: oxygen 14, nitrogen 45, and helium takes the remaining
    // 41.
    const double n2 = std::trunc((endMetres / 10 + 1) * 0.79 / p * 100);
    return {o2, 100 - o2 - n2};
}

double loopFlushO2Percent(double ppO2Bar, double depthMetres)
{
    return ppO2Bar / (depthMetres / 10 + 1) * 100;
}

double breathedO2Percent(double supplyO2Percent, double flow, double metabolicConsumption)
{
    const double f = supplyO2Percent / 100;
    return (f * flow - metabolicConsumption) / (flow - metabolicConsumption) * 100;
}

std::optional<bool> breathedRowIsLow(double breathedPercent)
{
    // NaN < 20.9 is false and would pass for a good row.
    if (std::isnan(breathedPercent))
        return std::nullopt;
    return breathedPercent < 20.9;
}

// Solves breathedO2Percent() for the flow: 50 % supply, 40 % wanted and a consumption of 1 need a
// flow of 6. A wanted content above the supply's gives a negative flow.
double idealFlow(double supplyO2Percent, double metabolicConsumption, double wantedO2Percent)
{
    const double f = supplyO2Percent / 100;
    const double r = wantedO2Percent / 100;
    return metabolicConsumption * (1 - r) / (f - r);
}

double idealFlowRow(double supplyO2Percent, double consumption, double wantedO2Percent)
{
    const double f = supplyO2Percent / 100;
    const double r = wantedO2Percent / 100;
    return (1 - r) * consumption / (f - r);
}

std::optional<bool> flowRowIsOutOfRange(double flow)
{
    if (std::isnan(flow))
        return std::nullopt;
    return flow < 3 || flow > 20;
}

} // namespace RebreatherFormulas
