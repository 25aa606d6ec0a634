// Point-mass kinematics. On the ground the aircraft rolls along its heading, rotates at
// its rotation speed and lifts off. In the air the vertical speed follows a command (the
// autopilot's, or the hand-flying pilot's who holds a speed with the pitch), the
// airspeed follows thrust, drag and the climb, and the heading turns with the bank.
#include <algorithm>
#include <cmath>

#include "atmosphere.h"
#include "geo.h"
#include "navdata.h"
#include "systems.h"

namespace aircraft_model {

namespace {

constexpr double G = atmosphere::GRAVITY;
constexpr double KNOTS = 1852.0 / 3600;
constexpr double KG_PER_LB = 0.45359237;

constexpr double WING_AREA = 51.2;          // m2
constexpr double ZERO_FUEL_MASS = 15000.0;  // kg
// Drag coefficients: clean, induced (per CL squared), and added by full flaps, the gear
// down and the spoilers out.
constexpr double CD_ZERO = 0.021, CD_INDUCED = 0.045, CD_FLAPS = 0.06, CD_GEAR = 0.022, CD_SPOILERS = 0.05;
// Lift: maximum clean, added by full flaps, lost to the spoilers; at zero incidence; slope per radian.
constexpr double CL_MAX = 1.45, CL_MAX_FLAPS = 0.85, CL_SPOILERS = 0.3;
constexpr double CL_ZERO = 0.25, CL_ZERO_FLAPS = 0.55, CL_ALPHA = 5.2;

constexpr double ROLLING_FRICTION = 0.02;
constexpr double PILOT_BRAKING = 1.8, PARKING_BRAKING = 6.0;  // m/s2
constexpr double ROTATION_FACTOR = 1.1;                        // rotation speed over the stall speed
constexpr double ROTATION_PITCH = 8.0, LIFTOFF_PITCH = 6.0, ROTATION_RATE = 3.0;  // degrees, degrees per second
constexpr double CLIMB_OUT_MARGIN = 20 * KNOTS;  // the pilot climbs out this much above rotation speed
constexpr double IDLE_LEVER = 1820.0;

constexpr double ROLL_RATE = 5.0;              // degrees per second
constexpr double VERTICAL_TAU = 1.5;           // seconds
constexpr double VERTICAL_ACCELERATION = 1.5;  // m/s2
constexpr double MAX_VERTICAL_SPEED = 25.0;    // m/s, about 5000 ft/min
constexpr double PITCH_TAU = 1.0;
constexpr double SPEED_GAIN = 0.5;             // climb per unit of speed above the target
constexpr double MIN_SPEED_FACTOR = 1.2;       // of the stall speed: the least the pilot or autopilot flies
constexpr double COMPASS_TAU = 1.5;

double lift_coefficient_at_zero(const State& s) { return CL_ZERO + CL_ZERO_FLAPS * s.surfaces.flaps / FLAPS_FULL; }

double climb_angle(const Flight& f) { return std::asin(std::clamp(f.vertical_speed / std::max(f.tas, 30.0), -0.35, 0.35)); }

// The vertical speed at which the present thrust holds the airspeed, plus a climb for
// every unit of speed above `target` (calibrated, m/s).
double speed_holding_climb(const State& s, double thrust, double target) {
    const Flight& f = s.flight;
    return f.tas * (thrust - drag(s)) / (f.mass * G) + SPEED_GAIN * (f.cas - target);
}

void roll(State& s, double thrust, double drag_force) {
    Flight& f = s.flight;
    double acceleration = (thrust - drag_force) / f.mass - ROLLING_FRICTION * G;
    if (s.surfaces.parking_brake) acceleration -= PARKING_BRAKING;
    else if (s.engines[0].lever < IDLE_LEVER && s.engines[1].lever < IDLE_LEVER && f.tas > 0)
        acceleration -= PILOT_BRAKING;  // with the levers at idle the pilot brakes
    f.tas = std::clamp(f.tas + acceleration * DT, 0.0, MAX_MACH * f.air.speed_of_sound);
    f.vertical_speed = 0;
    f.bank = 0;

    const double rotation = ROTATION_FACTOR * stall_speed(s);
    const double pitch = f.cas >= rotation ? f.pitch + ROTATION_RATE * DT : f.pitch - ROTATION_RATE * DT;
    f.pitch = std::clamp(pitch, 0.0, ROTATION_PITCH);
    if (f.cas >= rotation && f.pitch >= LIFTOFF_PITCH) {
        f.on_ground = false;
        f.hand_speed = rotation + CLIMB_OUT_MARGIN;
    }
}

void fly(State& s, double thrust) {
    Flight& f = s.flight;
    const Autopilot& ap = s.autopilot;

    double command;
    if (ap.engaged) command = ap.vertical_speed_command;
    else command = speed_holding_climb(s, thrust, std::max(f.hand_speed, 1.3 * stall_speed(s)));
    // Nobody flies slower than the least speed: the climb gives way first.
    const double least = MIN_SPEED_FACTOR * stall_speed(s);
    command = std::min(command, speed_holding_climb(s, thrust, least + 2 * KNOTS));
    command = std::clamp(command, -MAX_VERTICAL_SPEED, MAX_VERTICAL_SPEED);

    const double change = std::clamp((command - f.vertical_speed) * std::min(1.0, DT / VERTICAL_TAU),
                                     -VERTICAL_ACCELERATION * DT, VERTICAL_ACCELERATION * DT);
    f.vertical_speed += change;
    const double gamma = climb_angle(f);
    const double max_tas = MAX_MACH * f.air.speed_of_sound;
    f.tas = std::clamp(f.tas + ((thrust - drag(s)) / f.mass - G * std::sin(gamma)) * DT, 30.0, max_tas);

    const double bank_command = ap.engaged ? ap.bank_command : 0.0;
    f.bank += std::clamp(bank_command - f.bank, -ROLL_RATE * DT, ROLL_RATE * DT);
    const double turning = std::clamp(f.bank, -60.0, 60.0);
    f.heading = geo::wrap360(f.heading + geo::degrees(G * std::tan(geo::radians(turning)) / f.tas) * DT);

    const double alpha = geo::degrees((f.lift_coefficient - lift_coefficient_at_zero(s)) / CL_ALPHA);
    const double pitch = geo::degrees(gamma) + std::clamp(alpha, -5.0, 15.0);
    f.pitch += (pitch - f.pitch) * std::min(1.0, DT / PITCH_TAU);

    f.altitude += f.vertical_speed * DT;
    if (f.altitude >= CEILING) {
        f.altitude = CEILING;
        f.vertical_speed = std::min(f.vertical_speed, 0.0);
    }
    if (f.altitude <= navdata::HOME.elevation) {
        // Touchdown: whatever the gear, the model lands.
        f.altitude = navdata::HOME.elevation;
        f.vertical_speed = 0;
        f.bank = 0;
        f.on_ground = true;
        Autopilot& a = s.autopilot;
        a.engaged = a.app = a.glideslope_captured = false;
    }
}

}  // namespace

double drag(const State& s) {
    const Flight& f = s.flight;
    const Surfaces& sf = s.surfaces;
    const double q = 0.5 * f.air.density * f.tas * f.tas;
    const double cl = f.on_ground ? lift_coefficient_at_zero(s) : f.lift_coefficient;
    const double cd = CD_ZERO + CD_INDUCED * cl * cl + CD_FLAPS * sf.flaps / FLAPS_FULL + CD_GEAR * sf.gear / GEAR_DOWN +
                      CD_SPOILERS * sf.spoilers / SPOILERS_FULL;
    return q * WING_AREA * cd;
}

double stall_speed(const State& s) {
    const Surfaces& sf = s.surfaces;
    const double cl_max = CL_MAX + CL_MAX_FLAPS * sf.flaps / FLAPS_FULL - CL_SPOILERS * sf.spoilers / SPOILERS_FULL;
    return std::sqrt(2 * s.flight.mass * G / (atmosphere::SEA_LEVEL_DENSITY * WING_AREA * cl_max));
}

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

    const double q = 0.5 * f.air.density * f.tas * f.tas;
    f.lift_coefficient = f.on_ground ? 0.0 : f.mass * G * std::cos(climb_angle(f)) / std::max(q * WING_AREA, 1.0);

    // Over the ground: the air's motion plus the wind's (blowing from wind_from). The
    // wheels hold the aircraft on the ground whatever the wind.
    if (f.on_ground) {
        f.ground_speed = f.tas;
        f.track = f.heading;
        return;
    }
    const double horizontal = f.tas * std::cos(climb_angle(f));
    const double north = horizontal * std::cos(geo::radians(f.heading)) - f.wind_speed * std::cos(geo::radians(f.wind_from));
    const double east = horizontal * std::sin(geo::radians(f.heading)) - f.wind_speed * std::sin(geo::radians(f.wind_from));
    f.ground_speed = std::hypot(north, east);
    f.track = f.ground_speed > 0.1 ? geo::wrap360(geo::degrees(std::atan2(east, north))) : f.heading;
}

void step_flight(State& s) {
    Flight& f = s.flight;
    double thrust = 0;
    for (const Engine& e : s.engines) thrust += e.thrust;

    if (f.on_ground) roll(s, thrust, drag(s));
    else fly(s, thrust);

    // Over the ground along the track; on the ground the wheels hold the heading.
    const double distance = f.ground_speed * DT;
    if (distance > 0) {
        const geo::LatLon p = geo::moved({f.latitude, f.longitude}, f.on_ground ? f.heading : f.track, distance);
        f.latitude = p.lat;
        f.longitude = p.lon;
    }
    f.compass = geo::wrap360(f.compass + geo::wrap180(f.heading - f.compass) * std::min(1.0, DT / COMPASS_TAU));
}

}  // namespace aircraft_model
