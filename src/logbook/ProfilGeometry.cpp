// The profile's shapes: axes, ticks, curve, marks, ppO2 line and gas bar, in the view's points.
#include "logbook/ProfilGeometry.h"

#include "logbook/CnsClock.h"
#include "platform/Defaults.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "settings/PreferenceKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using ProfilGeometry::drawSizeX;
using ProfilGeometry::drawSizeY;
using ProfilGeometry::offsetY;

constexpr double X = drawSizeX;
constexpr double Y = drawSizeY;
constexpr double B = offsetY;
constexpr double kSurface = B + Y;      // 583
constexpr double kTimeAxis = B + 20;    // 143
constexpr double kDepthTitleY = B + Y + 33;   // 616

// Absurd samples still give finite coordinates that every paint engine takes.
constexpr double kCoordinateLimit = 100000;
double bounded(double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

QString word(const char *key) { return Strings::localized(key, "Profil", "error !"); }

struct Scale {
    int n = 0;
    float maxDepth = 1;
    double x(qsizetype i) const { return ProfilGeometry::sampleX(double(i), n); }
    double y(double depth) const { return bounded(B + Y - depth * (Y - 30) / maxDepth); }
};

// 1, 2, 5, 10, 20, 50, ...
double nextStep(double step)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double lead = step / decade;
    return (lead < 1.5 ? 2 : lead < 3.5 ? 5 : 10) * decade;
}

// The smallest multiple (1, 2, 5, 10 ...) of unit that keeps the ticks below limit within cap.
double thinnedStep(double unit, double limit, int cap)
{
    double k = 1;
    while (std::ceil(limit / (unit * k)) > cap)
        k = nextStep(k);
    return unit * k;
}

// Labels in the view's plain font (12 px) need this much room; the widest digit is about 7.7 points.
constexpr double kLabelDigitWidth = 7.7;
constexpr double kLabelGap = 4;
constexpr double kLabelHeight = 13;

// Every how many ticks a label goes (1, 2, 5, 10 ...) so that labels spacing apart get room each: on a long or
// a deep dive every tick stays, but labels one on another could not be read.
qint64 labelEvery(double spacing, double room)
{
    double k = 1;
    while (k * spacing < room && k < 1e9)
        k = nextStep(k);
    return qint64(k);
}

double labelWidth(qint64 value)
{
    return double(QString::number(value).size()) * kLabelDigitWidth + kLabelGap;
}

void line(QPainterPath &p, double x0, double y0, double x1, double y1)
{
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
}

bool flagIs(const NumberArray &flags, qsizetype n, qsizetype i, qint64 value)
{
    return flags.size() == n && flags.integerAt(i) == value;
}

// Time ticks of the plot and of the gas bar, every five minutes: the counter steps by whole points.
// Where five minutes would be narrower than a point, or crowd the axis with more than the bound of
// ticks, the ticks stand every 10, 25, 50 ... minutes instead, at their exact place.
struct TimeTicks {
    double step = 0;        // points between major ticks; 0: none
    int minutes = 5;        // minutes between major ticks
};

TimeTicks timeTicks(int n, int samplingRate)
{
    if (n <= 0)
        return {};
    const double P = X / n * ProfilGeometry::samplesPerFiveMinutes(samplingRate);
    if (!(P > 0) || !std::isfinite(P))
        return {};
    const auto stepFor = [P](double m) { return m == 1 ? std::floor(P) : P * m; };
    double m = 1;
    while (stepFor(m) < 1 || (X - 20) / stepFor(m) > ProfilGeometry::kMaxMajorTimeTicks)
        m = nextStep(m);
    return {stepFor(m), int(std::min(5 * m, 1e9))};
}

// One minor tick per major step of the counter, a fifth of the way: one a minute (the division drops the
// fraction, as the counter's whole points do).
double minorTickX(double counter, const TimeTicks &t)
{
    return 30 + (t.minutes == 5 ? std::floor(counter / 5) : counter / 5);
}

void buildAxes(ProfilShapes &s, const Scale &sc, const ProfilInput &in, const ProfilPreferences &prefs)
{
    // Time axis and its arrow
    line(s.path, 30, kTimeAxis, X + 20, kTimeAxis);
    s.texts.push_back({{X - 60, B + 30}, word("Time min"), ProfilText::Style::Title});
    line(s.profileTicksPath, X + 15, B + 25, X + 20, B + 20);
    line(s.path, X + 20, B + 20, X + 15, B + 15);

    const TimeTicks t = timeTicks(sc.n, in.samplingRate);
    s.minutesPerMajorTimeTick = t.minutes;
    if (t.step > 0) {
        if (prefs.xMinorTicks)
            for (double c = 0; c < 5 * (X - 20); c += t.step) {
                const double x = minorTickX(c, t);
                line(s.profileTicksPath, x, B + 20, x, B + 25);
                s.timeMinorTicks.push_back(x);
            }
        const qint64 lastMinutes = (qint64(std::ceil((X - 20) / t.step)) - 1) * t.minutes;
        const qint64 every = labelEvery(t.step, labelWidth(lastMinutes));
        qint64 minutes = 0, k = 0;
        for (double c = 0; c < X - 20; c += t.step, minutes += t.minutes, ++k) {
            line(s.profileTicksPath, 30 + c, B + 20, 30 + c, B + 28);
            s.timeMajorTicks.push_back(30 + c);
            if (k % every == 0)
                s.texts.push_back({{double(c) + 25, B}, Numbers::formatInteger(QStringLiteral("%d"), minutes),
                                   ProfilText::Style::Plain});
        }
    }

    // Depth axis, ticks and dashed lines
    line(s.path, 30, B + 20, 30, B + Y + 15);
    // High enough above the surface that a gas label at a sample near the surface (14 points above it) clears it.
    s.texts.push_back({{8, kDepthTitleY}, word("Depth m"), ProfilText::Style::Plain});
    if (sc.maxDepth > 0) {
        const double maxDepth = sc.maxDepth;
        s.depthMinorStep = thinnedStep(1, maxDepth, ProfilGeometry::kMaxMinorDepthTicks);
        s.depthMajorStep = thinnedStep(5, maxDepth, ProfilGeometry::kMaxMajorDepthTicks);
        if (prefs.yMinorTicks)
            for (int k = 0; k * s.depthMinorStep < maxDepth; ++k) {
                const double y = sc.y(k * s.depthMinorStep);
                line(s.profileTicksPath, 30, y, 35, y);
                s.depthMinorTicks.push_back(y);
            }
        const qint64 every = labelEvery(s.depthMajorStep * (Y - 30) / maxDepth, kLabelHeight);
        for (int k = 0; k * s.depthMajorStep < maxDepth; ++k) {
            const double d = k * s.depthMajorStep;
            const double y = sc.y(d);
            line(s.profileTicksPath, 30, y, 38, y);
            s.depthMajorTicks.push_back(y);
            if (k % every == 0)
                s.texts.push_back({{8, y - 8}, Numbers::formatDouble(QStringLiteral("%.0f"), d),
                                   ProfilText::Style::Plain});
            // The lowest lines stop short of the "Time min" title.
            if (prefs.dashedLines)
                line(s.dashedLinesPath, 30, y, y > B + 50 ? X + 20 : X - 70, y);
        }
    }

    // Gas bar
    line(s.path, 30, 20, X + 20, 20);
    s.path.moveTo(X + 15, 25);
    s.path.lineTo(X + 20, 20);
    s.path.lineTo(X + 15, 15);
    if (t.step > 0) {
        if (prefs.xMinorTicks)
            for (double c = 0; c < 5 * (X - 20); c += t.step)
                line(s.path, minorTickX(c, t), 20, minorTickX(c, t), 25);
        for (double c = 0; c < X - 20; c += t.step)
            line(s.path, 30 + c, 20, 30 + c, 28);
    }
    line(s.path, 30, 20, 30, 80);
    s.texts.push_back({{30, 85}, word("Gas bar"), ProfilText::Style::Plain});
    for (double v : {80.0, 65.0, 50.0, 35.0})
        line(s.path, 30, v, 38, v);
    const qint64 first = in.pressData.isEmpty() ? 0 : Numbers::saturated<int>(in.pressData.at(0));
    const QString fmt = QStringLiteral("%3d");
    s.texts.push_back({{3, 71}, Numbers::formatInteger(fmt, first), ProfilText::Style::Plain});
    s.texts.push_back({{3, 42}, Numbers::formatInteger(fmt, first / 2), ProfilText::Style::Plain});
    s.texts.push_back({{3, 13}, Numbers::formatInteger(fmt, 0), ProfilText::Style::Plain});
    if (prefs.yMinorTicks)
        for (double v : {72.5, 57.5, 42.5, 27.5})
            line(s.path, 30, v, 35, v);
}

void buildCurve(ProfilShapes &s, const Scale &sc, const NumberArray &depths)
{
    // Runs of drawable samples; the first starts at the surface on the left edge, the last ends at the
    // surface on the right. A sample that is not a number ends a run, so the curve shows a gap there.
    std::vector<QPointF> run{QPointF(30, kSurface)};
    const auto endRun = [&s, &run] {
        if (run.size() > 1) {
            s.profilePath.moveTo(run.front());
            for (size_t k = 1; k < run.size(); ++k)
                s.profilePath.lineTo(run[k]);
            s.profileFillPath.moveTo(run.front());
            for (size_t k = 1; k < run.size(); ++k)
                s.profileFillPath.lineTo(run[k]);
            s.profileFillPath.lineTo(run.back().x(), kSurface);
            s.profileFillPath.lineTo(run.front().x(), kSurface);
            s.profileFillPath.closeSubpath();
        }
        run.clear();
    };
    for (qsizetype i = 0; i < sc.n; ++i) {
        const double d = depths.at(i);
        if (!ProfilGeometry::isDrawableDepth(d)) {
            endRun();
            continue;
        }
        run.emplace_back(sc.x(i), sc.y(d));
    }
    if (sc.n == 0 || ProfilGeometry::isDrawableDepth(depths.at(sc.n - 1)))
        run.emplace_back(30 + (X - 10), kSurface);
    endRun();
    line(s.surfacePath, 30, kSurface, X + 20, kSurface);
}

void buildPpO2(ProfilShapes &s, const Scale &sc, const ProfilInput &in, const ProfilPreferences &prefs)
{
    double bar = 0;
    // The dive list's setpoint table: a code without a setpoint (0 among them) has no limit to draw.
    if (!prefs.ppO2Line || !CnsClock::setpointBar(in.ppO2, bar))
        return;
    const float D = float((bar / (in.fracO2 / 100.0) - 1) * 10);
    if (!(sc.maxDepth + 1 > D))
        return;
    s.ppO2Drawn = true;
    s.ppO2Depth = D;
    const double y = sc.y(D);
    const bool longLine = y > B + 50;
    line(s.ppO2Path, 30, y, longLine ? X + 20 : X - 70, y);
    s.texts.push_back({{longLine ? X - 50 : X - 140, bounded(B + Y - D * (Y - 35) / sc.maxDepth)},
                       TextFormat::format(word("PpO2"), {bar}), ProfilText::Style::PpO2});
}

void buildPressures(ProfilShapes &s, const Scale &sc, const NumberArray &press)
{
    // Pressures are drawn against the first one; without a first pressure above 0 there is no scale.
    if (press.isEmpty())
        return;
    const double p0 = press.at(0);
    if (!(p0 > 0) || !std::isfinite(p0))
        return;
    s.gazPath.moveTo(30, 80);
    const qsizetype count = std::min<qsizetype>(sc.n, press.size());
    for (qsizetype i = 0; i < count; ++i) {
        const double p = press.at(i);
        if (p > 0 && std::isfinite(p))
            s.gazPath.lineTo(sc.x(i), bounded(20 + 60 * p / p0));
    }
}

QString gasLabel(int o2, int he, double &dx)
{
    if (o2 == 100) {
        dx = -65;
        return QStringLiteral("Oxygen");
    }
    if (o2 > 100 || he < 0)
        return {};
    if (he == 0) {
        dx = -56;
        return TextFormat::format(QStringLiteral("EAN %d"), {o2});
    }
    dx = -68;
    return TextFormat::format(QStringLiteral("Tx %d/%d"), {o2, he});
}

void buildMarks(ProfilShapes &s, const Scale &sc, const ProfilInput &in)
{
    const qsizetype n = sc.n;
    const NumberArray &depths = in.profilData;
    const auto point = [&](qsizetype i) { return QPointF(sc.x(i), sc.y(depths.at(i))); };
    for (qsizetype i = 0; i < n; ++i) {
        if (!ProfilGeometry::isDrawableDepth(depths.at(i)))
            continue;
        const QPointF p = point(i);
        if (flagIs(in.palierFlag, n, i, 1))
            s.marks.push_back({{p.x() - 4, p.y() - 8}, QStringLiteral("alarmeASC"), {}});
        if (flagIs(in.vitesseFlag, n, i, 1))
            s.marks.push_back({{p.x() - 7, p.y()}, QStringLiteral("alarmeSLOW"), {}});
        if (flagIs(in.ceilingFlag, n, i, 1))
            s.marks.push_back({{p.x() - 7, p.y()}, QStringLiteral("alarmeCEIL"), {}});
        if (flagIs(in.surfaceFlag, n, i, 1) && i < n - 1) {
            // The peak rises from the previous sample; the first sample rises from the curve's start.
            QPointF prev(30, kSurface - 1);
            bool drawn = true;
            if (i > 0) {
                drawn = ProfilGeometry::isDrawableDepth(depths.at(i - 1));
                prev = drawn ? point(i - 1) + QPointF(0, 1) : QPointF();
            }
            if (drawn) {
                s.surfaceFlagPath.moveTo(prev);
                s.surfaceFlagPath.lineTo((prev.x() + p.x()) / 2, kSurface - 1);
                s.surfaceFlagPath.lineTo(p.x(), p.y() + 1);
            }
        }
        if (in.gazFlag.size() == n) {
            const qint64 code = in.gazFlag.integerAt(i);
            if (code < 1 || code > 4)
                continue;
            s.marks.push_back({{p.x() - 15, p.y()}, QStringLiteral("alarmeGAZ"), {}});
            double dx = -30;
            QString text;
            if (code == 1)
                text = word("Bottom gas");
            else if (code == 2)
                text = gasLabel(in.bailout_1_O2, in.bailout_1_He, dx);
            else if (code == 3)
                text = gasLabel(in.bailout_2_O2, in.bailout_2_He, dx);
            else
                text = gasLabel(in.bailout_3_O2, in.bailout_3_He, dx);
            if (!text.isEmpty())
                s.marks.push_back({{}, {}, {{p.x() + dx, p.y() + 14}, text, ProfilText::Style::GasLabel}});
        }
    }
}

} // namespace

ProfilPreferences ProfilPreferences::fromDefaults()
{
    const Defaults &d = Defaults::standard();
    ProfilPreferences p;
    p.gradientYes = d.boolForKey(PreferenceKeys::gradientYes);
    p.fillPlot = d.boolForKey(PreferenceKeys::fillPlot);
    p.xMinorTicks = d.boolForKey(PreferenceKeys::xMinorTicks);
    p.yMinorTicks = d.boolForKey(PreferenceKeys::yMinorTicks);
    p.dashedLines = d.boolForKey(PreferenceKeys::dashedLines);
    p.ppO2Line = d.boolForKey(PreferenceKeys::ppO2Line);
    p.backgroundColor = d.colorForKey(PreferenceKeys::backgroundColor);
    p.fillColor = d.colorForKey(PreferenceKeys::fillColor);
    p.plotColor = d.colorForKey(PreferenceKeys::plotColor);
    p.gradientLinesColor = d.colorForKey(PreferenceKeys::gradientLinesColor);
    p.alphaBackgroundColor = d.doubleForKey(PreferenceKeys::alphaBackgroundColor);
    p.alphaFillColor = d.doubleForKey(PreferenceKeys::alphaFillColor);
    return p;
}

namespace ProfilGeometry {

double sampleX(double i, qsizetype n)
{
    return 30 + i * (X - 10) / double(n);
}

double sampleAtX(double x, qsizetype n)
{
    return (x - 30) * double(n) / (X - 10);
}


double intervalSeconds(int samplingRate)
{
    static constexpr double kSeconds[] = {10, 20, 30, 60, 120, 4, 1, 5, 2, 3, 2.5};
    return samplingRate >= 0 && samplingRate <= 10 ? kSeconds[samplingRate] : kSeconds[0];
}

double samplesPerFiveMinutes(int samplingRate)
{
    return 300 / intervalSeconds(samplingRate);
}

bool isDrawableDepth(double depth)
{
    return std::isfinite(depth) && std::fabs(depth) <= double(std::numeric_limits<float>::max());
}

float maxDepthOf(const NumberArray &depths)
{
    float deepest = 0;
    for (qsizetype i = 0; i < depths.size(); ++i) {
        const double d = depths.at(i);
        if (isDrawableDepth(d) && d > deepest)
            deepest = float(d);
    }
    return deepest + 1;
}

void completePressures(NumberArray &pressures, qsizetype samples, int pressDepart, int pressFin)
{
    if (pressures.size() != 1 || samples < 1)
        return;
    NumberArray full;
    full.reserve(samples);
    for (qsizetype i = 0; i < samples; ++i)
        full.appendInteger(i == samples - 1 ? pressFin : i == 0 ? pressDepart : 0, 'i');
    pressures = std::move(full);
}

ProfilShapes build(const ProfilInput &in, const ProfilPreferences &prefs)
{
    ProfilShapes s;
    const qsizetype n = std::min<qsizetype>(in.profilData.size(), std::numeric_limits<int>::max());
    s.nbPoints = int(n);
    s.maxDepth = maxDepthOf(in.profilData);
    const Scale sc{s.nbPoints, s.maxDepth};
    buildAxes(s, sc, in, prefs);
    buildCurve(s, sc, in.profilData);
    buildPpO2(s, sc, in, prefs);
    buildPressures(s, sc, in.pressData);
    buildMarks(s, sc, in);
    return s;
}

} // namespace ProfilGeometry
