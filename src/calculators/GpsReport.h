#pragma once
// The step-by-step report of the precise ED50 to WGS84 conversion: coloured pieces of text,
// headings red, labels black (ordinary text: the view draws them in its own text colour), values blue.
// "\r" separates the lines, as the report always has.

#include "calculators/GpsDatum.h"

#include <QList>
#include <QString>

struct GpsReportPiece {
    enum class Colour { Red, Black, Blue };
    QString text;
    Colour colour;
    friend bool operator==(const GpsReportPiece &, const GpsReportPiece &) = default;
};

namespace GpsReport {

// The typed degrees, minutes and seconds are shown as typed, beside the steps computed from them.
QList<GpsReportPiece> build(const GpsDatum::HelmertSteps &steps, double lngDegrees, double lngMinutes,
                            double lngSeconds, double latDegrees, double latMinutes, double latSeconds);

} // namespace GpsReport
