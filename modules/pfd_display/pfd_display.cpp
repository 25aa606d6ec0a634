// Primary flight display: attitude sphere with roll pointer and flight-director bars,
// airspeed and altitude tapes with drum counters, height above ground, vertical speed,
// heading rose with course, deviation and bearing pointers, glideslope, navigation and
// barometric readouts and the flight-mode annunciations. It only shows: no click area,
// no key event, no sound. While `power` is 0 a blank cover hides everything.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
namespace geo = pfd::geo;

namespace {

// ---------------------------------------------------------------------------
// Shared variables, linked in this order

Shared adfvor{var::ADFVOR};  // 0: VOR2 bearing pointer, 1: ADF bearing pointer
Shared power{var::POWER};    // 0: the cover hides the display

// ---------------------------------------------------------------------------
// Module records, refreshed at every update in this order

Token bank{tok::BANK};
// Read by the roll pointer alone, which compares it with 24 volts; the blank cover follows
// `power`, not this value.
Token battery_voltage{tok::BATTERY_VOLTAGE};
// The patches, the units drum's visibility and the speed marker read this record, while the tape
// and drums get the same quantity through their own y_token. A change of source has to be made in
// both places or patches and digits disagree.
Token airspeed{tok::AIRSPEED};
Token altitude{tok::ALTITUDE};
Token refreshed_0x0{tok::REFRESHED_0x0};
Token refreshed_0x266{tok::REFRESHED_0x266};
Token altitude_metres{tok::ALTITUDE_METRES};
// Counted in 1/256 metre, so 25600 stands for 100 metres. height_above_ground() subtracts it from
// the altitude in metres before turning the difference into feet.
Token ground_elevation{tok::GROUND_ELEVATION};
Token selected_heading{tok::SELECTED_HEADING};
Token heading{tok::HEADING};
Token selected_course{tok::SELECTED_COURSE};
Token refreshed_0x41{tok::REFRESHED_0x41};
Token glideslope_flag{tok::GLIDESLOPE_AVAILABLE};
Token speed_ratio{tok::SPEED_RATIO};
Token fd_pitch{tok::FD_PITCH};
Token pitch{tok::PITCH};
Token flight_director{tok::FLIGHT_DIRECTOR};
Token fd_bank{tok::FD_BANK};
Token selected_speed{tok::SELECTED_SPEED};
Token speed_mode{tok::SPD_MODE};
Token selected_altitude{tok::SELECTED_ALTITUDE};
Token mach_mode{tok::MACH_MODE};
Token nav_mode{tok::NAV_MODE};
Token hdg_mode{tok::HDG_MODE};
Token bc_mode{tok::BC_MODE};
Token app_mode{tok::APP_MODE};
Token autothrottle{tok::AUTOTHROTTLE};
Token autopilot{tok::AP_ENGAGED};
Token vertical_speed{tok::VERTICAL_SPEED};
Token ground_speed{tok::GROUND_SPEED_MPS};

// ---------------------------------------------------------------------------
// Rules shared by several elements

// A value above the upper limit becomes the upper limit, then one below the lower
// limit the lower limit.
double limit(double value, double lower, double upper) {
    // With crossed limits the lower one wins, because it is tested last. A NaN fails both
    // comparisons and is returned unchanged.
    if (value > upper) value = upper;
    if (value < lower) value = lower;
    return value;
}

// Height above ground, feet: altitude in metres less the ground elevation (1/256 m).
double height_above_ground() { return (altitude_metres.number() - ground_elevation.number() * 0.00390625) * 3.28; }

// ---------------------------------------------------------------------------
// Attitude

// Bank -60 .. +60 over the arc; held at the top while the battery is below 24 volts.
double roll_pointer(Needle* e) {
    // Adding 60 moves the bank onto the needle table's 0 to 120 scale: bank -15 gives 45, three
    // quarters of the way from the left end to the top, and bank 75 gives 135, held at 120. The
    // low-battery value 60 is the table point straight above the pivot, the same position as zero
    // bank. Exactly 24 volts already follows the bank.
    bright(e);
    const double v = limit(bank.number() + 60.0, 0.0, 120.0);
    return battery_voltage.number() < 24.0 ? 60.0 : v;
}

// Both callbacks of a flight-director bar set the visibility from the same flag, so the outcome
// does not depend on which axis is evaluated last. A new condition belongs in the x and the y
// callback alike.
double fd_pitch_x(Slider* e) {
    show_if(e, is_on(flight_director));
    return bright_pass_through_x(e);
}
// The bar shows the command relative to the present pitch, so it rests in the middle once the
// aircraft has followed it. A command of 8 at a pitch of 3 gives 5, about 20 pixels at 121/30
// pixels per degree; the limit of 15 gives 60.5 pixels.
double fd_pitch_y(Slider* e) {
    show_if(e, is_on(flight_director));
    bright(e);
    return limit(fd_pitch.number() - pitch.number(), -geo::FD_PITCH_LIMIT, geo::FD_PITCH_LIMIT);
}
// Commanded bank less present bank, so zero centres the bar. A difference of 15 moves it by -29
// pixels and the limit of 30 by -58; the minus sign sits in the slider's scale, not here.
double fd_roll_x(Slider* e) {
    show_if(e, is_on(flight_director));
    bright(e);
    return limit(fd_bank.number() - bank.number(), -geo::FD_ROLL_LIMIT, geo::FD_ROLL_LIMIT);
}
// The roll bar has no vertical scale or token; this callback exists to apply the flag and
// brightness on the second axis as well.
double fd_roll_y(Slider* e) {
    show_if(e, is_on(flight_director));
    return bright_pass_through_y(e);
}

// ---------------------------------------------------------------------------
// Airspeed: tape, drums (the hundreds not reduced modulo 10), patches, marker

double speed_hundreds(MovingImage* e) {
    // Taking off the remainder before dividing keeps the drum on a whole digit: 257.8 loses 57.8,
    // leaving 200 and so digit 2. Dividing directly would give 2.578 and park the drum between two
    // digits. From 1000 on the result passes 9, the end of the drum's travel.
    bright(e);
    const double v = e->y_var.number();
    return (v - std::fmod(v, 100.0)) / 100.0;
}
// 257.8 loses 7.8, 250 becomes 25, and the last modulo 10 drops the hundreds to leave 5. The digit
// jumps at full tens instead of rolling with the units.
double speed_tens(MovingImage* e) {
    bright(e);
    const double v = e->y_var.number();
    return std::fmod((v - std::fmod(v, 10.0)) / 10.0, 10.0);
}
// The units drum disappears at an airspeed of exactly 0. At small speeds above that it is drawn,
// but the patch covers it until 2 is reached.
double speed_units_x(MovingImage* e) {
    hide_if(e, airspeed.number() == 0.0);
    return bright_pass_through_x(e);
}
// Unlike the tens and hundreds, the fraction is kept, so 257.8 gives 7.8 and the drum rolls
// smoothly. The declared travel ends at 9.9, so the host holds values between 9.9 and 10 there
// until the modulo starts again at 0.
double speed_units_y(MovingImage* e) {
    hide_if(e, airspeed.number() == 0.0);
    bright(e);
    return std::fmod(e->y_var.number(), 10.0);
}

// Hides the leading zero of the hundreds drum. The test is strict: at 99.9 the patch still covers
// the 0, and at 100 it goes just as the drum turns to 1. The patches depend on being drawn after
// the drums.
double speed_patch_hundreds(Icon* e) {
    show_if(e, airspeed.number() < 100.0);
    return own_value(e);
}
// Covers the tens drum below 10, the same limit at which speed_tens() leaves 0 and shows 1.
double speed_patch_tens(Icon* e) {
    show_if(e, airspeed.number() < 10.0);
    return own_value(e);
}
// Blanks the units window for speeds under 2, including exactly 0, when the drum beneath it is
// hidden as well.
double speed_patch_units(Icon* e) {
    show_if(e, airspeed.number() < 2.0);
    return own_value(e);
}

// The marker is tied to the speed mode flag on both axes, the same flag that shows the
// selected-speed readout at the top edge, so the two appear and vanish together.
double speed_marker_x(Slider* e) {
    show_if(e, is_on(speed_mode));
    return bright_pass_through_x(e);
}
double speed_marker_y(Slider* e) {
    show_if(e, is_on(speed_mode));
    bright(e);
    // Distance of the selected speed from the present one, stopped at 42 either way so that the
    // marker stays beside the tape. A selection 14 above the airspeed moves it by -31 pixels, the
    // full 42 by -93.
    return limit(selected_speed.number() - airspeed.number(), -geo::SPEED_MARKER_LIMIT, geo::SPEED_MARKER_LIMIT);
}

// The readout under the airspeed tape.
double speed_ratio_value() { return speed_ratio.number() / 20480.0; }

// ---------------------------------------------------------------------------
// Altitude: tape, drums, patches, ground band, height readout, marker, preselection

double altitude_ten_thousands(MovingImage* e) {
    // 12345 loses 2345, leaving 10000 and so digit 1. The closing modulo would wrap 100000 back to
    // 0, though the altitude tape itself ends at 42950.
    bright(e);
    const double v = e->y_var.number();
    return std::fmod((v - std::fmod(v, 10000.0)) / 10000.0, 10.0);
}
// 12345 loses 345, 12000 becomes 12, and the modulo 10 leaves 2. Without that last step the drum
// would be asked for 12, beyond its top digit 9.
double altitude_thousands(MovingImage* e) {
    bright(e);
    const double v = e->y_var.number();
    return std::fmod((v - std::fmod(v, 1000.0)) / 1000.0, 10.0);
}
// Reduces first and divides afterwards: 12345 becomes 345, then loses 45 and gives 3. As the value
// is already below 1000, no closing modulo 10 is needed, unlike in the two drums above it.
double altitude_hundreds(MovingImage* e) {
    bright(e);
    const double b = std::fmod(e->y_var.number(), 1000.0);
    return (b - std::fmod(b, 100.0)) / 100.0;
}
// The remainder keeps its fraction, so 12345.5 gives 45.5 and the drum moves continuously. Its
// travel ends at 99; between 99 and 100 the host holds it before it jumps to 0. std::fmod keeps
// the sign of the altitude, so below zero the result lies past the drum's 0 end and is held there.
double altitude_last_two(MovingImage* e) {
    bright(e);
    return std::fmod(e->y_var.number(), 100.0);
}

// The four altitude patches blank leading zeros from the left as the altitude falls: at 950 this
// one and the thousands patch show, and the hundreds digit 9 stays readable. A negative altitude
// passes all four tests, so the whole counter is blanked.
double altitude_patch_ten_thousands(Icon* e) {
    show_if(e, altitude.number() < 10000.0);
    return own_value(e);
}
double altitude_patch_thousands(Icon* e) {
    show_if(e, altitude.number() < 1000.0);
    return own_value(e);
}
double altitude_patch_hundreds(Icon* e) {
    show_if(e, altitude.number() < 100.0);
    return own_value(e);
}
// The limit here is 20, not a power of ten: from 20 to 99 the last two digits stand alone, and
// below 20 this window is blank too.
double altitude_patch_last_two(Icon* e) {
    show_if(e, altitude.number() < 20.0);
    return own_value(e);
}

// The element has no token for its vertical value, so it is computed here from the two elevation
// records. The cap of 2300 lies inside the declared travel of 2500: there the window starts at
// image row 12. The lower 100 of 250 rows are brown, so brown enters the window below about 1667
// feet and fills it at 0, where the top row is 150.
double ground_band(MovingImage* e) {
    bright(e);
    return limit(height_above_ground(), 0.0, geo::GROUND_BAND_LIMIT);
}

// Computed and kept in single precision; shown below 2501 feet.
bool height_shown() { return single(height_above_ground()) < 2501.0; }

// No mode flag is tested, so unlike the speed marker this one stays in view. A selection of 10000
// seen from 9420 is 580 away and moves it by -93 pixels, and a larger difference holds it there.
double altitude_marker_y(Slider* e) {
    bright(e);
    return limit(selected_altitude.number() - altitude.number(), -geo::ALTITUDE_MARKER_LIMIT,
                 geo::ALTITUDE_MARKER_LIMIT);
}

// A preselected altitude of 15000 reads "150" (whole_hundreds) and, smaller, "00".
double last_two_digits(double feet) { return std::fmod(single(feet), 100.0); }

// ---------------------------------------------------------------------------
// Vertical speed

double vertical_speed_needle(Needle* e) {
    // The record is per second and the scale per minute, offset so that level flight falls in the
    // middle of the needle table: 10 gives 600 + 4000 = 4600. Climbs and descents beyond 4000 feet
    // per minute stop at the ends, 8000 and 0.
    bright(e);
    return limit(vertical_speed.number() * 60.0 + geo::VERTICAL_SPEED_LEVEL, 0.0, geo::VERTICAL_SPEED_RANGE);
}

// ---------------------------------------------------------------------------
// Heading rose and navigation

double heading_marker(Needle* e) {
    // The table holds just the top of the rose at 0 and its right side at 90; other angles
    // continue at the same rate, so the marker can run round the whole rose.
    bright(e);
    return relative_angle(selected_heading.number(), heading.number());
}
// Used by both the course pointer and the deviation bar, which keeps the bar parallel to the
// pointer. Their rotation scale is -1 and sprites turn counter-clockwise by value times scale, so
// a course to the right of the heading turns them clockwise.
double course_rotation(Sprite* e) {
    bright(e);
    return relative_angle(selected_course.number(), heading.number());
}

// Bearing pointers: pass-throughs shown while `adfvor` selects them.
template <std::int32_t Selection>
double bearing_x(Sprite* e) {
    // The same test stands in the x, y and rotation callbacks, so no axis can undo what another
    // decided. Since `adfvor` holds one number, at most one of the two pointers is shown; a value
    // other than 0 or 1 hides both.
    show_if(e, adfvor.get() == Selection);
    return bright_pass_through_x(e);
}
template <std::int32_t Selection>
double bearing_y(Sprite* e) {
    show_if(e, adfvor.get() == Selection);
    return bright_pass_through_y(e);
}
// The bearing is handed on as it arrives from the token; the heading is not subtracted here, in
// contrast to course_rotation().
template <std::int32_t Selection>
double bearing_rotation(Sprite* e) {
    show_if(e, adfvor.get() == Selection);
    return bright_pass_through_rotation(e);
}
// These two constants are the template arguments of the bearing callbacks and must equal the
// values `adfvor` takes.
constexpr std::int32_t VOR2 = 0;
constexpr std::int32_t ADF = 1;

// The scale and its pointer follow the same flag and so come and go together. The letters "GS"
// above them are a plain label without a condition and remain.
double glideslope_scale(Icon* e) {
    show_if(e, is_on(glideslope_flag));
    return bright_pass_through(e);
}
double glideslope_x(Slider* e) {
    show_if(e, is_on(glideslope_flag));
    return bright_pass_through_x(e);
}
double glideslope_y(Slider* e) {
    show_if(e, is_on(glideslope_flag));
    return bright_pass_through_y(e);
}

// Shown for a navigation frequency below 112.00 (packed decimal, 0x1095 is 110.95).
double ils_tag(String* e) { return label_while<"ILS 1%400.0f">(e, radio_frequency(e->vars[0].packed()) < 112.0); }

// Distance: through single precision, and 0 unless above 0.
double distance_value(double nm) {
    // The test is written as greater than 0, so a negative distance and also a NaN end up as 0,
    // and the readout then shows 0.0.
    const double d = single(nm);
    return d > 0.0 ? d : 0.0;
}
// Metres per second divided by 1852 metres in a nautical mile, times 3600 seconds in an hour: 100
// becomes about 194.4 and reads 194.
double ground_speed_knots() { return ground_speed.number() / 1852.0 * 3600.0; }

// ---------------------------------------------------------------------------
// Elements, in drawing order

constexpr std::uint32_t WHITE = 0xFFFFFF;
// Colours are packed with red in the lowest byte, as in a Windows COLORREF: ORANGE, 0x4080FF, is
// red 255, green 128, blue 64. Writing them in the web order of red first would swap red and blue.
constexpr std::uint32_t CYAN = 0xFDF0A6;
constexpr std::uint32_t LIGHT_GREEN = 0x00FF80;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t PALE_YELLOW = 0x80FFFF;
constexpr std::uint32_t ORANGE = 0x4080FF;

// Every text box reaches to x = 397.
String text_at(Point at, int height, TextStyle style, StringCallback callback, std::uint32_t token = TOKEN_NONE) {
    // The width follows from the left edge: a box at x = 301 is 96 wide. An x of 397 or more would
    // leave no width. Boxes in one row therefore overlap their right-hand neighbours, and a text's
    // visible end is set by its format, not by the box.
    return text(at, {397 - at.x, height}, style, callback, token);
}

Point at(geo::Pt p) { return {p.x, p.y}; }
// Each Travel has its largest value as the declared minimum and 0 as the maximum. That puts the
// high end of the artwork at the top, and a growing value moves the image down. Sorting the two
// numbers here would turn the tapes and drums upside down.
Range y_range(const geo::Travel& t) { return {t.min, t.max}; }
constexpr Range NO_X{0, 0};

// Point tables, from the geometry the artwork is drawn to.
template <std::size_t N>
std::array<NeedlePoint, N> table(const geo::NeedleGeometry& needle) {
    // N is the needle's own point count, at most the 3 entries its array holds. Copying just N
    // leaves out the zero-filled third entry of the two-point needles, which would otherwise add a
    // false point with value 0 at the gauge's corner.
    std::array<NeedlePoint, N> points{};
    for (std::size_t i = 0; i < N; ++i) points[i] = needle.points[i];
    return points;
}
// The tables are defined ahead of the needles that take them, because objects at namespace scope
// in one source file are initialised in the order of their definition.
auto roll_points = table<geo::ROLL_POINTER.count>(geo::ROLL_POINTER);
auto heading_points = table<geo::HEADING_MARKER.count>(geo::HEADING_MARKER);
auto vertical_speed_points = table<geo::VERTICAL_SPEED.count>(geo::VERTICAL_SPEED);

constexpr SpriteCallbacks PASS_THROUGH{bright_pass_through_x, bright_pass_through_y, bright_pass_through_rotation};

StaticImage background = static_image(0x100);                                                           // 0
// A pitch of 10 shifts the texture centre by 40 pixels along the texture's own vertical axis, so
// the horizon moves at right angles to itself even in a bank. The rotation scale of -1 turns the
// sphere clockwise for a positive bank value.
Sprite attitude_sphere = sprite(0x1500, at(geo::SPHERE_CENTRE), {0, geo::PITCH_PIXELS_PER_DEGREE, -1},  // 1
                                PASS_THROUGH, {.y = tok::PITCH, .rotation = tok::BANK});
// The scale of +1 turns the card counter-clockwise with the heading: at 90 the mark on its right
// side comes to the top. The pointers drawn over it use -1.
Sprite compass_rose = sprite(0x1200, at(geo::ROSE_CENTRE), {0, 0, 1}, PASS_THROUGH,  // 2
                             {.rotation = tok::HEADING});
// The 1129-row image travels 889 rows over 363 knots, about 2.45 per knot. At 0 its row 1025
// stands on the read row of the drums, at 363 its row 136. Changing the range or the image height
// needs the artwork redrawn to match.
MovingImage airspeed_tape = moving_image({.image = 0x6000,
                                          .at = at(geo::SPEED_TAPE.at),
                                          .x = NO_X,
                                          .y = y_range(geo::SPEED_TAPE),  // 3
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::AIRSPEED});
Needle roll = needle(0x1600, at(geo::ROLL_POINTER.pivot), at(geo::ROLL_POINTER.image_pivot),  // 4
                     roll_points, roll_pointer);
// 8585 rows of travel for 42950 feet, close to one row per 5 feet. The read row shows image row
// 8722 at 0 feet and row 137 at the top of the range.
MovingImage altitude_tape = moving_image({.image = 0x5300,
                                          .at = at(geo::ALTITUDE_TAPE.at),
                                          .x = NO_X,
                                          .y = y_range(geo::ALTITUDE_TAPE),  // 5
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::ALTITUDE});
// The window is 39 rows high against 20 for the other two drums, so parts of the neighbouring
// digits roll into view. The spacing is about 21 rows per digit on all three, which keeps the
// figures in line.
MovingImage speed_units_drum = moving_image({.image = 0x2400,
                                             .at = at(geo::SPEED_UNITS.at),
                                             .x = NO_X,
                                             .y = y_range(geo::SPEED_UNITS),  // 6
                                             .x_callback = speed_units_x,
                                             .y_callback = speed_units_y,
                                             .y_token = tok::AIRSPEED});
MovingImage speed_tens_drum = moving_image({.image = 0x1400,
                                            .at = at(geo::SPEED_TENS.at),
                                            .x = NO_X,
                                            .y = y_range(geo::SPEED_TENS),  // 7
                                            .x_callback = bright_pass_through_x,
                                            .y_callback = speed_tens,
                                            .y_token = tok::AIRSPEED});
MovingImage speed_hundreds_drum = moving_image({.image = 0x2000,
                                                .at = at(geo::SPEED_HUNDREDS.at),
                                                .x = NO_X,
                                                .y = y_range(geo::SPEED_HUNDREDS),  // 8
                                                .x_callback = bright_pass_through_x,
                                                .y_callback = speed_hundreds,
                                                .y_token = tok::AIRSPEED});
// The speed patches share the drums' own positions and must follow them in the chain, or the zeros
// they blank would be drawn on top.
Icon speed_hundreds_patch = icon(0x2200, at(geo::SPEED_HUNDREDS.at), 2, speed_patch_hundreds);  // 9
Icon speed_tens_patch = icon(0x1800, at(geo::SPEED_TENS.at), 2, speed_patch_tens);              // 10
Icon speed_units_patch = icon(0x2100, at(geo::SPEED_UNITS.at), 2, speed_patch_units);           // 11
// Placed between the altitude tape and the altitude drums: the band starts at row 142 and overlaps
// the lower part of the drum windows, so the drums have to come later to stay on top.
MovingImage ground = moving_image({.image = 0x3800,
                                   .at = at(geo::GROUND_BAND.at),
                                   .x = NO_X,
                                   .y = y_range(geo::GROUND_BAND),  // 12
                                   .x_callback = bright_pass_through_x,
                                   .y_callback = ground_band});
// Its window is 48 rows high from row 117, so its middle is row 141, the altitude read row. The
// three digit drums, 22 high from row 130, have the same middle.
MovingImage altitude_last_two_drum = moving_image({.image = 0x5800,
                                                   .at = at(geo::ALTITUDE_LAST_TWO.at),
                                                   .x = NO_X,
                                                   .y = y_range(geo::ALTITUDE_LAST_TWO),  // 13
                                                   .x_callback = bright_pass_through_x,
                                                   .y_callback = altitude_last_two,
                                                   .y_token = tok::ALTITUDE});
MovingImage altitude_ten_thousands_drum = moving_image({.image = 0x2800,
                                                        .at = at(geo::ALTITUDE_TEN_THOUSANDS.at),
                                                        .x = NO_X,
                                                        .y = y_range(geo::ALTITUDE_TEN_THOUSANDS),  // 14
                                                        .x_callback = bright_pass_through_x,
                                                        .y_callback = altitude_ten_thousands,
                                                        .y_token = tok::ALTITUDE});
MovingImage altitude_thousands_drum = moving_image({.image = 0x3000,
                                                    .at = at(geo::ALTITUDE_THOUSANDS.at),
                                                    .x = NO_X,
                                                    .y = y_range(geo::ALTITUDE_THOUSANDS),  // 15
                                                    .x_callback = bright_pass_through_x,
                                                    .y_callback = altitude_thousands,
                                                    .y_token = tok::ALTITUDE});
MovingImage altitude_hundreds_drum = moving_image({.image = 0x2600,
                                                   .at = at(geo::ALTITUDE_HUNDREDS.at),
                                                   .x = NO_X,
                                                   .y = y_range(geo::ALTITUDE_HUNDREDS),  // 16
                                                   .x_callback = bright_pass_through_x,
                                                   .y_callback = altitude_hundreds,
                                                   .y_token = tok::ALTITUDE});
Icon altitude_ten_thousands_patch = icon(0x3200, at(geo::ALTITUDE_PATCH_TEN_THOUSANDS), 2,  // 17
                                         altitude_patch_ten_thousands);
Icon altitude_thousands_patch = icon(0x3300, at(geo::ALTITUDE_PATCH_THOUSANDS), 2,  // 18
                                     altitude_patch_thousands);
Icon altitude_hundreds_patch = icon(0x3400, at(geo::ALTITUDE_PATCH_HUNDREDS), 2,  // 19
                                    altitude_patch_hundreds);
Icon altitude_last_two_patch = icon(0x3600, at(geo::ALTITUDE_LAST_TWO.at), 2,  // 20
                                    altitude_patch_last_two);
Needle heading_bug = needle(0x4000, at(geo::HEADING_MARKER.pivot), at(geo::HEADING_MARKER.image_pivot),  // 21
                            heading_points, heading_marker);
Sprite course_pointer = sprite(0x4600, at(geo::ROSE_CENTRE), {0, 0, -1},  // 22
                               {bright_pass_through_x, bright_pass_through_y, course_rotation});
// The shift runs along the texture's own axes, so the bar moves square to the course line whatever
// its direction. Full deviation of 127 gives -35 pixels, the outer dot; 64 gives about -17.6.
Sprite deviation_bar =
    sprite(0x4200, at(geo::ROSE_CENTRE), {geo::DEVIATION_SCALE, 0, -1},  // 23
           {bright_pass_through_x, bright_pass_through_y, course_rotation}, {.x = tok::COURSE_DEVIATION});
Sprite vor2_pointer =
    sprite(0x4500, at(geo::BEARING_CENTRE), {0, 0, -1},  // 24
           {bearing_x<VOR2>, bearing_y<VOR2>, bearing_rotation<VOR2>}, {.rotation = tok::VOR2_BEARING});
Sprite adf_pointer = sprite(0x4400, at(geo::BEARING_CENTRE), {0, 0, -1},  // 25
                            {bearing_x<ADF>, bearing_y<ADF>, bearing_rotation<ADF>}, {.rotation = tok::ADF_BEARING});
Icon vertical_speed_scale = icon(0x4800, at(geo::VERTICAL_SPEED_SCALE), 2, bright_pass_through<Icon>);  // 26
// The table's ends point about 117 and 242 degrees clockwise from the right, so the middle value
// 4000 points almost exactly left, at about 180.
Needle vertical_speed_pointer =
    needle(0x4900, at(geo::VERTICAL_SPEED.pivot),  // 27
           at(geo::VERTICAL_SPEED.image_pivot), vertical_speed_points, vertical_speed_needle);
String height =
    text_at({158, 213}, 25, {WHITE, PALE_YELLOW}, readout<"%4.0f", height_above_ground, height_shown>);  // 28
Icon gs_scale = icon(0x5000, at(geo::GLIDESLOPE_SCALE), 2, glideslope_scale);                            // 29
// 89/240 of a pixel per unit, so the full 127 moves the pointer about 47 pixels from the centre
// line. It follows the scale in the chain in order to lie on top of it.
Slider gs_pointer = slider({.image = 0x5100,
                            .at = at(geo::GLIDESLOPE_POINTER),
                            .y_scale = geo::GLIDESLOPE_SCALE_PIXELS,  // 30
                            .x_callback = glideslope_x,
                            .y_callback = glideslope_y,
                            .y_token = tok::GLIDESLOPE_DEVIATION});
// Read as a printf format, `%400.0f` right-aligns the number in a field of 400 characters, which
// pushes its digits far beyond the box and leaves just the letters to be seen. The other fixed
// labels use the same pattern.
String gs = text_at({262, 60}, 24, {WHITE, PALE_YELLOW}, label<"GS%400.0f">);                                  // 31
Icon bearing_legend = icon(0x5200, at(geo::BEARING_LEGEND), 2, bright_pass_through<Icon>);                     // 32
String adf = text_at({26, 358}, 24, {CYAN, PALE_YELLOW}, label<"ADF%400.0f">);                                 // 33
String vor2 = text_at({26, 383}, 24, {WHITE, PALE_YELLOW}, label<"VOR2%400.0f">);                              // 34
String barometric = text_at({297, 245}, 24, {CYAN, PALE_YELLOW}, readout<"%.2f">, tok::BARO_INHG);             // 35
String hg = text_at({341, 245}, 24, {WHITE, PALE_YELLOW}, label<"HG%400.0f">);                                 // 36
// The raw record is divided by 20480 before it is printed with two decimals: 16384 reads 0.80.
String speed_ratio_readout = text_at({11, 250}, 24, {CYAN, PALE_YELLOW}, readout<"%.2f", speed_ratio_value>);  // 37
String course = text_at({5, 271}, 25, {LIGHT_GREEN, PALE_YELLOW}, readout<"%03.0f">, tok::SELECTED_COURSE);    // 38
String crs = text_at({41, 274}, 22, {LIGHT_GREEN, ORANGE}, label<"CRS%400.0f">);                               // 39
// The limit is strict: 111.95 still shows the tag and 112.00 hides it. The token delivers packed
// decimal, so ils_tag() has to decode it before comparing.
String ils = text_at({3, 292}, 23, {LIGHT_GREEN, PALE_YELLOW}, ils_tag, tok::NAV1_FREQUENCY);                  // 40
String hdg = text_at({9, 411}, 23, {WHITE, PALE_YELLOW}, label<"HDG%400.0f">);                                 // 41
String selected_heading_readout = text_at({9, 432}, 25, {CYAN, PALE_YELLOW}, readout<"%03.0f">,                // 42
                                          tok::SELECTED_HEADING);
Slider fd_pitch_bar = slider({.image = 0x5400,
                              .at = at(geo::FD_PITCH_BAR),
                              .y_scale = geo::FD_PITCH_SCALE,  // 43
                              .x_callback = fd_pitch_x,
                              .y_callback = fd_pitch_y});
Slider fd_roll_bar = slider({.image = 0x5500,
                             .at = at(geo::FD_ROLL_BAR),
                             .x_scale = geo::FD_ROLL_SCALE,  // 44
                             .x_callback = fd_roll_x,
                             .y_callback = fd_roll_y});
Slider speed_marker = slider({.image = 0x5600,
                              .at = at(geo::SPEED_MARKER),
                              .y_scale = geo::SPEED_MARKER_SCALE,  // 45
                              .x_callback = speed_marker_x,
                              .y_callback = speed_marker_y});
Slider altitude_marker = slider({.image = 0x5700,
                                 .at = at(geo::ALTITUDE_MARKER),
                                 .y_scale = geo::ALTITUDE_MARKER_SCALE,  // 46
                                 .x_callback = bright_pass_through_x,
                                 .y_callback = altitude_marker_y});
String distance =
    text_at({3, 329}, 25, {LIGHT_GREEN, PALE_YELLOW}, readout<"%4.1f", distance_value>, tok::RADIO_DISTANCE);  // 47
String nm = text_at({52, 329}, 25, {WHITE, ORANGE}, label<"NM%400.0f">);                                       // 48
// Two boxes form one number: the hundreds here and the last two digits, smaller and 3 pixels
// lower, in the next element. The `%02.0f` there keeps both zeros, so 15000 does not end in a
// single 0.
String selected_altitude_high = text_at({301, 1}, 30, {CYAN, PALE_YELLOW}, readout<"%3.0f", whole_hundreds>,   // 49
                                        tok::SELECTED_ALTITUDE);
String selected_altitude_low = text_at({338, 4}, 26, {CYAN, ORANGE}, readout<"%02.0f", last_two_digits>,  // 50
                                       tok::SELECTED_ALTITUDE);
// The speed and Mach readouts occupy the same corner and each follows its own mode flag, so the
// display counts on one of the two being on at a time.
String selected_speed_readout = text_at({10, 2}, 30, {CYAN, PALE_YELLOW},  // 51
                                        readout<"%3.0f", own, flag_on<speed_mode>>, tok::SELECTED_SPEED);
String selected_mach_readout = text_at({3, 2}, 30, {CYAN, ORANGE},  // 52
                                       readout<"%03.2f", own, flag_on<mach_mode>>, tok::SELECTED_MACH);
// NAV, HDG and APPR are placed at the same spot, one per lateral mode flag, while BC has a place
// of its own further right and can stand beside them.
String nav = text_at({57, 2}, 30, {WHITE, PALE_YELLOW}, label_while<"NAV%400.0f", flag_on<nav_mode>>);        // 53
String hdg_mode_label = text_at({57, 2}, 30, {WHITE, ORANGE}, label_while<"HDG%400.0f", flag_on<hdg_mode>>);  // 54
String bc = text_at({122, 2}, 30, {WHITE, PALE_YELLOW}, label_while<"BC%400.0f", flag_on<bc_mode>>);          // 55
String appr = text_at({57, 2}, 30, {WHITE, ORANGE}, label_while<"APPR%400.0f", flag_on<app_mode>>);           // 56
String ath = text_at({170, 2}, 30, {WHITE, PALE_YELLOW}, label_while<"A/TH%400.0f", flag_on<autothrottle>>);  // 57
String ap = text_at({228, 2}, 30, {WHITE, PALE_YELLOW}, label_while<"AP%400.0f", flag_on<autopilot>>);        // 58
String selected_vertical_speed = text_at({234, 245}, 24, {CYAN, CYAN}, readout<"%4.0f">,                      // 59
                                         tok::SELECTED_VERTICAL_SPEED);
String station = text_at({3, 311}, 23, {LIGHT_GREEN, LIGHT_GREEN}, text_readout, tok::NAV1_IDENT);            // 60
String gspd = text_at({268, 411}, 23, {WHITE, WHITE}, label<"GSPD%400.0f">);                                  // 61
String kts = text_at({275, 432}, 23, {WHITE, WHITE}, label<"KTS%400.0f">);                                    // 62
String ground_speed_readout = text_at({234, 432}, 24, {GREEN, GREEN}, readout<"%4.0f", ground_speed_knots>);  // 63
// The cover has to remain the last element: drawn after everything else, it hides the whole
// display while `power` is 0.
Icon cover = power_cover<power>(0x100);                                                                       // 64

// The sequence here is the drawing order, back to front, and agrees with the numbers 0 to 64
// beside the definitions. Inserting an element means changing its place here, the numbers behind
// it and the element count.
Chain<pfd::element::COUNT> chain{background,
                                 attitude_sphere,
                                 compass_rose,
                                 airspeed_tape,
                                 roll,
                                 altitude_tape,
                                 speed_units_drum,
                                 speed_tens_drum,
                                 speed_hundreds_drum,
                                 speed_hundreds_patch,
                                 speed_tens_patch,
                                 speed_units_patch,
                                 ground,
                                 altitude_last_two_drum,
                                 altitude_ten_thousands_drum,
                                 altitude_thousands_drum,
                                 altitude_hundreds_drum,
                                 altitude_ten_thousands_patch,
                                 altitude_thousands_patch,
                                 altitude_hundreds_patch,
                                 altitude_last_two_patch,
                                 heading_bug,
                                 course_pointer,
                                 deviation_bar,
                                 vor2_pointer,
                                 adf_pointer,
                                 vertical_speed_scale,
                                 vertical_speed_pointer,
                                 height,
                                 gs_scale,
                                 gs_pointer,
                                 gs,
                                 bearing_legend,
                                 adf,
                                 vor2,
                                 barometric,
                                 hg,
                                 speed_ratio_readout,
                                 course,
                                 crs,
                                 ils,
                                 hdg,
                                 selected_heading_readout,
                                 fd_pitch_bar,
                                 fd_roll_bar,
                                 speed_marker,
                                 altitude_marker,
                                 distance,
                                 nm,
                                 selected_altitude_high,
                                 selected_altitude_low,
                                 selected_speed_readout,
                                 selected_mach_readout,
                                 nav,
                                 hdg_mode_label,
                                 bc,
                                 appr,
                                 ath,
                                 ap,
                                 selected_vertical_speed,
                                 station,
                                 gspd,
                                 kts,
                                 ground_speed_readout,
                                 cover};
// Empty, because the display takes no clicks; the module record is still given its list.
MouseAreas mouse_areas{};

// Comes last because it takes the root of the finished chain and the addresses of the records.
// `links` and `refreshed` repeat the order of the declarations at the top, and a new Token has to
// be entered in both places to be refreshed. `power` is also listed to be zeroed at the first
// draw, so the display starts covered.
Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&adfvor, &power},
    .refreshed = {&bank,
                  &battery_voltage,
                  &airspeed,
                  &altitude,
                  &refreshed_0x0,
                  &refreshed_0x266,
                  &altitude_metres,
                  &ground_elevation,
                  &selected_heading,
                  &heading,
                  &selected_course,
                  &refreshed_0x41,
                  &glideslope_flag,
                  &speed_ratio,
                  &fd_pitch,
                  &pitch,
                  &flight_director,
                  &fd_bank,
                  &selected_speed,
                  &speed_mode,
                  &selected_altitude,
                  &mach_mode,
                  &nav_mode,
                  &hdg_mode,
                  &bc_mode,
                  &app_mode,
                  &autothrottle,
                  &autopilot,
                  &vertical_speed,
                  &ground_speed},
    .zero_at_first_draw = {&power},
}};

}  // namespace
