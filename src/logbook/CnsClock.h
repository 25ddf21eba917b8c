#pragma once
// The CNS oxygen clock: the share of the single-exposure limit used, in percent, from the oxygen
// partial pressure breathed and the time breathed.

namespace CnsClock {

// Factor of the band holding p (bar), in percent per minute, times the minutes. Bands are tested upward
// in double precision; everything up to 0.62 bar takes the first band, above 1.58 bar (and NaN) the flat
// top rate.
double calculSncClock(double ppO2Bar, double minutes);

// Percent per minute of the band holding p.
double ratePerMinute(double ppO2Bar);

// The setpoint in bar of a `ppO2` code (10 is 0.7 bar up to 6 at 1.1, then 1 at 1.2 up to 5 at 1.6), as the
// single-precision value widened; false for a code with no setpoint (0 included).
bool setpointBar(int ppO2Code, double &bar);

// The oxygen pressure the clock uses. Open circuit and SCR: tank 1's share at the ambient pressure of
// `depthMetres`, rounded to single precision. Closed circuits (2 to 4) breathe their setpoint instead;
// one without a known setpoint falls back to the open-circuit reckoning, which overstates the dose.
double clockPressure(int circuit, int ppO2Code, double o2Percent, double depthMetres);

} // namespace CnsClock
