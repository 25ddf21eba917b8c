#pragma once

#include <optional>

// Open-circuit Trimix figures, in the units of NitroxFormulas.
namespace TrimixFormulas {

struct EadEnd {
    double eadMetres;   // never below 0
    double endMetres;   // oxygen counted as narcotic, not floored: may be negative
};
EadEnd eadEnd(double o2Percent, double hePercent, double depthMetres);

// Minimum depth of a hypoxic mix (the depth at 0.16 bar); empty outside 1 to 16 % O2.
std::optional<double> profMin(double o2Percent);

struct BestTx {
    double o2Percent;
    double hePercent;   // negative when the wanted END needs more nitrogen than there is room for
};
BestTx bestTx(double depthMetres, double endMetres, double ppO2Bar);

} // namespace TrimixFormulas
