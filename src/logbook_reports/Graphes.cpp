/*
 * Draws the bar chart from eleven percentages, in chart units that are mapped to the painter's
 * coordinates only at the moment of drawing. The paint event calls render(), which lays down the
 * background and then has drawGraphes() collect shapes in paths, fill them and finally stroke
 * them. Points and paths go through one transform while the painter's own stays unflipped, which
 * keeps texts upright and pen widths independent of the chart's scale.
 */
#include "logbook_reports/Graphes.h"

#include "platform/AttributedText.h"
#include "platform/Defaults.h"
#include "platform/TextFormat.h"
#include "settings/PreferenceKeys.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Shapes are gathered by how they are painted: one path gets one fill colour, and its outline is
// stroked at the end. The axes share a path with the depth bars.
struct Paths {
    QPainterPath path, airPath, nitroxPath, trimixPath, grapheTicksPath, dashedLinesPath;
};

// Texts are drawn where the chart puts their bottom left corner, in device space, so that they stay
// upright whatever the chart's y direction.
void drawText(QPainter &painter, const QTransform &t, QPointF at, const QString &text)
{
    const QPointF p = t.map(at);
    painter.setPen(Qt::black);
    // Qt places text by its baseline, so the point is raised by the descent to make the given
    // position the bottom of the text.
    painter.drawText(QPointF(p.x(), p.y() - painter.fontMetrics().descent()), text);
}

QString percent(double v) { return TextFormat::format(QStringLiteral("%.1f %%"), {v}); }

// Adds one bar 60 units wide standing on the axis at y = 50. A value of 25 gives a top of 50 + 400
// × 25 / 100 = 150. Values are not clamped, so more than 100 rises above the scale. The base is
// left open: a fill closes it by itself, and the axis already draws that edge.
void addBar(QPainterPath &path, double x, float value)
{
    const double top = 50 + double(Graphes::grapheSizeY) * double(value) / 100;
    path.moveTo(x, 50);
    path.lineTo(x, top);
    path.lineTo(x + 60, top);
    path.lineTo(x + 60, 50);
}

} // namespace

Graphes::Graphes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("graphesView"));
}

QSize Graphes::sizeHint() const { return kChartSize.toSize(); }

QTransform Graphes::chartToDevice(const QRectF &target)
{
    const double sx = target.width() / kChartSize.width();
    const double sy = target.height() / kChartSize.height();
    QTransform t;
    // Qt applies the last call to a point first, so points are scaled and flipped, then moved to
    // the bottom left corner. With an 880 × 480 target at the origin, chart point (50, 50) lands
    // on (50, 430).
    t.translate(target.left(), target.bottom());
    t.scale(sx, -sy);
    return t;
}

void Graphes::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Uses the chart's own size rather than the widget's, so a resized widget does not stretch the
    // drawing.
    render(painter, QRectF(QPointF(0, 0), kChartSize));
}

void Graphes::render(QPainter &painter, const QRectF &target) const
{
    const QTransform t = chartToDevice(target);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The chart is a page: on white, so that the black strokes read on a dark desktop as on paper.
    painter.fillRect(target, Qt::white);
    const Defaults &defaults = Defaults::standard();
    QColor background = defaults.colorForKey(PreferenceKeys::backgroundColor);
    // An invalid colour leaves the page white; a valid one is blended over the white by its
    // opacity, clamped to the 0 to 1 that Qt accepts.
    if (background.isValid()) {
        background.setAlphaF(float(std::clamp(defaults.doubleForKey(PreferenceKeys::alphaBackgroundColor), 0.0, 1.0)));
        painter.fillRect(target, background);
    }
    drawGraphes(painter, t);
    painter.restore();
}

void Graphes::drawGraphes(QPainter &painter, const QTransform &t) const
{
    Paths p;
    // Axes, captions, ticks and grid.
    p.path.moveTo(50, 50);
    p.path.lineTo(grapheSizeX, 50);
    const std::pair<double, const char *> captions[] = {
        {90, "0 - 9 m"}, {148, "10 - 19 m"}, {215, "20 - 29 m"}, {278, "30 - 39 m"}, {345, "40 - 49 m"},
        {410, "50 - 59 m"}, {475, "60 m et +"}, {620, "Air"}, {679, "Nitrox"}, {744, "Trimix"}, {807, "Heliox"}};
    for (const auto &[x, text] : captions)
        drawText(painter, t, {x, grapheOffsetY}, QString::fromUtf8(text));
    p.path.moveTo(50, 50);
    p.path.lineTo(50, 50 + grapheSizeY);
    const bool dashed = Defaults::standard().boolForKey(PreferenceKeys::dashedLines);
    // Ten percent is 40 units, so the last tick stands at 50 + 400 = 450. The grid skips i = 0,
    // where the axis already runs.
    for (int i = 0; i <= 10; ++i) {
        p.grapheTicksPath.moveTo(50, 50 + 40 * i);
        p.grapheTicksPath.lineTo(58, 50 + 40 * i);
        drawText(painter, t, {6, 43.0 + 40 * i}, TextFormat::format(QStringLiteral("%d %%"), {10 * i}));
        if (dashed && i >= 1) {
            p.dashedLinesPath.moveTo(50, 50 + 40 * i);
            p.dashedLinesPath.lineTo(grapheSizeX, 50 + 40 * i);
        }
    }

    // Bars; each label goes on right after its outline, so the fills cover the outlines, not the labels.
    const auto label = [&](double x, float v) {
        drawText(painter, t, {x + 15, 50 + double(grapheSizeY) * double(v) / 100}, percent(double(v)));
    };
    const auto fill = [&](const QPainterPath &path, const QColor &color) {
        painter.fillPath(t.map(path), color);
    };
    for (int i = 0; i < 7; ++i) {
        // Bars are 60 wide at a step of 65, which leaves a gap of 5; the seventh spans 470 to 530.
        const double x = 80 + 65 * i;
        addBar(p.path, x, _values[size_t(i)]);
        // The path accumulates all the depth bars, so a single fill after the last one colours
        // them together. The axis lines in it enclose no area and take no colour.
        if (i == 6)
            fill(p.path, QColor::fromRgbF(0, 0, 1));
        label(x, _values[size_t(i)]);
    }
    addBar(p.airPath, 600, air());
    fill(p.airPath, QColor::fromRgbF(1, 1, 1));
    label(600, air());
    addBar(p.nitroxPath, 665, nitrox());
    fill(p.nitroxPath, Colors::named(NamedColor::Green));
    label(665, nitrox());
    addBar(p.trimixPath, 730, trimix());
    label(730, trimix());
    // Heliox joins the trimix path to share its colour, so the fill has to wait until both bars
    // are in.
    addBar(p.trimixPath, 795, heliox());
    label(795, heliox());
    fill(p.trimixPath, Colors::named(NamedColor::Brown));

    // Strokes come after the fills, otherwise the colours would cover the inner half of each
    // outline.
    QPen pen(Qt::black, 1.0);
    painter.strokePath(t.map(p.path), pen);
    painter.strokePath(t.map(p.airPath), pen);
    painter.strokePath(t.map(p.nitroxPath), pen);
    painter.strokePath(t.map(p.trimixPath), pen);
    if (Defaults::standard().boolForKey(PreferenceKeys::gradientYes)) {
        QPen dashes(Qt::black, 0.1);
        // Qt counts dash lengths in pen widths; dividing by the width of 0.1 gives dashes of 5
        // units and gaps of 3.
        dashes.setDashPattern({5 / 0.1, 3 / 0.1});
        painter.strokePath(t.map(p.dashedLinesPath), dashes);
    }
    painter.strokePath(t.map(p.grapheTicksPath), QPen(Qt::black, 1.0));
}
