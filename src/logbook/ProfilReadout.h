#pragma once
// The depth and the elapsed time under a point of the profile view, as the profile window shows them.

#include "platform/archive/NumberArray.h"

#include <QPointF>
#include <QString>

struct ProfilReading {
    float depth = 0;            // metres
    float time = 0;             // minutes
    bool showsDepth = false;    // false on and below the time axis: only the time is given
};

namespace ProfilReadout {

// viewPoint in the view's own points (origin bottom left); maxDepth the view's depth scale.
ProfilReading read(const QPointF &viewPoint, const NumberArray &depths, float maxDepth, int samplingTag);

QString text(const ProfilReading &reading);

} // namespace ProfilReadout
