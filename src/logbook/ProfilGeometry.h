#pragma once
// The dive profile as shapes: what the profile view draws for one dive and the diver's profile
// preferences, in the view's own points (origin bottom left, y upward). The view only paints these;
// the tests, the printout and the depth-time readout read the same figures.

#include "platform/archive/NumberArray.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

// What the logbook hands the view for the dive in the form.
struct ProfilInput {
    NumberArray profilData;     // depth, metres; its length is the number of samples
    NumberArray palierFlag;     // ASC_Flag
    NumberArray vitesseFlag;    // SLOW_Flag
    NumberArray surfaceFlag;    // SURF_Flag
    NumberArray ceilingFlag;    // CEIL_Flag
    NumberArray gazFlag;        // GAZ_Flag: 0 none, 1 bottom gas, 2 to 4 bail-out gas 1 to 3
    NumberArray pressData;      // bar
    int samplingRate = 0;       // interval index
    int fracO2 = 0;             // percent, bottom mix
    int ppO2 = 0;               // setpoint code
    int pressDepart = 0, pressFin = 0;
    int bailout_1_O2 = 0, bailout_1_He = 0, bailout_2_O2 = 0, bailout_2_He = 0, bailout_3_O2 = 0,
        bailout_3_He = 0;
};

// The profile preferences, read afresh for every drawing. A colour that is missing or unreadable is an
// invalid QColor: the painting then keeps the colour already in effect.
struct ProfilPreferences {
    bool gradientYes = false, fillPlot = false, xMinorTicks = false, yMinorTicks = false, dashedLines = false,
         ppO2Line = false;
    QColor backgroundColor, fillColor, plotColor, gradientLinesColor;
    double alphaBackgroundColor = 0, alphaFillColor = 0;

    static ProfilPreferences fromDefaults();
};

struct ProfilText {
    enum class Style { Title, Plain, PpO2, GasLabel };
    QPointF at;                 // lower-left corner of the text
    QString text;
    Style style = Style::Plain;
};

// An alarm image (name set) or a gas label (text set), in the order they are drawn.
struct ProfilMark {
    QPointF at;                 // lower-left corner
    QString image;
    ProfilText label;
};

struct ProfilShapes {
    int nbPoints = 0;
    float maxDepth = 0;         // depth scale: deepest sample plus 1 m

    QPainterPath path;              // axes, gas-bar frame and ticks: black
    QPainterPath profileTicksPath;  // plot ticks: "gradient lines color"
    QPainterPath dashedLinesPath;   // "gradient lines color", width 0.5
    QPainterPath profilePath;       // depth curve, broken where a depth is not a number: "plot color"
    QPainterPath profileFillPath;   // the curve's runs, each closed along the surface: "fill color"
    QPainterPath surfacePath;       // blue
    QPainterPath surfaceFlagPath;   // green
    QPainterPath gazPath;           // tank pressure: blue
    QPainterPath ppO2Path;          // red, dashed

    // Tick positions as drawn: x of the plot's time ticks, y of its depth ticks.
    std::vector<double> timeMajorTicks, timeMinorTicks, depthMajorTicks, depthMinorTicks;
    int minutesPerMajorTimeTick = 5;
    double depthMajorStep = 5, depthMinorStep = 1;
    bool ppO2Drawn = false;
    float ppO2Depth = 0;        // D, metres

    std::vector<ProfilText> texts;   // drawn with the axes, before the curve
    std::vector<ProfilMark> marks;   // drawn after the curve
};

namespace ProfilGeometry {

// The view's layout constants, in points.
inline constexpr float drawSizeX = 660;
inline constexpr float drawSizeY = 460;
inline constexpr float offsetY = 123;
// Everything drawn lies within this size.
inline constexpr QSizeF kViewSize{700, 630};

// Bounds on the ticks, so that a sampling interval that does not fit the samples, or a typed depth of
// 100000 m, cannot draw (or hang on) thousands of ticks.
inline constexpr int kMaxMajorTimeTicks = 64;
inline constexpr int kMaxMajorDepthTicks = 50;
inline constexpr int kMaxMinorDepthTicks = 100;

// Samples in five minutes for a sampling interval index; other indices count as index 0.
double samplesPerFiveMinutes(int samplingRate);
// The sampling interval in seconds of an index; other indices count as index 0.
double intervalSeconds(int samplingRate);

// Where the curve puts sample i of n, and back: the (fractional) sample number drawn at x. The readout reads
// time by the same mapping, so the time under a drawn sample is that sample's own.
double sampleX(double i, qsizetype n);
double sampleAtX(double x, qsizetype n);

// Whether a depth sample takes part in the curve and the scale (a 32-bit float's finite range).
bool isDrawableDepth(double depth);
// Deepest drawable sample (0 if none is deeper), plus 1.
float maxDepthOf(const NumberArray &depths);

// A single pressure beside n samples becomes n entries: start pressure first, end pressure last, 0 between.
// Changes nothing otherwise.
void completePressures(NumberArray &pressures, qsizetype samples, int pressDepart, int pressFin);

// The shapes of one drawing. The pressure completion is the caller's (the view keeps the completed array).
ProfilShapes build(const ProfilInput &input, const ProfilPreferences &preferences);

} // namespace ProfilGeometry
