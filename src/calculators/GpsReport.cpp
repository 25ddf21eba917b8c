/*
 * Lays out the precise conversion as a flat list of coloured text pieces, in reading order. Small
 * lambdas format the numbers and append headings or label and value pairs: first the ED50 input
 * and its geocentric position, then the WGS84 side. It computes nothing itself and touches no
 * view, so the caller decides how to draw colours and line breaks.
 */
#include "calculators/GpsReport.h"

#include "platform/TextFormat.h"

namespace GpsReport {

QList<GpsReportPiece> build(const GpsDatum::HelmertSteps &s, double lngDegrees, double lngMinutes,
                            double lngSeconds, double latDegrees, double latMinutes, double latSeconds)
{
    using Colour = GpsReportPiece::Colour;
    QList<GpsReportPiece> pieces;
    const auto heading = [&](const char *text) { pieces.append({QString::fromUtf8(text), Colour::Red}); };
    // One entry makes two pieces, label then value. Line breaks sit at the start of labels, so
    // "\r\r" leaves a blank line before a group and the report ends without a break.
    const auto item = [&](const char *label, const QString &value) {
        pieces.append({QString::fromUtf8(label), Colour::Black});
        pieces.append({value, Colour::Blue});
    };
    // Ten decimals keep radians useful: 1e-10 rad is about 0.6 mm on the ground.
    const auto value = [](double v) { return TextFormat::format(QStringLiteral("%.10f"), {v}); };
    const auto dms = [](double d, double m, double sec) {
        return TextFormat::format(QStringLiteral("%.0f ° %.0f ' %.3f ''"), {d, m, sec});
    };
    const auto metres = [](double h) { return TextFormat::format(QStringLiteral("%.2f m"), {h}); };

    heading("----- ED50 -----");
    // The typed parts come in as arguments because HelmertSteps holds only the combined decimal
    // angle.
    item("\r  latitude : ", dms(latDegrees, latMinutes, latSeconds));
    item("\r  longitude : ", dms(lngDegrees, lngMinutes, lngSeconds));
    item("\r  altitude : ", metres(s.height));
    item("\r\r  lat (deg.) : ", value(s.latitudeDegrees));
    item("\r  lng (deg.) : ", value(s.longitudeDegrees));
    item("\r\r  lat (rad.) : ", value(s.latitudeRadians));
    item("\r  lng (rad.) : ", value(s.longitudeRadians));
    item("\r\r  sin(lat) : ", value(s.sinLatitude));
    item("\r  cos(lat) : ", value(s.cosLatitude));
    item("\r  sin(lng) : ", value(s.sinLongitude));
    item("\r  cos(lng) : ", value(s.cosLongitude));
    item("\r\r  n : ", value(s.n));
    item("\r  x : ", value(s.x));
    item("\r  y : ", value(s.y));
    item("\r  z : ", value(s.z));
    heading("\r\r----- WGS84 -----");
    // These labels repeat the ED50 ones; only the heading above tells them apart, so the order of
    // the calls matters.
    item("\r  x : ", value(s.x2));
    item("\r  y : ", value(s.y2));
    item("\r  z : ", value(s.z2));
    item("\r\r  p : ", value(s.p));
    item("\r\r  theta : ", value(s.theta));
    item("\r  phi : ", value(s.phi2));
    item("\r  n : ", value(s.n2));
    item("\r  lambda : ", value(s.lambda2));
    item("\r  altitude : ", metres(s.height2));
    // The same angles as phi and lambda above, now in degrees.
    item("\r\r  lat (deg.) : ", value(s.latitude2Degrees));
    item("\r  lng (deg.) : ", value(s.longitude2Degrees));
    return pieces;
}

} // namespace GpsReport
