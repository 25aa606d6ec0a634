#pragma once
// Positions over a spherical earth whose meridian is the panel's 40 007 000 metres.
namespace aircraft_model::geo {

inline constexpr double EARTH_RADIUS = 40007000.0 / (2 * 3.14159265358979323846);  // metres
inline constexpr double METRES_PER_NM = 1852.0;
inline constexpr double FEET_PER_METRE = 1 / 0.3048;
inline constexpr double KNOTS_PER_MPS = 3600.0 / 1852.0;

struct LatLon {
    double lat, lon;  // degrees
};

double radians(double degrees);
double degrees(double radians);
double wrap360(double degrees);  // [0, 360)
double wrap180(double degrees);  // [-180, 180)

double distance(LatLon a, LatLon b);     // metres along the great circle
double bearing(LatLon from, LatLon to);  // initial course, degrees
LatLon moved(LatLon from, double bearing, double metres);
// Where a point stands against the great circle through `from` and `to`: its distance
// from it, positive to its right looking from `from` toward `to`, and its distance
// along it past `from`; metres.
struct Track {
    double cross, along;
};
Track track(LatLon from, LatLon to, LatLon p);
inline double cross_track(LatLon from, LatLon to, LatLon p) { return track(from, to, p).cross; }
inline double along_track(LatLon from, LatLon to, LatLon p) { return track(from, to, p).along; }

}  // namespace aircraft_model::geo
