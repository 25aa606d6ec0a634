#pragma once
// The systems of the aircraft, each stepped once per tick in the order of step() below.
#include "state.h"

namespace aircraft_model {

// One tick of everything, in order.
void step(State& s);

// Air data from the flight state: airspeeds, temperatures, pressures, mass.
void derive_air_data(State& s);
// Starters, light-off, spool, temperatures and pressures, thrust; burns the fuel.
void step_engines(State& s);
// Battery, generators, buses, loads.
void step_electrics(State& s);
// Flaps, gear and spoilers over their travel times; trims.
void step_surfaces(State& s);
// The receivers and the GPS from the present position.
void step_navigation(State& s);
// What the engaged modes command: bank, vertical speed, the flight director, the
// autothrottle's levers.
void step_autopilot(State& s);
// Point-mass kinematics over the ground or in the air.
void step_flight(State& s);
// The four warning conditions and the clock.
void step_warnings(State& s);
void step_clock(State& s);

// Shared by the systems.
bool bus_powered(const State& s);
bool fuel_available(const State& s, int engine);
double lever_fraction(double lever);
// Thrust of one engine at an N1, and the N1 that gives a thrust, at the present air data.
double engine_thrust(const State& s, double n1);
double n1_for_thrust(const State& s, double thrust);
// The lever position at which a running engine settles at an N1.
double lever_for_n1(double n1);
// Drag, and the stall speed (calibrated, m/s) of the present configuration.
double drag(const State& s);
double stall_speed(const State& s);
double wing_area();
// The flight path's angle to the horizon, radians.
double climb_angle(const Flight& f);
// The wing's lift coefficient at an angle of attack (degrees), stalled beyond the
// greatest; the angle of attack that gives a lift coefficient short of the stall; the
// angle at which the wing stalls; and the one the pitch trim holds, left alone.
double lift_coefficient(const State& s, double alpha);
double alpha_for_lift(const State& s, double lift_coefficient);
double stall_alpha(const State& s);
double trimmed_alpha(const State& s);
// Near or beyond the stall, in the air: the buffet the stall warning sounds for.
bool buffeting(const State& s);
// The autopilot lets go, leaving the aircraft to the pilot as it flies.
void disengage_autopilot(State& s);

// The pitch trim (as the trim page reads it) that holds a lift coefficient with the
// flaps out by a fraction, and the lift coefficient a trim holds.
inline double trim_for_lift(double lift_coefficient, double flaps) {
    return 0.45 * (lift_coefficient - 0.45) - 0.1 * flaps;
}
inline double trimmed_lift(double trim, double flaps) { return 0.45 + (trim + 0.1 * flaps) / 0.45; }

inline constexpr double IDLE_N1 = 24.0, MAX_N1 = 96.0;
inline constexpr double IDLE_N2 = 62.0, MAX_N2 = 98.0;
inline constexpr double LEVER_FULL = 16384.0;
inline constexpr double FLAPS_FULL = 16383.0, GEAR_DOWN = 16383.0, SPOILERS_FULL = 16384.0;
inline constexpr double LB_PER_GALLON = 6.7;
inline constexpr double CEILING = 20000.0;        // metres: the top of the model's atmosphere
inline constexpr double MAX_MACH = 0.9;           // the formulas' limit: the model's airspeeds stay below it
inline constexpr double MAX_CLIMB_ANGLE = 1.2;    // radians either way
inline constexpr double PITCH_TRIM_LIMIT = 0.42;  // either way, as the trim page reads it

}  // namespace aircraft_model
