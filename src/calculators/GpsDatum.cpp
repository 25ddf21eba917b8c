/*
 * Converts positions between ED50 and WGS84 by going through geocentric x, y, z in metres.
 * ed50ToWgs84 reads its angles with fromDms, applies scale, rotations and translation, and returns
 * to latitude and height by a closed formula, keeping each step for the report. shiftConvert only
 * adds a translation, then finds the latitude by iteration, in either direction. toDms splits a
 * result for display. The functions share no state beyond the constants.
 */
#include "calculators/GpsDatum.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace GpsDatum {

namespace {

constexpr double kEd50A = 6378388;
constexpr double kEd50E2 = 0.006722670022333177;
// Equals 1 - kEd50E2, so the two change together.
constexpr double kEd50OneMinusE2 = 0.9932773299776668;
constexpr double kWgs84A = 6378137;
constexpr double kWgs84E2 = 0.00669437999014133;
// Derived from the two constants above: this is sqrt(1 - kWgs84E2), and the next is kWgs84E2 *
// kWgs84A. Changing the ellipsoid means changing all four.
constexpr double kWgs84BOverA = 0.9966471893352525;
constexpr double kWgs84E2TimesA = 42697.672707180056;

constexpr double kHelmertScale = 1.000001994;
// Rotations are in radians and so small that they stand in for their sines: 4.334e-6 moves a point
// at the Earth's radius by about 28 m.
constexpr double kRotZ = 4.334e-6;
constexpr double kRotY = 3.73e-7;
constexpr double kRotX = 1.614e-6;
constexpr double kTx = -90.365;
constexpr double kTy = -101.13;
constexpr double kTz = -123.384;

constexpr double kSimpleEd50E2 = 0.00672267;
constexpr double kSimpleWgs84E2 = 0.00669438;
// Each pass leaves at most about e² (1/150) of the previous error, so five passes cut it to
// roughly 1e-11 of what it was.
constexpr int kLatitudeSteps = 5;

// True when the seconds would be printed with three decimals as 60.000. to_chars rounds the exact
// binary value as printf does, whatever the locale.
bool printsAsSixty(float seconds)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(seconds), std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        return false;
    // Comparing the printed text decides the case exactly as the reader sees it: 59.9996 counts as
    // sixty, 59.9994 does not.
    return std::string_view(buffer, std::size_t(result.ptr - buffer)) == "60.000";
}

} // namespace

double fromDms(double degrees, double minutes, double seconds)
{
    // Read as the window writes an angle: one sign for the whole, so "-4° 29' 13.203''" is west of
    // -4°, never -4° plus 29 minutes east. A typed "-0" carries the sign as well.
    const bool negative = std::signbit(degrees) || std::signbit(minutes) || std::signbit(seconds);
    // -4, 29, 13.203 gives 4 + 0.483333 + 0.003668, returned as about -4.487001. Parts above 59
    // are simply added: 1 and 90 minutes make 2.5.
    const double magnitude = (std::fabs(minutes) / 60 + std::fabs(degrees)) + std::fabs(seconds) / 3600;
    return negative ? -magnitude : magnitude;
}

HelmertSteps ed50ToWgs84(double lngDegrees, double lngMinutes, double lngSeconds,
                         double latDegrees, double latMinutes, double latSeconds, double height)
{
    HelmertSteps s{};
    s.height = height;
    s.longitudeDegrees = fromDms(lngDegrees, lngMinutes, lngSeconds);
    s.latitudeDegrees = fromDms(latDegrees, latMinutes, latSeconds);
    s.longitudeRadians = s.longitudeDegrees * kDegreesToRadians;
    s.latitudeRadians = s.latitudeDegrees * kDegreesToRadians;
    s.sinLatitude = std::sin(s.latitudeRadians);
    s.cosLatitude = std::cos(s.latitudeRadians);
    s.sinLongitude = std::sin(s.longitudeRadians);
    s.cosLongitude = std::cos(s.longitudeRadians);

    // Powers are taken before they are scaled, as the formulas are written: the report prints
    // ten decimals, where (e² × sin) × sin and e² × sin² part in the last digit.
    s.n = kEd50A / std::sqrt(1 - kEd50E2 * (s.sinLatitude * s.sinLatitude));
    s.x = (s.n + height) * s.cosLatitude * s.cosLongitude;
    s.y = (s.n + height) * s.cosLatitude * s.sinLongitude;
    s.z = (s.n * kEd50OneMinusE2 + height) * s.sinLatitude;

    // All three lines read the unrotated x, y and z, hence the separate x2, y2, z2. The
    // translation is added after scaling and is not scaled itself.
    s.x2 = kHelmertScale * (s.x - kRotZ * s.y + kRotY * s.z) + kTx;
    s.y2 = kHelmertScale * (kRotZ * s.x + s.y + kRotX * s.z) + kTy;
    s.z2 = kHelmertScale * (-kRotY * s.x - kRotX * s.y + s.z) + kTz;

    s.p = std::sqrt(s.x2 * s.x2 + s.y2 * s.y2);
    // theta is only an auxiliary angle for the next formula; phi2 is the latitude.
    s.theta = std::atan2(s.z2, s.p * kWgs84BOverA);
    const double sinTheta = std::sin(s.theta);
    const double cosTheta = std::cos(s.theta);
    s.phi2 = std::atan2(s.z2 + kWgs84E2TimesA * (sinTheta * sinTheta * sinTheta) / kWgs84BOverA,
                        s.p - kWgs84E2TimesA * (cosTheta * cosTheta * cosTheta));
    const double sinPhi2 = std::sin(s.phi2);
    s.n2 = kWgs84A / std::sqrt(1 - kWgs84E2 * (sinPhi2 * sinPhi2));
    s.lambda2 = std::atan2(s.y2, s.x2);
    s.height2 = s.p / std::cos(s.phi2) - s.n2;

    s.longitude2Degrees = s.lambda2 * kRadiansToDegrees;
    s.latitude2Degrees = s.phi2 * kRadiansToDegrees;
    return s;
}

Direction directionForTag(int tag, bool hasSelection)
{
    return hasSelection && tag == 1 ? Direction::Wgs84ToEd50 : Direction::Ed50ToWgs84;
}

Position shiftConvert(double longitudeDegrees, double latitudeDegrees, double height, Direction direction)
{
    const bool fromEd50 = direction == Direction::Ed50ToWgs84;
    const double aIn = fromEd50 ? kEd50A : kWgs84A;
    const double e2In = fromEd50 ? kSimpleEd50E2 : kSimpleWgs84E2;
    const double aOut = fromEd50 ? kWgs84A : kEd50A;
    const double e2Out = fromEd50 ? kSimpleWgs84E2 : kSimpleEd50E2;
    const double sign = fromEd50 ? 1 : -1;
    // The way back uses the same shift with opposite signs: +87, +98, +121.
    const double dx = sign * -87, dy = sign * -98, dz = sign * -121;

    const double lambda = longitudeDegrees * kDegreesToRadians;
    const double phi = latitudeDegrees * kDegreesToRadians;
    const double sinPhi = std::sin(phi);
    const double nIn = aIn / std::sqrt(1 - e2In * (sinPhi * sinPhi));
    const double x = (height + nIn) * std::cos(phi) * std::cos(lambda) + dx;
    const double y = (height + nIn) * std::cos(phi) * std::sin(lambda) + dy;
    const double z = ((1 - e2In) * nIn + height) * sinPhi + dz;
    const double p = std::sqrt(x * x + y * y);

    // Starting from 0, the first pass gives atan(z / p), the geocentric latitude, and later passes
    // correct it for the flattening.
    double latitude = 0;
    double n = 0;
    for (int k = 0; k < kLatitudeSteps; ++k) {
        const double sinLatitude = std::sin(latitude);
        n = aOut / std::sqrt(1 - e2Out * (sinLatitude * sinLatitude));
        latitude = std::atan((z + e2Out * n * sinLatitude) / p);
    }
    // The half-angle form keeps the quadrant that atan(y / x) would lose: x = -1, y = 1 gives 2 ×
    // 67.5° = 135°.
    const double longitude = 2 * std::atan(y / (x + p));
    // Nothing here is divided by the cosine of the latitude, which shrinks towards the poles.
    const double heightOut = p * std::cos(latitude) + z * std::sin(latitude) - aOut * aOut / n;
    return {longitude * kRadiansToDegrees, latitude * kRadiansToDegrees, heightOut};
}

Dms toDms(double degrees)
{
    Dms d{};
    d.negative = degrees < 0;
    const double magnitude = std::fabs(degrees);
    d.degrees = std::floor(magnitude);
    const double minutes = (magnitude - d.degrees) * 60;
    d.minutes = std::floor(minutes);
    d.seconds = float((minutes - d.minutes) * 60);
    // For 3.9999999 the split is 3, 59 and 59.99964, which would print as 60.000; the carry runs
    // through both units and gives 4° 0' 0.000''.
    if (printsAsSixty(d.seconds)) {
        d.seconds = 0;
        d.minutes += 1;
        if (d.minutes >= 60) {
            d.minutes = 0;
            d.degrees += 1;
        }
    }
    return d;
}

} // namespace GpsDatum
