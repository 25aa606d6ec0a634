// Secondary engine and systems page: a strip display under the engine display. Left,
// the cabin figures (altitude, differential pressure, rate) and the APU state; right,
// the trims (roll needle, yaw marker, pitch marker with its readout and UP or DN).
// Dark behind its power-off cover while power is 0.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace eicas_secondary;

namespace {

// Turns simulator tokens and two shared words into a 216x48 strip of texts, a needle and two
// markers. On each update, update() derives cabin_altitude, which both the altitude readout and
// differential_pressure() then read; the other figures are computed when an element's callback
// asks for them. Yaw has no token in this list because its marker is bound straight to one. On the
// first cycle first_draw() runs after the update and wipes its result.
Token altitude{tok::ALTITUDE};
Token unused_0x41{tok::REFRESHED_0x41};
Token roll_trim{tok::ROLL_TRIM};
Token pitch_trim{tok::PITCH_TRIM};
Token cabin_pressure_input{tok::CABIN_PRESSURE_INPUT};
Token vertical_speed{tok::VERTICAL_SPEED};
Token cabin_rate_zero{tok::CABIN_RATE_AUTO_FLAP_FLAG};

Shared avail{var::AVAIL};
Shared power{var::POWER};

// The cabin altitude follows the aircraft's at a fixed ratio.
constexpr double CABIN_ALTITUDE_RATIO = 5.1572;
float cabin_altitude = 0.0f;

// 25786 / 5.1572 gives 5000. single() rounds first, so a quotient beyond float range is already an
// infinity when the cast sees it, instead of an out-of-range conversion.
void update() { cabin_altitude = static_cast<float>(single(altitude.number() / CABIN_ALTITUDE_RATIO)); }
void first_draw() { cabin_altitude = 0.0f; }

// Pitch trim readout: units shown per unit of trim, and the dead band without UP/DN.
constexpr double PITCH_UNITS = 23.8;
// Both comparisons are strict: a trim of exactly 0.01 shows neither word, 0.0101 shows UP.
constexpr double PITCH_DEAD_BAND = 0.01;
double pitch_units() { return single(PITCH_UNITS * pitch_trim.number()); }

// Element callbacks

bool pitch_up() { return pitch_trim.number() > PITCH_DEAD_BAND; }
bool pitch_down() { return pitch_trim.number() < -PITCH_DEAD_BAND; }
bool apu_on() { return avail == 1; }
bool apu_available() { return avail == 2; }

// Cabin differential pressure, never below 0.
double differential_pressure() {
    // With no altitude or input this is the full 14.8. A cabin at 5000 takes off 5000 / 46.63 =
    // 107.2, leaving 904.8 / 1012 * 14.8 = 13.2; an input of 8096 takes off 506, half of 1012,
    // leaving 7.4.
    const double d = single((1012.0 - cabin_altitude / 46.63 - 0.0625 * cabin_pressure_input.number()) / 1012.0 * 14.8);
    // A nan fails the comparison and is passed on, so a missing altitude shows as nan and not as
    // 0.
    return d < 0 ? 0.0 : d;
}

// Cabin rate, 0 while its flag is set.
double cabin_rate() {
    // Just the exact value 1 holds the rate; 0.9999 or 2 leaves it. A vertical speed of 10 gives
    // 10 * 60 / 5.1572 = 116.
    return cabin_rate_zero.number() == 1.0 ? 0.0 : vertical_speed.number() * 60.0 / CABIN_ALTITUDE_RATIO;
}

// The needle table starts at 0, so the offset moves trims of -0.17 to 0.17 onto 0 to 0.34; a trim
// of -0.05 becomes 0.12.
double roll_needle(Needle* e) {
    bright(e);
    return roll_trim.number() + ROLL_OFFSET;
}

// Nose-up trim and zero: the product itself. Nose-down trim: the product's size.
bool nose_up_or_level() { return pitch_units() >= 0; }
bool nose_down() { return pitch_trim.number() < 0; }
// The sign is turned so the readout carries no minus: -0.42 gives 9.996, shown as 10, with DN
// telling the direction.
double nose_down_units() { return -PITCH_UNITS * pitch_trim.number(); }

// The declaration

const TextStyle caption{0xFFFFFF, 0x80FFFF};
const TextStyle green{0x00FF00, 0x00FF00};

// C++ can't initialise one array from another, so the points are copied one by one; a point added
// to ROLL_POINTS must be added here too.
NeedlePoint roll_points[] = {ROLL_POINTS[0], ROLL_POINTS[1], ROLL_POINTS[2]};

StaticImage background = static_image(BACKGROUND);                                            // 0
Icon symbology = icon(SYMBOLS, {0, 0}, 2, bright_pass_through<Icon>);                         // 1
String cab_alt_label = text({3, 2}, {215, 13}, caption, label<"CAB  ALT%400.0f">);            // 2
String cab_dp_label = text({3, 12}, {215, 13}, caption, label<"CAB DP%400.0f">);              // 3
String cab_rate_label = text({3, 22}, {215, 13}, caption, label<"CAB RATE%400.0f">);          // 4
String apu_label = text({3, 32}, {215, 13}, caption, label<"APU%400.0f">);                    // 5
String cab_alt = text({62, 2}, {156, 13}, green, readout<"%4.0f", cabin_altitude>);           // 6
String cab_dp = text({62, 12}, {156, 13}, green, readout<"%.1f", differential_pressure>);     // 7
String ft_label = text({94, 2}, {124, 13}, caption, label<"FT%400.0f">);                      // 8
String psi_label = text({94, 12}, {124, 13}, caption, label<"PSI%400.0f">);                   // 9
String fpm_label = text({94, 22}, {124, 13}, caption, label<"FPM%400.0f">);                   // 10
String cab_rate = text({62, 22}, {156, 13}, green, readout<"%3.0f", cabin_rate>);             // 11
Needle roll = needle(ROLL_NEEDLE, ROLL_PIVOT, NEEDLE_IMAGE_PIVOT, roll_points, roll_needle);  // 12
String roll_label = text({140, 1}, {78, 12}, caption, label<"ROLL%400.0f">);                  // 13
String yaw_label = text({144, 27}, {74, 12}, caption, label<"YAW%400.0f">);                   // 14
String pitch_label = text({189, 1}, {29, 12}, caption, label<"PITCH%400.0f">);                // 15
MovingImage yaw = moving_image({.image = YAW_MARKER,
                                .at = YAW_AT,
                                .x = {YAW_MIN, YAW_MAX},  // 16
                                .x_callback = bright_pass_through_x,
                                .y_callback = bright_pass_through_y,
                                .x_token = tok::YAW_TRIM});
// The range is given top first, 0.42 down to -0.42, so that more nose-up trim moves the marker up.
MovingImage pitch = moving_image({.image = PITCH_MARKER,
                                  .at = PITCH_AT,
                                  .y = {PITCH_TOP, PITCH_BOTTOM},  // 17
                                  .x_callback = bright_pass_through_x,
                                  .y_callback = bright_pass_through_y,
                                  .y_token = tok::PITCH_TRIM});
String pitch_up_readout = text({198, 19}, {20, 15}, green, readout<"%2.0f", pitch_units, nose_up_or_level>);  // 18
String up_label = text({197, 7}, {21, 13}, green, label_while<"UP%400.0f", pitch_up>);                        // 19
String dn_label = text({197, 34}, {21, 13}, green, label_while<"DN%400.0f", pitch_down>);                     // 20
String pitch_down_readout = text({198, 19}, {20, 15}, green, readout<"%2.0f", nose_down_units, nose_down>);   // 21
String on_label = text({62, 32}, {156, 13}, green, label_while<"ON%400.0f", apu_on>);                         // 22
String avail_label = text({62, 32}, {156, 13}, green, label_while<"AVAIL%400.0f", apu_available>);            // 23
Icon cover = power_cover<power>(BACKGROUND);                                                                  // 24

// The order here is both drawing order and numbering: it must match elements.h, and the cover must
// stay last to hide everything before it.
Chain<element::COUNT> chain{
    background, symbology, cab_alt_label,    cab_dp_label, cab_rate_label, apu_label,          cab_alt,   cab_dp,
    ft_label,   psi_label, fpm_label,        cab_rate,     roll,           roll_label,         yaw_label, pitch_label,
    yaw,        pitch,     pitch_up_readout, up_label,     dn_label,       pitch_down_readout, on_label,  avail_label,
    cover};

MouseAreas mouse_areas{};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&avail, &power},
    .refreshed = {&altitude, &unused_0x41, &roll_trim, &pitch_trim, &cabin_pressure_input, &vertical_speed,
                  &cabin_rate_zero},
    .zero_at_first_draw = {&avail, &power},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
