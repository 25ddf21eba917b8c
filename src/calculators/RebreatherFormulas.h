#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Closed- and semi-closed-circuit rebreather figures. Flows and metabolic consumptions share one
// unit (litres per minute as a rule); gas contents in percent.
namespace RebreatherFormulas {

// The metabolic oxygen consumptions of the SCR tables, exact decimal constants rather than sums of
// 0.1 steps, so that the rows print and compute with the figure the diver reads.
inline constexpr std::array<double, 11> kConsumptions = {0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8};

struct SodaTime {
    std::int32_t hours;
    std::int32_t minutes;
};
// Endurance t = weight × capacity / production minutes, both parts truncated toward zero. Empty when t
// is not finite or its hours do not fit a 32-bit integer (no or near-zero CO2 production).
std::optional<SodaTime> sodaTime(double weight, double capacity, double productionPerMinute);

struct CcrBestTx {
    double o2Percent;   // whole numbers, truncated toward zero
    double hePercent;
};
// Diluent for a ppO2 of 1.0 bar at depth and the wanted narcotic depth.
CcrBestTx ccrBestTx(double depthMetres, double endMetres);

double loopFlushO2Percent(double ppO2Bar, double depthMetres);

double breathedO2Percent(double supplyO2Percent, double flow, double metabolicConsumption);
// Table rows below 20.9 % are shown in red; empty for NaN, which leaves the row's colour as it was.
std::optional<bool> breathedRowIsLow(double breathedPercent);

double idealFlow(double supplyO2Percent, double metabolicConsumption, double wantedO2Percent);
// The table row's own expression: the same figure, multiplied in another order.
double idealFlowRow(double supplyO2Percent, double consumption, double wantedO2Percent);
// Flows outside 3 to 20 are shown in red; empty for NaN.
std::optional<bool> flowRowIsOutOfRange(double flow);

} // namespace RebreatherFormulas
