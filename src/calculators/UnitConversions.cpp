/*
 * Converts pressure, volume, length, mass and temperature with the header's factors; the functions
 * that return a struct also pass the typed value back unchanged in its own member.
 */
#include "calculators/UnitConversions.h"

namespace UnitConversions {

double psiFromBar(double bar) { return bar * kPsiPerBar; }
double barFromPsi(double psi) { return psi / kPsiPerBar; }

Volume fromLitres(double litres)
{
    return {litres, litres / kLitresPerCubicFoot, litres * kCubicInchesPerLitreFromLitres};
}

Volume fromCubicFeet(double cubicFeet)
{
    return {cubicFeet * kLitresPerCubicFoot, cubicFeet, cubicFeet * kCubicInchesPerCubicFoot};
}

// Uses the other litre factor than fromLitres(), so a round trip is not exact: 1 litre gives
// 61.024 cubic inches, which come back as about 0.999998 litres.
Volume fromCubicInches(double cubicInches)
{
    return {cubicInches / kCubicInchesPerLitreToLitres, cubicInches / kCubicInchesPerCubicFoot, cubicInches};
}

double feetFromMetres(double metres) { return metres / kMetresPerFoot; }
double metresFromFeet(double feet) { return feet * kMetresPerFoot; }

double poundsFromKilograms(double kilograms) { return kilograms / kKilogramsPerPound; }
double kilogramsFromPounds(double pounds) { return pounds * kKilogramsPerPound; }

Temperature fromCelsius(double celsius)
{
    return {celsius, celsius * 1.8 + 32, celsius + 273.15};
}

Temperature fromFahrenheit(double fahrenheit)
{
    // The Celsius step is repeated for kelvin: 212 gives 100 and 373.15.
    return {(fahrenheit - 32) / 1.8, fahrenheit, (fahrenheit - 32) / 1.8 + 273.15};
}

Temperature fromKelvin(double kelvin)
{
    return {kelvin - 273.15, (kelvin - 273.15) * 1.8 + 32, kelvin};
}

} // namespace UnitConversions
