// The order of one step, and the small systems: surfaces and trims, warnings, clock.
#include "systems.h"

#include <algorithm>
#include <cmath>

#include "events.h"

namespace aircraft_model {

namespace {

// Travel times over the whole range, seconds.
constexpr double FLAP_TRAVEL = 15.0, GEAR_TRAVEL = 8.0, SPOILER_TRAVEL = 2.0;
constexpr double PITCH_TRIM_RATE = 0.02, ROLL_TRIM_RATE = 0.01, YAW_TRIM_RATE = 0.02;  // per second
constexpr double ROLL_TRIM_LIMIT = 0.17, YAW_TRIM_LIMIT = 0.17;
constexpr double FULL_IMBALANCE = 700.0;  // gallons between the wing tanks for full roll trim
constexpr double IDLE_LEVER = 1820.0;     // below it a lever stands at idle

constexpr double KNOTS = 1852.0 / 3600;  // m/s
constexpr double VMO = 320 * KNOTS, MMO = 0.78, FLAP_SPEED = 230 * KNOTS;
constexpr double LOW_OIL_PRESSURE = 1000.0 / 147;  // psi: the low red band of the engine display
constexpr double LOW_FUEL = 60.0;                  // gallons in a wing tank

void move(double& value, double target, double rate) {
    const double step = rate * DT;
    value = value < target ? std::min(target, value + step) : std::max(target, value - step);
}

bool levers_idle(const State& s) { return s.engines[0].lever < IDLE_LEVER && s.engines[1].lever < IDLE_LEVER; }

}  // namespace

void step(State& s) {
    resolve_valve_requests(s);
    derive_air_data(s);
    step_engines(s);
    step_electrics(s);
    step_surfaces(s);
    step_navigation(s);
    step_autopilot(s);
    step_flight(s);
    derive_air_data(s);
    step_warnings(s);
    step_clock(s);
    s.tick += 1;
}

void step_surfaces(State& s) {
    Surfaces& sf = s.surfaces;
    const Flight& f = s.flight;

    // Electric flap motors; the gear and the spoilers on the hydraulics.
    if (bus_powered(s)) move(sf.flaps, sf.flap_target, FLAPS_FULL / FLAP_TRAVEL);
    move(sf.gear, sf.gear_handle >= LEVER_FULL / 2 ? GEAR_DOWN : 0, GEAR_DOWN / GEAR_TRAVEL);
    // Armed spoilers rise on the ground at speed with the levers at idle.
    const bool ground_spoilers = sf.spoiler_arm && f.on_ground && levers_idle(s) && f.ground_speed > 60 * KNOTS;
    move(sf.spoilers, std::max(sf.speed_brake, ground_spoilers ? SPOILERS_FULL : 0.0), SPOILERS_FULL / SPOILER_TRAVEL);

    // Trims: the wing tanks' imbalance, the rudder against asymmetric thrust; the engaged
    // autopilot trims the pitch to the lift the wing makes, so that the aircraft stays in
    // trim when it lets go. The pilot sets the pitch trim by hand. On the ground the trims
    // stay where they are set.
    if (f.on_ground) return;
    if (s.autopilot.engaged)
        move(sf.pitch_trim,
             std::clamp(trim_for_lift(f.lift_coefficient, sf.flaps / FLAPS_FULL), -PITCH_TRIM_LIMIT, PITCH_TRIM_LIMIT),
             PITCH_TRIM_RATE);
    move(sf.roll_trim,
         std::clamp((s.fuel.left - s.fuel.right) / FULL_IMBALANCE * ROLL_TRIM_LIMIT, -ROLL_TRIM_LIMIT, ROLL_TRIM_LIMIT),
         ROLL_TRIM_RATE);
    const double asymmetry =
        (s.engines[0].thrust - s.engines[1].thrust) / std::max(1.0, s.engines[0].thrust + s.engines[1].thrust);
    move(sf.yaw_trim, std::clamp(-asymmetry * YAW_TRIM_LIMIT, -YAW_TRIM_LIMIT, YAW_TRIM_LIMIT), YAW_TRIM_RATE);
}

void step_warnings(State& s) {
    Warnings& w = s.warnings;
    const Flight& f = s.flight;
    const Surfaces& sf = s.surfaces;
    w.oil_pressure = false;
    for (const Engine& e : s.engines) w.oil_pressure |= e.lit && e.oil_pressure < LOW_OIL_PRESSURE;
    w.low_fuel = s.fuel.left < LOW_FUEL || s.fuel.right < LOW_FUEL;
    // Taking off with the parking brake set, the flaps up or the spoilers out; or in the
    // air with landing flaps and the gear not down.
    const bool takeoff_thrust = s.engines[0].lever > LEVER_FULL / 2 || s.engines[1].lever > LEVER_FULL / 2;
    w.configuration = f.on_ground ? takeoff_thrust && (sf.parking_brake || sf.flaps < FLAPS_FULL / 6 || sf.spoilers > 0)
                                  : sf.flaps > FLAPS_FULL * 5 / 6 && sf.gear < GEAR_DOWN;
    w.overspeed = f.cas > VMO || f.mach > MMO || (sf.flaps > 0 && f.cas > FLAP_SPEED);
    w.stall = buffeting(s);
}

void step_clock(State& s) {
    constexpr std::int64_t DAY = 24LL * 3600 * 18;
    if (++s.clock.ticks >= DAY) {
        s.clock.ticks -= DAY;
        s.clock.day = s.clock.day % 31 + 1;
    }
}

}  // namespace aircraft_model
