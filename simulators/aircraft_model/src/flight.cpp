// Flight: a point mass with a pitch and a roll attitude of its own. Lift follows the angle
// of attack (pitch less the flight path) up to the wing's greatest lift, beyond which the
// wing stalls; the flight path bends with lift against weight, the airspeed follows
// thrust, drag and the climb, the heading turns with the bank.
//
// The pilot's stick commands a pitch rate and a roll rate. Left alone the aircraft
// returns to the angle of attack its pitch trim sets (so to a speed), and a bank grows
// slowly by itself (spiral roll-off). The engaged autopilot flies the same way, through
// the angle of attack its modes need; a strong stick input disconnects it.
//
// On the ground the aircraft rolls where its nosewheel steers, against friction and its
// brakes; the nose comes up only while the pilot pulls at or above rotation speed, and it
// lifts off when the wing carries it.
#include <algorithm>
#include <cmath>

#include "atmosphere.h"
#include "geo.h"
#include "navdata.h"
#include "systems.h"

namespace aircraft_model {

namespace {

constexpr double G = atmosphere::GRAVITY;
constexpr double KG_PER_LB = 0.45359237;

constexpr double WING_AREA = 51.2;          // m2
constexpr double ZERO_FUEL_MASS = 15000.0;  // kg
// Drag coefficients: clean, induced (per CL squared), and added by full flaps, the gear
// down, the spoilers out and a stalled wing.
constexpr double CD_ZERO = 0.021, CD_INDUCED = 0.045, CD_FLAPS = 0.06, CD_GEAR = 0.022, CD_SPOILERS = 0.05;
constexpr double CD_STALL = 0.15;
// Lift: maximum clean, added by full flaps, lost to the spoilers; at zero incidence; slope per radian.
constexpr double CL_MAX = 1.45, CL_MAX_FLAPS = 0.85, CL_SPOILERS = 0.3;
constexpr double CL_ZERO = 0.25, CL_ZERO_FLAPS = 0.55, CL_ALPHA = 5.2;
constexpr double CL_POST_STALL = 2.0;  // lift lost per radian beyond the stall
constexpr double BUFFET_MARGIN = 2.0;  // degrees of incidence below the stall where the buffet starts

// The ground.
constexpr double ROLLING_FRICTION = 0.02;
constexpr double WHEEL_BRAKING = 3.5, PARKING_BRAKING = 6.0;         // m/s2 at full pedal, set
constexpr double ROTATION_FACTOR = 1.1;                              // rotation speed over the stall speed
constexpr double ROTATION_RATE = 3.0, NOSE_DOWN_RATE = 2.0;          // degrees per second
constexpr double TAIL_STRIKE_PITCH = 12.0;                           // degrees
constexpr double WHEELBASE = 11.0;                                   // metres
constexpr double TILLER_ANGLE = 60.0, RUDDER_NOSEWHEEL_ANGLE = 7.0;  // degrees at full deflection
constexpr double TILLER_FADE = 25.0;                                 // m/s at which the tiller has done its work
constexpr double DIFFERENTIAL_BRAKING = 8.0;  // degrees per second of turn, one brake full at taxi speed
constexpr double GROUND_TURN_LIMIT = 20.0;    // degrees per second

// The air.
constexpr double PITCH_RATE = 8.0;        // degrees per second at full stick, beyond stability
constexpr double PITCH_STABILITY = 0.6;   // degrees per second of pitch rate per degree off trim incidence
constexpr double PHUGOID_DAMPING = 0.15;  // degrees of trim incidence per degree of climb
constexpr double STALL_NOSE_DOWN = 4.0;   // degrees per second while stalled
constexpr double PITCH_RATE_TAU = 0.4;    // seconds
constexpr double ROLL_RATE = 15.0;        // degrees per second at full stick
constexpr double ROLL_RATE_TAU = 0.5;
constexpr double ROLL_OFF = 0.03;                        // per second: a bank left alone grows by this share of its
constexpr double ROLL_OFF_FROM = 5.0;                    // degrees beyond this
constexpr double RUDDER_YAW = 2.0, RUDDER_ROLL = 3.0;    // degrees per second at full rudder
constexpr double BANK_LIMIT = 80.0, PITCH_LIMIT = 60.0;  // degrees
constexpr double COMPASS_TAU = 1.5;
constexpr double MAX_SINK = 150.0;  // m/s either way: the vertical speed indicators' whole range

// The autopilot lets go when the pilot pushes the stick past this.
constexpr double OVERRIDE = 0.5;
constexpr double AP_PITCH_RATE = 3.0, AP_ROLL_RATE = 5.0;  // degrees per second
constexpr double AP_PITCH_TAU = 1.0, AP_BANK_TAU = 1.0;    // seconds

double lift_coefficient_at_zero(const State& s) { return CL_ZERO + CL_ZERO_FLAPS * s.surfaces.flaps / FLAPS_FULL; }

double greatest_lift(const State& s) {
    const Surfaces& sf = s.surfaces;
    return CL_MAX + CL_MAX_FLAPS * sf.flaps / FLAPS_FULL - CL_SPOILERS * sf.spoilers / SPOILERS_FULL;
}

double approach(double value, double target, double tau) { return value + (target - value) * std::min(1.0, DT / tau); }

void move_over_ground(State& s) {
    Flight& f = s.flight;
    const double distance = f.ground_speed * DT;
    if (distance <= 0) return;
    const geo::LatLon p = geo::moved({f.latitude, f.longitude}, f.on_ground ? f.heading : f.track, distance);
    f.latitude = p.lat;
    f.longitude = p.lon;
}

void roll(State& s, double thrust) {
    Flight& f = s.flight;
    const Controls& c = s.controls;
    const double q = 0.5 * f.air.density * f.tas * f.tas;
    const double lift = q * WING_AREA * lift_coefficient(s, f.pitch);
    const double weight = f.mass * G;

    double acceleration = (thrust - drag(s)) / f.mass - ROLLING_FRICTION * std::max(0.0, weight - lift) / f.mass;
    acceleration -= s.surfaces.parking_brake ? PARKING_BRAKING : WHEEL_BRAKING * (c.brake_left + c.brake_right) / 2;
    f.tas = std::clamp(f.tas + acceleration * DT, 0.0, MAX_MACH * f.air.speed_of_sound);
    f.vertical_speed = 0;
    f.bank = f.roll_rate = 0;

    // The nosewheel: the tiller at taxi speeds, the rudder pedals at any; one brake more
    // than the other turns the aircraft too.
    const double tiller = c.steering * TILLER_ANGLE * std::max(0.0, 1 - f.tas / TILLER_FADE);
    const double nosewheel = std::clamp(tiller + c.yaw * RUDDER_NOSEWHEEL_ANGLE, -TILLER_ANGLE, TILLER_ANGLE);
    double turn = geo::degrees(f.tas * std::tan(geo::radians(nosewheel)) / WHEELBASE);
    if (!s.surfaces.parking_brake)
        turn += (c.brake_right - c.brake_left) * DIFFERENTIAL_BRAKING * std::min(1.0, f.tas / 5.0);
    if (f.tas > 0.1) f.heading = geo::wrap360(f.heading + std::clamp(turn, -GROUND_TURN_LIMIT, GROUND_TURN_LIMIT) * DT);

    const bool rotating = c.pitch > 0 && f.cas >= ROTATION_FACTOR * stall_speed(s);
    f.pitch_rate = rotating ? c.pitch * ROTATION_RATE : -NOSE_DOWN_RATE;
    f.pitch = std::clamp(f.pitch + f.pitch_rate * DT, 0.0, TAIL_STRIKE_PITCH);
    if (f.pitch == 0) f.pitch_rate = 0;
    if (lift > weight) f.on_ground = false;
}

// What the engaged autopilot puts on the stick: pitch and roll rates that fly the
// vertical speed and the bank its modes command.
void autopilot_rates(const State& s, double& pitch_rate, double& roll_rate) {
    const Flight& f = s.flight;
    const Autopilot& ap = s.autopilot;
    pitch_rate = std::clamp((ap.pitch_command - f.pitch) / AP_PITCH_TAU, -AP_PITCH_RATE, AP_PITCH_RATE);
    roll_rate = std::clamp((ap.bank_command - f.bank) / AP_BANK_TAU, -AP_ROLL_RATE, AP_ROLL_RATE);
}

void fly(State& s, double thrust) {
    Flight& f = s.flight;
    const Controls& c = s.controls;
    Autopilot& ap = s.autopilot;
    if (ap.engaged && (std::fabs(c.pitch) > OVERRIDE || std::fabs(c.roll) > OVERRIDE)) disengage_autopilot(s);

    double pitch_rate, roll_rate;
    if (ap.engaged) {
        autopilot_rates(s, pitch_rate, roll_rate);
    } else {
        // Climbing, the trim's incidence gives a little: that damps the long swing of
        // speed against height (the phugoid) that a stick let go would otherwise start.
        const double trim = trimmed_alpha(s) - PHUGOID_DAMPING * geo::degrees(climb_angle(f));
        pitch_rate = c.pitch * PITCH_RATE - PITCH_STABILITY * (f.alpha - trim);
        const double beyond = std::max(0.0, std::fabs(f.bank) - ROLL_OFF_FROM);
        roll_rate = c.roll * ROLL_RATE + ROLL_OFF * std::copysign(beyond, f.bank) + c.yaw * RUDDER_ROLL;
    }
    if (f.stalled) pitch_rate -= STALL_NOSE_DOWN;
    // The autopilot's servos drive the surfaces at once; the aircraft answers the pilot's
    // stick with a short lag.
    f.pitch_rate = ap.engaged ? pitch_rate : approach(f.pitch_rate, pitch_rate, PITCH_RATE_TAU);
    f.roll_rate = ap.engaged ? roll_rate : approach(f.roll_rate, roll_rate, ROLL_RATE_TAU);
    f.pitch = std::clamp(f.pitch + f.pitch_rate * DT, -PITCH_LIMIT, PITCH_LIMIT);
    f.bank = std::clamp(f.bank + f.roll_rate * DT, -BANK_LIMIT, BANK_LIMIT);

    // The flight path bends with the lift's upward part against the weight's share across
    // the path; the airspeed follows thrust, drag and the climb.
    const double gamma = climb_angle(f);
    const double q = 0.5 * f.air.density * f.tas * f.tas;
    const double lift = q * WING_AREA * f.lift_coefficient;
    const double tas = std::max(f.tas, 30.0);
    const double bend = (lift * std::cos(geo::radians(f.bank)) - f.mass * G * std::cos(gamma)) / (f.mass * tas);
    const double path = std::clamp(gamma + bend * DT, -MAX_CLIMB_ANGLE, MAX_CLIMB_ANGLE);
    const double max_tas = MAX_MACH * f.air.speed_of_sound;
    f.tas = std::clamp(f.tas + ((thrust - drag(s)) / f.mass - G * std::sin(gamma)) * DT, 30.0, max_tas);
    f.vertical_speed = std::clamp(f.tas * std::sin(path), -MAX_SINK, MAX_SINK);

    const double turning = std::clamp(f.bank, -60.0, 60.0);
    const double turn =
        geo::degrees(G * std::tan(geo::radians(turning)) / tas) + (ap.engaged ? 0.0 : c.yaw * RUDDER_YAW);
    f.heading = geo::wrap360(f.heading + turn * DT);

    f.altitude += f.vertical_speed * DT;
    if (f.altitude >= CEILING) {
        f.altitude = CEILING;
        f.vertical_speed = std::min(f.vertical_speed, 0.0);
    }
    if (f.altitude <= navdata::HOME.elevation) {
        // Touchdown: whatever the gear and the vertical speed, the model lands.
        f.touchdown_vertical_speed = -f.vertical_speed;
        f.altitude = navdata::HOME.elevation;
        f.vertical_speed = 0;
        f.bank = f.roll_rate = 0;
        f.pitch = std::max(f.pitch, 0.0);
        f.on_ground = true;
        if (ap.engaged) disengage_autopilot(s);
        ap.app = ap.glideslope_captured = false;
    }
}

}  // namespace

double climb_angle(const Flight& f) {
    return std::asin(
        std::clamp(f.vertical_speed / std::max(f.tas, 30.0), -std::sin(MAX_CLIMB_ANGLE), std::sin(MAX_CLIMB_ANGLE)));
}

double lift_coefficient(const State& s, double alpha) {
    const double zero = lift_coefficient_at_zero(s), greatest = greatest_lift(s);
    const double linear = zero + CL_ALPHA * geo::radians(alpha);
    if (linear <= greatest) return linear;
    const double beyond = geo::radians(alpha) - (greatest - zero) / CL_ALPHA;
    return std::max(0.4 * greatest, greatest - CL_POST_STALL * beyond);
}

double alpha_for_lift(const State& s, double lift_coefficient) {
    return geo::degrees((lift_coefficient - lift_coefficient_at_zero(s)) / CL_ALPHA);
}

double stall_alpha(const State& s) { return alpha_for_lift(s, greatest_lift(s)); }

double trimmed_alpha(const State& s) {
    return alpha_for_lift(s, trimmed_lift(s.surfaces.pitch_trim, s.surfaces.flaps / FLAPS_FULL));
}

double drag(const State& s) {
    const Flight& f = s.flight;
    const Surfaces& sf = s.surfaces;
    const double q = 0.5 * f.air.density * f.tas * f.tas;
    const double cl = f.on_ground ? lift_coefficient(s, f.pitch) : f.lift_coefficient;
    const double cd = CD_ZERO + CD_INDUCED * cl * cl + CD_FLAPS * sf.flaps / FLAPS_FULL +
                      CD_GEAR * sf.gear / GEAR_DOWN + CD_SPOILERS * sf.spoilers / SPOILERS_FULL +
                      (f.stalled ? CD_STALL : 0.0);
    return q * WING_AREA * cd;
}

double stall_speed(const State& s) {
    return std::sqrt(2 * s.flight.mass * G / (atmosphere::SEA_LEVEL_DENSITY * WING_AREA * greatest_lift(s)));
}

double wing_area() { return WING_AREA; }

void derive_air_data(State& s) {
    Flight& f = s.flight;
    f.mass = ZERO_FUEL_MASS + (s.fuel.left + s.fuel.right + s.fuel.centre) * LB_PER_GALLON * KG_PER_LB;
    f.air = atmosphere::air(f.altitude);
    f.mach = f.tas / f.air.speed_of_sound;
    f.cas = atmosphere::cas_from_tas(f.tas, f.air);
    f.static_air_temperature = f.air.temperature - 273.15;
    f.total_air_temperature = f.air.temperature * (1 + 0.2 * f.mach * f.mach) - 273.15;
    f.indicated_altitude = atmosphere::indicated_altitude(f.air.pressure, f.baro_setting) * geo::FEET_PER_METRE;
    f.thrust_lapse = std::pow(f.air.density / atmosphere::SEA_LEVEL_DENSITY, 0.8) * (1 - 0.3 * std::min(f.mach, 1.0));

    f.alpha = f.on_ground ? f.pitch : f.pitch - geo::degrees(climb_angle(f));
    f.lift_coefficient = f.on_ground ? 0.0 : lift_coefficient(s, f.alpha);
    f.stalled = !f.on_ground && f.alpha > stall_alpha(s);

    // Over the ground: the air's motion plus the wind's (blowing from wind_from). The
    // wheels hold the aircraft on the ground whatever the wind.
    if (f.on_ground) {
        f.ground_speed = f.tas;
        f.track = f.heading;
        return;
    }
    const double horizontal = f.tas * std::cos(climb_angle(f));
    const double north =
        horizontal * std::cos(geo::radians(f.heading)) - f.wind_speed * std::cos(geo::radians(f.wind_from));
    const double east =
        horizontal * std::sin(geo::radians(f.heading)) - f.wind_speed * std::sin(geo::radians(f.wind_from));
    f.ground_speed = std::hypot(north, east);
    f.track = f.ground_speed > 0.1 ? geo::wrap360(geo::degrees(std::atan2(east, north))) : f.heading;
}

bool buffeting(const State& s) {
    const Flight& f = s.flight;
    return !f.on_ground && f.alpha > stall_alpha(s) - BUFFET_MARGIN;
}

void step_flight(State& s) {
    Flight& f = s.flight;
    double thrust = 0;
    for (const Engine& e : s.engines) thrust += e.thrust;

    if (f.on_ground)
        roll(s, thrust);
    else
        fly(s, thrust);

    // Over the ground along the track; on the ground the wheels hold the heading.
    move_over_ground(s);
    f.compass = geo::wrap360(f.compass + geo::wrap180(f.heading - f.compass) * std::min(1.0, DT / COMPASS_TAU));
}

}  // namespace aircraft_model
