// The flight guidance: what the engaged modes command. Lateral: the selected heading
// (HDG), the NAV source's line (NAV, APP, BC back along a localizer), or the heading
// held with no mode. Vertical: the glideslope once APP captures it, the selected
// altitude (ALT) approached at the selected vertical speed, or the selected vertical
// speed, captured into ALT when the selected altitude comes near. The flight director
// shows the same commands; the autothrottle (SPD or MAC) holds the speed with the levers.
// The pitch it commands is the flight path it wants plus the angle of attack that bends
// the path there, short of the stall; the climb gives way before the speed falls below
// 1.2 times the stall speed.
#include <algorithm>
#include <cmath>

#include "atmosphere.h"
#include "geo.h"
#include "navdata.h"
#include "systems.h"

namespace aircraft_model {

namespace {

constexpr double KNOTS = 1852.0 / 3600;
constexpr double FEET = 0.3048;
constexpr double FEET_PER_MINUTE = FEET / 60;

constexpr double BANK_LIMIT = 25.0;       // degrees
constexpr double HEADING_GAIN = 2.0;      // degrees of bank per degree to turn
constexpr double INTERCEPT_LIMIT = 30.0;  // degrees off the line's course
constexpr double ALTITUDE_TAU = 8.0;      // seconds: the approach to the selected altitude
constexpr double LEAST_ALTITUDE_RATE = 500 * FEET_PER_MINUTE;
constexpr double CAPTURE_DEFLECTION = 45.0;  // glideslope deflection at which APP captures it
constexpr double GLIDE_PATH_TAU = 6.0;
constexpr double TAKEOFF_PITCH = 8.0;
constexpr double AUTOTHROTTLE_TAU = 8.0;      // seconds to close a speed error
constexpr double AUTOTHROTTLE_RATE = 4000.0;  // lever units per second
constexpr double MAX_VERTICAL_SPEED = 25.0;   // m/s, about 5000 ft/min
constexpr double MIN_SPEED_FACTOR = 1.2;      // of the stall speed: the least the autopilot flies
constexpr double SPEED_GAIN = 0.5;            // climb per unit of speed above the least
constexpr double PATH_TAU = 3.0;              // seconds to bend the flight path onto the command
constexpr double LOAD_LIMIT = 0.15;           // g the path is bent with, at most
constexpr double STALL_MARGIN = 3.0;          // degrees of incidence the autopilot keeps from the stall

double bank_command(const State& s) {
    const Autopilot& ap = s.autopilot;
    const Flight& f = s.flight;
    const Navigation& nav = s.navigation;
    if (f.on_ground) return 0;
    double error = 0;
    if (ap.hdg) {
        error = geo::wrap180(ap.heading - f.heading);
    } else if ((ap.nav || ap.app || ap.bc) && nav.line_valid) {
        // Back along a localizer the line runs the other way.
        const double course = ap.bc ? nav.line_course + 180 : nav.line_course;
        const double offset = ap.bc ? -nav.line_offset : nav.line_offset;
        const double track = course - std::clamp(offset / nav.line_gain, -INTERCEPT_LIMIT, INTERCEPT_LIMIT);
        error = geo::wrap180(track - f.track);
    } else if (ap.engaged) {
        error = geo::wrap180(ap.hold_heading - f.heading);
    }
    return std::clamp(HEADING_GAIN * error, -BANK_LIMIT, BANK_LIMIT);
}

double vertical_speed_command(State& s) {
    Autopilot& ap = s.autopilot;
    const Flight& f = s.flight;
    const Navigation& nav = s.navigation;
    const double slope = std::tan(geo::radians(navdata::NAVAIDS[0].glide_path));

    if (ap.app && nav.glideslope && std::fabs(nav.glideslope_deviation) < CAPTURE_DEFLECTION)
        ap.glideslope_captured = true;
    if (ap.glideslope_captured) {
        if (!nav.glideslope) return -f.ground_speed * slope;
        const double path = nav.glideslope_distance * slope;
        return -f.ground_speed * slope + (path - (f.altitude - navdata::HOME.elevation)) / GLIDE_PATH_TAU;
    }
    const double to_go = (ap.altitude - f.indicated_altitude) * FEET;
    const double selected = ap.vertical_speed * FEET_PER_MINUTE;
    if (!ap.alt && ap.engaged && selected * to_go > 0 && std::fabs(to_go) <= std::fabs(selected) * ALTITUDE_TAU)
        ap.alt = true;  // capture
    if (!ap.alt) return selected;
    const double rate = std::max(std::fabs(selected), LEAST_ALTITUDE_RATE);
    return std::clamp(to_go / ALTITUDE_TAU, -rate, rate);
}

// The vertical speed at which the present thrust holds the airspeed, plus a climb for
// every unit of speed above `target` (calibrated, m/s).
double speed_holding_climb(const State& s, double target) {
    const Flight& f = s.flight;
    double thrust = 0;
    for (const Engine& e : s.engines) thrust += e.thrust;
    return f.tas * (thrust - drag(s)) / (f.mass * atmosphere::GRAVITY) + SPEED_GAIN * (f.cas - target);
}

// The attitude that bends the flight path toward the vertical speed, as fast as the load
// limit allows; `settled`, the attitude once on that path.
double pitch_for(const State& s, double vertical_speed, bool settled = false) {
    const Flight& f = s.flight;
    const double tas = std::max(f.tas, 30.0);
    const double commanded = std::asin(std::clamp(vertical_speed / tas, -0.35, 0.35));
    const double gamma = settled ? commanded : climb_angle(f);
    const double most = LOAD_LIMIT * atmosphere::GRAVITY / tas;
    const double bend = std::clamp((commanded - gamma) / PATH_TAU, -most, most);
    const double q = 0.5 * f.air.density * f.tas * f.tas;
    const double banked = std::cos(geo::radians(std::clamp(f.bank, -60.0, 60.0)));
    const double lift =
        f.mass * (atmosphere::GRAVITY * std::cos(gamma) + tas * bend) / (std::max(q * wing_area(), 1.0) * banked);
    const double alpha = std::min(alpha_for_lift(s, lift), stall_alpha(s) - STALL_MARGIN);
    return std::clamp(geo::degrees(gamma) + alpha, -30.0, 30.0);
}

void autothrottle(State& s) {
    const Autopilot& ap = s.autopilot;
    const Flight& f = s.flight;
    const double target =
        ap.spd ? atmosphere::tas_from_cas(ap.speed * KNOTS, f.air) : ap.mach_number * f.air.speed_of_sound;
    const double gamma = climb_angle(f);
    const double needed =
        drag(s) + f.mass * atmosphere::GRAVITY * std::sin(gamma) + f.mass * (target - f.tas) / AUTOTHROTTLE_TAU;
    int running = 0;
    for (const Engine& e : s.engines) running += e.lit;
    const double lever = lever_for_n1(n1_for_thrust(s, needed / std::max(running, 1)));
    for (Engine& e : s.engines)
        e.lever = std::clamp(lever, e.lever - AUTOTHROTTLE_RATE * DT, e.lever + AUTOTHROTTLE_RATE * DT);
}

}  // namespace

void disengage_autopilot(State& s) { s.autopilot.engaged = false; }

void step_autopilot(State& s) {
    Autopilot& ap = s.autopilot;
    const Flight& f = s.flight;
    ap.bank_command = bank_command(s);
    if (f.on_ground) {
        ap.vertical_speed_command = 0;
        ap.pitch_command = ap.director_pitch = TAKEOFF_PITCH;
    } else {
        const double least = MIN_SPEED_FACTOR * stall_speed(s);
        ap.vertical_speed_command =
            std::clamp(std::min(vertical_speed_command(s), speed_holding_climb(s, least + 2 * KNOTS)),
                       -MAX_VERTICAL_SPEED, MAX_VERTICAL_SPEED);
        ap.pitch_command = pitch_for(s, ap.vertical_speed_command);
        ap.director_pitch = pitch_for(s, ap.vertical_speed_command, true);
    }
    if ((ap.spd || ap.mach) && !f.on_ground) autothrottle(s);
}

}  // namespace aircraft_model
