// Navigation computer: two control display units side by side. The left screen shows
// the chronometer, the present altitude in feet and metres, the ground speed and the
// bearing and distance to the next waypoint; the right screen the present position in
// degrees, minutes and hundredths of a minute, the next waypoint's position in degrees
// and decimal minutes, the height above ground and the waypoint's identifier. One line
// key restarts the chronometer; three keys only click. Both screens go blank behind
// the power cover while power is 0.
#include <cmath>

#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace nav_computer;

namespace {

// Refreshed at every update, in this order. Altitude in feet and the battery switch are
// refreshed and never read.
Token latitude{tok::LATITUDE};
Token longitude{tok::LONGITUDE};
Token waypoint_latitude{tok::NEXT_WAYPOINT_LATITUDE};
Token waypoint_longitude{tok::NEXT_WAYPOINT_LONGITUDE};
Token altitude_feet{tok::ALTITUDE};
Token ground_elevation{tok::GROUND_ELEVATION};
Token altitude_metres{tok::ALTITUDE_METRES};
Token master_battery{tok::MASTER_BATTERY};
Token tick{tok::TICK};

Shared power{var::POWER};

// Module state: the present position as magnitudes in hundredths of a minute of arc,
// the chronometer, and the waypoint's position split into whole degrees and fraction.
std::int32_t lat_hm = 0, lon_hm = 0;
std::int32_t chrono_sec = 0, chrono_min = 0, chrono_hour = 0;
std::int32_t next_sec_tick = 0, next_min_tick = 0, next_hour_tick = 0;
std::int32_t chrono_restarted = 0;  // 0 until the restart key first runs the chronometer
float waypoint_lat = 0, waypoint_lat_fraction = 0, waypoint_lon = 0, waypoint_lon_fraction = 0;

constexpr std::int32_t HM_PER_DEGREE = 6000, HM_PER_MINUTE = 100;
constexpr std::int32_t TICKS_PER_SECOND = 18, TICKS_PER_MINUTE = 1080, TICKS_PER_HOUR = 64800;
constexpr double FEET_PER_METRE = 3.28;

// The magnitude of a position in hundredths of a minute, truncated toward zero in
// extended precision. Out-of-range tokens hold at the largest 32-bit value, and a
// value that is not a number reads 0.
std::int32_t hundredths_of_minute(long double q) {
    const long double m = std::fabs(q);
    if (std::isnan(m)) return 0;
    if (m >= 2147483647.0L) return 2147483647;
    return static_cast<std::int32_t>(m);
}

// Hemispheres: a label shows while its record is above (or below) 0; at 0 neither does.
bool north() { return latitude.number() > 0; }
bool south() { return latitude.number() < 0; }
bool east() { return longitude.number() > 0; }
bool west() { return longitude.number() < 0; }
bool waypoint_north() { return waypoint_latitude.number() > 0; }
bool waypoint_south() { return waypoint_latitude.number() < 0; }
bool waypoint_east() { return waypoint_longitude.number() > 0; }
bool waypoint_west() { return waypoint_longitude.number() < 0; }

// The waypoint's magnitude in single precision and its fraction of a degree.
void split_degrees(double degrees, float& whole, float& fraction) {
    whole = std::fabs(static_cast<float>(single(degrees)));
    fraction = std::fmod(whole, 1.0f);
}

void update() {
    // Present position: latitude token / 40 007 000 x 360 and longitude token x 2^-48 x
    // 360 are degrees; x 60 x 100, hundredths of a minute, left to right.
    lat_hm = hundredths_of_minute(static_cast<long double>(latitude.number()) / 40007000.0L * 360 * 60 * 100);
    lon_hm = hundredths_of_minute(static_cast<long double>(longitude.number()) * 0x1p-48L * 360 * 60 * 100);

    // The chronometer's three counters run on their own deadlines once restarted.
    if (chrono_restarted == 1) {
        advance_on_deadline(chrono_sec, next_sec_tick, tick.number(), TICKS_PER_SECOND, 59);
        advance_on_deadline(chrono_min, next_min_tick, tick.number(), TICKS_PER_MINUTE, 59);
        advance_on_deadline(chrono_hour, next_hour_tick, tick.number(), TICKS_PER_HOUR, 12);
    }

    split_degrees(waypoint_latitude.number(), waypoint_lat, waypoint_lat_fraction);
    split_degrees(waypoint_longitude.number(), waypoint_lon, waypoint_lon_fraction);
}

void first_draw() {
    lat_hm = lon_hm = 0;
    chrono_sec = chrono_min = chrono_hour = 0;
    next_sec_tick = next_min_tick = next_hour_tick = 0;
    chrono_restarted = 0;
    waypoint_lat = waypoint_lat_fraction = waypoint_lon = waypoint_lon_fraction = 0;
}

// Element callbacks

// Degrees, minutes and hundredths of a position held in hundredths of a minute.
std::int32_t degrees_of(std::int32_t hm) { return hm / HM_PER_DEGREE; }
std::int32_t minutes_of(std::int32_t hm) { return (hm - degrees_of(hm) * HM_PER_DEGREE) / HM_PER_MINUTE; }
std::int32_t hundredths_of(std::int32_t hm) {
    return hm - degrees_of(hm) * HM_PER_DEGREE - minutes_of(hm) * HM_PER_MINUTE;
}

template <std::int32_t& Position, std::int32_t (*Part)(std::int32_t)>
double part_of() {
    return Part(Position);
}

// The waypoint's whole degrees, and its fraction of a degree in minutes, in single
// precision.
template <float& Whole>
double whole_degrees() {
    return Whole - std::fmod(Whole, 1.0f);
}
template <float& Fraction>
double decimal_minutes() {
    return Fraction * 60.0f;
}

double height_above_ground_feet() {
    return altitude_metres.number() * FEET_PER_METRE - ground_elevation.number() / 256 * FEET_PER_METRE;
}
double altitude_in_feet() { return altitude_metres.number() * FEET_PER_METRE; }

// Click functions

// Restarts the chronometer from 00 : 00 : 00 at this tick.
std::int32_t restart_click(Point*, std::uint32_t) {
    next_sec_tick = to_int32(tick.number() + TICKS_PER_SECOND);
    next_hour_tick = to_int32(tick.number() + TICKS_PER_HOUR);
    next_min_tick = to_int32(tick.number() + TICKS_PER_MINUTE);
    chrono_sec = chrono_min = chrono_hour = 0;
    chrono_restarted = 1;
    play(Sound::Click);
    return 0;
}

std::int32_t system_click(Point*, std::uint32_t) {
    play_system_click();
    return 0;
}

// The declaration

// Green text throughout; the background colours are as declared (the text is drawn
// on a transparent ground).
const TextStyle pale{0x00FF00, 0x80FFFF, ARIAL, 600};
const TextStyle orange{0x00FF00, 0x4080FF, ARIAL, 600};
const TextStyle green{0x00FF00, 0x00FF00, ARIAL, 600};
const TextStyle green_highlight{0x00FF00, 0x00FF00, ARIAL, 600, 0x00FF00};

StaticImage background = static_image(BACKGROUND);                                                             // 0
String pos_lt_n = text({237, 32}, {165, 16}, pale, label_while<"POS LT N", north>);                            // 1
String pos_lt_s = text({237, 32}, {165, 16}, orange, label_while<"POS LT S", south>);                          // 2
String lat_degrees = text({310, 32}, {92, 16}, pale, readout<"%.0f", part_of<lat_hm, degrees_of>>);            // 3
String lat_minutes = text({328, 32}, {74, 16}, orange, readout<"%02.0f", part_of<lat_hm, minutes_of>>);        // 4
String lat_hundredths = text({343, 32}, {59, 16}, pale, readout<".%02.0f'", part_of<lat_hm, hundredths_of>>);  // 5
String pos_ln_e = text({237, 46}, {165, 16}, pale, label_while<"POS LN E", east>);                             // 6
String pos_ln_w = text({237, 46}, {165, 16}, orange, label_while<"POS LN W", west>);                           // 7
String lon_degrees = text({310, 46}, {92, 16}, pale, readout<"%.0f", part_of<lon_hm, degrees_of>>);            // 8
String lon_minutes = text({328, 46}, {74, 16}, orange, readout<"%02.0f", part_of<lon_hm, minutes_of>>);        // 9
String lon_hundredths = text({343, 46}, {59, 16}, pale, readout<".%02.0f'", part_of<lon_hm, hundredths_of>>);  // 10
String wp_lt_n = text({237, 60}, {165, 16}, pale, label_while<"N WP LT N", waypoint_north>);                   // 11
String wp_lt_s = text({237, 60}, {165, 16}, orange, label_while<"N WP LT S", waypoint_south>);                 // 12
String wp_lat_degrees = text({310, 60}, {92, 16}, pale, readout<"%02.0f", whole_degrees<waypoint_lat>>);       // 13
String wp_lat_minutes =
    text({328, 60}, {74, 16}, orange, readout<"%02.2f'", decimal_minutes<waypoint_lat_fraction>>);        // 14
String wp_ln_e = text({237, 74}, {165, 16}, pale, label_while<"N WP LN E", waypoint_east>);               // 15
String wp_ln_w = text({237, 74}, {165, 16}, orange, label_while<"N WP LN W", waypoint_west>);             // 16
String wp_lon_degrees = text({310, 74}, {92, 16}, pale, readout<"%02.0f", whole_degrees<waypoint_lon>>);  // 17
String wp_lon_minutes =
    text({328, 74}, {74, 16}, orange, readout<"%02.2f'", decimal_minutes<waypoint_lon_fraction>>);  // 18
String height_above_ground =
    text({237, 88}, {165, 16}, pale, readout<"ALT F. GD   %.0f Ft", height_above_ground_feet>);                 // 19
String chrono_hours = text({38, 32}, {364, 16}, green, readout<"TIME %02.0f", chrono_hour>);                    // 20
String chrono_minutes = text({95, 32}, {307, 16}, green, readout<": %02.0f", chrono_min>);                      // 21
String chrono_seconds = text({127, 32}, {275, 16}, green, readout<": %02.0f", chrono_sec>);                     // 22
String altitude_feet_readout = text({38, 46}, {364, 16}, green, readout<"POS ALT %.0f FT", altitude_in_feet>);  // 23
String altitude_metres_readout = text({38, 60}, {364, 16}, green, readout<"POS ALT %.0f M", altitude_metres>);  // 24
String ground_speed = text({38, 74}, {364, 16}, green_highlight, readout<"GD SPD %.0f">, tok::GROUND_SPEED);    // 25
String bearing = text({38, 88}, {364, 16}, green, readout<"BRG TO WP %03.0f">, tok::WAYPOINT_BEARING);          // 26
String distance = text({38, 102}, {364, 16}, green, readout<"D. TO WP %.0f NM">, tok::WAYPOINT_DISTANCE);       // 27
String waypoint_id = text({310, 102}, {92, 16}, green, text_readout, tok::NEXT_WAYPOINT_IDENT);                 // 28
String wp_id_label = text({237, 102}, {165, 16}, green, label<"N. WP ID">);                                     // 29
Icon cover = power_cover<power>(COVER, COVER_AT);                                                               // 30

Chain<element::COUNT> chain{
    background,     pos_lt_n,       pos_lt_s,       lat_degrees,           lat_minutes,
    lat_hundredths, pos_ln_e,       pos_ln_w,       lon_degrees,           lon_minutes,
    lon_hundredths, wp_lt_n,        wp_lt_s,        wp_lat_degrees,        wp_lat_minutes,
    wp_ln_e,        wp_ln_w,        wp_lon_degrees, wp_lon_minutes,        height_above_ground,
    chrono_hours,   chrono_minutes, chrono_seconds, altitude_feet_readout, altitude_metres_readout,
    ground_speed,   bearing,        distance,       waypoint_id,           wp_id_label,
    cover};

// Areas 1 and 3 lie over almost the same key; the host gives a click to the first that
// holds it.
MouseAreas mouse_areas{
    Area{SYSTEM_CLICK_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, system_click},
    Area{RESTART_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, restart_click},
    Area{LEFT_TOP_KEY_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, click<CLICK>},
    Area{RIGHT_TOP_KEY_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, click<CLICK>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&power},
    .refreshed = {&latitude, &longitude, &waypoint_latitude, &waypoint_longitude, &altitude_feet, &ground_elevation,
                  &altitude_metres, &master_battery, &tick},
    .zero_at_first_draw = {&power},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
