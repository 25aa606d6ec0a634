// Multi-function display. Upper part: a heading-up rose about the aircraft with the
// heading bug and the active leg's course symbol at the selected range, the waypoint,
// distance, time-to-go, bearing and cross-track readouts, the NAV or GPS source, the
// range labels and the air temperatures. Lower part: the fuel page or, while electric
// is 1, the electrical page over it, above the softkey legends. Its one click area
// (over the aircraft symbol) toggles the page. Dark behind its cover while power is 0.
#include <algorithm>
#include <cstdint>

#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace mfd_display;

namespace {

// ---------------------------------------------------------------------------
// Shared variables, linked in this order

Shared range{var::RANGE};  // 0 .. 5: 10, 25, 50, 100, 200, 400 NM
// Compared with exactly 1, so 2 or -1 counts as off. This one variable drives the letter A on both
// sides of the fuel page, and the first draw puts it back to 0.
Shared pumpa{var::PUMPA};
Shared pumpb{var::PUMPB};
// Read through the cover element: at 0 the cover lies over the display, and any other value, 2 and
// -1 included, takes it away.
Shared power{var::POWER};
Shared electric{var::ELECTRIC};  // 1: electrical page, otherwise fuel page
Shared avail{var::AVAIL};        // 2: the APU is running

// ---------------------------------------------------------------------------
// Module records, refreshed at every update in this order

Token waypoint_bearing{tok::WAYPOINT_BEARING};
Token heading{tok::HEADING};
Token cross_track{tok::CROSS_TRACK};
Token refreshed_0x33e{tok::REFRESHED_0x33E};
Token refreshed_0x346{tok::REFRESHED_0x346};
Token refreshed_0x0{tok::REFRESHED_0x0};
Token next_waypoint_ident{tok::NEXT_WAYPOINT_IDENT};
Token course_heading{tok::COURSE_SYMBOL_HEADING};
Token selected_heading{tok::SELECTED_HEADING};
Token waypoint_ident{tok::WAYPOINT_IDENT};
Token waypoint_distance{tok::WAYPOINT_DISTANCE};
Token ground_speed{tok::GROUND_SPEED};
Token total_air_temperature{tok::TOTAL_AIR_TEMPERATURE};
Token fuel_left{tok::FUEL_LEFT};
Token fuel_centre{tok::FUEL_CENTRE};
Token fuel_right{tok::FUEL_RIGHT};
Token fuel_total{tok::FUEL_TOTAL_WEIGHT};
Token static_air_temperature{tok::STATIC_AIR_TEMPERATURE};
Token airspeed{tok::AIRSPEED};
Token waypoint_valid{tok::WAYPOINT_VALID};
Token leg_track{tok::LEG_TRACK};
Token gps_distance{tok::GPS_WAYPOINT_DISTANCE};
Token refreshed_0x344{tok::REFRESHED_0x344};
Token nav_source{tok::NAV_SOURCE};
Token radio_distance{tok::RADIO_DISTANCE};
Token electrical_load{tok::ELECTRICAL_LOAD};

// ---------------------------------------------------------------------------
// Module values, all 0 at load

float xtk_nm = 0;                // cross-track, nautical miles, + left
// Written by update and read by course_y, so a draw shows the distance as of the last update. It
// keeps its old value while the range code is outside the table.
float wpt_scaled = 0;            // waypoint distance at the display's scale
// Whole kilograms, because to_int32 drops the fraction: 3600 lb is 1632.65 kg and is held as 1632.
// used_kg subtracts the present total from it.
std::int32_t fuel_start_kg = 0;  // total fuel at the first draw
// The two APU figures are worked out in update and printed by their own readouts; the other
// columns of the electrical page print tokens directly.
std::int32_t apu_volts = 0;
std::int32_t apu_amps = 0;

constexpr double METRES_PER_NM = 1852;
constexpr double POUNDS_PER_KG = 2.205;
// Turns the tank tokens' quantity into kilograms for the two side readouts. The total is converted
// from pounds instead, so the sides and the total rest on different tokens and factors.
constexpr double KG_PER_UNIT = 3.039;

// The range code's label in nautical miles and the divisor that brings a distance in
// nautical miles to the display's scale.
struct RangeStep {
    double label;
    // A tenth of the label, so a waypoint exactly at the selected range comes to 10 units at every
    // setting: 100 NM / 10 and 25 NM / 2.5 both give 10.
    double divisor;
};
// The range code is the index, so the order of the rows is what gives each code its meaning. The
// upper bound in range_step has to follow the number of rows.
constexpr RangeStep RANGES[] = {{10, 1}, {25, 2.5}, {50, 5}, {100, 10}, {200, 20}, {400, 40}};
// Gives the row for the current code, or null when the code is outside 0 to 5. Callers test for
// null and each has its own fallback: the distance is held, the cross-track offset goes to the
// element's own x, and the labels hide.
const RangeStep* range_step() {
    // Copied once, so the value that passes the bounds check is the same one that indexes the
    // table.
    const std::int32_t r = range;
    return r >= 0 && r <= 5 ? &RANGES[r] : nullptr;
}

// Works out the values that need the range or the APU state from the records just refreshed; the
// draw callbacks then read the results. Metres become nautical miles here, and both results are
// held in single precision.
void update() {
    xtk_nm = static_cast<float>(single(cross_track.number() / METRES_PER_NM));
    const double d = single(gps_distance.number() / METRES_PER_NM);
    // Without a known range nothing is assigned, so the course symbol stays at its last distance.
    // At code 3, 277800 m is 150 NM, and 150 / 10 gives 15 units.
    if (const RangeStep* step = range_step()) wpt_scaled = static_cast<float>(single(d / step->divisor));
    // The test is for exactly 2: codes 1 and 3 leave the APU column at zero just as 0 does.
    if (avail == 2) {
        apu_volts = 28;
        // Cuts toward zero to whole amperes: 35.7 becomes 35 and -3.9 becomes -3. The total load
        // readout prints the same token uncut, so the two can differ by a fraction.
        apu_amps = to_int32(electrical_load.number());
    } else {
        apu_volts = 0;
        apu_amps = 0;
    }
}

// Runs once per load and takes the fuel from the records of the last update, so an update has to
// come first for the captured amount to be real. It also clears what that update worked out, and
// the course symbol and APU column therefore start at zero until the next update.
void first_draw() {
    fuel_start_kg = to_int32(fuel_total.number() / POUNDS_PER_KG);
    wpt_scaled = 0;
    xtk_nm = 0;
    apu_volts = 0;
    apu_amps = 0;
}

// ---------------------------------------------------------------------------
// Rules shared by several elements

bool waypoint_data() { return waypoint_valid.number() != 0; }
// Exactly 1, so a stray 2 or -1 leaves the fuel page in view. Every element of the electrical page
// takes its visibility from this one rule.
bool electrical_page() { return electric == 1; }
bool pump_a() { return pumpa == 1; }
bool pump_b() { return pumpb == 1; }
// The NAV and GPS letters each need their exact code. A source of 2 or 0.5 lights neither, while
// distance() then falls back to the radio.
bool nav() { return nav_source.number() == 0; }
bool gps() { return nav_source.number() == 1; }
// The label goes away below 0 knots although the time readout itself stays and prints 0. Written
// as a negation, the test lets a NaN airspeed keep the label.
bool minutes_shown() { return waypoint_data() && !(airspeed.number() < 0); }

// Where the leg runs, relative to the nose.
double course_angle() { return relative_angle(leg_track.number(), course_heading.number()); }

// Quantities, in the tokens' own unit: half the centre tank counted on each side.
double left_quantity() { return 0.5 * fuel_centre.number() + fuel_left.number(); }
double right_quantity() { return 0.5 * fuel_centre.number() + fuel_right.number(); }
// The weight token is in pounds: 4630.5 / 2.205 gives 2100 kg.
double total_kg() { return fuel_total.number() / POUNDS_PER_KG; }

// ---------------------------------------------------------------------------
// Element callbacks: navigation

// The course symbol is left out while the leg lies more than 80 degrees off the nose.
void course_visibility(Sprite* e) {
    bright(e);
    const double a = course_angle();
    // Both bounds are open, so exactly 80 and exactly 280 degrees still show the symbol while
    // 80.01 and 279.99 hide it. A small negative angle such as -0.5 lies below the lower bound and
    // shows too.
    hide_if(e, a > COURSE_HIDDEN_FROM && a < COURSE_HIDDEN_TO);
}
// Across the leg: the cross-track at the range's scale; without a range, its own x (0).
double course_x(Sprite* e) {
    // Each of the three course callbacks settles visibility first, so the outcome does not depend
    // on which of them the host calls or in what order.
    course_visibility(e);
    const RangeStep* step = range_step();
    // The divisor is looked up at draw time, unlike the distance, which was scaled in update. 2.5
    // NM right of track at the 25 NM range gives -2.5 / 2.5 = -1 unit.
    return step ? xtk_nm / step->divisor : e->x_var.number();
}
// Along the leg: the scaled distance, from the aircraft out to 20 units.
double course_y(Sprite* e) {
    course_visibility(e);
    // A waypoint behind the aircraft, with a negative distance, stands on the aircraft. One beyond
    // 20 units stops there, which at 7.5 pixels per unit is 150 pixels out.
    return std::clamp(static_cast<double>(wpt_scaled), 0.0, COURSE_LIMIT);
}
double course_rotation(Sprite* e) {
    course_visibility(e);
    return course_angle();
}
// The heading bug: the selected heading relative to the nose.
double marker_rotation(Sprite* e) {
    bright(e);
    // With heading 350 and 10 selected the result is 20, and with heading 10 and 350 selected it
    // is 340. The sprite's rotation scale of -1 then turns the bug clockwise by that angle.
    return relative_angle(selected_heading.number(), heading.number());
}

// Cross-track, one readout per side at one place. Exactly on track counts as left, so
// a readout stands while the waypoint data is valid ("0.00L"; -0 prints as 0).
bool right_of_track() { return waypoint_data() && cross_track.number() < 0; }
// Together with right_of_track this covers every number exactly once. NaN fails both comparisons,
// so neither readout shows.
bool left_of_track() { return waypoint_data() && cross_track.number() >= 0; }
// Dividing by a negative constant turns a right-hand offset positive, since the letter R already
// gives the side: -926 m prints as 0.50R. Adding 0.0 turns a negative zero into a plain one.
double right_xtk() { return cross_track.number() / -METRES_PER_NM + 0.0; }
double left_xtk() { return cross_track.number() / METRES_PER_NM + 0.0; }

// GPS distance when the source is GPS, else the radio distance; never negative.
double distance() {
    // Only a source of exactly 1 takes the GPS token, which is in metres; the radio distance is in
    // nautical miles already and is not converted. Rounding to single precision affects the
    // printed digit.
    const double d = single(nav_source.number() == 1 ? gps_distance.number() / METRES_PER_NM : radio_distance.number());
    // Negative distances read 0.0, whichever source they came from. A NaN is not below zero and
    // passes through.
    return d < 0 ? 0 : d;
}

// Minutes to the waypoint, 0 below the speed gate. Without a ground speed to divide by,
// dashes: no time can be given.
double minutes_to_go() { return airspeed.number() < 130 ? 0 : waypoint_distance.number() / ground_speed.number() * 60; }
// Below the speed gate the answer is false, because there the readout is 0 and nothing is divided.
// The negated comparison catches a ground speed of 0, a negative one and NaN alike.
bool no_time_to_go() { return !(airspeed.number() < 130) && !(ground_speed.number() > 0); }
double time_to_go(String* e) {
    // Chosen before the numeric readout, so a zero ground speed prints dashes and not the infinity
    // that the division would give. Both branches hide under the same waypoint rule.
    if (no_time_to_go()) return label_while<"---", waypoint_data>(e);
    return readout<"%.0f", minutes_to_go, waypoint_data>(e);
}

// The token arrives as a 256th of the temperature printed: a delivered -0.2 stands for -51.2 and
// prints as -51. The static temperature needs no such factor.
double total_air_temperature_value() { return total_air_temperature.number() * 256; }

// The range labels print the range; while the range code names no range they print
// their own value and stay hidden, so no ring claims a range the map is not drawn at.
double range_label(double value) {
    const RangeStep* step = range_step();
    // The fallback gives the readout something to print while range_known keeps it hidden, so a
    // null row is never dereferenced.
    return step ? step->label : value;
}
bool range_known() { return range_step() != nullptr; }

// ---------------------------------------------------------------------------
// Element callbacks: fuel page

double left_pointer_y(Slider* e) {
    bright(e);
    // Returned in tank units; the slider's negative scale turns more fuel into a higher pointer.
    // 250 units raise it about 10.28 pixels.
    return left_quantity();
}
double right_pointer_y(Slider* e) {
    bright(e);
    return right_quantity();
}

// With 200 in the left tank and 100 in the centre, (50 + 200) * 3.039 is 759.75, printed as 760.
double left_kg() { return left_quantity() * KG_PER_UNIT; }
double right_kg() { return right_quantity() * KG_PER_UNIT; }
// Fuel used since the first draw; refuelling above that reads 0.
double used_kg() {
    // From a start of 2100 kg, 4410 lb leaves 2000 kg and gives 100 used. At 5000 lb the
    // difference is negative and the next line makes it 0.
    const double used = single(fuel_start_kg - total_kg());
    return used < 0 ? 0 : used;
}
// Worked out from the outside air and not measured in a tank: -50 degrees gives 0, and 15 gives 65
// * 36 / 80 = 29.25, shown as 29.
double fuel_temperature() { return (static_air_temperature.number() + 50) * 36 / 80; }

// ---------------------------------------------------------------------------
// Element callbacks: electrical page

double electrical_synoptic(Icon* e) {
    bright(e);
    show_if(e, electrical_page());
    // The page switches by visibility alone. The icon keeps its own value, so it stays on its
    // first image on either page.
    return own_value(e);
}

// The page's token readouts print the element's own token.
constexpr auto electrical = readout<"%.1f", own, electrical_page>;

// ---------------------------------------------------------------------------
// Click function: the display's own page toggle

std::int32_t page_toggle(Point*, std::uint32_t) {
    // Any value other than 0 goes to 0, so a stray 2 or -1 is cleared by one click and the next
    // click opens the electrical page.
    electric = electric == 0 ? 1 : 0;
    return 0;
}

// ---------------------------------------------------------------------------
// The declaration

// Declared text colours, foreground / background (0x00BBGGRR).
const TextStyle green{0x00FF00, 0x00FF00};
// Used by the first generator's voltage alone; its weight of 100 differs from the 500 of the other
// texts.
const TextStyle green_thin{0x00FF00, 0x00FF00, ARIAL, 100};
const TextStyle green_on_pink{0x00FF00, 0xC080FF};
const TextStyle white{0xFFFFFF, 0xFFFFFF};
const TextStyle white_on_pale{0xFFFFFF, 0x80FFFF};
const TextStyle magenta{0xFF97EB, 0xFF80FF};
const TextStyle magenta_solid{0xFF97EB, 0xFF97EB};

using element::COUNT;

StaticImage background = static_image(BACKGROUND);  // 0
Sprite rose =
    sprite(ROSE, AIRCRAFT, {0, 0, 1},  // 1
           {bright_pass_through_x, bright_pass_through_y, bright_pass_through_rotation}, {.rotation = tok::HEADING});
// Offsets are in scaled units, turned into pixels by these factors: about 7.5 each way, with x
// negated. A rotation factor of -1 makes a positive angle turn clockwise.
Sprite course = sprite(COURSE, AIRCRAFT, {COURSE_X_SCALE, COURSE_PIXELS_PER_UNIT, -1},  // 2
                       {course_x, course_y, course_rotation});
Icon fuel_frame = icon(FUEL_FRAME, FUEL_FRAME_AT, 2, bright_pass_through<Icon>);         // 3
String heading_readout = text(HEADING_READOUT, green, readout<"%03.0f">, tok::HEADING);  // 4
Sprite heading_marker = sprite(HEADING_MARKER, AIRCRAFT, {0, 0, -1},                     // 5
                               {bright_pass_through_x, bright_pass_through_y, marker_rotation});
// The text boxes written out in this list all end at column 222, so the width follows from the
// left edge: 99 + 123 here, 1 + 221 for the distance. Moving a text means changing both numbers.
String xtk_right = text({99, 169}, {123, 15}, white_on_pale, readout<"%.2fR", right_xtk, right_of_track>);  // 6
String xtk_left = text({99, 169}, {123, 15}, white_on_pale, readout<"%.2fL", left_xtk, left_of_track>);     // 7
String distance_readout = text({1, 9}, {221, 16}, magenta, readout<"%.1f", distance>);                      // 8
String time_to_go_readout = text({1, 19}, {221, 16}, magenta, time_to_go);                                  // 9
String nm_label = text({39, 9}, {183, 16}, white, label<"NM">);                                             // 10
String min_label = text({39, 19}, {183, 16}, white, label_while<"MIN", minutes_shown>);                     // 11
String sat_readout = text({160, -2}, {62, 16}, green, readout<"%2.0f">, tok::STATIC_AIR_TEMPERATURE);       // 12
String tat_readout = text({160, 9}, {62, 16}, green, readout<"%2.0f", total_air_temperature_value>);        // 13
String sat_label = text({188, -2}, {34, 16}, white, label<"SAT">);                                          // 14
String tat_label = text({188, 9}, {34, 16}, white, label<"TAT">);                                           // 15
String range_left = text({38, 116}, {184, 17}, white, readout<"%3.0f", range_label, range_known>);          // 16
String range_right = text({171, 116}, {51, 17}, white, readout<"%3.0f", range_label, range_known>);         // 17
// The x callback passes its value through and no x scale is given, so the pointer moves up and
// down only.
Slider left_pointer = slider({.image = LEFT_POINTER,
                              .at = LEFT_POINTER_AT,
                              .y_scale = FUEL_Y_SCALE,  // 18
                              .x_callback = bright_pass_through_x,
                              .y_callback = left_pointer_y});
Slider right_pointer = slider({.image = RIGHT_POINTER,
                               .at = RIGHT_POINTER_AT,
                               .y_scale = FUEL_Y_SCALE,  // 19
                               .x_callback = bright_pass_through_x,
                               .y_callback = right_pointer_y});
String fuel_title = text({95, 184}, {127, 14}, white, label<"FUEL">);                                     // 20
String total_label = text({69, 202}, {153, 14}, white, label<"TOTAL">);                                   // 21
String total_readout = text({105, 202}, {117, 14}, green, readout<"%4.0f", total_kg>);                    // 22
String total_kg_label = text({140, 202}, {82, 14}, white, label<"KG">);                                   // 23
String used_label = text({69, 220}, {153, 14}, white, label<"USED">);                                     // 24
String used_readout = text({104, 220}, {118, 14}, green, readout<"%4.0f", used_kg>);                      // 25
String used_kg_label = text({140, 220}, {82, 14}, white, label<"KG">);                                    // 26
String temp_label = text({69, 232}, {153, 14}, white, label<"TEMP">);                                     // 27
String temp_readout = text({104, 232}, {118, 14}, green, readout<"%2.0f", fuel_temperature>);             // 28
String temp_unit = text({140, 232}, {82, 14}, white, label<"C">);                                         // 29
String left_quantity_readout = text({20, 205}, {202, 13}, green, readout<"%4.0f", left_kg>);              // 30
String left_kg_label = text({43, 205}, {179, 13}, white, label<"KG">);                                    // 31
String right_quantity_readout = text({161, 205}, {61, 13}, green, readout<"%4.0f", right_kg>);            // 32
String right_kg_label = text({184, 205}, {38, 13}, white, label<"KG">);                                   // 33
String left_pump_label = text({22, 223}, {200, 13}, white, label<"PUMP">);                                // 34
String right_pump_label = text({162, 223}, {60, 13}, white, label<"PUMP">);                               // 35
String left_pump_a = text({25, 232}, {197, 13}, green, label_while<"A", pump_a>);                         // 36
String right_pump_a = text({167, 232}, {55, 13}, green, label_while<"A", pump_a>);                        // 37
// While the waypoint data is invalid the text is hidden but still kept current, so the right
// bearing is there as soon as it shows again.
String bearing_readout = text({3, 163}, {219, 16}, magenta_solid, readout<"%03.0f", own, waypoint_data>,  // 38
                              tok::WAYPOINT_BEARING);
String bearing_label = text({43, 163}, {179, 16}, white, label_while<"BRG", waypoint_data>);                // 39
String waypoint_readout = text({1, -3}, {221, 16}, magenta, text_readout, tok::WAYPOINT_IDENT);             // 40
Icon separator = icon(SEPARATOR, SEPARATOR_AT, 1, bright_pass_through<Icon>);                               // 41
String left_pump_b = text({39, 232}, {183, 13}, green_on_pink, label_while<"B", pump_b>);                   // 42
String right_pump_b = text({181, 232}, {41, 13}, green_on_pink, label_while<"B", pump_b>);                  // 43
String nav_annunciation = text({191, 162}, {31, 16}, green, label_while<"NAV", nav>);                       // 44
String gps_annunciation = text({189, 162}, {33, 16}, green, label_while<"GPS", gps>);                       // 45
// From here to the battery unit labels the elements share the electrical page rule. They come
// after the fuel elements in the chain because they are drawn over them; the fuel page itself is
// never hidden.
Icon synoptic = icon(SYNOPTIC, SYNOPTIC_AT, 2, electrical_synoptic);                                        // 46
String batt1_label = text({81, 231}, {141, 12}, white, label_while<"BATT 1", electrical_page>);             // 47
String batt2_label = text({150, 231}, {72, 12}, white, label_while<"BATT 2", electrical_page>);             // 48
String gen1_label = text({17, 186}, {205, 12}, white, label_while<"GEN 1", electrical_page>);               // 49
String gen2_label = text({50, 186}, {172, 12}, white, label_while<"GEN 2", electrical_page>);               // 50
String apu_label = text({87, 186}, {135, 12}, white, label_while<"APU", electrical_page>);                  // 51
String cpu_label = text({121, 186}, {101, 12}, white, label_while<"CPU", electrical_page>);                 // 52
String bus_label = text({149, 186}, {73, 12}, white, label_while<"M.BUS", electrical_page>);                // 53
String load_label = text({183, 186}, {39, 12}, white, label_while<"T.LOAD", electrical_page>);              // 54
String gen1_volts = text({16, 195}, {206, 13}, green_thin, electrical, tok::GENERATOR1_VOLTAGE);            // 55
String gen1_amps = text({16, 206}, {206, 13}, green, electrical, tok::GENERATOR1_CURRENT);                  // 56
String volts_label = text({39, 195}, {183, 12}, white, label_while<"V", electrical_page>);                  // 57
String amps_label = text({39, 207}, {183, 12}, white, label_while<"A", electrical_page>);                   // 58
String gen2_volts = text({50, 195}, {172, 13}, green, electrical, tok::GENERATOR2_VOLTAGE);                 // 59
String gen2_amps = text({49, 206}, {173, 13}, green, electrical, tok::GENERATOR2_CURRENT);                  // 60
// Prints a whole number with one decimal, so the APU reads 28.0 or 0.0.
String apu_volts_readout = text({84, 195}, {138, 13}, green, readout<"%.1f", apu_volts, electrical_page>);  // 61
String apu_amps_readout = text({82, 206}, {140, 13}, green, readout<"%.1f", apu_amps, electrical_page>);    // 62
String bus_volts = text({151, 195}, {71, 13}, green, electrical, tok::MAIN_BUS_VOLTAGE);                    // 63
String bus_amps = text({151, 206}, {71, 13}, green, electrical, tok::MAIN_BUS_CURRENT);                     // 64
String load_amps = text({185, 206}, {37, 13}, green, electrical, tok::ELECTRICAL_LOAD);                     // 65
String batt_volts = text({49, 224}, {173, 13}, green, electrical, tok::BATTERY_VOLTAGE);                    // 66
String batt_amps = text({49, 235}, {173, 13}, green, electrical, tok::BATTERY_CURRENT);                     // 67
String batt_volts_label = text({72, 224}, {150, 12}, white, label_while<"V", electrical_page>);             // 68
String batt_amps_label = text({72, 235}, {150, 12}, white, label_while<"A", electrical_page>);              // 69
String ped_key = text({44, 252}, {178, 12}, white, label<"PED">);                                           // 70
String ovh_key = text({67, 252}, {155, 12}, white, label<"OVH">);                                           // 71
String gps_key = text({92, 252}, {130, 12}, white, label<"GPS">);                                           // 72
// The pale background is fixed in the declaration and does not follow the page in view.
String fuel_key = text({114, 252}, {108, 12}, white_on_pale, label<"FUEL">);                                // 73
String elec_key = text({138, 252}, {84, 12}, white, label<"ELEC">);                                         // 74
// Reuses the background image at full size. It has to stay last in the chain, or anything after it
// would show on a dark display.
Icon cover = power_cover<power>(BACKGROUND);                                                                // 75

// The order has to match the indices in element:: that the trailing numbers repeat, because
// elements are looked up by position. It also decides what covers what: background first,
// electrical page over fuel page, cover on top.
Chain<COUNT> chain{background,
                   rose,
                   course,
                   fuel_frame,
                   heading_readout,
                   heading_marker,
                   xtk_right,
                   xtk_left,
                   distance_readout,
                   time_to_go_readout,
                   nm_label,
                   min_label,
                   sat_readout,
                   tat_readout,
                   sat_label,
                   tat_label,
                   range_left,
                   range_right,
                   left_pointer,
                   right_pointer,
                   fuel_title,
                   total_label,
                   total_readout,
                   total_kg_label,
                   used_label,
                   used_readout,
                   used_kg_label,
                   temp_label,
                   temp_readout,
                   temp_unit,
                   left_quantity_readout,
                   left_kg_label,
                   right_quantity_readout,
                   right_kg_label,
                   left_pump_label,
                   right_pump_label,
                   left_pump_a,
                   right_pump_a,
                   bearing_readout,
                   bearing_label,
                   waypoint_readout,
                   separator,
                   left_pump_b,
                   right_pump_b,
                   nav_annunciation,
                   gps_annunciation,
                   synoptic,
                   batt1_label,
                   batt2_label,
                   gen1_label,
                   gen2_label,
                   apu_label,
                   cpu_label,
                   bus_label,
                   load_label,
                   gen1_volts,
                   gen1_amps,
                   volts_label,
                   amps_label,
                   gen2_volts,
                   gen2_amps,
                   apu_volts_readout,
                   apu_amps_readout,
                   bus_volts,
                   bus_amps,
                   load_amps,
                   batt_volts,
                   batt_amps,
                   batt_volts_label,
                   batt_amps_label,
                   ped_key,
                   ovh_key,
                   gps_key,
                   fuel_key,
                   elec_key,
                   cover};

MouseAreas mouse_areas{Area{PAGE_TOGGLE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, page_toggle}};

// Ties the parts together. A record read by update or a callback has to be in the refreshed list
// to be current, while tokens bound directly to an element need no entry. The range is linked but
// left out of the zero list, so it survives the first draw.
Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&range, &pumpa, &pumpb, &power, &electric, &avail},
    .refreshed = {&waypoint_bearing,
                  &heading,
                  &cross_track,
                  &refreshed_0x33e,
                  &refreshed_0x346,
                  &refreshed_0x0,
                  &next_waypoint_ident,
                  &course_heading,
                  &selected_heading,
                  &waypoint_ident,
                  &waypoint_distance,
                  &ground_speed,
                  &total_air_temperature,
                  &fuel_left,
                  &fuel_centre,
                  &fuel_right,
                  &fuel_total,
                  &static_air_temperature,
                  &airspeed,
                  &waypoint_valid,
                  &leg_track,
                  &gps_distance,
                  &refreshed_0x344,
                  &nav_source,
                  &radio_distance,
                  &electrical_load},
    .zero_at_first_draw = {&pumpa, &pumpb, &power, &electric, &avail},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
