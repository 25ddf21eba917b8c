#include "logbook/CnsClock.h"

#include <cmath>

namespace {

struct Band {
    double upTo;        // p at most this falls in the band
    double rate;        // % of the limit per minute
};

// Each band holds p above the previous bound and at most its own; two bands are 0.04 bar wide.
constexpr Band kBands[] = {
    {0.62, 0.14}, {0.64, 0.15}, {0.66, 0.16}, {0.68, 0.17}, {0.72, 0.18}, {0.74, 0.19}, {0.76, 0.20},
    {0.78, 0.21}, {0.80, 0.22}, {0.82, 0.23}, {0.84, 0.24}, {0.86, 0.25}, {0.88, 0.26}, {0.90, 0.28},
    {0.92, 0.29}, {0.94, 0.30}, {0.96, 0.31}, {0.98, 0.32}, {1.00, 0.33}, {1.02, 0.35}, {1.04, 0.36},
    {1.06, 0.38}, {1.08, 0.40}, {1.10, 0.42}, {1.14, 0.43}, {1.16, 0.44}, {1.18, 0.46}, {1.20, 0.47},
    {1.22, 0.48}, {1.24, 0.51}, {1.26, 0.52}, {1.28, 0.54}, {1.30, 0.56}, {1.32, 0.57}, {1.34, 0.60},
    {1.36, 0.62}, {1.38, 0.63}, {1.40, 0.65}, {1.42, 0.68}, {1.44, 0.71}, {1.46, 0.74}, {1.48, 0.78},
    {1.50, 0.83}, {1.52, 0.93}, {1.54, 1.04}, {1.56, 1.19}, {1.58, 1.47},
};
constexpr double kTopRate = 2.22;

} // namespace

namespace CnsClock {

double ratePerMinute(double p)
{
    for (const Band &b : kBands)
        if (p <= b.upTo)      // false for NaN, which thus reaches the top rate
            return b.rate;
    return kTopRate;
}

double calculSncClock(double p, double minutes)
{
    return ratePerMinute(p) * minutes;
}

bool setpointBar(int code, double &bar)
{
    float v;
    switch (code) {
    case 10: v = 0.7f; break;
    case 9: v = 0.8f; break;
    case 8: v = 0.9f; break;
    case 7: v = 1.0f; break;
    case 6: v = 1.1f; break;
    case 1: v = 1.2f; break;
    case 2: v = 1.3f; break;
    case 3: v = 1.4f; break;
    case 4: v = 1.5f; break;
    case 5: v = 1.6f; break;
    default: return false;
    }
    bar = double(v);
    return true;
}

double clockPressure(int circuit, int ppO2Code, double o2Percent, double depthMetres)
{
    double setpoint = 0;
    if (circuit >= 2 && circuit <= 4 && setpointBar(ppO2Code, setpoint))
        return setpoint;
    const double ambient = depthMetres / 10.0 + 1.0;
    return double(float(o2Percent / 100.0 * ambient));
}

} // namespace CnsClock
