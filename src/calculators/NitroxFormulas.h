#pragma once

// Open-circuit Nitrox figures. Depths in metres of sea water, 10 m per bar, 1 bar at the surface;
// gas contents in percent, partial pressures in bar. Nothing is rounded or validated here: a zero
// divisor gives inf or NaN, which the window prints as it comes.
namespace NitroxFormulas {

// The ppO2 popup offers 1.2 to 1.6 bar; no selection (-1) or any other index means 1.4 bar.
double ppO2ForPopupIndex(int index);

double mod(double o2Percent, double ppO2Bar);
double bestMix(double depthMetres, double ppO2Bar);
double ead(double o2Percent, double depthMetres);

struct OxygenWindow {
    double maxDepthMetres;   // mix at 1.6 bar
    double minDepthMetres;   // mix at the typed minimum ppO2
    double bestDepthMetres;  // the shallower of the 0.79 bar nitrogen depth and maxDepthMetres
};
OxygenWindow oxygenWindow(double o2Percent, double minPpO2Bar);

struct Blend {
    double oxygenToAddBar;   // pure oxygen to put in before topping up with air
    double addedO2Percent;   // O2 content of all the gas added
};
Blend blend(double initialBar, double finalBar, double initialO2Percent, double finalO2Percent);

} // namespace NitroxFormulas
