#pragma once

#include <QColor>

#include <array>

// The components of an archived NSColor, in the colour space it was archived in. Alpha is always present.
// A named (catalog) colour keeps its catalog name, colour name and current value in the ArchiveValue
// that holds it; here it only records the space.
struct ArchiveColor {
    enum class Space : quint8 {
        CalibratedRGB = 1,     // red, green, blue, alpha
        DeviceRGB = 2,         // red, green, blue, alpha
        CalibratedWhite = 3,   // white, alpha
        DeviceWhite = 4,       // white, alpha
        DeviceCMYK = 5,        // cyan, magenta, yellow, black, alpha
        Named = 6,
    };
    Space space = Space::CalibratedRGB;
    std::array<float, 5> components{};

    // How many components the space archives (0 for a named colour).
    static int componentCount(Space space);
    int componentCount() const { return componentCount(space); }

    static ArchiveColor fromQColor(const QColor &color);   // calibrated RGB, single precision
    QColor toQColor() const;                               // invalid for a named colour

    friend bool operator==(const ArchiveColor &, const ArchiveColor &) = default;
};
