#pragma once
// Everything the aircraft model knows, in physical units. The token table (tokens.cpp)
// turns it into the panel's units; the systems step it once per tick.
#include <array>
#include <cstdint>

#include "atmosphere.h"

namespace aircraft_model {

// One tick of the panel: 18 steps to the simulated second.
inline constexpr double DT = 1.0 / 18.0;

struct Engine {
    // Controls.
    double lever = 0;         // thrust lever, 0 idle to 16384 full
    bool fuel_valve = false;  // open
    bool generator_switch = false;
    int starter_ticks = 0;  // the starter stays engaged this many more ticks

    // What the engine does.
    bool lit = false;              // burning fuel
    bool starter_engaged = false;  // the starter motor turns it
    double n1 = 0, n2 = 0;         // percent
    double itt = 15;               // inter-turbine temperature, degrees Celsius
    double oil_temperature = 15;   // degrees Celsius
    double oil_pressure = 0;       // psi
    double fuel_flow = 0;          // pounds per hour
    double vibration = 0;          // 0 to 2.4 on the engine display's bars
    double thrust = 0;             // newtons

    bool generator_online = false;
    double generator_voltage = 0, generator_current = 0;
};

struct Electrics {
    bool battery_switch = false;
    double battery_charge = 0.95;  // state of charge, 0 to 1
    double battery_voltage = 0;    // terminal voltage
    double battery_current = 0;    // amperes, positive while the battery feeds the bus
    double bus_voltage = 0, bus_current = 0;
    double load = 0;  // amperes the consumers draw
};

enum class FuelFeed { All, Left, Right };

struct Fuel {
    double left = 0, right = 0, centre = 0;  // US gallons
    FuelFeed feed = FuelFeed::All;
};

struct Surfaces {
    double flap_target = 0, flaps = 0;         // 0 up to 16383 fully down
    double gear_handle = 16384, gear = 16383;  // handle 0 up, 16384 down; gear 0 up to 16383 down and locked
    double speed_brake = 0, spoilers = 0;      // lever target and surface position, 0 to 16384
    bool spoiler_arm = false;
    bool parking_brake = false;
    double pitch_trim = 0, roll_trim = 0, yaw_trim = 0;  // + nose up, right wing down, nose right (the trim page)
};

struct Lights {
    bool panel = false, strobe = false, landing = false, beacon = false, taxi = false;
    bool navigation = false, logo = false, wing = false, recognition = false;
    bool pitot_heat = false;
};

struct Autopilot {
    bool engaged = false, flight_director = false, yaw_damper = false;
    bool hdg = false, nav = false, app = false, bc = false, alt = false, spd = false, mach = false;

    // Selections.
    double heading = 0, course = 0;  // degrees
    double altitude = 0;             // feet
    double speed = 200;              // knots
    double mach_number = 0.70;
    double vertical_speed = 0;  // feet per minute

    double hold_heading = 0;  // flown with no lateral mode
    bool glideslope_captured = false;

    // What the modes command, for the flight director and, when engaged, the aircraft.
    double bank_command = 0;            // degrees, + right wing down
    double vertical_speed_command = 0;  // metres per second
    double pitch_command = 0;           // degrees, + nose up: the attitude flown to now
    double director_pitch = 0;          // degrees, + nose up: the attitude once on the commanded path
};

struct Flight {
    double latitude = 0, longitude = 0;    // degrees
    double altitude = 0;                   // metres above sea level
    double tas = 0;                        // true airspeed, metres per second
    double vertical_speed = 0;             // metres per second
    double heading = 0;                    // degrees, true and magnetic alike
    double pitch = 0, bank = 0;            // degrees, + nose up and right wing down
    double pitch_rate = 0, roll_rate = 0;  // degrees per second
    bool on_ground = true;
    double touchdown_vertical_speed = 0;   // metres per second at the last touchdown, + down
    double wind_from = 0, wind_speed = 0;  // degrees, metres per second
    double baro_setting = 29.92;           // inches of mercury
    double compass = 0;                    // the magnetic compass card, degrees

    // Derived at every step.
    atmosphere::Air air;                 // around the aircraft
    double thrust_lapse = 1;             // an engine's full thrust here over its sea-level static thrust
    double cas = 0, mach = 0;            // calibrated airspeed (m/s), Mach number
    double ground_speed = 0, track = 0;  // m/s, degrees
    double static_air_temperature = 15, total_air_temperature = 15;  // degrees Celsius
    double indicated_altitude = 0;                                   // feet, on the barometric setting
    double mass = 0;                                                 // kilograms
    double alpha = 0;                                                // angle of attack, degrees
    double lift_coefficient = 0;                                     // what the wing makes in the air
    bool stalled = false;                                            // beyond the wing's greatest lift
};

struct Radios {
    // Packed decimal, as the radio units show them: upper row active, lower row standby.
    std::uint32_t com1 = 0, com1_standby = 0, com2 = 0, com2_standby = 0;
    std::uint32_t nav1 = 0, nav1_standby = 0, nav2 = 0, nav2_standby = 0;
    std::uint32_t adf = 0, adf_extra = 0;  // three middle digits; leading digit and tenths
    std::uint32_t transponder = 0;
};

struct Navigation {
    bool gps_source = false;  // the navigation source: NAV radio or GPS flight plan
    std::uint32_t leg = 0;    // index of the active waypoint in the flight plan

    // NAV1 receiver.
    const char* nav1_ident = "";
    double dme = 0;                   // nautical miles
    double course_deviation = 0;      // -127 to 127, positive while the course lies to the right
    double glideslope_deviation = 0;  // -127 to 127, positive while the path lies below
    bool glideslope = false;
    double glideslope_distance = 0;  // metres to the glideslope antenna
    // Bearing pointers, relative to the nose; parked at 90 without a station.
    double adf_bearing = 90, vor2_bearing = 90;

    // GPS.
    bool waypoint_valid = false;
    const char* waypoint_ident = "";
    double waypoint_latitude = 0, waypoint_longitude = 0;
    double waypoint_distance = 0;  // metres
    double waypoint_bearing = 0;   // degrees
    double cross_track = 0;        // metres, positive while the aircraft is left of the leg
    double leg_track = 0;          // degrees

    // The line the NAV mode follows: its direction and the aircraft's distance to the
    // right of it; valid while the source receives it.
    bool line_valid = false;
    double line_course = 0, line_offset = 0;  // degrees, metres
    double line_gain = 100;                   // metres of offset per degree of intercept
};

struct Clock {
    std::int64_t ticks = 0;  // into the local day
    int day = 1;             // of the month, 1 to 31
};

struct Warnings {
    bool oil_pressure = false, low_fuel = false, configuration = false, overspeed = false;
    bool stall = false;  // buffet: near or beyond the greatest lift
};

// The pilot's hands and feet (host::FlightControl), held until set again. Thrust and pitch trim
// move the levers and the trim when set, so they are not kept here.
struct Controls {
    double pitch = 0, roll = 0, yaw = 0;     // -1 to 1: + pull, + right, + right rudder
    double brake_left = 0, brake_right = 0;  // 0 to 1
    double steering = 0;                     // -1 to 1, + right
};

struct Apu {
    bool available = false;  // as the panel's APU knob has it: running, its generator and bleed on line
};

struct State {
    double tick = 0;
    Electrics electrics;
    std::array<Engine, 2> engines;
    Fuel fuel;
    Surfaces surfaces;
    Lights lights;
    Autopilot autopilot;
    Flight flight;
    Radios radios;
    Navigation navigation;
    Clock clock;
    Warnings warnings;
    Controls controls;
    Apu apu;
    // Fuel-valve events since the last step, resolved at the step (see events.cpp).
    std::array<bool, 2> valve_requests{};
};

}  // namespace aircraft_model
