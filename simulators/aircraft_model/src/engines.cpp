// Two turbofans: a starter (an air turbine on the APU's bleed, else an electric motor on
// the main bus), light-off, spool with lag, temperatures and
// pressures, thrust, and the fuel they burn from the tank the selector feeds them from.
#include <algorithm>
#include <cmath>

#include "atmosphere.h"
#include "systems.h"

namespace aircraft_model {

namespace {

constexpr double STARTER_N2 = 28.0;         // where the starter alone can turn the core
constexpr double LIGHT_OFF_N2 = 20.0;       // fuel lights at this N2 with the valve open
constexpr double STARTER_CUTOUT_N2 = 50.0;  // the starter drops out above it
constexpr double STARTER_VOLTS = 18.0;      // the least bus voltage that turns the starter
constexpr double MAX_THRUST = 30000.0;      // one engine, sea-level static, newtons
constexpr double THRUST_N1 = 10.0;          // N1 below which the fan gives no thrust

// Time constants, seconds.
constexpr double STARTER_TAU = 4.0, START_TAU = 5.0, SPOOL_TAU = 1.8, SPOOL_DOWN_TAU = 5.0;
constexpr double FAN_TAU = 0.8, ITT_TAU = 2.5, ITT_COOL_TAU = 25.0;
constexpr double OIL_PRESSURE_TAU = 1.5, OIL_WARM_TAU = 60.0, OIL_COOL_TAU = 300.0;

// Inter-turbine temperature, degrees: at idle, added at full thrust, added at light-off.
constexpr double ITT_IDLE = 420.0, ITT_THRUST = 380.0, ITT_START = 260.0;
// Fuel flow, pounds per hour.
constexpr double FLOW_LIGHT_OFF = 200.0, FLOW_IDLE = 450.0, FLOW_MAX = 3100.0;

void approach(double& value, double target, double tau) { value += (target - value) * std::min(1.0, DT / tau); }

// The fan turns with the core: N1 for an N2, and back.
double n1_of_n2(double n2) {
    if (n2 <= IDLE_N2) return n2 * IDLE_N1 / IDLE_N2;
    return IDLE_N1 + (MAX_N1 - IDLE_N1) * (n2 - IDLE_N2) / (MAX_N2 - IDLE_N2);
}
double n2_of_n1(double n1) {
    if (n1 <= IDLE_N1) return n1 * IDLE_N2 / IDLE_N1;
    return IDLE_N2 + (MAX_N2 - IDLE_N2) * (n1 - IDLE_N1) / (MAX_N1 - IDLE_N1);
}

// Thrust at full fan speed in the present air, one engine.
double thrust_available(const State& s) { return MAX_THRUST * s.flight.thrust_lapse; }

// 0 at idle to 1 at full fan speed.
double power_fraction(double n1) { return std::clamp((n1 - IDLE_N1) / (MAX_N1 - IDLE_N1), 0.0, 1.0); }

// The tank an engine draws from: the selected side, or with ALL the centre tank first
// and then the engine's own side.
double Fuel::*feed_tank(const Fuel& f, int engine) {
    switch (f.feed) {
        case FuelFeed::Left: return &Fuel::left;
        case FuelFeed::Right: return &Fuel::right;
        case FuelFeed::All: break;
    }
    if (f.centre > 0) return &Fuel::centre;
    return engine == 0 ? &Fuel::left : &Fuel::right;
}

void step_engine(State& s, int i) {
    Engine& e = s.engines[i];
    const Flight& f = s.flight;

    const bool turning = s.apu.available || s.electrics.bus_voltage >= STARTER_VOLTS;
    e.starter_engaged = e.starter_ticks > 0 && turning && e.n2 < STARTER_CUTOUT_N2;
    if (e.starter_ticks > 0) --e.starter_ticks;

    if (!e.fuel_valve || !fuel_available(s, i))
        e.lit = false;
    else if (e.n2 >= LIGHT_OFF_N2)
        e.lit = true;

    if (e.lit) {
        const double target = IDLE_N2 + (MAX_N2 - IDLE_N2) * lever_fraction(e.lever);
        approach(e.n2, target, e.n2 < IDLE_N2 - 1 ? START_TAU : SPOOL_TAU);
    } else if (e.starter_engaged) {
        approach(e.n2, std::max(e.n2, STARTER_N2), STARTER_TAU);
    } else {
        // Windmilling in the air, at rest on the ground.
        const double windmill = f.on_ground ? 0.0 : std::clamp(0.1 * f.cas * 3600 / 1852, 0.0, 30.0);
        approach(e.n2, windmill, SPOOL_DOWN_TAU);
    }
    approach(e.n1, n1_of_n2(e.n2), FAN_TAU);

    const double power = power_fraction(e.n1);
    const double starting = e.lit && e.n2 < IDLE_N2 ? (IDLE_N2 - e.n2) / (IDLE_N2 - LIGHT_OFF_N2) : 0.0;
    if (e.lit)
        approach(e.itt, ITT_IDLE + ITT_THRUST * power + ITT_START * starting, ITT_TAU);
    else
        approach(e.itt, f.total_air_temperature, ITT_COOL_TAU);

    const double sigma = f.air.density / atmosphere::SEA_LEVEL_DENSITY;
    if (!e.lit)
        e.fuel_flow = 0;
    else if (starting > 0)
        e.fuel_flow = FLOW_IDLE - (FLOW_IDLE - FLOW_LIGHT_OFF) * starting;
    else
        e.fuel_flow = FLOW_IDLE + (FLOW_MAX - FLOW_IDLE) * std::pow(power, 1.3) * (0.4 + 0.6 * sigma);

    approach(e.oil_pressure, 62 * std::pow(std::max(e.n2, 0.0) / 100, 0.8), OIL_PRESSURE_TAU);
    if (e.lit)
        approach(e.oil_temperature, 20 + 25 * e.n2 / 100, OIL_WARM_TAU);
    else
        approach(e.oil_temperature, f.total_air_temperature, OIL_COOL_TAU);
    e.vibration = e.lit ? 0.2 + 0.6 * e.n1 / 100 : 0.3 * e.n2 / 100;
    e.thrust = engine_thrust(s, e.n1);

    double& tank = s.fuel.*feed_tank(s.fuel, i);
    tank = std::max(0.0, tank - e.fuel_flow / LB_PER_GALLON / 3600 * DT);
}

}  // namespace

double lever_fraction(double lever) { return std::clamp(lever / LEVER_FULL, 0.0, 1.0); }

bool fuel_available(const State& s, int engine) { return s.fuel.*feed_tank(s.fuel, engine) > 0; }

double engine_thrust(const State& s, double n1) {
    const double x = std::clamp((n1 - THRUST_N1) / (MAX_N1 - THRUST_N1), 0.0, 1.0);
    return thrust_available(s) * x * x;
}

double n1_for_thrust(const State& s, double thrust) {
    const double fraction = std::clamp(thrust / thrust_available(s), 0.0, 1.0);
    return THRUST_N1 + (MAX_N1 - THRUST_N1) * std::sqrt(fraction);
}

double lever_for_n1(double n1) {
    return std::clamp((n2_of_n1(n1) - IDLE_N2) / (MAX_N2 - IDLE_N2), 0.0, 1.0) * LEVER_FULL;
}

void step_engines(State& s) {
    for (int i = 0; i < 2; ++i) step_engine(s, i);
}

}  // namespace aircraft_model
