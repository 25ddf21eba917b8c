#pragma once

#include <cstdint>

// ED50 (International 1924 ellipsoid) and WGS84 positions. Angles in degrees unless a name says
// radians, heights in metres above the ellipsoid. The constants are the ones the converter has
// always used, each conversion with its own (the simple one rounds the eccentricities).
namespace GpsDatum {

inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kRadiansToDegrees = 57.29577951308232;

// Every intermediate value of the precise conversion, in the order the step-by-step report shows them.
struct HelmertSteps {
    double longitudeDegrees, latitudeDegrees, height;   // ED50 input, DMS already read
    double longitudeRadians, latitudeRadians;
    double sinLatitude, cosLatitude, sinLongitude, cosLongitude;
    double n, x, y, z;                                  // ED50 prime-vertical radius and geocentric position
    double x2, y2, z2;                                  // WGS84 geocentric position
    double p, theta, phi2, n2, lambda2, height2;        // Bowring's closed formula, angles in radians
    double latitude2Degrees, longitude2Degrees;
};

// An angle typed in three parts, read as the converter shows one: negative when any part is negative
// (a typed -0 included), of size |degrees| + |minutes| / 60 + |seconds| / 3600. Degrees -1 and
// minutes 30 is -1.5°, as is -1 and -30.
double fromDms(double degrees, double minutes, double seconds);

// ED50 to WGS84 through a seven-parameter similarity and Bowring's formula, from angles typed in
// degrees, minutes and seconds (fromDms).
HelmertSteps ed50ToWgs84(double lngDegrees, double lngMinutes, double lngSeconds,
                         double latDegrees, double latMinutes, double latSeconds, double height);

enum class Direction : std::int8_t { Ed50ToWgs84 = 0, Wgs84ToEd50 = 1 };

// The direction popup's tags are 0 and 1. With no item selected (or a tag it does not know) the
// parameters would be left undefined, so anything but 1 is taken as the first direction.
Direction directionForTag(int tag, bool hasSelection);

struct Position {
    double longitudeDegrees;
    double latitudeDegrees;
    double height;
};

// The simple conversion: a three-parameter shift of the geocentric position and five fixed-point
// steps for the latitude, from decimal degrees in either direction.
Position shiftConvert(double longitudeDegrees, double latitudeDegrees, double height, Direction direction);

// An angle split for display as sign and magnitude: -4.487° is "-4° 29' 13.203''", and any angle
// between -1 and 0 keeps its minus sign on a zero of degrees. Seconds are rounded to single
// precision as they always were; seconds that would print as 60.000 carry into the minutes, and
// 60 minutes into the degrees.
struct Dms {
    bool negative;
    double degrees;   // magnitudes, whole numbers
    double minutes;
    float seconds;
};
Dms toDms(double degrees);

} // namespace GpsDatum
