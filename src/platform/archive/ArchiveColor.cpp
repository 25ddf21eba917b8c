/*
 * Converts between QColor and the components of an archived colour. Colours from Qt are stored as
 * calibrated RGB, while toQColor reads the components in the layout of their own space.
 */
#include "platform/archive/ArchiveColor.h"

#include <algorithm>

int ArchiveColor::componentCount(Space space)
{
    switch (space) {
    case Space::CalibratedRGB:
    case Space::DeviceRGB: return 4;
    case Space::CalibratedWhite:
    case Space::DeviceWhite: return 2;
    case Space::DeviceCMYK: return 5;
    case Space::Named: return 0;
    }
    return 0;
}

ArchiveColor ArchiveColor::fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    ArchiveColor c;
    c.space = Space::CalibratedRGB;
    // RGB uses four of the five slots; the last is zeroed so that equal colours compare equal.
    c.components = {float(rgb.redF()), float(rgb.greenF()), float(rgb.blueF()), float(rgb.alphaF()), 0.0f};
    return c;
}

QColor ArchiveColor::toQColor() const
{
    // Only NaN differs from itself; std::clamp would let it through, so it becomes 0.
    auto unit = [](float v) { return v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    const auto &k = components;
    switch (space) {
    case Space::CalibratedRGB:
    case Space::DeviceRGB: return QColor::fromRgbF(unit(k[0]), unit(k[1]), unit(k[2]), unit(k[3]));
    case Space::CalibratedWhite:
    // The one white value serves as red, green and blue; the second component is alpha.
    case Space::DeviceWhite: return QColor::fromRgbF(unit(k[0]), unit(k[0]), unit(k[0]), unit(k[1]));
    case Space::DeviceCMYK: return QColor::fromCmykF(unit(k[0]), unit(k[1]), unit(k[2]), unit(k[3]), unit(k[4]));
    case Space::Named: break;
    }
    return QColor();
}
