/*
 * Turns three hand-kept lists into compile-time constants and constexpr tables that carry the same
 * rows in the same order. Each list macro takes the name of a second macro and applies it to every
 * row; small helper macros, defined just before an expansion and undefined right after it, decide
 * whether a row becomes a constant or a table entry. Nothing here runs at start-up or holds
 * changing state, and the inline definitions let many sources include the header and share one
 * object. One order matters: the constants in var must be expanded before shared_catalogue, whose
 * entries are built from them.
 */
#pragma once
// Catalogue of the simulator token variables the panel reads, the key events it sends
// and the panel's twenty named shared variables.
//
// Each list is an X-macro, so one list yields both the named constants (frame::tok,
// frame::evt, frame::var) and the run-time tables (frame::token_catalogue,
// frame::event_catalogue, frame::shared_catalogue). The token and event lists are
// ordered by id and every id appears exactly once; the shared variables are in the
// order their owner registers them.
#include <cstdint>

namespace frame {

// How a token's value field is read.
enum class Form : std::uint8_t {
    // Read through TokenVar::number(). Flags, switch states and counters use this form as well, so
    // a yes/no token arrives as the double 0.0 or 1.0 and not as an integer. The enumerators count
    // up from 0, and the host writes the form into TokenVar::type as a plain integer; since host
    // and modules are built separately, reordering these lines changes the codes on one side until
    // both are rebuilt.
    Number,  // 64-bit float
    // Read through TokenVar::packed(). The hexadecimal spelling of the word is the decimal
    // reading: 0x1200 stands for the digits 1200, though as an integer it is 4608. Digit k,
    // counted from the right and starting at 0, is (word >> 4 * k) & 0xF, so k = 2 gives 2 here.
    // Eight digits fill the 32 bits. Arithmetic on the raw word goes wrong at a carry, as 0x1209 +
    // 1 is 0x120A and not 0x1210.
    Packed,  // packed decimal, one digit per 4 bits, lowest digit lowest, in the low 32 bits
    // Read through TokenVar::text(), which turns a null pointer into an empty string. The value
    // field holds only the address; the characters stay in the host's storage, so a reader that
    // needs them later has to copy them rather than keep the pointer.
    Text,    // pointer to zero-terminated text
};

// Token variables. Flags are compared with exactly 1.0. "refreshed only" marks records a
// module refreshes at every update and never reads.
//
// A signed token's meaning says which way is +: the sign its gauges draw. The attitude
// sphere shifts its picture up by pitch and turns it clockwise by bank, so + pitch is nose
// down and + bank left wing down, and the flight director's commands compare with them;
// the deviation bar and glideslope pointer move right and down for +, toward the course
// and the path; the trim page reads UP, right and right for +. Every simulator converts
// its own signs to these at its boundary.
// X(NAME, id, form, "meaning")
#define FRAME_TOKENS(X)                                                                                      \
    X(REFRESHED_0x0, 0x0, Number, "refreshed only")                                                          \
    X(TICK, 0x1, Number, "tick counter, 18 per second")                                                      \
    X(GROUND_ELEVATION, 0x2, Number, "ground elevation, 1/256 metre")                                        \
    X(CLOCK_HOUR, 0x3, Number, "simulator clock hour, 0 to 23")                                              \
    X(CLOCK_MINUTE, 0x4, Number, "simulator clock minute")                                                   \
    X(CLOCK_SECOND, 0x5, Number, "simulator clock second")                                                   \
    X(PANEL_LIGHTS, 0xA, Number, "panel-light knob state (icon index)")                                      \
    X(STROBE_LIGHTS, 0xB, Number, "strobe-light switch state")                                               \
    X(PITOT_HEAT, 0xD, Number, "pitot-heat state (flag)")                                                    \
    X(LANDING_LIGHTS, 0xE, Number, "landing-light switch state")                                             \
    X(ADF_FREQUENCY, 0x10, Packed, "ADF frequency, three middle digits")                                     \
    X(ADF_FREQUENCY_EXTRA, 0x12, Packed, "ADF frequency, leading and tenths digits")                         \
    X(COM1_FREQUENCY, 0x17, Packed, "COM1 frequency, upper row")                                             \
    X(NAV1_FREQUENCY, 0x18, Packed, "NAV1 frequency, upper row")                                             \
    X(NAV2_FREQUENCY, 0x1B, Packed, "NAV2 frequency, upper row")                                             \
    X(RADIO_DISTANCE, 0x1F, Number, "radio distance, nautical miles")                                        \
    X(TRANSPONDER_CODE, 0x26, Packed, "transponder code")                                                    \
    X(ADF_BEARING, 0x27, Number, "ADF relative bearing, degrees clockwise from the nose")                    \
    X(COURSE_DEVIATION, 0x28, Number, "course deviation, 127 full scale, + course to the right (fly right)") \
    X(GLIDESLOPE_DEVIATION, 0x29, Number, "glideslope deviation, 127 full scale, + path below (fly down)")   \
    X(GLIDESLOPE_AVAILABLE, 0x2C, Number, "glideslope available (flag)")                                     \
    X(NAV1_IDENT, 0x2F, Text, "NAV1 station identifier")                                                     \
    X(VOR2_BEARING, 0x3B, Number, "VOR2 relative bearing, degrees clockwise from the nose")                  \
    X(CABIN_RATE_AUTO_FLAP_FLAG, 0x3C, Number, "flag: cabin rate reads 0, auto flap allowed")                \
    X(AIRSPEED, 0x3D, Number, "indicated airspeed, knots")                                                   \
    X(SPEED_RATIO, 0x40, Number, "speed ratio, shown as value / 20480")                                      \
    X(REFRESHED_0x41, 0x41, Number, "refreshed only")                                                        \
    X(LATITUDE, 0x47, Number, "latitude: value / 40007000 * 360 degrees, + north")                           \
    X(LONGITUDE, 0x48, Number, "longitude: value * 2^-48 * 360 degrees, + east")                             \
    X(ALTITUDE, 0x4A, Number, "altitude, feet")                                                              \
    X(BARO_HPA, 0x4B, Number, "barometric setting, hectopascals")                                            \
    X(BARO_INHG, 0x4C, Number, "barometric setting, inches of mercury")                                      \
    X(PITCH, 0x4E, Number, "pitch attitude, degrees, + nose down")                                           \
    X(BANK, 0x50, Number, "bank attitude, degrees, + left wing down")                                        \
    X(HEADING, 0x51, Number, "heading, degrees")                                                             \
    X(COMPASS_HEADING, 0x53, Number, "magnetic compass heading, degrees")                                    \
    X(COURSE_SYMBOL_HEADING, 0x56, Number, "heading reference of the course symbol, deg")                    \
    X(AP_ENGAGED, 0x67, Number, "autopilot engaged (flag)")                                                  \
    X(NAV_MODE, 0x69, Number, "NAV mode (flag)")                                                             \
    X(HDG_MODE, 0x6A, Number, "HDG mode (flag)")                                                             \
    X(SELECTED_HEADING, 0x6B, Number, "selected heading, degrees")                                           \
    X(ALT_MODE, 0x6C, Number, "ALT mode (flag)")                                                             \
    X(SELECTED_ALTITUDE, 0x6D, Number, "selected altitude, feet")                                            \
    X(APP_MODE, 0x70, Number, "approach mode (flag)")                                                        \
    X(BC_MODE, 0x71, Number, "back-course mode (flag)")                                                      \
    X(YAW_DAMPER, 0x72, Number, "yaw damper (flag)")                                                         \
    X(SPD_MODE, 0x73, Number, "speed mode (flag)")                                                           \
    X(SELECTED_SPEED, 0x74, Number, "selected speed, knots")                                                 \
    X(MACH_MODE, 0x75, Number, "Mach mode (flag)")                                                           \
    X(SELECTED_MACH, 0x76, Number, "selected Mach number")                                                   \
    X(SELECTED_VERTICAL_SPEED, 0x78, Number, "selected vertical speed, feet per minute, + climb")            \
    X(AUTOTHROTTLE, 0x7B, Number, "autothrottle engaged (flag)")                                             \
    X(THRUST_LEVER_LEFT, 0x80, Number, "left thrust lever, 0 to 16384")                                      \
    X(THRUST_LEVER_RIGHT, 0xA3, Number, "right thrust lever, 0 to 16384")                                    \
    X(FUEL_RIGHT, 0x12F, Number, "right tank fuel quantity")                                                 \
    X(FUEL_LEFT, 0x130, Number, "left tank fuel quantity")                                                   \
    X(FUEL_CENTRE, 0x131, Number, "centre tank fuel quantity")                                               \
    X(PARKING_BRAKE, 0x143, Number, "parking-brake state")                                                   \
    X(SPOILER_ARM, 0x144, Number, "spoiler ARM state")                                                       \
    X(SPOILER_POSITION, 0x145, Number, "spoiler (speed-brake) position, 0 to 16384")                         \
    X(FLAP_POSITION, 0x148, Number, "flap position, 0 to 16383")                                             \
    X(GEAR_HANDLE, 0x14B, Number, "gear handle position, 0 to 16384")                                        \
    X(GEAR_POSITION, 0x14C, Number, "landing-gear position, 0 to 16383")                                     \
    X(CLOCK_LOWER_WINDOW, 0x150, Number, "two-digit value of the clock's lower window")                      \
    X(CABIN_PRESSURE_INPUT, 0x156, Number, "input of the cabin differential pressure")                       \
    X(TOTAL_AIR_TEMPERATURE, 0x15E, Number, "total air temperature, degrees / 256")                          \
    X(MASTER_BATTERY, 0x16C, Number, "master battery switch (flag)")                                         \
    X(BEACON_LIGHTS, 0x170, Number, "beacon-light switch state")                                             \
    X(TAXI_LIGHTS, 0x171, Number, "taxi-light switch state")                                                 \
    X(WARNING_1, 0x177, Number, "warning condition 1 (flag)")                                                \
    X(WARNING_2, 0x17A, Number, "warning condition 2 (flag)")                                                \
    X(WARNING_3, 0x17D, Number, "warning condition 3 (flag)")                                                \
    X(WARNING_4, 0x17E, Number, "warning condition 4 (flag)")                                                \
    X(VERTICAL_SPEED, 0x22C, Number, "vertical speed, feet per second, + climb")                             \
    X(OIL_TEMP_ENG1, 0x231, Number, "engine 1 oil temperature, degrees Rankine")                             \
    X(OIL_PRESSURE_ENG1, 0x232, Number, "engine 1 oil pressure, raw units")                                  \
    X(GENERATOR1, 0x236, Number, "generator 1 switch (flag)")                                                \
    X(OIL_TEMP_ENG2, 0x23B, Number, "engine 2 oil temperature, degrees Rankine")                             \
    X(OIL_PRESSURE_ENG2, 0x23C, Number, "engine 2 oil pressure, raw units")                                  \
    X(GENERATOR2, 0x240, Number, "generator 2 switch (flag)")                                                \
    X(REFRESHED_0x266, 0x266, Number, "refreshed only")                                                      \
    X(REFRESHED_0x268, 0x268, Number, "refreshed only")                                                      \
    X(COM1_FREQUENCY_LOWER, 0x269, Packed, "COM1 frequency, lower row")                                      \
    X(NAV_LIGHTS, 0x26B, Number, "navigation-light switch state")                                            \
    X(LOGO_LIGHTS, 0x26C, Number, "logo-light switch state")                                                 \
    X(WING_LIGHTS, 0x26D, Number, "wing-light switch state")                                                 \
    X(RECOGNITION_LIGHTS, 0x26E, Number, "recognition-light switch state")                                   \
    X(N1_ENG1, 0x270, Number, "engine 1 N1, percent")                                                        \
    X(N2_ENG1, 0x271, Number, "engine 1 N2, percent")                                                        \
    X(ITT_ENG1, 0x277, Number, "engine 1 ITT, degrees Rankine")                                              \
    X(FUEL_FLOW_ENG1, 0x27E, Number, "engine 1 fuel flow (shown / 2.2 as kg/h)")                             \
    X(VIBRATION_ENG1, 0x282, Number, "engine 1 vibration")                                                   \
    X(N1_ENG2, 0x283, Number, "engine 2 N1, percent")                                                        \
    X(N2_ENG2, 0x284, Number, "engine 2 N2, percent")                                                        \
    X(ITT_ENG2, 0x28A, Number, "engine 2 ITT, degrees Rankine")                                              \
    X(FUEL_FLOW_ENG2, 0x291, Number, "engine 2 fuel flow")                                                   \
    X(VIBRATION_ENG2, 0x295, Number, "engine 2 vibration")                                                   \
    X(ELECTRICAL_LOAD, 0x2EE, Number, "total electrical load, amperes")                                      \
    X(BATTERY_CURRENT, 0x2EF, Number, "battery current, amperes, + discharging")                             \
    X(BATTERY_VOLTAGE, 0x2F0, Number, "battery voltage, volts")                                              \
    X(MAIN_BUS_VOLTAGE, 0x2F1, Number, "main bus voltage")                                                   \
    X(MAIN_BUS_CURRENT, 0x2F2, Number, "main bus current")                                                   \
    X(GENERATOR1_VOLTAGE, 0x2F9, Number, "generator 1 voltage")                                              \
    X(GENERATOR1_CURRENT, 0x2FA, Number, "generator 1 current")                                              \
    X(GENERATOR2_VOLTAGE, 0x2FB, Number, "generator 2 voltage")                                              \
    X(GENERATOR2_CURRENT, 0x2FC, Number, "generator 2 current")                                              \
    X(PITCH_TRIM, 0x30F, Number, "pitch trim, + nose up")                                                    \
    X(ROLL_TRIM, 0x311, Number, "roll trim, + right wing down")                                              \
    X(YAW_TRIM, 0x313, Number, "yaw trim, + nose right")                                                     \
    X(FUEL_TOTAL_WEIGHT, 0x317, Number, "total fuel weight, pounds")                                         \
    X(FLIGHT_DIRECTOR, 0x318, Number, "flight director on (flag)")                                           \
    X(FD_PITCH, 0x319, Number, "flight-director pitch command, degrees, + nose down")                        \
    X(FD_BANK, 0x31A, Number, "flight-director bank command, degrees, + left wing down")                     \
    X(STATIC_AIR_TEMPERATURE, 0x320, Number, "static air temperature, degrees")                              \
    X(ALTITUDE_METRES, 0x33D, Number, "altitude above sea level, metres")                                    \
    X(REFRESHED_0x33E, 0x33E, Number, "refreshed only")                                                      \
    X(GROUND_SPEED_MPS, 0x340, Number, "ground speed, metres per second")                                    \
    X(GPS_WAYPOINT_DISTANCE, 0x343, Number, "GPS distance to active waypoint, metres")                       \
    X(REFRESHED_0x344, 0x344, Number, "refreshed only")                                                      \
    X(CROSS_TRACK, 0x345, Number, "cross-track distance, metres, + aircraft left of the leg")                \
    X(REFRESHED_0x346, 0x346, Number, "refreshed only")                                                      \
    X(NEXT_WAYPOINT_IDENT, 0x347, Text, "next waypoint identifier")                                          \
    X(NEXT_WAYPOINT_LATITUDE, 0x348, Number, "next waypoint latitude, degrees, + north")                     \
    X(NEXT_WAYPOINT_LONGITUDE, 0x349, Number, "next waypoint longitude, degrees, + east")                    \
    X(LEG_TRACK, 0x34F, Number, "track of the active leg, degrees")                                          \
    X(NAV_SOURCE, 0x350, Number, "navigation source: 0 NAV, 1 GPS")                                          \
    X(SELECTED_COURSE, 0x356, Number, "selected course, degrees")                                            \
    X(WAYPOINT_BEARING, 0x358, Number, "bearing to the waypoint, degrees")                                   \
    X(WAYPOINT_VALID, 0x359, Number, "waypoint data valid (0 hides readouts)")                               \
    X(GROUND_SPEED, 0x35B, Number, "ground speed, knots")                                                    \
    X(WAYPOINT_DISTANCE, 0x35C, Number, "distance to the waypoint, nautical miles")                          \
    X(WAYPOINT_IDENT, 0x35D, Text, "waypoint identifier")                                                    \
    X(COM2_FREQUENCY, 0x366, Packed, "COM2 frequency, upper row")                                            \
    X(COM2_FREQUENCY_LOWER, 0x367, Packed, "COM2 frequency, lower row")                                      \
    X(NAV1_FREQUENCY_LOWER, 0x368, Packed, "NAV1 frequency, lower row")                                      \
    X(NAV2_FREQUENCY_LOWER, 0x369, Packed, "NAV2 frequency, lower row")                                      \
    X(FUEL_VALVE_ENG1, 0x37F, Number, "engine 1 fuel valve state")                                           \
    X(FUEL_VALVE_ENG2, 0x380, Number, "engine 2 fuel valve state")                                           \
    X(REFRESHED_0x389, 0x389, Number, "refreshed only")

// Key events. Sent with value 0 unless the effect names other values.
// Tuning strips 1 to 4 are the four click strips across a radio unit's tuning knob,
// numbered from left to right.
// X(NAME, id, "effect")
#define FRAME_EVENTS(X)                                                       \
    X(STROBE_LIGHTS_TOGGLE, 0x10018, "strobe lights toggle")                  \
    X(GEAR_LEVER, 0x10022, "gear lever")                                      \
    X(AP_BUTTON, 0x1002C, "AP button")                                        \
    X(AUTO_FLAPS, 0x1003B, "automatic flap movement")                         \
    X(FLAP_DETENT_8, 0x1003D, "flap lever detent 8 (second area)")            \
    X(THROTTLES_TOWARD_FULL, 0x1003E, "both thrust levers toward full")       \
    X(FLAP_DETENT_20, 0x1003F, "flap lever detent 20 (third area)")           \
    X(THROTTLES_TOWARD_IDLE, 0x10042, "both thrust levers toward idle")       \
    X(FLAP_DETENT_45, 0x10043, "flap lever detent 45 (fourth area)")          \
    X(COM1_TUNE_STRIP2, 0x10064, "COM1 tuning, strip 2")                      \
    X(COM1_TUNE_STRIP3, 0x10065, "COM1 tuning, strip 3")                      \
    X(COM1_TUNE_STRIP1, 0x10066, "COM1 tuning, strip 1")                      \
    X(COM1_TUNE_STRIP4, 0x10067, "COM1 tuning, strip 4")                      \
    X(NAV1_TUNE_STRIP2, 0x10068, "NAV1 tuning, strip 2")                      \
    X(NAV1_TUNE_STRIP3, 0x10069, "NAV1 tuning, strip 3")                      \
    X(NAV1_TUNE_STRIP1, 0x1006A, "NAV1 tuning, strip 1")                      \
    X(NAV1_TUNE_STRIP4, 0x1006B, "NAV1 tuning, strip 4")                      \
    X(NAV2_TUNE_STRIP2, 0x1006C, "NAV2 tuning, strip 2")                      \
    X(NAV2_TUNE_STRIP3, 0x1006D, "NAV2 tuning, strip 3")                      \
    X(NAV2_TUNE_STRIP1, 0x1006E, "NAV2 tuning, strip 1")                      \
    X(NAV2_TUNE_STRIP4, 0x1006F, "NAV2 tuning, strip 4")                      \
    X(ADF_TUNE_STRIP1, 0x10070, "ADF tuning, strip 1")                        \
    X(ADF_TUNE_STRIP2, 0x10071, "ADF tuning, strip 2")                        \
    X(ADF_TUNE_STRIP3, 0x10072, "ADF tuning, strip 3")                        \
    X(XPDR_TUNE_STRIP1, 0x10073, "transponder tuning, strip 1")               \
    X(XPDR_TUNE_STRIP2, 0x10074, "transponder tuning, strip 2")               \
    X(XPDR_TUNE_STRIP3, 0x10075, "transponder tuning, strip 3")               \
    X(XPDR_TUNE_STRIP4, 0x10076, "transponder tuning, strip 4")               \
    X(COURSE_DOWN, 0x1007E, "course down (CRS1 knob, left side)")             \
    X(COURSE_UP, 0x1007F, "course up (CRS1 knob, right side)")                \
    X(FLAP_LEVER, 0x100A2, "flap lever (value 0 or 0x3000)")                  \
    X(APP_BUTTON, 0x100BC, "APP button")                                      \
    X(HDG_BUTTON, 0x100BD, "HDG button")                                      \
    X(BC_BUTTON, 0x100C0, "BC button")                                        \
    X(NAV_BUTTON, 0x100C1, "NAV button")                                      \
    X(PANEL_LIGHTS_TOGGLE, 0x100D6, "panel lights toggle")                    \
    X(LANDING_LIGHTS_TOGGLE, 0x100D7, "landing lights toggle")                \
    X(PARKING_BRAKE, 0x100D8, "parking brake")                                \
    X(SPEED_BRAKE_LEVER, 0x100FA, "speed-brake lever position (0 to 0x4000)") \
    X(CLOCK_BUTTON_UP, 0x100FD, "clock button (up arrow)")                    \
    X(CLOCK_BUTTON_DOWN, 0x100FE, "clock button (down arrow)")                \
    X(YD_BUTTON, 0x10101, "Y/D button")                                       \
    X(ALT_BUTTON, 0x10107, "ALT button")                                      \
    X(SPOILER_ARM_BUTTON, 0x1013D, "spoiler ARM button")                      \
    X(PITOT_HEAT_TOGGLE, 0x10142, "pitot heat toggle")                        \
    X(SPD_BUTTON, 0x10143, "SPD button")                                      \
    X(SPEED_KNOB_PUSH, 0x10144, "speed knob push")                            \
    X(HEADING_UP, 0x10157, "heading up (HDG knob, right side)")               \
    X(HEADING_DOWN, 0x10158, "heading down (HDG knob, left side)")            \
    X(BARO_UP, 0x1015B, "barometric setting up")                              \
    X(BARO_DOWN, 0x1015C, "barometric setting down")                          \
    X(SELECTED_ALTITUDE_UP, 0x10164, "selected altitude up")                  \
    X(SELECTED_ALTITUDE_DOWN, 0x10165, "selected altitude down")              \
    X(VERTICAL_SPEED_UP, 0x10166, "selected vertical speed up")               \
    X(VERTICAL_SPEED_DOWN, 0x10167, "selected vertical speed down")           \
    X(SELECTED_SPEED_UP, 0x10168, "selected speed up")                        \
    X(SELECTED_SPEED_DOWN, 0x10169, "selected speed down")                    \
    X(SOFTKEY_PED, 0x10173, "PED softkey")                                    \
    X(SOFTKEY_GPS, 0x10174, "GPS softkey")                                    \
    X(SOFTKEY_OVH, 0x10175, "OVH softkey")                                    \
    X(MAC_BUTTON, 0x1017B, "MAC button")                                      \
    X(SELECTED_MACH_UP, 0x1017C, "selected Mach up")                          \
    X(SELECTED_MACH_DOWN, 0x1017D, "selected Mach down")                      \
    X(FUEL_SELECTOR_ALL, 0x101A4, "fuel selector ALL")                        \
    X(FUEL_SELECTOR_LEFT, 0x101A5, "fuel selector L")                         \
    X(FUEL_SELECTOR_RIGHT, 0x101A6, "fuel selector R")                        \
    X(BEACON_TOGGLE, 0x102BF, "beacon toggle")                                \
    X(TAXI_LIGHT_TOGGLE, 0x102C0, "taxi light toggle")                        \
    X(MASTER_BATTERY_TOGGLE, 0x102C1, "master battery")                       \
    X(FD1_BUTTON, 0x102F0, "FD1 button")                                      \
    X(ENG1_STARTER, 0x102FC, "engine 1 starter")                              \
    X(ENG2_STARTER, 0x102FD, "engine 2 starter")                              \
    X(GENERATOR1_TOGGLE, 0x1033B, "generator 1")                              \
    X(GENERATOR2_TOGGLE, 0x1033C, "generator 2")                              \
    X(COM1_EXCHANGE, 0x10344, "COM1 upper/lower exchange")                    \
    X(NAV_SOURCE_TOGGLE, 0x10347, "navigation source toggle (token 0x350)")   \
    X(LOGO_LIGHTS_TOGGLE, 0x10348, "logo lights toggle")                      \
    X(RECOGNITION_LIGHTS_TOGGLE, 0x10349, "recognition lights toggle")        \
    X(WING_LIGHTS_TOGGLE, 0x1034A, "wing lights toggle")                      \
    X(NAV_LIGHTS_TOGGLE, 0x1034B, "navigation lights toggle")                 \
    X(COM2_TUNE_STRIP2, 0x10384, "COM2 tuning, strip 2")                      \
    X(COM2_TUNE_STRIP3, 0x10385, "COM2 tuning, strip 3")                      \
    X(COM2_TUNE_STRIP1, 0x10386, "COM2 tuning, strip 1")                      \
    X(COM2_TUNE_STRIP4, 0x10388, "COM2 tuning, strip 4")                      \
    X(COM2_EXCHANGE, 0x1038C, "COM2 upper/lower exchange")                    \
    X(NAV1_EXCHANGE, 0x10390, "NAV1 upper/lower exchange")                    \
    X(NAV2_EXCHANGE, 0x10394, "NAV2 upper/lower exchange")                    \
    X(ADF_TUNE_STRIP4, 0x1039E, "ADF tuning, strip 4")                        \
    X(ENG1_FUEL_VALVE, 0x103BE, "engine 1 fuel valve / fire handle")          \
    X(ENG2_FUEL_VALVE, 0x103BF, "engine 2 fuel valve / fire handle")

namespace tok {
// Uses the first two columns of a row and drops form and meaning, which a constant has no place
// for. The row for PITCH becomes inline constexpr std::uint32_t PITCH = 0x4E; with the type
// matching TokenVar::id. All four parameters must stay in the list even though two are unused,
// because every row passes four arguments.
#define FRAME_TOKEN_CONSTANT(name, id, form, meaning) inline constexpr std::uint32_t name = id;
// The enclosing namespace is needed because some names occur in more than one list: PARKING_BRAKE
// is token 0x143 here and event 0x100D8 in evt. A name used twice within the list is a compile
// error, but an id used twice is not, so uniqueness of ids has to be kept by hand. Id 0 is a real
// token (REFRESHED_0x0), so a slot that names no token must hold TOKEN_NONE and cannot simply be
// left at zero.
FRAME_TOKENS(FRAME_TOKEN_CONSTANT)
#undef FRAME_TOKEN_CONSTANT
}  // namespace tok

namespace evt {
// Same scheme as the token constants with one column fewer: name and id are kept, the effect text
// is dropped. The ENG1_STARTER row becomes a std::uint32_t constant equal to 0x102FC, the type
// that SendKeyEvent takes as its first argument.
#define FRAME_EVENT_CONSTANT(name, id, effect) inline constexpr std::uint32_t name = id;
// Use these names and do not compute one id from another. The strips of a tuning knob are not
// numbered in id order: COM1 strip 1 is 0x10066 while strip 2 is 0x10064, COM2 strip 4 skips
// 0x10387, and ADF strip 4 lies far from the other three at 0x1039E. Token and event constants
// share one integer type, so the compiler does not notice a tok value passed where an evt value
// belongs; the ranges do differ, with tokens ending at 0x389 and events starting at 0x10018.
FRAME_EVENTS(FRAME_EVENT_CONSTANT)
#undef FRAME_EVENT_CONSTANT
}  // namespace evt

// One row of the token list in a form that code can search and print at run time. It is an
// aggregate filled by position from FRAME_TOKEN_ENTRY, so the member order and the macro have to
// change together: name and meaning are both const char*, and swapping just those two would still
// compile and exchange the texts. The pointers refer to string literals, which live as long as the
// program, so a row may be copied freely and nothing is ever released.
struct TokenInfo {
    // The number a module puts in TokenVar::id. It is the key of the table, which rises strictly
    // in this member.
    std::uint32_t id;
    // The constant's spelling without its namespace, for example "PITCH" for tok::PITCH, made from
    // the same word in the row so that the two cannot drift apart.
    const char* name;
    // Tells which member of TokenValue is valid for this token. The union itself carries no mark,
    // so reading the wrong member gives no error, only a meaningless value: TRANSPONDER_CODE is
    // Packed and must not be read as a double.
    Form form;
    // Text for people: unit, range, scaling and sign. No code here applies the scaling it
    // describes, so a reader of the raw value must do it. For LATITUDE a raw value of 10001750
    // gives 10001750 / 40007000 * 360 = 90 degrees north; for TOTAL_AIR_TEMPERATURE a raw 5120
    // gives 5120 / 256 = 20 degrees; for GROUND_ELEVATION a raw 25600 is 100 metres.
    const char* meaning;
};

// The run-time row of a key event, filled by position from FRAME_EVENT_ENTRY under the same rule
// on member order as TokenInfo. It has no form member because the value sent with an event is a
// plain 32-bit integer for every event.
struct EventInfo {
    // The number given to SendKeyEvent as its event argument, and the key by which the table is
    // sorted.
    std::uint32_t id;
    // The constant's spelling without its namespace. It is not unique across the two tables, as
    // PARKING_BRAKE is found in both, so a lookup by name alone has to know whether it wants a
    // token or an event.
    const char* name;
    // Besides describing the event, this names the values it takes when they are not just 0:
    // FLAP_LEVER goes with 0 or 0x3000 (12288), SPEED_BRAKE_LEVER with 0 to 0x4000 (16384, the
    // same full travel as the token SPOILER_POSITION). It is free text, so nothing checks a sent
    // value against it.
    const char* effect;
};

// #name turns the row's first word into a string, and Form::form puts the row's third word behind
// the enum, so the NAV1_IDENT row yields TokenInfo{0x2F, "NAV1_IDENT", Form::Text, "NAV1 station
// identifier"}. A misspelt form therefore fails to compile. Only the lower-case form is a macro
// parameter; Form stays as it is. The comma at the end separates the rows, and the one after the
// last row is allowed inside braces.
#define FRAME_TOKEN_ENTRY(name, id, form, meaning) TokenInfo{id, #name, Form::form, meaning},
// The length is taken from the list, so a new row needs no count to be changed. An index is not an
// id: the first six rows happen to agree, but index 6 already holds 0xA. Look a token up by
// comparing ids. Because the rows rise by id, a binary search works, and it would silently miss
// entries if a row were inserted out of order, which the compiler does not check.
inline constexpr TokenInfo token_catalogue[] = {FRAME_TOKENS(FRAME_TOKEN_ENTRY)};
#undef FRAME_TOKEN_ENTRY

// Builds an entry from all three columns. The YD_BUTTON row yields EventInfo{0x10101, "YD_BUTTON",
// "Y/D button"}, followed by the comma that separates it from the next row.
#define FRAME_EVENT_ENTRY(name, id, effect) EventInfo{id, #name, effect},
// Index 0 holds id 0x10018 and the ids have gaps, so this table too must be searched by id and not
// indexed with it or with an offset from the first id. An id that is absent has no marker row: a
// search has to handle reaching the end of the array.
inline constexpr EventInfo event_catalogue[] = {FRAME_EVENTS(FRAME_EVENT_ENTRY)};
#undef FRAME_EVENT_ENTRY

// Named shared variables: 32-bit integers owned by panel_state, in registration order.
// X(NAME, "name", "meaning")
#define FRAME_SHARED_VARIABLES(X)                                                \
    X(APU, "apu", "APU selector position: 0 off, 1 on, 2 start")                 \
    X(DISPLAY, "display", "registered only")                                     \
    X(ROSE, "rose", "registered only")                                           \
    X(ADFVOR, "adfvor", "bearing pointer of the primary display: 0 VOR2, 1 ADF") \
    X(TIME4, "time4", "registered only")                                         \
    X(TIME5, "time5", "registered only")                                         \
    X(APUPOWER, "apupower", "registered only")                                   \
    X(HDGPERIOD, "hdgperiod", "registered only")                                 \
    X(HDGDISPLAY, "hdgdisplay", "registered only")                               \
    X(TIME7, "time7", "registered only")                                         \
    X(DISPPFD, "disppfd", "registered only")                                     \
    X(DISPHSI, "disphsi", "registered only")                                     \
    X(DISPEICAS, "dispeicas", "registered only")                                 \
    X(RANGE, "range", "display range code, 0 to 5")                              \
    X(AVAIL, "avail", "APU state: 0 off, 1 on, 2 available")                     \
    X(TIMER, "timer", "tick count at which the APU start completes")             \
    X(PUMPA, "pumpa", "fuel pump A running")                                     \
    X(PUMPB, "pumpb", "fuel pump B running")                                     \
    X(POWER, "power", "the displays and electric loads have power")              \
    X(ELECTRIC, "electric", "multi-function display page: 1 electrical, else fuel")

// The name of a shared variable. Only the catalogue makes them, so a misspelt name does
// not compile.
struct SharedName {
    // Zero-terminated literal in the form that the register, link and unregister services take as
    // their name argument. Owner and users of a variable are separately built modules that meet
    // through this text, so the spelling is what must agree, and equal names should be compared by
    // content and not by address. Changing a text means rebuilding every module that uses it,
    // while renaming the C++ constant affects only source code.
    const char* text;
};

namespace var {
// Here the second column is the string itself, not an id: the ADFVOR row becomes inline constexpr
// SharedName ADFVOR{"adfvor"}; and the meaning is dropped. SharedName is found in the enclosing
// namespace frame.
#define FRAME_SHARED_CONSTANT(name, text, meaning) inline constexpr SharedName name{text};
// These constants are names only and hold no value of the variable. The value is the owner's
// 32-bit integer, which another module reaches through SharedVarLink::storage after linking, and
// that pointer is null while the name is not linked. Constant and text are written separately in
// each row, so two rows with the same text would compile and refer to one variable. The expansion
// must stay above shared_catalogue.
FRAME_SHARED_VARIABLES(FRAME_SHARED_CONSTANT)
#undef FRAME_SHARED_CONSTANT
}  // namespace var

// Run-time row for a shared variable. There is no id because the name is the key, and no form
// because every shared variable has the one type code SHARED_VAR_INT32.
struct SharedInfo {
    // Kept as a SharedName rather than a bare pointer, so an entry can be used wherever a var
    // constant can; the characters are at name.text.
    SharedName name;
    // Explains the codes, which differ between variables that look alike: 2 means start for APU
    // but available for AVAIL. For ELECTRIC just the value 1 is special, and any other value
    // selects the fuel page. Rows marked "registered only" still belong in the list because it
    // mirrors what the owner registers.
    const char* meaning;
};

// Refers to the constant made above instead of repeating the string: the RANGE row yields
// SharedInfo{var::RANGE, "display range code, 0 to 5"}. The text parameter is unused, and the
// string in the table is the constant's own pointer, copied.
#define FRAME_SHARED_ENTRY(name, text, meaning) SharedInfo{var::name, meaning},
// Unlike the other two tables this one is not sorted by its key: it runs from "apu" at index 0 to
// "electric" at index 19 in registration order, so finding a name takes a linear search. Moving a
// row changes the order seen by code that walks the table, even though every constant in var keeps
// its meaning.
inline constexpr SharedInfo shared_catalogue[] = {FRAME_SHARED_VARIABLES(FRAME_SHARED_ENTRY)};
#undef FRAME_SHARED_ENTRY

}  // namespace frame
