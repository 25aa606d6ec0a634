// Engine indicating and crew alerting display: N1 and ITT dials, N2, fuel flow and
// fuel quantity, oil pressure and temperature bar indicators with colour bands,
// vibration bars, gear, flaps and spoilers that declutter themselves 540 ticks after
// the surfaces return to zero, and one shutoff message per engine. Engine 1 on the
// left of each pair, engine 2 on the right. No mouse areas; dark while power is 0.
//
// Every callback but those of the three covers draws its element bright.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;

namespace {

// ---------------------------------------------------------------------------
// Records refreshed at every update, in this order. The gear handle and altitude are
// refreshed and never read; the vibration bars read their own slots, not this record.

Token itt1{tok::ITT_ENG1};
// Raw fuel flow as the simulator gives it; fuel_flow_kph divides it by 2.2 when the readout is
// drawn, so nothing else here should expect kilograms in it.
Token fuel_flow1{tok::FUEL_FLOW_ENG1};
// In degrees Rankine. Only update reads it, through oil_celsius; the oil temperature elements work
// from the whole-degree copy oil_temperature1, so a new temperature element should read that copy
// too.
Token oil_rankine1{tok::OIL_TEMP_ENG1};
// Also in Rankine. Both the needle and the readout of engine 2 take it through itt_celsius, which
// keeps the two in step.
Token itt2{tok::ITT_ENG2};
Token fuel_flow2{tok::FUEL_FLOW_ENG2};
// Raw quantity, turned into kilograms by fuel_kg when the readout is drawn.
Token fuel_left{tok::FUEL_LEFT};
Token fuel_right{tok::FUEL_RIGHT};
// Raw pressure, the unit in which the band limits and marker positions are given. Only the printed
// number is scaled down, by pressure_units.
Token oil_pressure1{tok::OIL_PRESSURE_ENG1};
Token oil_pressure2{tok::OIL_PRESSURE_ENG2};
Token oil_rankine2{tok::OIL_TEMP_ENG2};
Token vibration1{tok::VIBRATION_ENG1};
Token gear_handle{tok::GEAR_HANDLE};
// Drives three things: the spoiler latch in update, and the choice between the CLD and OPN texts,
// which share one place on the display.
Token spoilers{tok::SPOILER_POSITION};
Token altitude{tok::ALTITUDE};
// Read for the shutoff message alone. The N2 readout gets its value from its own token slot, so
// changing this record does not change the number shown.
Token n2_eng1{tok::N2_ENG1};
Token n2_eng2{tok::N2_ENG2};
// Feeds the flap latch. The detent readout has its own slot for the same token and does not look
// at this record.
Token flaps{tok::FLAP_POSITION};
// The clock of both latches: their deadlines are counts of this token, 540 ahead of the update
// that sees the surface back at zero.
Token tick{tok::TICK};

// Listed both in the module's links and in its zero_at_first_draw, so the display starts with the
// power cover drawn and stays dark as long as the value is 0.
Shared power{var::POWER};

// ---------------------------------------------------------------------------
// Module state

// Oil temperatures in whole degrees Celsius, -20 .. 100, computed at update.
std::int32_t oil_temperature1 = 0;
// Engine 2's counterpart. Both words are bound by reference as template arguments to the
// temperature callbacks, so they must stay variables with static storage, not locals or members of
// a temporary.
std::int32_t oil_temperature2 = 0;

// Declutter latch of a surface indication: shown from the update that sees the
// surface out until the tick count reaches the deadline set when it came back to 0.
struct Latch {
    // Nonzero while the indication is to be seen. The cover callbacks read it the other way round:
    // 0 leaves the cover drawn.
    std::int32_t shown = 0;
    // Keeps the deadline from being pushed back at every update spent at zero: it is set once on
    // the return, and only a surface above zero clears it.
    std::int32_t armed = 0;     // the delay runs for the current return to zero
    // Meaningful once armed has been set; a later return to zero overwrites it.
    std::int32_t deadline = 0;  // tick count at which the indication hides

    // Called once per update with the surface position and the tick count. Example: the surface
    // reads 0 again at tick 1000, so the deadline becomes 1540 and shown falls to 0 at tick 1540.
    // If it moves out at 1200 and is back at 1300, the deadline is replaced by 1840 and the old
    // one no longer counts. A position below zero or not a number enters neither surface branch.
    void advance(double surface, double now) {
        if (surface > 0.0) {
            armed = 0;
            // Shown at once, with no delay on the way out; only hiding is delayed.
            shown = 1;
        }
        // Tests for exactly zero, so a surface still creeping in keeps its indication and does not
        // start the delay. Without the armed test the deadline would move on with each update and
        // never be reached.
        if (surface == 0.0 && armed == 0) {
            armed = 1;
            // Stored as a whole number, while now stays a double; the comparison below converts
            // the deadline back.
            deadline = to_int32(now + 540.0);
        }
        // Runs after the two branches, so a deadline set in this same update lies 540 ticks ahead
        // and does not hide the indication yet.
        if (now == deadline) shown = 0;
    }
};
// Shared between update, which advances it, first_draw, which resets it, and flap_cover, which
// reads it.
Latch flap_latch;
// Separate from the flap latch, so each surface runs its own delay and one can be covered while
// the other is still shown.
Latch spoiler_latch;

// Rankine to Celsius with the freezing point rounded to 492: 492 gives 0 and 672 gives 180 * 5 / 9
// = 100. The order of operations matters little in double arithmetic, but the literals must stay
// floating point. Used for the ITT as well as the oil.
constexpr double celsius(double rankine) { return (rankine - 492.0) * 5.0 / 9.0; }

// Converts to a whole number first and clamps afterwards, so the result is one of -20 .. 100 for
// readings beyond the scale: 456 gives -20, and so does 400; 700 would be 115 and gives 100. The
// temperature bands rely on whole degrees, as they leave gaps such as 10 to 11.
std::int32_t oil_celsius(const Token& rankine) { return std::clamp(to_int32(celsius(rankine.number())), -20, 100); }

// Prepares the state the element callbacks read: the two temperature words and the two latches.
// The callbacks only read these, so several elements showing one temperature agree within a draw.
void update() {
    oil_temperature1 = oil_celsius(oil_rankine1);
    oil_temperature2 = oil_celsius(oil_rankine2);
    // Both latches get the same tick record, so surfaces that return to zero in the same update
    // are covered again together.
    flap_latch.advance(flaps.number(), tick.number());
    spoiler_latch.advance(spoilers.number(), tick.number());
}

// Clears the latches, so both covers are drawn until an update sees a surface above zero. If a
// surface is at zero, the next update arms its latch, but that delay has nothing to hide. The oil
// temperatures are left as they are; update recomputes them.
void first_draw() {
    flap_latch = {};
    spoiler_latch = {};
}

// ---------------------------------------------------------------------------
// Bands of the oil indicators. Neighbouring pressure bands overlap between whole
// numbers; a value that is not a number is in none.

using PressureBand = bool (*)(double);
bool pressure_low_red(double v) { return v < 1001; }
// Overlaps the amber band in the same way: 9350.5 is green and amber at once. The pressure scale
// in the artwork changes colour at the rows of these same limits, so a limit changed here has to
// be changed there too.
bool pressure_green(double v) { return v > 1000 && v < 9351; }
// A narrow band, 50 units from 9350 to 9400 on a scale drawn from 0 to 9500.
bool pressure_amber(double v) { return v > 9350 && v < 9401; }
bool pressure_high_red(double v) { return v > 9400; }
// Joins both ends of the scale for the red box and the red readout, which look the same for low
// and high pressure. The red markers use the two separate tests, since each end has a marker of
// its own.
bool pressure_red(double v) { return pressure_low_red(v) || pressure_high_red(v); }

using TemperatureBand = bool (*)(std::int32_t);
// These four tests split the whole degrees without gap or overlap: 10 is cold, 11 green, 51 warm,
// 81 red. So exactly one marker and one readout per engine is in band, unlike the pressure bands.
bool temperature_cold(std::int32_t t) { return t <= 10; }
// The one temperature band without a box round its readout; the number then stands alone in green.
bool temperature_green(std::int32_t t) { return t >= 11 && t <= 50; }
bool temperature_warm(std::int32_t t) { return t >= 51 && t <= 80; }
// Has no upper limit of its own; the clamp in oil_celsius keeps the value at 100 or less.
bool temperature_red(std::int32_t t) { return t >= 81; }

// ---------------------------------------------------------------------------
// Element callbacks

template <const Token& Itt>
double itt_celsius() {
    // The token is a template argument, so each engine gets a plain function without parameters
    // that readout can take as its value source.
    return celsius(Itt.number());
}
// The returned value, not the element's own slot, positions the needle. That is why the two ITT
// needles are declared without a token.
template <const Token& Itt>
double itt_needle(Needle* e) {
    // Brightness is set on each call before the value is returned; the same first step opens the
    // other callbacks that draw bright.
    bright(e);
    return itt_celsius<Itt>();
}

// Readouts: fuel flow in kilograms an hour, fuel quantity in kilograms, oil pressure in
// the readout's units.
template <const Token& FuelFlow>
double fuel_flow_kph() {
    // Pounds to kilograms at 2.2 to the kilogram: a flow of 1100 reads 500.
    return FuelFlow.number() / 2.2;
}
template <const Token& Quantity>
double fuel_kg() {
    // One unit of the quantity token counts as 3.05 kilograms, so 400 units read 1220.
    return Quantity.number() * 3.05;
}
template <const Token& Pressure>
double pressure_units() {
    // For print only; the colour is chosen from the raw pressure. Near the upper limits different
    // colours can therefore carry the same number: 9345, 9380 and 9405 give 63.6, 63.8 and 64.0,
    // all printed as 64, in green, amber and red.
    return Pressure.number() / 147.0;
}

// Oil pressure: markers, boxes and readouts shown while the pressure is in their band.
template <class E, const Token& Pressure, PressureBand Band>
double pressure_marker_x(E* e) {
    // A template over the element type because the low and green markers are sliders and the amber
    // and high ones moving images; both kinds share this code. The marker stays put sideways, so
    // the x value is passed through untouched.
    bright(e);
    // Both axis callbacks of a marker apply the same band test. Keep the band argument of the pair
    // equal in the declarations, or the two would set the marker's visibility against each other.
    show_if(e, Band(Pressure.number()));
    return pass_through_x(e);
}
template <class E, const Token& Pressure, PressureBand Band>
double pressure_marker_y(E* e) {
    bright(e);
    show_if(e, Band(Pressure.number()));
    // Taken from the refreshed record, not from the element's y slot, so the high markers, which
    // are declared without a y token, move like the others.
    return Pressure.number();
}
template <const Token& Pressure, PressureBand Band>
double pressure_box(Icon* e) {
    bright(e);
    show_if(e, Band(Pressure.number()));
    // Visibility does the work here; the value handed back is just the icon's own.
    return own_value(e);
}
template <const Token& Pressure, PressureBand Band>
bool in_pressure_band() {
    // The band test without an element, in the form readout wants for its condition:
    // pressure_readout pairs it with pressure_units, so the text is tied to the band and the
    // number to the scaled value.
    return Band(Pressure.number());
}
template <const Token& Pressure, PressureBand Band>
constexpr auto pressure_readout = readout<"%2.0f", pressure_units<Pressure>, in_pressure_band<Pressure, Band>>;

// Oil temperature: the same by the temperature word's band.
template <const std::int32_t& Temperature, TemperatureBand Band>
double temperature_marker_x(MovingImage* e) {
    // Reads the clamped whole-degree word, so marker, box and readout of one engine switch band at
    // the same update.
    bright(e);
    show_if(e, Band(Temperature));
    return pass_through_x(e);
}
template <const std::int32_t& Temperature, TemperatureBand Band>
double temperature_marker_y(MovingImage* e) {
    bright(e);
    show_if(e, Band(Temperature));
    // Whole degrees, so the marker moves in steps of one degree and stops at the clamped ends -20
    // and 100.
    return Temperature;
}
template <const std::int32_t& Temperature, TemperatureBand Band>
double temperature_box(Icon* e) {
    bright(e);
    // The cold and warm boxes share the amber picture and differ only in the band they are given.
    show_if(e, Band(Temperature));
    return own_value(e);
}
template <const std::int32_t& Temperature, TemperatureBand Band>
bool in_temperature_band() {
    // Serves as the condition of temperature_readout, which takes the temperature word itself as
    // its value, as no scaling is needed.
    return Band(Temperature);
}
template <const std::int32_t& Temperature, TemperatureBand Band>
constexpr auto temperature_readout = readout<"%2.0f", Temperature, in_temperature_band<Temperature, Band>>;

// Gear picture: 0 up, 1 in transit, 2 down and locked. Below 0 reads as up, beyond
// 16383 as down; a position that is not a number shows in transit.
double gear(Icon* e) {
    // Returns the number of the picture to show, counted from 0x4700; the artwork draws up,
    // transit and down under 0x4700, 0x4701 and 0x4702 in that order. A position of 8000 gives 1,
    // the hatched picture. Reordering the images would need the same change here.
    bright(e);
    const double g = own_value(e);
    if (g <= 0.0) return 0.0;
    if (g >= 16383.0) return 2.0;
    return 1.0;
}

// Flap readout: the detent the flap position, through single precision, has reached.
double detent(double position) {
    // Rounding to single precision first lets a position a hair below a limit count as having
    // reached it: 8190.9999 becomes 8191 and reads 20.
    const double f = single(position);
    // Tested from the highest limit down, so the first hit is the detent reached: 8000 fails 13651
    // and 8191, passes 2730 and reads 8. Anything below 2730, or not a number, reads 0.
    return f >= 13651 ? 40 : f >= 8191 ? 20 : f >= 2730 ? 8 : 0;
}

// Needs exactly zero, while the open text needs more than zero, so the two never show together; a
// negative position shows neither.
double spoilers_closed(String* e) {
    show_if(e, spoilers.number() == 0.0);
    // In printf terms %400.0f right-aligns a number in 400 columns, so the caption is followed by
    // a long run of blanks with the digits far to the right of it. The other labels use the same
    // form.
    return label<"CLD%400.0f">(e);
}
double spoilers_open(String* e) {
    show_if(e, spoilers.number() > 0.0);
    return label<"OPN%400.0f">(e);
}

// A test of N2 alone: below 40 the message shows, at 40 exactly it is gone. It therefore also
// shows during a start until N2 has risen that far.
double eng1_shutoff(String* e) {
    show_if(e, n2_eng1.number() < 40.0);
    return label<"ENG 1 SHUTOFF%400.0f">(e);
}
// The same limit as for engine 1; the two messages stand on separate lines and can show together.
double eng2_shutoff(String* e) {
    show_if(e, n2_eng2.number() < 40.0);
    return label<"ENG 2 SHUTOFF%400.0f">(e);
}

// Covers: drawn over the surface indications while their latch is 0, and over
// everything while power is 0.
double flap_cover(Icon* e) {
    // The cover hides when the indication is wanted. It is drawn after the flap texts and over the
    // box in the symbology layer, so one picture removes all of them without any of those elements
    // knowing about the latch.
    hide_if(e, flap_latch.shown != 0);
    return own_value(e);
}
double spoiler_cover(Icon* e) {
    // Covers the CLD and OPN texts and the caption in the same way, so CLD is seen only during the
    // 540 ticks after the spoilers close.
    hide_if(e, spoiler_latch.shown != 0);
    return own_value(e);
}

// ---------------------------------------------------------------------------
// Elements, in drawing order

Point pivot(const eicas::Dial& d) { return d.pivot; }
// The two overloads let the declarations take positions from geometry.h, which also places the
// scales in the artwork; moving a marker there moves both.
Point at(const eicas::SliderMarker& m) { return {m.x, m.y}; }
Point at(const eicas::WindowMarker& m) { return {m.x, m.y}; }
// The values at the ends of a window marker's travel, in the unit its y callback returns: raw
// pressure, whole degrees or vibration.
Range travel(const eicas::WindowMarker& m) { return {m.min, m.max}; }
constexpr Range NO_TRAVEL{0.0, 0.0};
constexpr Point NEEDLE_PIVOT{eicas::NEEDLE_PIVOT_X, eicas::NEEDLE_PIVOT_Y};

// Two points per needle, the low and high ends of its dial. The artwork draws the arc and its
// marks between these same ends, so needle and scale agree without a second table.
NeedlePoint n1_eng1_points[] = {eicas::N1_ENG1.low(), eicas::N1_ENG1.high()};
NeedlePoint n1_eng2_points[] = {eicas::N1_ENG2.low(), eicas::N1_ENG2.high()};
// The values of the ITT tables are in Celsius, matching what itt_needle returns and not the raw
// token.
NeedlePoint itt_eng1_points[] = {eicas::ITT_ENG1.low(), eicas::ITT_ENG1.high()};
NeedlePoint itt_eng2_points[] = {eicas::ITT_ENG2.low(), eicas::ITT_ENG2.high()};

// Text styles: text colour on the declared background colour.
constexpr TextStyle on(std::uint32_t colour, std::uint32_t background) { return {colour, background}; }
// For captions that would be too wide in the default face: the landing gear caption and the
// shutoff messages use it.
constexpr TextStyle narrow(std::uint32_t colour, std::uint32_t background) {
    return {colour, background, ARIAL_NARROW};
}
// With red in the lowest byte, 0x5D56DF has red DF, green 56 and blue 5D. GREEN and WHITE read the
// same in either byte order, so they give no warning if a new colour is written the wrong way
// round.
constexpr std::uint32_t GREEN = 0x00FF00, WHITE = 0xFFFFFF, RED_TEXT = 0x5D56DF, AMBER_TEXT = 0xBDF3F4;

using namespace eicas;

// Frame
StaticImage background = static_image(0x100);                         // 0
// Second in the chain, so all dials, scales and dividing lines lie over the glass and under every
// needle, marker and text.
Icon symbology = icon(0x1100, {0, 0}, 2, bright_pass_through<Icon>);  // 1

// Dials
Needle n1_eng1 =
    needle(0x1200, pivot(N1_ENG1), NEEDLE_PIVOT, n1_eng1_points, bright_pass_through<Needle>, tok::N1_ENG1);  // 2
// N1 needs no conversion: the token's value goes straight to the needle through the element's own
// slot.
Needle n1_eng2 =
    needle(0x1300, pivot(N1_ENG2), NEEDLE_PIVOT, n1_eng2_points, bright_pass_through<Needle>, tok::N1_ENG2);  // 3
// No token is given, as the callback fetches and converts the value itself.
Needle itt_eng1 = needle(0x1400, pivot(ITT_ENG1), NEEDLE_PIVOT, itt_eng1_points, itt_needle<itt1>);           // 4
Needle itt_eng2 = needle(0x1500, pivot(ITT_ENG2), NEEDLE_PIVOT, itt_eng2_points, itt_needle<itt2>);           // 5

// Readouts and labels
String n1_eng1_readout = text({14, 6}, {204, 18}, on(GREEN, 0x80FFFF), readout<"%3.1f">, tok::N1_ENG1);         // 6
// In each text declaration the x position and the width add up to 218, here 85 + 133. When a text
// is moved sideways its width has to change with it to keep that right edge.
String n1_eng2_readout = text({85, 6}, {133, 18}, on(GREEN, 0x80FFFF), readout<"%3.1f">, tok::N1_ENG2);         // 7
// Uses the same itt_celsius as the needle, so number and needle cannot differ by their conversion.
String itt_eng1_readout = text({19, 67}, {199, 18}, on(GREEN, 0x00FFFF), readout<"%3.0f", itt_celsius<itt1>>);  // 8
String itt_eng2_readout = text({90, 67}, {128, 18}, on(GREEN, 0x00FFFF), readout<"%3.0f", itt_celsius<itt2>>);  // 9
// Reads its own slot; the n2_eng1 record above serves the shutoff message.
String n2_eng1_readout = text({6, 123}, {212, 15}, on(GREEN, 0x80FFFF), readout<"%3.1f">, tok::N2_ENG1);        // 10
String n2_eng1_unit = text({36, 123}, {182, 15}, on(WHITE, 0x4080FF), label<"o/o%400.0f">);                     // 11
String n2_eng2_readout = text({82, 123}, {136, 15}, on(GREEN, 0x80FFFF), readout<"%3.1f">, tok::N2_ENG2);       // 12
String n2_eng2_unit = text({113, 123}, {105, 15}, on(WHITE, 0x4080FF), label<"o/o%400.0f">);                    // 13
String n2_caption = text({62, 123}, {156, 15}, on(WHITE, 0xFFFF00), label<"N2%400.0f">);                        // 14
String n1_caption = text({60, 7}, {158, 16}, on(WHITE, 0xFFFF80), label<"N1%400.0f">);                          // 15
String itt_caption = text({58, 68}, {160, 16}, on(WHITE, 0xFFFF00), label<"ITT%400.0f">);                       // 16
// The engine table has three rows, N2, FF and FQ, at y 123, 133 and 143, with engine 1's number at
// x 6, the caption at 62 and engine 2's number at 82.
String ff_eng1_readout =
    text({6, 133}, {212, 15}, on(GREEN, 0x80FFFF), readout<"%4.0f", fuel_flow_kph<fuel_flow1>>);  // 17
// KPH stands for the kilograms an hour that fuel_flow_kph yields.
String ff_eng1_unit = text({36, 133}, {182, 15}, on(WHITE, 0x4080FF), label<"KPH%400.0f">);       // 18
String ff_caption = text({62, 133}, {156, 15}, on(WHITE, 0xFFFF00), label<"FF%400.0f">);          // 19
String ff_eng2_readout =
    text({82, 133}, {136, 15}, on(GREEN, 0x80FFFF), readout<"%4.0f", fuel_flow_kph<fuel_flow2>>);                  // 20
String ff_eng2_unit = text({113, 133}, {105, 15}, on(WHITE, 0x4080FF), label<"KPH%400.0f">);                       // 21
// Left and right tank take the columns of engine 1 and engine 2.
String fq_left_readout = text({6, 143}, {212, 15}, on(GREEN, 0x80FFFF), readout<"%4.0f", fuel_kg<fuel_left>>);     // 22
String fq_left_unit = text({36, 143}, {182, 15}, on(WHITE, 0x4080FF), label<"KG%400.0f">);                         // 23
String fq_caption = text({62, 143}, {156, 15}, on(WHITE, 0xFFFF00), label<"FQ%400.0f">);                           // 24
String fq_right_readout = text({82, 143}, {136, 15}, on(GREEN, 0x80FFFF), readout<"%4.0f", fuel_kg<fuel_right>>);  // 25
String fq_right_unit = text({113, 143}, {105, 15}, on(WHITE, 0x4080FF), label<"KG%400.0f">);                       // 26
String oil_caption = text({35, 153}, {183, 15}, on(WHITE, 0x80FFFF), label<"OIL%400.0f">);                         // 27
String vib_caption = text({104, 153}, {114, 15}, on(WHITE, 0x80FFFF), label<"VIB%400.0f">);                        // 28
String gear_caption = text({155, 143}, {63, 15}, narrow(WHITE, 0x80FFFF), label<"LDG GEAR%400.0f">);               // 29
String press_caption = text({6, 211}, {212, 13}, on(WHITE, 0x80FFFF), label<"PRESS%400.0f">);                      // 30
String temp_caption = text({56, 211}, {162, 13}, on(WHITE, 0x4080FF), label<"TEMP%400.0f">);                       // 31
String lp_caption = text({93, 211}, {125, 13}, on(WHITE, 0xFFFF00), label<"LP%400.0f">);                           // 32
String hp_caption = text({117, 211}, {101, 13}, on(WHITE, 0x00FF00), label<"HP%400.0f">);                          // 33

// Oil pressure, engine 1
Slider pressure1_low = slider({.image = 0x1700,
                               .at = at(PRESSURE_ENG1.low_red),
                               .y_scale = PRESSURE_ENG1.low_red.scale,  // 34
                               .x_callback = pressure_marker_x<Slider, oil_pressure1, pressure_low_red>,
                               .y_callback = pressure_marker_y<Slider, oil_pressure1, pressure_low_red>,
                               .y_token = tok::OIL_PRESSURE_ENG1});
// The low and green markers are sliders placed by a scale; the artwork gives them no window image.
// Amber and high red are moving images with a travel between two values and a clear window of ten
// rows, registered as the image number plus one.
Slider pressure1_green = slider({.image = 0x2100,
                                 .at = at(PRESSURE_ENG1.green),
                                 .y_scale = PRESSURE_ENG1.green.scale,  // 35
                                 .x_callback = pressure_marker_x<Slider, oil_pressure1, pressure_green>,
                                 .y_callback = pressure_marker_y<Slider, oil_pressure1, pressure_green>,
                                 .y_token = tok::OIL_PRESSURE_ENG1});
MovingImage pressure1_amber = moving_image({.image = 0x2200,
                                            .at = at(PRESSURE_ENG1.amber),
                                            .y = travel(PRESSURE_ENG1.amber),  // 36
                                            .x_callback = pressure_marker_x<MovingImage, oil_pressure1, pressure_amber>,
                                            .y_callback = pressure_marker_y<MovingImage, oil_pressure1, pressure_amber>,
                                            .y_token = tok::OIL_PRESSURE_ENG1});
// The y callback supplies the pressure, so no token is set here.
MovingImage pressure1_high =
    moving_image({.image = 0x1600,
                  .at = at(PRESSURE_ENG1.high_red),
                  .y = travel(PRESSURE_ENG1.high_red),  // 37
                  .x_callback = pressure_marker_x<MovingImage, oil_pressure1, pressure_high_red>,
                  .y_callback = pressure_marker_y<MovingImage, oil_pressure1, pressure_high_red>});
// One box serves both red ends of the scale through pressure_red, while the red markers are two
// elements.
Icon pressure1_red_box =
    icon(0x1900, {PRESSURE_BOX_ENG1_X, BOX_Y}, 1, pressure_box<oil_pressure1, pressure_red>);  // 38
// Drawn after the red box in the same place. Between 9400 and 9401 both tests hold and the amber
// box lies on top; for engine 2 the order is reversed and the red one does.
Icon pressure1_amber_box =
    icon(0x2000, {PRESSURE_BOX_ENG1_X, BOX_Y}, 1, pressure_box<oil_pressure1, pressure_amber>);  // 39
String pressure1_red_readout = text({6, 198}, {212, 14}, on(RED_TEXT, 0x80FFFF),
                                    pressure_readout<oil_pressure1, pressure_red>, tok::OIL_PRESSURE_ENG1);  // 40
// The three readouts of this engine share one position and differ in colour and band; the band
// test picks which is seen.
String pressure1_amber_readout =
    text({6, 198}, {212, 14}, on(AMBER_TEXT, 0x80FFFF), pressure_readout<oil_pressure1, pressure_amber>);  // 41
String pressure1_green_readout =
    text({6, 198}, {212, 14}, on(GREEN, 0x80FFFF), pressure_readout<oil_pressure1, pressure_green>);  // 42

// Oil pressure, engine 2
Slider pressure2_low = slider({.image = 0x1800,
                               .at = at(PRESSURE_ENG2.low_red),
                               .y_scale = PRESSURE_ENG2.low_red.scale,  // 43
                               .x_callback = pressure_marker_x<Slider, oil_pressure2, pressure_low_red>,
                               .y_callback = pressure_marker_y<Slider, oil_pressure2, pressure_low_red>,
                               .y_token = tok::OIL_PRESSURE_ENG2});
// Engine 2 repeats the set with pictures that point left at the scale from its other side, and
// with the record oil_pressure2 throughout. All callbacks of a marker must name the same engine's
// record.
Slider pressure2_green = slider({.image = 0x2500,
                                 .at = at(PRESSURE_ENG2.green),
                                 .y_scale = PRESSURE_ENG2.green.scale,  // 44
                                 .x_callback = pressure_marker_x<Slider, oil_pressure2, pressure_green>,
                                 .y_callback = pressure_marker_y<Slider, oil_pressure2, pressure_green>,
                                 .y_token = tok::OIL_PRESSURE_ENG2});
MovingImage pressure2_amber = moving_image({.image = 0x4600,
                                            .at = at(PRESSURE_ENG2.amber),
                                            .y = travel(PRESSURE_ENG2.amber),  // 45
                                            .x_callback = pressure_marker_x<MovingImage, oil_pressure2, pressure_amber>,
                                            .y_callback = pressure_marker_y<MovingImage, oil_pressure2, pressure_amber>,
                                            .y_token = tok::OIL_PRESSURE_ENG2});
MovingImage pressure2_high =
    moving_image({.image = 0x2600,
                  .at = at(PRESSURE_ENG2.high_red),
                  .y = travel(PRESSURE_ENG2.high_red),  // 46
                  .x_callback = pressure_marker_x<MovingImage, oil_pressure2, pressure_high_red>,
                  .y_callback = pressure_marker_y<MovingImage, oil_pressure2, pressure_high_red>});
// Amber comes before red here, the other way round from engine 1. The order is the drawing order
// and the element number, so sorting the two engines alike would change both.
Icon pressure2_amber_box =
    icon(0x2000, {PRESSURE_BOX_ENG2_X, BOX_Y}, 1, pressure_box<oil_pressure2, pressure_amber>);  // 47
Icon pressure2_red_box =
    icon(0x1900, {PRESSURE_BOX_ENG2_X, BOX_Y}, 1, pressure_box<oil_pressure2, pressure_red>);  // 48

// Oil temperature, engine 1
Icon temperature1_cold_box =
    icon(0x2000, {TEMPERATURE_BOX_ENG1_X, BOX_Y}, 1, temperature_box<oil_temperature1, temperature_cold>);  // 49
// Same picture and place as the cold box; the two bands do not touch, so at most one of them is
// shown.
Icon temperature1_warm_box =
    icon(0x2000, {TEMPERATURE_BOX_ENG1_X, BOX_Y}, 1, temperature_box<oil_temperature1, temperature_warm>);  // 50
MovingImage temperature1_cold = moving_image({.image = 0x3200,
                                              .at = at(TEMPERATURE_ENG1.cold),
                                              .y = travel(TEMPERATURE_ENG1.cold),  // 51
                                              .x_callback = temperature_marker_x<oil_temperature1, temperature_cold>,
                                              .y_callback = temperature_marker_y<oil_temperature1, temperature_cold>});
// The green band has the tallest window, 23 rows, as it spans 11 to 50 degrees.
MovingImage temperature1_green =
    moving_image({.image = 0x2400,
                  .at = at(TEMPERATURE_ENG1.green),
                  .y = travel(TEMPERATURE_ENG1.green),  // 52
                  .x_callback = temperature_marker_x<oil_temperature1, temperature_green>,
                  .y_callback = temperature_marker_y<oil_temperature1, temperature_green>});
MovingImage temperature1_warm = moving_image({.image = 0x3000,
                                              .at = at(TEMPERATURE_ENG1.warm),
                                              .y = travel(TEMPERATURE_ENG1.warm),  // 53
                                              .x_callback = temperature_marker_x<oil_temperature1, temperature_warm>,
                                              .y_callback = temperature_marker_y<oil_temperature1, temperature_warm>});
// Its values run from 81 to the clamp at 100, where the marker stops however hot the oil gets.
MovingImage temperature1_red = moving_image({.image = 0x3100,
                                             .at = at(TEMPERATURE_ENG1.red),
                                             .y = travel(TEMPERATURE_ENG1.red),  // 54
                                             .x_callback = temperature_marker_x<oil_temperature1, temperature_red>,
                                             .y_callback = temperature_marker_y<oil_temperature1, temperature_red>});
Icon temperature1_red_box =
    icon(0x1900, {TEMPERATURE_BOX_ENG1_X, BOX_Y}, 1, temperature_box<oil_temperature1, temperature_red>);  // 55

// Oil temperature, engine 2
Icon temperature2_red_box =
    icon(0x1900, {TEMPERATURE_BOX_ENG2_X, BOX_Y}, 1, temperature_box<oil_temperature2, temperature_red>);  // 56
// The three boxes of engine 2 are declared red, warm, cold, and engine 1's cold, warm, red with
// the markers in between. The temperature bands do not overlap, so here the order affects
// numbering and not the picture.
Icon temperature2_warm_box =
    icon(0x2000, {TEMPERATURE_BOX_ENG2_X, BOX_Y}, 1, temperature_box<oil_temperature2, temperature_warm>);  // 57
Icon temperature2_cold_box =
    icon(0x2000, {TEMPERATURE_BOX_ENG2_X, BOX_Y}, 1, temperature_box<oil_temperature2, temperature_cold>);  // 58
MovingImage temperature2_cold = moving_image({.image = 0x3400,
                                              .at = at(TEMPERATURE_ENG2.cold),
                                              .y = travel(TEMPERATURE_ENG2.cold),  // 59
                                              .x_callback = temperature_marker_x<oil_temperature2, temperature_cold>,
                                              .y_callback = temperature_marker_y<oil_temperature2, temperature_cold>});
MovingImage temperature2_green =
    moving_image({.image = 0x2800,
                  .at = at(TEMPERATURE_ENG2.green),
                  .y = travel(TEMPERATURE_ENG2.green),  // 60
                  .x_callback = temperature_marker_x<oil_temperature2, temperature_green>,
                  .y_callback = temperature_marker_y<oil_temperature2, temperature_green>});
// Shares image 0x3400 with the cold marker, as both are amber and point left; the artwork
// registers that picture and its window once. A change to it shows in both bands.
MovingImage temperature2_warm = moving_image({.image = 0x3400,
                                              .at = at(TEMPERATURE_ENG2.warm),
                                              .y = travel(TEMPERATURE_ENG2.warm),  // 61
                                              .x_callback = temperature_marker_x<oil_temperature2, temperature_warm>,
                                              .y_callback = temperature_marker_y<oil_temperature2, temperature_warm>});
MovingImage temperature2_red = moving_image({.image = 0x3600,
                                             .at = at(TEMPERATURE_ENG2.red),
                                             .y = travel(TEMPERATURE_ENG2.red),  // 62
                                             .x_callback = temperature_marker_x<oil_temperature2, temperature_red>,
                                             .y_callback = temperature_marker_y<oil_temperature2, temperature_red>});

// Oil pressure readouts, engine 2
String pressure2_red_readout = text({28, 198}, {190, 14}, on(RED_TEXT, 0x4080FF),
                                    pressure_readout<oil_pressure2, pressure_red>, tok::OIL_PRESSURE_ENG2);  // 63
// The number printed comes from pressure_units and the oil_pressure2 record; the token given here
// only fills the element's own slot.
String pressure2_green_readout = text({28, 198}, {190, 14}, on(GREEN, 0x80FFFF),
                                      pressure_readout<oil_pressure2, pressure_green>, tok::OIL_PRESSURE_ENG2);  // 64
String pressure2_amber_readout = text({28, 198}, {190, 14}, on(AMBER_TEXT, 0x80FFFF),
                                      pressure_readout<oil_pressure2, pressure_amber>, tok::OIL_PRESSURE_ENG2);  // 65

// Oil temperature readouts
String temperature1_cold_readout = text({51, 198}, {167, 14}, on(AMBER_TEXT, 0x00FF80),
                                        temperature_readout<oil_temperature1, temperature_cold>);  // 66
String temperature1_green_readout =
    text({51, 198}, {167, 14}, on(GREEN, 0xC080FF), temperature_readout<oil_temperature1, temperature_green>);  // 67
// The warm and red readouts stand one pixel to the right of the cold and green ones and are one
// pixel narrower; engine 2's four share one position.
String temperature1_warm_readout = text({52, 198}, {166, 14}, on(AMBER_TEXT, 0x4080FF),
                                        temperature_readout<oil_temperature1, temperature_warm>);  // 68
// The highest number is 100, from the clamp; %2.0f sets a least width, so three digits still print
// in full.
String temperature1_red_readout =
    text({52, 198}, {166, 14}, on(RED_TEXT, 0x0000FF), temperature_readout<oil_temperature1, temperature_red>);  // 69
String temperature2_cold_readout = text({74, 198}, {144, 14}, on(AMBER_TEXT, 0x80FFFF),
                                        temperature_readout<oil_temperature2, temperature_cold>);  // 70
String temperature2_green_readout =
    text({74, 198}, {144, 14}, on(GREEN, 0x80FF80), temperature_readout<oil_temperature2, temperature_green>);  // 71
String temperature2_warm_readout = text({74, 198}, {144, 14}, on(AMBER_TEXT, 0x80FFFF),
                                        temperature_readout<oil_temperature2, temperature_warm>);  // 72
String temperature2_red_readout =
    text({74, 198}, {144, 14}, on(RED_TEXT, 0x0000FF), temperature_readout<oil_temperature2, temperature_red>);  // 73

// Vibration bars
MovingImage vibration_lp1 = moving_image({.image = 0x3800,
                                          .at = at(VIBRATION_LP_ENG1),
                                          .y = travel(VIBRATION_LP_ENG1),  // 74
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::VIBRATION_ENG1});
// The vibration bars have no bands: they stay visible and bright, and the value in the y slot
// moves them unchanged along the window's travel.
MovingImage vibration_lp2 = moving_image({.image = 0x4000,
                                          .at = at(VIBRATION_LP_ENG2),
                                          .y = travel(VIBRATION_LP_ENG2),  // 75
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::VIBRATION_ENG2});
// Takes the same token as the LP bar of engine 1, so the LP and HP bars of an engine move with one
// value.
MovingImage vibration_hp1 = moving_image({.image = 0x4400,
                                          .at = at(VIBRATION_HP_ENG1),
                                          .y = travel(VIBRATION_HP_ENG1),  // 76
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::VIBRATION_ENG1});
MovingImage vibration_hp2 = moving_image({.image = 0x4200,
                                          .at = at(VIBRATION_HP_ENG2),
                                          .y = travel(VIBRATION_HP_ENG2),  // 77
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::VIBRATION_ENG2});

// Gear, flaps, spoilers, shutoff messages
Icon gear_picture = icon(0x4700, {GEAR_X, GEAR_Y}, 3, gear, tok::GEAR_POSITION);  // 78
// The detent function receives the value of the slot's token, so the text steps through 0, 8, 20
// and 40 and does not follow the surface in between.
String flap_detent =
    text({187, 181}, {31, 16}, on(WHITE, 0x80FFFF), readout<"%2.0f", detent>, tok::FLAP_POSITION);  // 79
String flaps_caption = text({143, 182}, {75, 14}, on(WHITE, 0x00FF80), label<"FLAPS%400.0f">);      // 80
// Same place as the OPN text below; the callbacks' tests on the spoiler record decide which is
// seen.
String spoilers_cld = text({182, 203}, {36, 14}, on(WHITE, 0x80FFFF), spoilers_closed);             // 81
String spoilers_opn = text({182, 203}, {36, 14}, on(WHITE, 0x4080FF), spoilers_open);               // 82
String splrs_caption = text({143, 204}, {75, 14}, on(WHITE, 0x80FFFF), label<"SPLRS%400.0f">);      // 83
// Text and background have the same colour value here. The position puts the message in the crew
// alerting area, right of the dividing line at x 135.5.
String eng1_shutoff_message = text({139, 6}, {79, 15}, narrow(0x4080FF, 0x4080FF), eng1_shutoff);   // 84
String eng2_shutoff_message = text({139, 19}, {79, 15}, narrow(0x4080FF, 0x4080FF), eng2_shutoff);  // 85
// Must come after the flap readout and caption in the chain, or they would be drawn over it. The
// place comes from FLAP_COVER, which also tells the artwork which part of the glass to repeat.
Icon flap_cover_image = icon(0x4800, FLAP_COVER.at, 2, flap_cover);                                 // 86
Icon spoiler_cover_image = icon(0x4900, SPOILER_COVER.at, 2, spoiler_cover);                        // 87

// Power-off cover
Icon power_off_cover = power_cover<power>(0x100);  // 88

// The list fixes the drawing order, and its positions are the numbers noted beside the
// declarations. The power cover has to stay last to hide everything, and the two surface covers
// must follow what they hide. An element that is declared but not listed here is not part of the
// chain.
Chain<element::COUNT> chain{background,
                            symbology,
                            n1_eng1,
                            n1_eng2,
                            itt_eng1,
                            itt_eng2,
                            n1_eng1_readout,
                            n1_eng2_readout,
                            itt_eng1_readout,
                            itt_eng2_readout,
                            n2_eng1_readout,
                            n2_eng1_unit,
                            n2_eng2_readout,
                            n2_eng2_unit,
                            n2_caption,
                            n1_caption,
                            itt_caption,
                            ff_eng1_readout,
                            ff_eng1_unit,
                            ff_caption,
                            ff_eng2_readout,
                            ff_eng2_unit,
                            fq_left_readout,
                            fq_left_unit,
                            fq_caption,
                            fq_right_readout,
                            fq_right_unit,
                            oil_caption,
                            vib_caption,
                            gear_caption,
                            press_caption,
                            temp_caption,
                            lp_caption,
                            hp_caption,
                            pressure1_low,
                            pressure1_green,
                            pressure1_amber,
                            pressure1_high,
                            pressure1_red_box,
                            pressure1_amber_box,
                            pressure1_red_readout,
                            pressure1_amber_readout,
                            pressure1_green_readout,
                            pressure2_low,
                            pressure2_green,
                            pressure2_amber,
                            pressure2_high,
                            pressure2_amber_box,
                            pressure2_red_box,
                            temperature1_cold_box,
                            temperature1_warm_box,
                            temperature1_cold,
                            temperature1_green,
                            temperature1_warm,
                            temperature1_red,
                            temperature1_red_box,
                            temperature2_red_box,
                            temperature2_warm_box,
                            temperature2_cold_box,
                            temperature2_cold,
                            temperature2_green,
                            temperature2_warm,
                            temperature2_red,
                            pressure2_red_readout,
                            pressure2_green_readout,
                            pressure2_amber_readout,
                            temperature1_cold_readout,
                            temperature1_green_readout,
                            temperature1_warm_readout,
                            temperature1_red_readout,
                            temperature2_cold_readout,
                            temperature2_green_readout,
                            temperature2_warm_readout,
                            temperature2_red_readout,
                            vibration_lp1,
                            vibration_lp2,
                            vibration_hp1,
                            vibration_hp2,
                            gear_picture,
                            flap_detent,
                            flaps_caption,
                            spoilers_cld,
                            spoilers_opn,
                            splrs_caption,
                            eng1_shutoff_message,
                            eng2_shutoff_message,
                            flap_cover_image,
                            spoiler_cover_image,
                            power_off_cover};
// Declared without a body, so asking for the length of anything but a Chain fails to compile.
template <class>
struct chain_length;
// Reads the element count back out of the chain's type.
template <std::size_t N>
struct chain_length<Chain<N>> : std::integral_constant<std::size_t, N> {};
// Numbers 0 to 88 make 89 elements. Adding or removing one means changing the element names, this
// number and the list together, and the numbers of all elements after it.
static_assert(chain_length<decltype(chain)>::value == 89);

// Left empty, as the display takes no clicks; the module still gets the list.
MouseAreas mouse_areas{};

// Ties the parts together for the host. A record read by a callback or by update has to be in the
// refreshed list, or its number would not follow the simulator. Designated initialisers must keep
// the order in which the members are declared.
Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&power},
    .refreshed = {&itt1, &fuel_flow1, &oil_rankine1, &itt2, &fuel_flow2, &fuel_left, &fuel_right, &oil_pressure1,
                  &oil_pressure2, &oil_rankine2, &vibration1, &gear_handle, &spoilers, &altitude, &n2_eng1, &n2_eng2,
                  &flaps, &tick},
    .zero_at_first_draw = {&power},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
