/*
 * Turns the waypoints of an exchange file into a dive's evenly spaced samples, and translates
 * between the dive's codes and the intervals, alarm words, setpoints and gas names that files use.
 * The main path is placeSamples(): it merges waypoints whose time does not advance, keeps a
 * regular series as it is, and otherwise picks an interval and interpolates. The lookups search
 * the short tables of the header, and the mix functions read the gas fields of a dive. No state is
 * kept between calls.
 */
#include "logbook_reports/ExchangeDive.h"

#include "logbook/DiveFigures.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ExchangeDive {

double samplingSeconds(qint32 index)
{
    return index >= 0 && index < 11 ? kSamplingSeconds[index] : kSamplingSeconds[0];
}

std::optional<qint32> samplingIndexOf(double seconds)
{
    // The closest intervals in the table, 2, 2.5 and 3, lie half a second apart, so at most one
    // entry can match within this tolerance.
    for (qint32 i = 0; i < 11; ++i)
        if (std::fabs(seconds - kSamplingSeconds[i]) < 0.01)
            return i;
    return std::nullopt;
}

std::optional<qint32> nearestSamplingIndex(double seconds)
{
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative values.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return std::nullopt;
    qint32 best = 0;
    // The comparison is strict, so a tie goes to the entry that comes first in the table: 45 s is
    // 15 away from both 30 and 60 and gives index 2, the 30 s interval.
    for (qint32 i = 1; i < 11; ++i)
        if (std::fabs(seconds - kSamplingSeconds[i]) < std::fabs(seconds - kSamplingSeconds[best]))
            best = i;
    return best;
}

quint8 alarmBit(QStringView word)
{
    const QStringView w = word.trimmed();
    for (const AlarmMark &m : kAlarmMarks)
        if (w.compare(QLatin1String(m.word), Qt::CaseInsensitive) == 0)
            return m.bit;
    return 0;
}

std::optional<qint32> nearestSetpoint(double bar)
{
    if (!(bar > 0) || !std::isfinite(bar))
        return std::nullopt;
    // Codes do not follow the table's positions, so the entry's code is returned: 1.24 bar is
    // nearest 1.2 and gives code 1. There is no upper limit; 2.0 bar gives code 5, that of 1.6.
    const Setpoint *best = &kSetpoints[0];
    for (const Setpoint &s : kSetpoints)
        if (std::fabs(bar - s.bar) < std::fabs(bar - best->bar))
            best = &s;
    return best->code;
}

std::optional<double> setpointBar(qint32 code)
{
    for (const Setpoint &s : kSetpoints)
        if (s.code == code)
            return s.bar;
    return std::nullopt;
}

namespace {

// A profile longer than two days of samples is no dive profile: it keeps its waypoints as they are.
constexpr double kLongestGrid = 200000;

// Appends, so the dive's sample lists must be empty on entry. Gas marks and pressures are written
// only if at least one waypoint has one; each of those lists thus ends up either empty or as long
// as the depths. Within a written list, a missing pressure becomes 0.
void keepOneForOne(const std::vector<Waypoint> &points, ImportedDive &d)
{
    bool pressures = false, marks = false;
    for (const Waypoint &p : points) {
        d.depths.push_back(p.depth);
        d.alarms.push_back(p.alarms);
        pressures = pressures || !std::isnan(p.pressure);
        marks = marks || p.gasMark != 0;
    }
    if (marks)
        for (const Waypoint &p : points)
            d.gasMarks.push_back(p.gasMark);
    if (pressures)
        for (const Waypoint &p : points)
            d.pressures.push_back(std::isnan(p.pressure) ? 0.0f : p.pressure);
}

// The interval of the grid: the largest of the eleven that divides the usual step, else the largest not
// longer than it (the shortest for a step below a second).
double gridInterval(double step)
{
    // For a step of 15 s, 10 does not divide it but 5 does, giving 5. As 1 is in the table, a
    // whole number of seconds always succeeds here. A step of 7.3 s has no divisor and falls to
    // the second pass, which gives 5; a step of 0.5 s gives 1.
    double best = 0;
    for (double s : kSamplingSeconds) {
        const double k = step / s;
        if (k >= 1 - 1e-6 && std::fabs(k - std::round(k)) < 1e-3)
            best = std::max(best, s);
    }
    if (best > 0)
        return best;
    double shortest = kSamplingSeconds[0];
    for (double s : kSamplingSeconds) {
        shortest = std::min(shortest, s);
        if (s <= step)
            best = std::max(best, s);
    }
    return best > 0 ? best : shortest;
}

// Linear interpolation of the (time, value) series at t; the ends hold their value outside.
float interpolate(const std::vector<std::pair<double, float>> &series, double t)
{
    if (series.empty())
        return 0;
    // Finds the first point at or after t. Times must strictly increase, which also keeps the
    // divisor below above zero. Between (0 s, 10 m) and (20 s, 14 m), t = 5 gives a quarter of the
    // way, 11 m.
    auto it = std::lower_bound(series.begin(), series.end(), t,
                               [](const std::pair<double, float> &p, double v) { return p.first < v; });
    if (it == series.begin())
        return it->second;
    if (it == series.end())
        return series.back().second;
    const auto &b = *it, &a = *(it - 1);
    const double f = (t - a.first) / (b.first - a.first);
    return float(double(a.second) + (double(b.second) - double(a.second)) * f);
}

} // namespace

void placeSamples(std::vector<Waypoint> points, ImportedDive &d, double fallbackStep)
{
    if (points.empty())
        return;
    // A single waypoint without a finite time makes the whole series untimed, since its place
    // among the others could not be computed.
    const bool timed = std::all_of(points.begin(), points.end(), [](const Waypoint &p) { return std::isfinite(p.time); });
    if (!timed) {
        keepOneForOne(points, d);
        if (fallbackStep > 0)
            d.samplingRate = nearestSamplingIndex(fallbackStep);
        return;
    }
    // Waypoints whose time does not advance (bursts of events, clocks set back) are one moment: the deeper.
    std::vector<Waypoint> kept;
    kept.reserve(points.size());
    for (const Waypoint &p : points) {
        if (kept.empty() || p.time > kept.back().time) {
            kept.push_back(p);
            continue;
        }
        // Times 0, 10, 10, 8, 20 leave three moments: 0, 10 and 20. The merged moment keeps its
        // first time and all alarms, while the latest gas mark and pressure replace earlier ones.
        Waypoint &k = kept.back();
        k.depth = std::max(k.depth, p.depth);
        k.alarms |= p.alarms;
        if (p.gasMark)
            k.gasMark = p.gasMark;
        if (!std::isnan(p.pressure))
            k.pressure = p.pressure;
    }
    // One moment has no step to measure, and steps.front() below needs at least one. The sampling
    // rate is left untouched.
    if (kept.size() == 1) {
        keepOneForOne(kept, d);
        return;
    }
    std::vector<double> steps;
    steps.reserve(kept.size() - 1);
    for (size_t i = 1; i < kept.size(); ++i)
        steps.push_back(kept[i].time - kept[i - 1].time);
    // A file on a regular grid of one of the intervals keeps its samples exactly.
    if (const std::optional<qint32> index = samplingIndexOf(steps.front())) {
        const double s = kSamplingSeconds[*index];
        if (std::all_of(steps.begin(), steps.end(), [s](double v) { return std::fabs(v - s) < 0.01; })) {
            keepOneForOne(kept, d);
            d.samplingRate = *index;
            return;
        }
    }
    // The median is used because a long gap hardly moves it: steps of 10, 10, 10 and 300 give 10,
    // where their mean would be 82.5.
    std::vector<double> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + qsizetype(sorted.size() / 2), sorted.end());
    const double interval = gridInterval(sorted[sorted.size() / 2]);
    const double t0 = kept.front().time, span = kept.back().time - t0;
    // Rounded up so that the grid reaches the last waypoint: a span of 95 s at 10 s gives last =
    // 10, hence eleven samples, the final one holding the last depth. The small subtraction stops
    // a rounding error from adding a sample.
    const double last = std::ceil(span / interval - 1e-9);
    // Tested before the count is converted to size_t and the lists are allocated; the negated form
    // also catches NaN.
    if (!(last < kLongestGrid)) {
        keepOneForOne(kept, d);
        d.samplingRate = nearestSamplingIndex(sorted[sorted.size() / 2]);
        return;
    }
    const size_t n = size_t(last) + 1;
    std::vector<std::pair<double, float>> depth, pressure;
    depth.reserve(kept.size());
    for (const Waypoint &p : kept) {
        depth.emplace_back(p.time, p.depth);
        // Only waypoints with a pressure enter this series, so gaps are bridged: 200 bar at 0 s
        // and 180 at 20 s give 190 at 10 s.
        if (!std::isnan(p.pressure))
            pressure.emplace_back(p.time, p.pressure);
    }
    d.depths.resize(n);
    d.alarms.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        d.depths[i] = interpolate(depth, t0 + double(i) * interval);
    if (!pressure.empty()) {
        d.pressures.resize(n);
        for (size_t i = 0; i < n; ++i)
            d.pressures[i] = interpolate(pressure, t0 + double(i) * interval);
    }
    // Kept times never precede t0, so the index cannot be negative. Halves round up: 15 s on a 10
    // s grid goes to sample 2.
    auto nearest = [&](double t) { return std::min(n - 1, size_t(std::llround((t - t0) / interval))); };
    size_t deepest = 0;
    bool marks = false;
    for (size_t i = 0; i < kept.size(); ++i) {
        const size_t at = nearest(kept[i].time);
        // Several waypoints can fall on one sample, so their alarms are combined, not overwritten.
        d.alarms[at] |= kept[i].alarms;
        marks = marks || kept[i].gasMark != 0;
        if (kept[i].depth > kept[deepest].depth)
            deepest = i;
    }
    // The deepest moment of the dive stays a sample, whatever grid point it fell between.
    float &bottom = d.depths[nearest(kept[deepest].time)];
    bottom = std::max(bottom, kept[deepest].depth);
    if (marks) {
        d.gasMarks.assign(n, 0);
        // When two marks land on the same sample, the later one stays.
        for (const Waypoint &p : kept)
            if (p.gasMark)
                d.gasMarks[nearest(p.time)] = p.gasMark;
    }
    // gridInterval() returns a value from the table, so an index is always found.
    d.samplingRate = samplingIndexOf(interval);
}

QString placeAndSite(const Plongee &d)
{
    // Joined only when both are there, so that a place read back is not longer than the one written.
    if (d.site.isEmpty())
        return d.lieu;
    if (d.lieu.isEmpty())
        return d.site;
    return d.lieu + QStringLiteral(" - ") + d.site;
}

// Code 3 and any unlisted code come out as Heliox. Only the tank-1 fields are read, even for a
// closed circuit, where bottomMix() may read the second tank's.
QString udcfMixName(const Plongee &d)
{
    switch (d.gaz) {
    case 0:
        return Strings::localized("Air", "Carnet", "error !");
    case 1:
        return QStringLiteral("Nitrox %1").arg(d.o2Mix);
    case 2:
        return QStringLiteral("Trimix %1/%2").arg(d.o2Mix).arg(d.heMix);
    case 4:
        return QStringLiteral("Helitrox %1/%2").arg(d.o2Mix).arg(d.heMix);
    case 5:
        return QStringLiteral("Heliair %1/%2").arg(d.o2Mix).arg(d.heMix);
    default:
        return QStringLiteral("Heliox %1").arg(d.o2Mix);
    }
}

Mix bottomMix(const Plongee &d)
{
    const bool ccr = d.rebreather >= 2 && d.rebreather <= 4;
    const qint32 o2 = ccr ? d.o2Mix_2 : d.o2Mix;
    const qint32 he = ccr ? d.heMix_2 : d.heMix;
    Mix m;
    m.name = DiveFigures::gasName(d.gaz, ccr, d.o2Mix, o2, he);
    switch (d.gaz) {
    case 0:
        // Open-circuit air is 21 % whatever the tank fields hold; a closed circuit breathes its diluent.
        m.o2 = ccr ? o2 : 21;
        m.he = ccr ? he : 0;
        break;
    case 1:
        m.o2 = d.o2Mix;
        m.he = 0;
        break;
    case 3:
        m.o2 = o2;
        // Helium is taken as the remainder, whatever the helium field holds: 20 % oxygen gives 80
        // % helium.
        m.he = 100 - o2;
        break;
    default:
        m.o2 = o2;
        m.he = he;
        break;
    }
    return m;
}

std::optional<Mix> bailoutMix(const Plongee &d, int bailout)
{
    const qint32 o2s[3] = {d.O2Bailout1, d.O2Bailout2, d.O2Bailout3};
    const qint32 hes[3] = {d.HeBailout1, d.HeBailout2, d.HeBailout3};
    // The range test must stand first, because it protects the array access that follows it.
    if (bailout < 1 || bailout > 3 || o2s[bailout - 1] <= 0)
        return std::nullopt;
    Mix m;
    m.o2 = o2s[bailout - 1];
    m.he = std::max<qint32>(0, hes[bailout - 1]);
    return namedMix(m);
}

Mix namedMix(Mix m)
{
    // What is left is nitrogen. 32/0 is Nitrox 32, 20/80 leaves none and is Heliox 20, 18/45
    // leaves 37 and is Trimix 18/45. Any name already in the mix is replaced.
    const qint32 n2 = 100 - m.o2 - m.he;
    if (m.he == 0)
        m.name = m.o2 == 21 ? Strings::localized("Air", "Carnet", "error !") : QStringLiteral("Nitrox %1").arg(m.o2);
    else if (n2 <= 0)
        m.name = QStringLiteral("Heliox %1").arg(m.o2);
    else
        m.name = QStringLiteral("Trimix %1/%2").arg(m.o2).arg(m.he);
    return m;
}

} // namespace ExchangeDive
