// The token table, in catalogue order: each token's range, how it reads from the state
// and, for the quantities an outside write may set, how it writes back.
#include "tokens.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "atmosphere.h"
#include "frame/catalogue.h"
#include "geo.h"
#include "navdata.h"
#include "radio/radio.h"
#include "systems.h"

namespace aircraft_model {

namespace {

using namespace frame::tok;

// Metres along the meridian, taking its full circle as 40,007,000 m: 45 degrees reads as
// 5,000,875.
constexpr double LATITUDE_UNITS = 40007000.0 / 360;  // per degree
// A full turn is 2^48 units, so 90 degrees east reads as 2^46. The whole range stays below 2^53,
// where a double still holds every whole unit.
constexpr double LONGITUDE_UNITS = 281474976710656.0 / 360;
// Metres in a foot. Besides altitudes it converts VERTICAL_SPEED, which is in feet per second;
// SELECTED_VERTICAL_SPEED is in feet per minute and passes through unconverted.
constexpr double FEET = 0.3048;
constexpr double KNOTS = 1852.0 / 3600;
// The state keeps the barometric setting in inches only; BARO_HPA converts on the way in and out,
// so it and BARO_INHG share one field. 29.92 inches reads as about 1013.2 hPa.
constexpr double HPA_PER_INHG = 33.8639;
// The low oil pressure limit in systems.cpp, 1000 / 147 or about 6.8 psi, therefore reads as 1000
// on the panel. Change the two together.
constexpr double OIL_PRESSURE_UNITS = 147.0;              // per psi
// Upper ends of the fuel ranges. Together they bound FUEL_TOTAL_WEIGHT: (2 * 700 + 250) * 6.7 =
// 11055 pounds.
constexpr double WING_TANK = 700.0, CENTRE_TANK = 250.0;  // gallons
// Units per Mach 1: Mach 0.78 reads as 15974.4.
constexpr double MACH_UNITS = 20480.0;
// Must agree with DT in state.h and with the length of the day in step_clock(), or the clock shown
// would drift from the ticks counted.
constexpr std::int64_t TICKS_PER_SECOND = 18;

// Panel temperatures are on the absolute Rankine scale: 15 degrees Celsius reads as 518.67. It is
// constexpr because the table also uses it for the ends of its ranges.
constexpr double rankine(double celsius) { return (celsius + 273.15) * 1.8; }
// The exact inverse of rankine(), so a temperature read and written back stays where it was, apart
// from rounding.
constexpr double celsius(double rankine) { return rankine / 1.8 - 273.15; }
constexpr double flag(bool on) { return on ? 1.0 : 0.0; }

// The clock: hours, minutes and seconds of the local time, each writable on its own.
std::int64_t seconds_of_day(const Clock& c) { return c.ticks / TICKS_PER_SECOND; }
// The unit is the part's length in seconds and the modulo is how many of them make up the next
// larger part. At 13:45:30, which is 49530 s, the minutes are 49530 / 60 = 825, and 825 % 60 = 45.
double clock_part(const Clock& c, int unit, int modulo) {
    return static_cast<double>(seconds_of_day(c) / unit % modulo);
}
// Shifts the tick count by the difference between the wanted part and the present one, so the
// other two parts and the ticks within the current second survive. Setting the minutes from 45 to
// 10 adds (10 - 45) * 60 * 18 = -37800 ticks. A value from 0 to modulo - 1 neither carries into
// another part nor leaves the day, so the day of the month needs no change.
void set_clock_part(Clock& c, int unit, int modulo, double value) {
    const std::int64_t now = seconds_of_day(c);
    const std::int64_t part = now / unit % modulo;
    // The cast drops a fraction: 10.9 minutes sets 10.
    c.ticks += (static_cast<std::int64_t>(value) - part) * unit * TICKS_PER_SECOND;
}

// An altitude or speed written in the panel's units moves the true quantity by as much.
void set_indicated_altitude(State& s, double feet) {
    // The true altitude moves by the change in the indicated one, which keeps the offset that the
    // barometric setting makes between them. With 5000 ft indicated at 1500 m, writing 6000 adds
    // 304.8 m and gives 1804.8 m.
    Flight& f = s.flight;
    f.altitude = std::clamp(f.altitude + (feet - f.indicated_altitude) * FEET, navdata::HOME.elevation, CEILING);
    // Stored at once, not left to the next derive_air_data(): a second write before the next step
    // would otherwise measure its change from the old reading and move the aircraft twice.
    f.indicated_altitude = feet;
    // The clamp yields exactly the field elevation at its lower end, so an altitude written at or
    // below the field puts the aircraft on the ground and one above it lifts it off.
    f.on_ground = f.altitude <= navdata::HOME.elevation;
}
// Sets the altitude outright, with no barometric offset involved. The indicated altitude is not
// touched here; it is among the quantities derived at every step.
void set_true_altitude(State& s, double metres) {
    s.flight.altitude = std::clamp(metres, navdata::HOME.elevation, CEILING);
    s.flight.on_ground = s.flight.altitude <= navdata::HOME.elevation;
}

// Airspeeds written stay below the model's limit.
void set_tas(State& s, double tas) {
    // The limit depends on the altitude held at this moment, so when altitude and airspeed are
    // written together, the altitude has to come first for the speed to be converted and limited
    // at the new height. A written Mach 0.95 ends up as 0.9 times the local speed of sound.
    // Calibrated airspeed and Mach number follow at the next derivation.
    s.flight.tas = std::clamp(tas, 0.0, MAX_MACH * atmosphere::speed_of_sound(s.flight.altitude));
}

// Checks on a packed radio word before it is stored: a word passes if the radio code can decode it
// as a frequency in the band. The state goes unused here but keeps the signature the same as that
// of the ADF checks, which need it.
bool com(const State&, std::uint32_t w) { return radio::frequency(w, radio::Band::Com).has_value(); }
bool nav(const State&, std::uint32_t w) { return radio::frequency(w, radio::Band::Nav).has_value(); }
// An ADF frequency is split over two words, so a new middle part is judged together with the extra
// digits now stored. When both halves change, the first one written is checked against the old
// value of the other.
bool adf_middle(const State& s, std::uint32_t w) { return radio::adf_tenths({w, s.radios.adf_extra}).has_value(); }
// The same check from the other side: new extra digits against the stored middle part.
bool adf_extra(const State& s, std::uint32_t w) { return radio::adf_tenths({s.radios.adf, w}).has_value(); }
bool transponder(const State&, std::uint32_t w) { return radio::valid_transponder(w); }

// Both macros make lambdas without captures, which can stand in a constexpr table. The expression
// or statement refers to the parameters by name: s is the state and v the written value in panel
// units. Some expressions, such as the ground elevation, do not use s.
#define READ(expression) []([[maybe_unused]] const State& s) -> double { return (expression); }
#define WRITE(statement) [](State& s, double v) { statement; }
// A switch or mode: 0 or 1; a written value of a half or more sets it.
#define FLAG(token, field) \
    { token, 0, 1, READ(flag(s.field)), WRITE(s.field = v >= 0.5) }
// For conditions the model works out itself. There is no WRITE, so the token can be read but not
// set.
#define DERIVED_FLAG(token, expression) \
    { token, 0, 1, READ(flag(expression)) }
// A written angle is wrapped into one turn before it is stored; reading passes the field on as it
// is.
#define ANGLE(token, field) \
    { token, 0, 360, READ(s.field), WRITE(s.field = geo::wrap360(v)) }

// Each entry gives the token, its range in panel units, the reader and, where writing is allowed,
// the writer, which undoes the reader's conversion. Writing the flap or spoiler position also sets
// its target, since step_surfaces() would otherwise drive the surface back to the old one. The
// gear position is written alone, so the gear then travels on towards its handle.
constexpr auto NUMBERS = std::to_array<NumberToken>({
    {TICK, 0, 9e15, READ(s.tick), WRITE(s.tick = std::min(v, 4.5e15))},  // whole counts, exact in a double
    {GROUND_ELEVATION, -1e6, 1e7, READ(navdata::HOME.elevation * 256)},
    {CLOCK_HOUR, 0, 23, READ(clock_part(s.clock, 3600, 24)), WRITE(set_clock_part(s.clock, 3600, 24, v))},
    {CLOCK_MINUTE, 0, 59, READ(clock_part(s.clock, 60, 60)), WRITE(set_clock_part(s.clock, 60, 60, v))},
    {CLOCK_SECOND, 0, 59, READ(clock_part(s.clock, 1, 60)), WRITE(set_clock_part(s.clock, 1, 60, v))},
    FLAG(PANEL_LIGHTS, lights.panel),
    FLAG(STROBE_LIGHTS, lights.strobe),
    FLAG(PITOT_HEAT, lights.pitot_heat),
    FLAG(LANDING_LIGHTS, lights.landing),
    {RADIO_DISTANCE, 0, 400, READ(s.navigation.dme)},
    {ADF_BEARING, 0, 360, READ(s.navigation.adf_bearing)},
    {COURSE_DEVIATION, -127, 127, READ(s.navigation.course_deviation)},
    {GLIDESLOPE_DEVIATION, -127, 127, READ(s.navigation.glideslope_deviation)},
    DERIVED_FLAG(GLIDESLOPE_AVAILABLE, s.navigation.glideslope),
    {VOR2_BEARING, 0, 360, READ(s.navigation.vor2_bearing)},
    DERIVED_FLAG(CABIN_RATE_AUTO_FLAP_FLAG, s.flight.on_ground),
    {AIRSPEED, 0, 700, READ(s.flight.cas / KNOTS),
     WRITE(set_tas(s, atmosphere::tas_from_cas(v* KNOTS, s.flight.altitude)))},
    {SPEED_RATIO, 0, MACH_UNITS, READ(s.flight.mach* MACH_UNITS),
     WRITE(set_tas(s, v / MACH_UNITS * atmosphere::speed_of_sound(s.flight.altitude)))},
    {LATITUDE, -90 * LATITUDE_UNITS, 90 * LATITUDE_UNITS, READ(s.flight.latitude* LATITUDE_UNITS),
     WRITE(s.flight.latitude = v / LATITUDE_UNITS)},
    {LONGITUDE, -180 * LONGITUDE_UNITS, 180 * LONGITUDE_UNITS, READ(s.flight.longitude* LONGITUDE_UNITS),
     WRITE(s.flight.longitude = geo::wrap180(v / LONGITUDE_UNITS))},
    {ALTITUDE, -2000, 70000, READ(s.flight.indicated_altitude), WRITE(set_indicated_altitude(s, v))},
    {BARO_HPA, 28 * HPA_PER_INHG, 31 * HPA_PER_INHG, READ(s.flight.baro_setting* HPA_PER_INHG),
     WRITE(s.flight.baro_setting = v / HPA_PER_INHG)},
    {BARO_INHG, 28, 31, READ(s.flight.baro_setting), WRITE(s.flight.baro_setting = v)},
    // The model flies nose up and right wing down positive; the catalogue has them the other way.
    {PITCH, -90, 90, READ(-s.flight.pitch), WRITE(s.flight.pitch = -v)},
    {BANK, -90, 90, READ(-s.flight.bank), WRITE(s.flight.bank = -v)},
    ANGLE(HEADING, flight.heading),
    ANGLE(COMPASS_HEADING, flight.compass),
    {COURSE_SYMBOL_HEADING, 0, 360, READ(s.flight.heading)},
    FLAG(AP_ENGAGED, autopilot.engaged),
    FLAG(NAV_MODE, autopilot.nav),
    FLAG(HDG_MODE, autopilot.hdg),
    ANGLE(SELECTED_HEADING, autopilot.heading),
    FLAG(ALT_MODE, autopilot.alt),
    {SELECTED_ALTITUDE, 0, 45000, READ(s.autopilot.altitude), WRITE(s.autopilot.altitude = v)},
    FLAG(APP_MODE, autopilot.app),
    FLAG(BC_MODE, autopilot.bc),
    FLAG(YAW_DAMPER, autopilot.yaw_damper),
    FLAG(SPD_MODE, autopilot.spd),
    {SELECTED_SPEED, 100, 340, READ(s.autopilot.speed), WRITE(s.autopilot.speed = v)},
    FLAG(MACH_MODE, autopilot.mach),
    {SELECTED_MACH, 0.4, 0.82, READ(s.autopilot.mach_number), WRITE(s.autopilot.mach_number = v)},
    {SELECTED_VERTICAL_SPEED, -6000, 6000, READ(s.autopilot.vertical_speed), WRITE(s.autopilot.vertical_speed = v)},
    DERIVED_FLAG(AUTOTHROTTLE, s.autopilot.spd || s.autopilot.mach),
    {THRUST_LEVER_LEFT, 0, LEVER_FULL, READ(s.engines[0].lever), WRITE(s.engines[0].lever = v)},
    {THRUST_LEVER_RIGHT, 0, LEVER_FULL, READ(s.engines[1].lever), WRITE(s.engines[1].lever = v)},
    {FUEL_RIGHT, 0, WING_TANK, READ(s.fuel.right), WRITE(s.fuel.right = v)},
    {FUEL_LEFT, 0, WING_TANK, READ(s.fuel.left), WRITE(s.fuel.left = v)},
    {FUEL_CENTRE, 0, CENTRE_TANK, READ(s.fuel.centre), WRITE(s.fuel.centre = v)},
    FLAG(PARKING_BRAKE, surfaces.parking_brake),
    FLAG(SPOILER_ARM, surfaces.spoiler_arm),
    {SPOILER_POSITION, 0, SPOILERS_FULL, READ(s.surfaces.spoilers),
     WRITE(s.surfaces.spoilers = s.surfaces.speed_brake = v)},
    {FLAP_POSITION, 0, FLAPS_FULL, READ(s.surfaces.flaps), WRITE(s.surfaces.flaps = s.surfaces.flap_target = v)},
    {GEAR_HANDLE, 0, LEVER_FULL, READ(s.surfaces.gear_handle), WRITE(s.surfaces.gear_handle = v)},
    {GEAR_POSITION, 0, GEAR_DOWN, READ(s.surfaces.gear), WRITE(s.surfaces.gear = v)},
    {CLOCK_LOWER_WINDOW, 1, 31, READ(s.clock.day), WRITE(s.clock.day = static_cast<int>(v))},
    {CABIN_PRESSURE_INPUT, 0, 20000, READ(s.flight.air.pressure / 100 * 16)},
    {TOTAL_AIR_TEMPERATURE, -1, 1, READ(s.flight.total_air_temperature / 256)},
    FLAG(MASTER_BATTERY, electrics.battery_switch),
    FLAG(BEACON_LIGHTS, lights.beacon),
    FLAG(TAXI_LIGHTS, lights.taxi),
    DERIVED_FLAG(WARNING_1, s.warnings.oil_pressure),
    DERIVED_FLAG(WARNING_2, s.warnings.low_fuel),
    DERIVED_FLAG(WARNING_3, s.warnings.configuration),
    DERIVED_FLAG(WARNING_4, s.warnings.overspeed || s.warnings.stall),
    {VERTICAL_SPEED, -500, 500, READ(s.flight.vertical_speed / FEET), WRITE(s.flight.vertical_speed = v * FEET)},
    {OIL_TEMP_ENG1, rankine(-80), rankine(200), READ(rankine(s.engines[0].oil_temperature)),
     WRITE(s.engines[0].oil_temperature = celsius(v))},
    {OIL_PRESSURE_ENG1, 0, 100 * OIL_PRESSURE_UNITS, READ(s.engines[0].oil_pressure* OIL_PRESSURE_UNITS),
     WRITE(s.engines[0].oil_pressure = v / OIL_PRESSURE_UNITS)},
    FLAG(GENERATOR1, engines[0].generator_switch),
    {OIL_TEMP_ENG2, rankine(-80), rankine(200), READ(rankine(s.engines[1].oil_temperature)),
     WRITE(s.engines[1].oil_temperature = celsius(v))},
    {OIL_PRESSURE_ENG2, 0, 100 * OIL_PRESSURE_UNITS, READ(s.engines[1].oil_pressure* OIL_PRESSURE_UNITS),
     WRITE(s.engines[1].oil_pressure = v / OIL_PRESSURE_UNITS)},
    FLAG(GENERATOR2, engines[1].generator_switch),
    FLAG(NAV_LIGHTS, lights.navigation),
    FLAG(LOGO_LIGHTS, lights.logo),
    FLAG(WING_LIGHTS, lights.wing),
    FLAG(RECOGNITION_LIGHTS, lights.recognition),
    {N1_ENG1, 0, 110, READ(s.engines[0].n1), WRITE(s.engines[0].n1 = v)},
    {N2_ENG1, 0, 110, READ(s.engines[0].n2), WRITE(s.engines[0].n2 = v)},
    {ITT_ENG1, rankine(-80), rankine(1200), READ(rankine(s.engines[0].itt)), WRITE(s.engines[0].itt = celsius(v))},
    {FUEL_FLOW_ENG1, 0, 5000, READ(s.engines[0].fuel_flow)},
    {VIBRATION_ENG1, 0, 2.4, READ(s.engines[0].vibration)},
    {N1_ENG2, 0, 110, READ(s.engines[1].n1), WRITE(s.engines[1].n1 = v)},
    {N2_ENG2, 0, 110, READ(s.engines[1].n2), WRITE(s.engines[1].n2 = v)},
    {ITT_ENG2, rankine(-80), rankine(1200), READ(rankine(s.engines[1].itt)), WRITE(s.engines[1].itt = celsius(v))},
    {FUEL_FLOW_ENG2, 0, 5000, READ(s.engines[1].fuel_flow)},
    {VIBRATION_ENG2, 0, 2.4, READ(s.engines[1].vibration)},
    {ELECTRICAL_LOAD, 0, 1000, READ(s.electrics.load)},
    {BATTERY_CURRENT, -100, 1000, READ(s.electrics.battery_current)},
    {BATTERY_VOLTAGE, 0, 30, READ(s.electrics.battery_voltage)},
    {MAIN_BUS_VOLTAGE, 0, 30, READ(s.electrics.bus_voltage)},
    {MAIN_BUS_CURRENT, 0, 1000, READ(s.electrics.bus_current)},
    {GENERATOR1_VOLTAGE, 0, 30, READ(s.engines[0].generator_voltage)},
    {GENERATOR1_CURRENT, 0, 1000, READ(s.engines[0].generator_current)},
    {GENERATOR2_VOLTAGE, 0, 30, READ(s.engines[1].generator_voltage)},
    {GENERATOR2_CURRENT, 0, 1000, READ(s.engines[1].generator_current)},
    {PITCH_TRIM, -0.42, 0.42, READ(s.surfaces.pitch_trim), WRITE(s.surfaces.pitch_trim = v)},
    {ROLL_TRIM, -0.17, 0.17, READ(s.surfaces.roll_trim), WRITE(s.surfaces.roll_trim = v)},
    {YAW_TRIM, -0.17, 0.17, READ(s.surfaces.yaw_trim), WRITE(s.surfaces.yaw_trim = v)},
    {FUEL_TOTAL_WEIGHT, 0, (2 * WING_TANK + CENTRE_TANK) * LB_PER_GALLON,
     READ((s.fuel.left + s.fuel.right + s.fuel.centre) * LB_PER_GALLON)},
    FLAG(FLIGHT_DIRECTOR, autopilot.flight_director),
    {FD_PITCH, -30, 30, READ(s.autopilot.flight_director ? -s.autopilot.director_pitch : 0.0)},
    {FD_BANK, -30, 30, READ(s.autopilot.flight_director ? -s.autopilot.bank_command : 0.0)},
    {STATIC_AIR_TEMPERATURE, -100, 60, READ(s.flight.static_air_temperature)},
    {ALTITUDE_METRES, -1000, 20000, READ(s.flight.altitude), WRITE(set_true_altitude(s, v))},
    {GROUND_SPEED_MPS, 0, 500, READ(s.flight.ground_speed)},
    {GPS_WAYPOINT_DISTANCE, 0, 2.1e7, READ(s.navigation.waypoint_distance)},
    {CROSS_TRACK, -1.1e7, 1.1e7, READ(s.navigation.cross_track)},
    {NEXT_WAYPOINT_LATITUDE, -90, 90, READ(s.navigation.waypoint_latitude)},
    {NEXT_WAYPOINT_LONGITUDE, -180, 180, READ(s.navigation.waypoint_longitude)},
    {LEG_TRACK, 0, 360, READ(s.navigation.leg_track)},
    FLAG(NAV_SOURCE, navigation.gps_source),
    ANGLE(SELECTED_COURSE, autopilot.course),
    {WAYPOINT_BEARING, 0, 360, READ(s.navigation.waypoint_bearing)},
    DERIVED_FLAG(WAYPOINT_VALID, s.navigation.waypoint_valid),
    {GROUND_SPEED, 0, 1000, READ(s.flight.ground_speed / KNOTS)},
    {WAYPOINT_DISTANCE, 0, 11000, READ(s.navigation.waypoint_distance / geo::METRES_PER_NM)},
    FLAG(FUEL_VALVE_ENG1, engines[0].fuel_valve),
    FLAG(FUEL_VALVE_ENG2, engines[1].fuel_valve),
});

#undef READ
#undef WRITE
#undef FLAG
#undef DERIVED_FLAG
#undef ANGLE

// These words are kept and passed on in packed form, never converted to a number. The member
// pointer names the field in Radios and the function decides whether a new word is acceptable;
// active and standby rows share the check of their band.
constexpr auto PACKED = std::to_array<PackedToken>({
    {ADF_FREQUENCY, &Radios::adf, adf_middle},
    {ADF_FREQUENCY_EXTRA, &Radios::adf_extra, adf_extra},
    {COM1_FREQUENCY, &Radios::com1, com},
    {NAV1_FREQUENCY, &Radios::nav1, nav},
    {NAV2_FREQUENCY, &Radios::nav2, nav},
    {TRANSPONDER_CODE, &Radios::transponder, transponder},
    {COM1_FREQUENCY_LOWER, &Radios::com1_standby, com},
    {COM2_FREQUENCY, &Radios::com2, com},
    {COM2_FREQUENCY_LOWER, &Radios::com2_standby, com},
    {NAV1_FREQUENCY_LOWER, &Radios::nav1_standby, nav},
    {NAV2_FREQUENCY_LOWER, &Radios::nav2_standby, nav},
});

// Gives empty text while no waypoint is valid, so an identifier left from an earlier one does not
// show.
const char* waypoint(const State& s) { return s.navigation.waypoint_valid ? s.navigation.waypoint_ident : ""; }

// The readers return the pointer held in the state, not a copy, so the text behind it must outlive
// its use.
constexpr auto TEXTS = std::to_array<TextToken>({
    {NAV1_IDENT, [](const State& s) { return s.navigation.nav1_ident; }},
    {NEXT_WAYPOINT_IDENT, waypoint},
    {WAYPOINT_IDENT, waypoint},
});

// Tokens listed by number alone, with no range, reader or field of the state behind them.
constexpr auto HELD =
    std::to_array<std::uint32_t>({REFRESHED_0x0, REFRESHED_0x41, REFRESHED_0x266, REFRESHED_0x268, REFRESHED_0x33E,
                                  REFRESHED_0x344, REFRESHED_0x346, REFRESHED_0x389});

}  // namespace

// The four accessors return views of constant tables with static storage, so a caller may keep the
// span for the life of the program.
std::span<const NumberToken> number_tokens() { return NUMBERS; }
std::span<const PackedToken> packed_tokens() { return PACKED; }
std::span<const TextToken> text_tokens() { return TEXTS; }
std::span<const std::uint32_t> held_tokens() { return HELD; }

}  // namespace aircraft_model
