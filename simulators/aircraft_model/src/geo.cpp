/*
 * Converts between degrees and radians, folds angles into one turn, and solves great-circle
 * triangles in radians on the unit sphere, scaling by EARTH_RADIUS to and from metres. The
 * functions keep no state, and track builds on distance and bearing. Values fed to asin and acos
 * are clamped first, because rounding just past 1 would otherwise give NaN.
 */
#include "geo.h"

#include <algorithm>
#include <cmath>

namespace aircraft_model::geo {

namespace {
constexpr double PI = 3.14159265358979323846;
}

double radians(double d) { return d * PI / 180; }
double degrees(double r) { return r * 180 / PI; }

double wrap360(double d) {
    if (!std::isfinite(d)) return 0;
    double w = std::fmod(d, 360.0);
    // fmod keeps the sign of its argument: -90 leaves -90 and becomes 270.
    if (w < 0) w += 360;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the
    // half-open range.
    return w >= 360 ? 0 : w;
}

double wrap180(double d) { return wrap360(d + 180) - 180; }

double distance(LatLon a, LatLon b) {
    const double dlat = radians(b.lat - a.lat), dlon = radians(b.lon - a.lon);
    const double h = std::pow(std::sin(dlat / 2), 2) +
                     std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * std::pow(std::sin(dlon / 2), 2);
    return 2 * EARTH_RADIUS * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

double bearing(LatLon from, LatLon to) {
    const double f = radians(from.lat), t = radians(to.lat), dlon = radians(to.lon - from.lon);
    const double y = std::sin(dlon) * std::cos(t);
    const double x = std::cos(f) * std::sin(t) - std::sin(f) * std::cos(t) * std::cos(dlon);
    return wrap360(degrees(std::atan2(y, x)));
}

LatLon moved(LatLon from, double course, double metres) {
    const double d = metres / EARTH_RADIUS, c = radians(course), f = radians(from.lat);
    const double lat =
        std::asin(std::clamp(std::sin(f) * std::cos(d) + std::cos(f) * std::sin(d) * std::cos(c), -1.0, 1.0));
    const double lon = radians(from.lon) +
                       std::atan2(std::sin(c) * std::sin(d) * std::cos(f), std::cos(d) - std::sin(f) * std::sin(lat));
    return {degrees(lat), wrap180(degrees(lon))};
}

Track track(LatLon from, LatLon to, LatLon p) {
    const double d = distance(from, p) / EARTH_RADIUS;
    // Left unwrapped, since only its sine and cosine are used.
    const double angle = radians(bearing(from, p) - bearing(from, to));
    const double cross = std::asin(std::clamp(std::sin(d) * std::sin(angle), -1.0, 1.0));
    const double along = std::acos(std::clamp(std::cos(d) / std::cos(cross), -1.0, 1.0));
    // acos cannot tell ahead from behind, so a point more than 90 degrees off the course gets a
    // negative distance.
    return {cross * EARTH_RADIUS, (std::cos(angle) < 0 ? -along : along) * EARTH_RADIUS};
}

}  // namespace aircraft_model::geo
