#pragma once

// Metric and US units as divers' tables give them. The factors are rounded and do not all agree
// with each other (61.024 one way, 61.0241 the other; 1727.972 cubic inches to the cubic foot):
// users compare these figures with their printed tables, so they stay as they are.
// Every result comes from the typed value itself, never from another result.
namespace UnitConversions {

inline constexpr double kPsiPerBar = 14.50377;
inline constexpr double kLitresPerCubicFoot = 28.317;
inline constexpr double kCubicInchesPerLitreFromLitres = 61.024;
inline constexpr double kCubicInchesPerLitreToLitres = 61.0241;
inline constexpr double kCubicInchesPerCubicFoot = 1727.972;
inline constexpr double kMetresPerFoot = 0.3048006;
inline constexpr double kKilogramsPerPound = 0.4535924;

double psiFromBar(double bar);
double barFromPsi(double psi);

struct Volume {
    double litres;
    double cubicFeet;
    double cubicInches;
};
Volume fromLitres(double litres);
Volume fromCubicFeet(double cubicFeet);
Volume fromCubicInches(double cubicInches);

double feetFromMetres(double metres);
double metresFromFeet(double feet);

double poundsFromKilograms(double kilograms);
double kilogramsFromPounds(double pounds);

struct Temperature {
    double celsius;
    double fahrenheit;
    double kelvin;
};
Temperature fromCelsius(double celsius);
Temperature fromFahrenheit(double fahrenheit);
Temperature fromKelvin(double kelvin);

} // namespace UnitConversions
