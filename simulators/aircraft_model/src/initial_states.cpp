// cold-and-dark: parked on the runway 27 threshold at the home airport, everything off,
// the parking brake set, the radios on the home airport's frequencies. In both states the
// fuel feeds from the left tank, as the panel's selector shows it after every load.
// cruise: flight level 310 at Mach 0.72 on the last leg of the flight plan, both
// engines and generators on, the autopilot flying NAV on the GPS with ALT and MAC.
#include "initial_states.h"

#include <array>
#include <cmath>

#include "atmosphere.h"
#include "geo.h"
#include "navdata.h"
#include "systems.h"

namespace aircraft_model {

namespace {

constexpr double FEET = 0.3048;
constexpr std::int64_t HOUR = 3600 * 18;  // ticks

void radios_at_home(Radios& r) {
    r.com1 = 0x1810, r.com1_standby = 0x2150;  // 118.10, 121.50
    r.com2 = 0x1990, r.com2_standby = 0x2175;  // 119.90, 121.75
    r.nav1 = 0x1030, r.nav1_standby = 0x1340;  // the ILS, the airport's VOR
    r.nav2 = 0x1680, r.nav2_standby = 0x1340;  // the other VOR, the airport's
    r.adf = 0x375, r.adf_extra = 0x000;        // the NDB, 375.0 kHz
    r.transponder = 0x1200;
}

void cold_and_dark(State& s) {
    Flight& f = s.flight;
    f.latitude = navdata::HOME.threshold.lat;
    f.longitude = navdata::HOME.threshold.lon;
    f.altitude = navdata::HOME.elevation;
    f.heading = f.compass = navdata::HOME.runway_heading;
    f.on_ground = true;
    const double ambient = atmosphere::temperature(f.altitude) - 273.15;
    for (Engine& e : s.engines) e.itt = e.oil_temperature = ambient;

    s.surfaces.parking_brake = true;
    s.surfaces.pitch_trim = 0.12;              // set for takeoff
    s.fuel = {500, 500, 150, FuelFeed::Left};  // where the panel's selector comes up
    radios_at_home(s.radios);
    Autopilot& ap = s.autopilot;
    ap.heading = ap.course = navdata::HOME.runway_heading;
    ap.altitude = 5000;
    s.clock = {8 * HOUR, 14};
}

void cruise(State& s) {
    Flight& f = s.flight;
    f.latitude = 48.471671;
    f.longitude = 9.051020;
    f.altitude = 31000 * FEET;
    f.tas = 0.72 * atmosphere::speed_of_sound(f.altitude);
    f.on_ground = false;
    s.navigation.gps_source = true;
    s.navigation.leg = 3;
    f.heading = f.compass = geo::bearing({f.latitude, f.longitude}, navdata::FLIGHT_PLAN[3].position);

    s.surfaces.gear_handle = s.surfaces.gear = 0;
    s.electrics.battery_switch = true;
    for (Engine& e : s.engines) {
        e.fuel_valve = e.generator_switch = e.lit = true;
        e.n2 = IDLE_N2 + 25;
        e.n1 = MAX_N1 - 10;
        e.itt = 650;
        e.oil_temperature = 41;
        e.oil_pressure = 55;
    }
    s.fuel = {420, 420, 0, FuelFeed::Left};  // where the panel's selector comes up
    Lights& l = s.lights;
    l.navigation = l.logo = l.beacon = l.strobe = l.pitot_heat = true;
    radios_at_home(s.radios);
    s.radios.nav1 = 0x1680;  // DOR behind
    Autopilot& ap = s.autopilot;
    ap.engaged = ap.yaw_damper = ap.flight_director = true;
    ap.nav = ap.alt = ap.mach = true;
    ap.heading = ap.course = 270;
    ap.altitude = 31000;
    ap.speed = 250;
    ap.mach_number = 0.72;
    s.clock = {10 * HOUR + HOUR / 2, 14};
}

constexpr std::array STATES{
    InitialState{"cold-and-dark", cold_and_dark},
    InitialState{"cruise", cruise},
};

}  // namespace

std::span<const InitialState> initial_states() { return STATES; }

void settle(State& s) {
    const State before = s;
    for (int i = 0; i < 30 * 18; ++i) step(s);
    Flight& f = s.flight;
    f.latitude = before.flight.latitude;
    f.longitude = before.flight.longitude;
    f.altitude = before.flight.altitude;
    s.fuel = before.fuel;
    s.electrics.battery_charge = before.electrics.battery_charge;
    s.clock = before.clock;
    s.tick = before.tick;
    s.navigation.leg = before.navigation.leg;
    derive_air_data(s);
    step_navigation(s);
    step_warnings(s);
}

const InitialState* initial_state(std::string_view name) {
    for (const InitialState& state : STATES)
        if (name == state.name) return &state;
    return nullptr;
}

}  // namespace aircraft_model
