#include "calculators/NitroxFormulas.h"

#include <iterator>

namespace NitroxFormulas {

double ppO2ForPopupIndex(int index)
{
    constexpr double kChoices[] = {1.2, 1.3, 1.4, 1.5, 1.6};
    if (index < 0 || index >= int(std::size(kChoices)))
        return 1.4;
    return kChoices[index];
}

// The expressions keep the order of operations users' tables were worked with, so the last digit agrees.
double mod(double o2Percent, double ppO2Bar)
{
    return (ppO2Bar / (o2Percent / 100) - 1) * 10;
}

double bestMix(double depthMetres, double ppO2Bar)
{
    return ppO2Bar / (depthMetres / 10 + 1) * 100;
}

double ead(double o2Percent, double depthMetres)
{
    return (1 - o2Percent / 100) * (depthMetres + 10) / 0.79 - 10;
}

OxygenWindow oxygenWindow(double o2Percent, double minPpO2Bar)
{
    const double g = o2Percent / 100;
    const double a = (1.6 / g - 1) * 10;
    const double b = (minPpO2Bar / g - 1) * 10;
    const double nitrogenDepth = (0.79 / (1 - g) - 1) * 10;
    // A comparison with NaN is false, so a NaN on either side keeps the nitrogen depth.
    const double c = a < nitrogenDepth ? a : nitrogenDepth;
    return {a, b, c};
}

Blend blend(double initialBar, double finalBar, double initialO2Percent, double finalO2Percent)
{
    const double oxygen = (finalBar - initialBar)
        - (finalBar * (100 - finalO2Percent) - initialBar * (100 - initialO2Percent)) / 79;
    const double added = (finalBar * finalO2Percent - initialBar * initialO2Percent) / (finalBar - initialBar);
    return {oxygen, added};
}

} // namespace NitroxFormulas
