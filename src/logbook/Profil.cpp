#include "logbook/Profil.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QImage &bundleImage(const QString &name)
{
    static QHash<QString, QImage> images;
    auto it = images.find(name);
    if (it == images.end())
        it = images.insert(name, QImage(QStringLiteral(":/images/%1.png").arg(name)));
    return *it;
}

QFont textFont(ProfilText::Style style)
{
    QFont f;
    if (style == ProfilText::Style::Plain) {
        // The platform's default text attributes.
        f.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
        f.setPixelSize(12);
    } else {
        f.setFamilies({QStringLiteral("Lucida Grande"), QStringLiteral("DejaVu Sans")});
        f.setPixelSize(11);
    }
    return f;
}

// Text and images keep their upright shape under the view's upward y: each is drawn from its
// lower-left corner in a local frame turned down again.
void drawText(QPainter &p, const ProfilText &t, const QColor &color)
{
    const QFont font = textFont(t.style);
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.translate(t.at);
    p.scale(1, -1);
    p.drawText(QPointF(0, -QFontMetricsF(font).descent()), t.text);
    p.restore();
}

void drawImage(QPainter &p, const QPointF &at, const QImage &image)
{
    if (image.isNull())
        return;
    p.save();
    p.translate(at);
    p.scale(1, -1);
    p.drawImage(QRectF(0, -image.height(), image.width(), image.height()), image);
    p.restore();
}

// Lines of a point or so. Paper and PDF get each line at its width in points. A raster device that shows
// the view enlarged draws them as one-pixel hairlines instead: on the needle-thin peaks of a long dive
// Qt's general stroker takes half a second where its hairline stroker takes a millisecond.
void stroke(QPainter &p, const QPainterPath &path, const QColor &color, double width, QList<qreal> dashes = {})
{
    if (path.isEmpty())
        return;
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    double pointsPerDashUnit = width;   // Qt counts dashes in line widths
    const double scale = std::sqrt(std::abs(p.deviceTransform().determinant()));
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && width * scale > 1) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
        pointsPerDashUnit = 1 / scale;
    }
    if (!dashes.isEmpty()) {
        for (qreal &d : dashes)
            d /= pointsPerDashUnit;
        pen.setDashPattern(dashes);
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

} // namespace

Profil::Profil(QWidget *parent) : QWidget(parent)
{
    // The window file gives the view its size; the drawing is laid out in fixed points.
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);   // the depth-time readout follows the pointer
}

QSize Profil::sizeHint() const
{
    return ProfilGeometry::kViewSize.toSize();
}

void Profil::setProfilData(const NumberArray &samples)
{
    _in.profilData = samples;
    _maxDepth = ProfilGeometry::maxDepthOf(samples);
}

void Profil::setPalierFlag(const NumberArray &flags) { _in.palierFlag = flags; }
void Profil::setVitesseFlag(const NumberArray &flags) { _in.vitesseFlag = flags; }
void Profil::setCeilingFlag(const NumberArray &flags) { _in.ceilingFlag = flags; }
void Profil::setSurfaceFlag(const NumberArray &flags) { _in.surfaceFlag = flags; }
void Profil::setGazFlag(const NumberArray &flags) { _in.gazFlag = flags; }
void Profil::setPressData(const NumberArray &pressures) { _in.pressData = pressures; }

ProfilShapes Profil::shapes()
{
    return shapesWith(ProfilPreferences::fromDefaults());
}

ProfilShapes Profil::shapesWith(const ProfilPreferences &prefs)
{
    ProfilGeometry::completePressures(_in.pressData, _in.profilData.size(), _in.pressDepart, _in.pressFin);
    ProfilShapes s = ProfilGeometry::build(_in, prefs);
    _maxDepth = s.maxDepth;
    return s;
}

QTransform Profil::viewToDevice(const QRectF &target)
{
    const QSizeF view = ProfilGeometry::kViewSize;
    const double scale = std::min(target.width() / view.width(), target.height() / view.height());
    QTransform t;
    t.translate(target.left(), target.top());
    t.scale(scale, scale);
    t.translate(0, view.height());
    t.scale(1, -1);
    return t;
}

void Profil::drawProfile(QPainter &painter, const QRectF &target)
{
    const ProfilPreferences prefs = ProfilPreferences::fromDefaults();
    const ProfilShapes s = shapesWith(prefs);
    painter.save();
    painter.setTransform(viewToDevice(target), true);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintShapes(painter, s, prefs);
    painter.restore();
}

void Profil::paintShapes(QPainter &p, const ProfilShapes &s, const ProfilPreferences &prefs)
{
    // Paper under everything: the view reads the same on screen, on paper and in a dark theme.
    const QRectF bounds(QPointF(0, 0), ProfilGeometry::kViewSize);
    p.fillRect(bounds, Qt::white);
    if (prefs.backgroundColor.isValid())
        p.fillRect(bounds, withAlpha(prefs.backgroundColor, prefs.alphaBackgroundColor));

    const double X = ProfilGeometry::drawSizeX, Y = ProfilGeometry::drawSizeY, B = ProfilGeometry::offsetY;
    if (prefs.gradientYes) {
        // 440 lines of one point, black at the time axis rising to blue: one gradient fill over the same band.
        QLinearGradient g(0, B + 20 - 0.5, 0, B + Y - 0.5);
        g.setColorAt(0, QColor(0, 0, 0));
        g.setColorAt(1, QColor::fromRgbF(0, 0, float((Y - 21) / (Y - 20))));
        p.fillRect(QRectF(30, B + 20 - 0.5, X - 10, Y - 20), g);
    }

    // A colour the preferences lack keeps the one in effect, as the drawing goes.
    QColor inEffect = Qt::black;
    const auto take = [&inEffect](const QColor &c) {
        if (c.isValid())
            inEffect = c;
        return inEffect;
    };

    const QColor titleColor = prefs.gradientYes && prefs.gradientLinesColor.isValid() ? prefs.gradientLinesColor
                                                                                       : QColor(Qt::black);
    for (const ProfilText &t : s.texts)
        drawText(p, t, t.style == ProfilText::Style::Title ? titleColor
                       : t.style == ProfilText::Style::PpO2 ? QColor(Qt::red)
                                                            : QColor(Qt::black));

    p.setBrush(Qt::NoBrush);
    if (prefs.fillPlot) {
        QPainterPath fill = s.profileFillPath;
        fill.setFillRule(Qt::OddEvenFill);
        p.fillPath(fill, prefs.fillColor.isValid() ? withAlpha(take(prefs.fillColor), prefs.alphaFillColor)
                                                   : inEffect);
    }
    stroke(p, s.path, take(Qt::black), 1);
    const QColor lines = take(prefs.gradientLinesColor);
    stroke(p, s.dashedLinesPath, lines, 0.5, {5, 3});
    stroke(p, s.profileTicksPath, lines, 1);
    stroke(p, s.profilePath, take(prefs.plotColor), 1);
    stroke(p, s.surfacePath, Qt::blue, 1);

    for (const ProfilMark &m : s.marks) {
        if (!m.image.isEmpty())
            drawImage(p, m.at, bundleImage(m.image));
        else
            drawText(p, m.label, Qt::white);
    }

    stroke(p, s.surfaceFlagPath, Qt::green, 1);
    stroke(p, s.gazPath, Qt::blue, 1);
    stroke(p, s.ppO2Path, Qt::red, 1, {3, 3});
}

void Profil::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawProfile(painter, rect());
}
