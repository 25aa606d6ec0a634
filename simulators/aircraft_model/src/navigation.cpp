// The receivers and the GPS, from the present position: NAV1 with its course and
// glideslope deviations and DME, the VOR2 and ADF bearing pointers, and the flight
// plan's active leg. They all need the main bus.
#include <algorithm>
#include <cmath>

#include "geo.h"
#include "navdata.h"
#include "radio/radio.h"
#include "systems.h"

namespace aircraft_model {

namespace {

using navdata::Kind;
using navdata::Navaid;

constexpr double VOR_FULL_SCALE = 10.0, LOCALIZER_FULL_SCALE = 2.5, GLIDESLOPE_FULL_SCALE = 0.7;  // degrees
constexpr double FULL_DEFLECTION = 127.0;
constexpr double LOCALIZER_COVERAGE = 35.0, GLIDESLOPE_COVERAGE = 8.0;  // degrees either side
constexpr double GLIDESLOPE_RANGE = 10.0;                               // nautical miles
constexpr double STATION_HEIGHT = 100.0;                                // feet, for the line of sight
constexpr double SEQUENCE_DISTANCE = 1.0;                               // nautical miles to a waypoint
constexpr double FINAL_COURSE_DISTANCE = 2.0;                           // nautical miles before it
constexpr double PARKED_POINTER = 90.0;                                 // a bearing pointer without a station
// Metres of offset from the line per degree of intercept the NAV mode flies.
constexpr double LOCALIZER_GAIN = 20.0, COURSE_GAIN = 100.0;

const Navaid* tuned(std::uint32_t frequency, bool ndb) {
    for (const Navaid& n : navdata::NAVAIDS)
        if ((n.kind == Kind::Ndb) == ndb && n.frequency == frequency) return &n;
    return nullptr;
}

// Within the station's range and the radio horizon.
bool received(const State& s, const Navaid& n, double metres) {
    const double height = std::max(0.0, (s.flight.altitude - navdata::HOME.elevation) * geo::FEET_PER_METRE);
    const double horizon = 1.23 * (std::sqrt(height) + std::sqrt(STATION_HEIGHT));
    return metres / geo::METRES_PER_NM <= std::min(n.range, horizon);
}

double slant(const State& s, double metres) {
    return std::hypot(metres, s.flight.altitude - navdata::HOME.elevation) / geo::METRES_PER_NM;
}

double deflection(double degrees, double full_scale) {
    return std::clamp(degrees / full_scale * FULL_DEFLECTION, -FULL_DEFLECTION, FULL_DEFLECTION);
}

// The course needle: how far the aircraft is to the right of the line through a station
// along a course, as an angle seen from the station, shown toward the line.
double course_needle(double offset, double distance, double full_scale) {
    const double angle = distance > 1 ? geo::degrees(std::asin(std::clamp(offset / distance, -1.0, 1.0))) : 0.0;
    return -deflection(angle, full_scale);
}

void receive_nav1(State& s, geo::LatLon here) {
    Navigation& nav = s.navigation;
    const Navaid* n = tuned(s.radios.nav1, false);
    if (!n) return;
    const double distance = geo::distance(n->position, here);
    if (!received(s, *n, distance)) return;
    const double radial = geo::bearing(n->position, here);

    if (n->kind == Kind::Vor) {
        nav.nav1_ident = n->ident;
        const double course = s.autopilot.course;
        const double offset = distance * std::sin(geo::radians(radial - course));
        nav.course_deviation = course_needle(offset, distance, VOR_FULL_SCALE);
        nav.dme = slant(s, distance);
        nav.line_valid = !nav.gps_source;
        nav.line_course = course;
        nav.line_offset = offset;
        nav.line_gain = COURSE_GAIN;
        return;
    }

    // A localizer: its front course toward the antenna, its back course beyond it, on
    // the great circle through the antenna and the runway threshold.
    const double course = geo::wrap360(geo::bearing(n->position, navdata::HOME.threshold) + 180);
    const bool front = std::fabs(geo::wrap180(radial - course - 180)) <= LOCALIZER_COVERAGE;
    const bool back = std::fabs(geo::wrap180(radial - course)) <= LOCALIZER_COVERAGE;
    if (!front && !back) return;
    nav.nav1_ident = n->ident;
    const double offset = distance * std::sin(geo::radians(radial - course));
    nav.course_deviation = course_needle(offset, distance, LOCALIZER_FULL_SCALE);
    nav.line_valid = !nav.gps_source;
    nav.line_course = course;
    nav.line_offset = offset;
    nav.line_gain = LOCALIZER_GAIN;

    const double to_glideslope = geo::distance(n->glideslope, here);
    nav.dme = slant(s, to_glideslope);
    nav.glideslope_distance = to_glideslope;
    const double azimuth = geo::wrap180(geo::bearing(n->glideslope, here) - course - 180);
    if (std::fabs(azimuth) <= GLIDESLOPE_COVERAGE && to_glideslope / geo::METRES_PER_NM <= GLIDESLOPE_RANGE) {
        const double elevation = geo::degrees(std::atan2(s.flight.altitude - navdata::HOME.elevation, to_glideslope));
        nav.glideslope = true;
        nav.glideslope_deviation = deflection(elevation - n->glide_path, GLIDESLOPE_FULL_SCALE);
    }
}

// Relative bearing to a station the receiver hears, or the parked pointer.
double pointer(const State& s, const Navaid* n, geo::LatLon here) {
    if (!n || !received(s, *n, geo::distance(n->position, here))) return PARKED_POINTER;
    return geo::wrap360(geo::bearing(here, n->position) - s.flight.heading);
}

void follow_flight_plan(State& s, geo::LatLon here) {
    Navigation& nav = s.navigation;
    const auto& plan = navdata::FLIGHT_PLAN;
    nav.leg = std::min<std::uint32_t>(nav.leg, plan.size() - 1);
    if (geo::distance(here, plan[nav.leg].position) < SEQUENCE_DISTANCE * geo::METRES_PER_NM &&
        nav.leg + 1 < plan.size())
        ++nav.leg;
    const geo::LatLon from = nav.leg == 0 ? navdata::HOME.threshold : plan[nav.leg - 1].position;
    const navdata::Waypoint& to = plan[nav.leg];

    nav.waypoint_valid = true;
    nav.waypoint_ident = to.ident;
    nav.waypoint_latitude = to.position.lat;
    nav.waypoint_longitude = to.position.lon;
    nav.waypoint_distance = geo::distance(here, to.position);
    nav.waypoint_bearing = geo::bearing(here, to.position);
    nav.leg_track = geo::bearing(from, to.position);
    const geo::Track track = geo::track(from, to.position, here);
    nav.cross_track = -track.cross;
    if (nav.gps_source) {
        // The leg's course where the aircraft is abeam; near the waypoint and past it
        // (the last one is never passed to another), its course at the waypoint.
        const double length = geo::distance(from, to.position);
        const geo::LatLon abeam = geo::moved(from, nav.leg_track, std::clamp(track.along, 0.0, length));
        nav.line_valid = true;
        nav.line_course = track.along < length - FINAL_COURSE_DISTANCE * geo::METRES_PER_NM
                              ? geo::bearing(abeam, to.position)
                              : geo::wrap360(geo::bearing(to.position, from) + 180);
        nav.line_offset = track.cross;
        nav.line_gain = COURSE_GAIN;
    }
}

}  // namespace

void step_navigation(State& s) {
    Navigation& nav = s.navigation;
    nav.nav1_ident = "";
    nav.dme = nav.course_deviation = nav.glideslope_deviation = nav.glideslope_distance = 0;
    nav.glideslope = nav.line_valid = nav.waypoint_valid = false;
    nav.adf_bearing = nav.vor2_bearing = PARKED_POINTER;
    if (!bus_powered(s)) return;

    const geo::LatLon here{s.flight.latitude, s.flight.longitude};
    receive_nav1(s, here);
    const Navaid* nav2 = tuned(s.radios.nav2, false);
    nav.vor2_bearing = pointer(s, nav2 && nav2->kind == Kind::Vor ? nav2 : nullptr, here);
    const auto adf = radio::adf_tenths({s.radios.adf, s.radios.adf_extra});
    nav.adf_bearing = pointer(s, adf ? tuned(static_cast<std::uint32_t>(*adf), true) : nullptr, here);
    follow_flight_plan(s, here);
}

}  // namespace aircraft_model
