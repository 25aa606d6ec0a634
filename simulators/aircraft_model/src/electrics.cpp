// A 24-volt battery, two engine-driven generators, the APU's generator and one main bus.
// The battery sags under load and recovers on the generators, which also charge it. A
// starter draws from the bus only when there is no APU bleed air to turn it.
#include <algorithm>

#include "systems.h"

namespace aircraft_model {

namespace {

constexpr double BATTERY_CAPACITY = 40.0;     // ampere-hours
constexpr double BATTERY_RESISTANCE = 0.012;  // ohms
constexpr double CHARGE_RESISTANCE = 0.1;     // ohms between the bus and a low battery
constexpr double MAX_CHARGE = 25.0;           // amperes
constexpr double TAPER_FROM = 0.9;            // state of charge above which the charge current tapers to 0 at full
constexpr double GENERATOR_VOLTS = 28.0;
constexpr double GENERATOR_ONLINE_N2 = 45.0;  // percent
constexpr double POWERED_VOLTS = 18.0;        // the least bus voltage the avionics work on

// Consumers, amperes.
constexpr double AVIONICS = 32, STARTER = 220, PITOT_HEAT = 12, PANEL_LIGHTS = 4;
constexpr double LANDING = 18, TAXI = 5, NAVIGATION = 4, BEACON = 2, STROBE = 6, LOGO = 3, WING = 3, RECOGNITION = 3;

// Open-circuit voltage of the battery at a state of charge: 25 V full, 20.5 V at a
// tenth, falling steeply below.
double open_circuit(double charge) { return charge >= 0.1 ? 20 + 5 * charge : 14 + 65 * charge; }

double consumers(const State& s) {
    const Lights& l = s.lights;
    double amperes = AVIONICS;
    for (const Engine& e : s.engines) amperes += e.starter_engaged && !s.apu.available ? STARTER : 0;
    amperes += l.pitot_heat ? PITOT_HEAT : 0;
    amperes += l.panel ? PANEL_LIGHTS : 0;
    amperes += (l.landing ? LANDING : 0) + (l.taxi ? TAXI : 0) + (l.navigation ? NAVIGATION : 0) +
               (l.beacon ? BEACON : 0) + (l.strobe ? STROBE : 0) + (l.logo ? LOGO : 0) + (l.wing ? WING : 0) +
               (l.recognition ? RECOGNITION : 0);
    return amperes;
}

}  // namespace

bool bus_powered(const State& s) { return s.electrics.bus_voltage >= POWERED_VOLTS; }

void step_electrics(State& s) {
    Electrics& el = s.electrics;
    int online = 0;
    for (Engine& e : s.engines) {
        e.generator_online = e.generator_switch && e.n2 >= GENERATOR_ONLINE_N2;
        online += e.generator_online;
    }
    const int sources = online + (s.apu.available ? 1 : 0);

    const double battery = open_circuit(el.battery_charge);
    double charge = 0;
    if (sources > 0) {
        // A filling battery takes less: nothing once it is full.
        const double limit = MAX_CHARGE * std::clamp((1 - el.battery_charge) / (1 - TAPER_FROM), 0.0, 1.0);
        charge = el.battery_switch ? std::clamp((GENERATOR_VOLTS - battery) / CHARGE_RESISTANCE, 0.0, limit) : 0;
        el.load = consumers(s);
        el.bus_voltage = GENERATOR_VOLTS;
        el.battery_current = -charge;
        el.battery_voltage = el.battery_switch ? GENERATOR_VOLTS : battery;
    } else if (el.battery_switch) {
        el.load = consumers(s);
        el.battery_current = el.load;
        el.battery_voltage = std::max(0.0, battery - el.load * BATTERY_RESISTANCE);
        el.bus_voltage = el.battery_voltage;
    } else {
        el.load = el.battery_current = el.bus_voltage = 0;
        el.battery_voltage = battery;
    }
    el.bus_current = el.load + charge;
    for (Engine& e : s.engines) {
        e.generator_voltage = e.generator_online ? GENERATOR_VOLTS : 0;
        e.generator_current = e.generator_online ? el.bus_current / sources : 0;
    }
    el.battery_charge = std::clamp(el.battery_charge - el.battery_current * DT / 3600 / BATTERY_CAPACITY, 0.0, 1.0);
}

}  // namespace aircraft_model
