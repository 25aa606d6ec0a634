// Multi-function display: the declaration as the host reads it, the links and the
// refresh order, the first-draw capture and resets, the relative-angle rule and the
// course symbol's scale, the navigation readouts with their gates, the fuel and
// electrical pages, the page toggle, the power cover, the artwork's marks where the
// host puts the values, and pictures of the pages.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "frame/catalogue.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace frame;
using namespace mfd_display::element;
namespace geo = mfd_display;

// Fed to comparisons that must fail in a known way: NaN is neither left nor right of track, and it
// counts as no ground speed.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Axis numbers for value(): a sprite has all three, a slider the first two.
constexpr std::size_t X = 0, Y = 1, ROTATION = 2;
const char* const MFD = "mfd_display";

// The display's click area, over the aircraft symbol.
constexpr frame::Rect PAGE_TOGGLE{97, 141, 29, 24};

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

// Both modules loaded and started; nothing run yet.
class MfdStart : public panel_test::PanelFixture {
protected:
    void SetUp() override {
        // The panel-state module runs beside the display because it supplies power from the
        // battery switch. The display alone would have nobody to set it.
        start({"panel_state", MFD});
        // Without the master battery the power variable would be 0 and the cover would hide the
        // display in every test.
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    }
    // Sets the tokens first and then runs one whole cycle, so the update sees the new values and
    // the draw shows them. Tokens left out of the list keep their earlier values, which lets tests
    // build on one another's calls.
    void show(const Tokens& values) {
        for (const auto& [token, value] : values) tokens.set_number(token, value);
        panel.cycle();
    }
    // This and the helpers below fix the module name, so tests name an element by its index alone.
    bool hidden(std::size_t i) const { return PanelFixture::hidden(MFD, i); }
    bool shown(std::size_t i) const { return !hidden(i); }
    double value(std::size_t i, std::size_t axis = X) const { return PanelFixture::value(MFD, i, axis); }
    std::string text(std::size_t i) const { return PanelFixture::text(MFD, i); }
    host::Gauge& mfd() { return gauge(MFD); }
};

// A powered display past the first draws.
class Mfd : public MfdStart {
protected:
    void SetUp() override {
        MfdStart::SetUp();
        // The display's first draw zeroes power, so one cycle is not enough: the second lets the
        // panel-state module set it again before the check that follows.
        panel.cycle(2);
        ASSERT_EQ(shared(var::POWER), 1);
    }
};

// ---------------------------------------------------------------------------
// The declaration

TEST_F(Mfd, DeclaresTheElementTable) {
    // Checked first and fatally, since everything after it indexes elements by number.
    ASSERT_EQ(mfd().elements().size(), COUNT);
    constexpr std::uint32_t SPRITE = KIND_SPRITE, ICON = KIND_ICON, SLIDER = KIND_SLIDER;
    constexpr Point TEXTURE{299, 299};  // the three sprite textures
    // Readouts as the first draws leave them: every token 0 but the battery's. Sprites
    // stand at their texture centre, the aircraft.
    panel_test::expect_elements(mfd(), {
                                           {BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {220, 262}},
                                           {ROSE, SPRITE, 0x1200, {110, 167}, TEXTURE},
                                           {COURSE, SPRITE, 0x1600, {110, 167}, TEXTURE},
                                           {FUEL_FRAME, ICON, 0x1400, {9, 187}, {201, 60}, 2},
                                           {HEADING, "000", {102, -3}, {120, 18}},
                                           {HEADING_MARKER, SPRITE, 0x2000, {110, 167}, TEXTURE},
                                           {XTK_RIGHT, "0.00R", {99, 169}, {123, 15}},
                                           {XTK_LEFT, "0.00L", {99, 169}, {123, 15}},
                                           {DISTANCE, "0.0", {1, 9}, {221, 16}},
                                           {TIME_TO_GO, "0", {1, 19}, {221, 16}},
                                           {NM_LABEL, "NM", {39, 9}, {183, 16}},
                                           {MIN_LABEL, "MIN", {39, 19}, {183, 16}},
                                           {SAT, " 0", {160, -2}, {62, 16}},
                                           {TAT, " 0", {160, 9}, {62, 16}},
                                           {SAT_LABEL, "SAT", {188, -2}, {34, 16}},
                                           {TAT_LABEL, "TAT", {188, 9}, {34, 16}},
                                           {RANGE_LEFT, " 10", {38, 116}, {184, 17}},
                                           {RANGE_RIGHT, " 10", {171, 116}, {51, 17}},
                                           {LEFT_POINTER, SLIDER, 0x1800, {10, 238}, {4, 7}},
                                           {RIGHT_POINTER, SLIDER, 0x2100, {200, 238}, {4, 7}},
                                           {FUEL_TITLE, "FUEL", {95, 184}, {127, 14}},
                                           {TOTAL_LABEL, "TOTAL", {69, 202}, {153, 14}},
                                           {TOTAL, "   0", {105, 202}, {117, 14}},
                                           {TOTAL_KG_LABEL, "KG", {140, 202}, {82, 14}},
                                           {USED_LABEL, "USED", {69, 220}, {153, 14}},
                                           {USED, "   0", {104, 220}, {118, 14}},
                                           {USED_KG_LABEL, "KG", {140, 220}, {82, 14}},
                                           {TEMP_LABEL, "TEMP", {69, 232}, {153, 14}},
                                           {TEMP, "22", {104, 232}, {118, 14}},  // (0 + 50) x 36 / 80 = 22.5, to even
                                           {TEMP_UNIT, "C", {140, 232}, {82, 14}},
                                           {LEFT_QUANTITY, "   0", {20, 205}, {202, 13}},
                                           {LEFT_KG_LABEL, "KG", {43, 205}, {179, 13}},
                                           {RIGHT_QUANTITY, "   0", {161, 205}, {61, 13}},
                                           {RIGHT_KG_LABEL, "KG", {184, 205}, {38, 13}},
                                           {LEFT_PUMP_LABEL, "PUMP", {22, 223}, {200, 13}},
                                           {RIGHT_PUMP_LABEL, "PUMP", {162, 223}, {60, 13}},
                                           {LEFT_PUMP_A, "A", {25, 232}, {197, 13}},
                                           {RIGHT_PUMP_A, "A", {167, 232}, {55, 13}},
                                           {BEARING, "000", {3, 163}, {219, 16}},
                                           {BEARING_LABEL, "BRG", {43, 163}, {179, 16}},
                                           {WAYPOINT, "", {1, -3}, {221, 16}},
                                           {SEPARATOR, ICON, 0x2200, {4, 181}, {213, 4}, 1},
                                           {LEFT_PUMP_B, "B", {39, 232}, {183, 13}},
                                           {RIGHT_PUMP_B, "B", {181, 232}, {41, 13}},
                                           {NAV_ANNUNCIATION, "NAV", {191, 162}, {31, 16}},
                                           {GPS_ANNUNCIATION, "GPS", {189, 162}, {33, 16}},
                                           {SYNOPTIC, ICON, 0x2300, {9, 184}, {201, 65}, 2},
                                           {BATT1_LABEL, "BATT 1", {81, 231}, {141, 12}},
                                           {BATT2_LABEL, "BATT 2", {150, 231}, {72, 12}},
                                           {GEN1_LABEL, "GEN 1", {17, 186}, {205, 12}},
                                           {GEN2_LABEL, "GEN 2", {50, 186}, {172, 12}},
                                           {APU_LABEL, "APU", {87, 186}, {135, 12}},
                                           {CPU_LABEL, "CPU", {121, 186}, {101, 12}},
                                           {BUS_LABEL, "M.BUS", {149, 186}, {73, 12}},
                                           {LOAD_LABEL, "T.LOAD", {183, 186}, {39, 12}},
                                           {GEN1_VOLTS, "0.0", {16, 195}, {206, 13}},
                                           {GEN1_AMPS, "0.0", {16, 206}, {206, 13}},
                                           {VOLTS_LABEL, "V", {39, 195}, {183, 12}},
                                           {AMPS_LABEL, "A", {39, 207}, {183, 12}},
                                           {GEN2_VOLTS, "0.0", {50, 195}, {172, 13}},
                                           {GEN2_AMPS, "0.0", {49, 206}, {173, 13}},
                                           {APU_VOLTS, "0.0", {84, 195}, {138, 13}},
                                           {APU_AMPS, "0.0", {82, 206}, {140, 13}},
                                           {BUS_VOLTS, "0.0", {151, 195}, {71, 13}},
                                           {BUS_AMPS, "0.0", {151, 206}, {71, 13}},
                                           {LOAD_AMPS, "0.0", {185, 206}, {37, 13}},
                                           {BATT_VOLTS, "24.0", {49, 224}, {173, 13}},
                                           {BATT_AMPS, "0.0", {49, 235}, {173, 13}},
                                           {BATT_VOLTS_LABEL, "V", {72, 224}, {150, 12}},
                                           {BATT_AMPS_LABEL, "A", {72, 235}, {150, 12}},
                                           {PED_KEY, "PED", {44, 252}, {178, 12}},
                                           {OVH_KEY, "OVH", {67, 252}, {155, 12}},
                                           {GPS_KEY, "GPS", {92, 252}, {130, 12}},
                                           {FUEL_KEY, "FUEL", {114, 252}, {108, 12}},
                                           {ELEC_KEY, "ELEC", {138, 252}, {84, 12}},
                                           {COVER, ICON, 0x100, {0, 0}, {220, 262}, 2},
                                       });

    // What the rows leave out: the declared flags, each window (image + 1) at its size,
    // and that the icons' second images do not exist.
    panel_test::expect_declared_flags(mfd());
    // Each window is 220 by 171, smaller than the 299 square texture behind it, so the texture can
    // turn without its corners entering the picture.
    for (std::uint32_t window : {0x1201u, 0x1601u, 0x2001u}) {
        const host::Image* image = mfd().images().find(window);
        ASSERT_NE(image, nullptr) << std::hex << window;
        EXPECT_EQ(image->width(), 220);
        EXPECT_EQ(image->height(), 171);
    }
    // No token is bound to any of these icons, so what they show comes from their callbacks. The
    // missing second image means that a value picking it would have nothing to draw.
    for (std::size_t i : {FUEL_FRAME, SEPARATOR, SYNOPTIC, COVER}) {
        const auto& icon = panel_test::element<Icon>(mfd(), i);
        EXPECT_EQ(icon.switch_type, 3u);
        EXPECT_EQ(icon.var.id, TOKEN_NONE);
        EXPECT_FALSE(mfd().images().holds(icon.header.resource_id + 1)) << i;
    }
}

TEST_F(Mfd, DeclaresItsSpritesAndSliders) {
    // The rose turns by the heading token with a factor of 1, the other two by a computed angle
    // with -1, so the rose turns against the heading while the symbols turn clockwise.
    panel_test::expect_sprites(mfd(), {
                                          {ROSE, 0, 0, 1, TOKEN_NONE, TOKEN_NONE, tok::HEADING},
                                          {COURSE, -7.475, 7.5, -1, TOKEN_NONE, TOKEN_NONE, TOKEN_NONE},
                                          {HEADING_MARKER, 0, 0, -1, TOKEN_NONE, TOKEN_NONE, TOKEN_NONE},
                                      });
    for (std::size_t i : {LEFT_POINTER, RIGHT_POINTER}) {
        const auto& s = panel_test::element<Slider>(mfd(), i);
        // A zero x scale keeps the pointer in its column whatever x value is passed through.
        EXPECT_EQ(s.x_scale, 0.0);
        // This is 37 / 900: 900 units lift the pointer 37 pixels. The minus sign is there because
        // rows count downward on the screen.
        EXPECT_DOUBLE_EQ(s.y_scale, -0.0411111111111111);
        EXPECT_EQ(s.x_var.id, TOKEN_NONE);
        EXPECT_EQ(s.y_var.id, TOKEN_NONE);
    }
}

TEST_F(Mfd, DeclaresItsTextColoursAndTokens) {
    // Written with blue in the high byte, so 0xFF97EB has full blue, 0x97 green and 0xEB red.
    constexpr std::uint32_t GREEN = 0x00FF00, WHITE = 0xFFFFFF, PALE = 0x80FFFF, MAGENTA = 0xFF97EB, PINK = 0xFF80FF,
                            ROSE_PINK = 0xC080FF;
    // One row for each text that has a token, a background unlike its colour, or another weight,
    // plus some ordinary ones. The defaults stand for no token and the usual weight of 500.
    struct Case {
        std::size_t element;
        std::uint32_t colour, background;
        std::uint32_t token = TOKEN_NONE;
        std::int32_t weight = 500;
    } const cases[] = {
        {HEADING, GREEN, GREEN, tok::HEADING},
        {XTK_RIGHT, WHITE, PALE},
        {XTK_LEFT, WHITE, PALE},
        {DISTANCE, MAGENTA, PINK},
        {TIME_TO_GO, MAGENTA, PINK},
        {SAT, GREEN, GREEN, tok::STATIC_AIR_TEMPERATURE},
        {TAT, GREEN, GREEN},
        {BEARING, MAGENTA, MAGENTA, tok::WAYPOINT_BEARING},
        {WAYPOINT, MAGENTA, PINK, tok::WAYPOINT_IDENT},
        {LEFT_PUMP_B, GREEN, ROSE_PINK},
        {RIGHT_PUMP_B, GREEN, ROSE_PINK},
        {NAV_ANNUNCIATION, GREEN, GREEN},
        {GPS_ANNUNCIATION, GREEN, GREEN},
        {GEN1_VOLTS, GREEN, GREEN, tok::GENERATOR1_VOLTAGE, 100},
        {GEN1_AMPS, GREEN, GREEN, tok::GENERATOR1_CURRENT},
        {GEN2_VOLTS, GREEN, GREEN, tok::GENERATOR2_VOLTAGE},
        {GEN2_AMPS, GREEN, GREEN, tok::GENERATOR2_CURRENT},
        {APU_VOLTS, GREEN, GREEN},
        {APU_AMPS, GREEN, GREEN},
        {BUS_VOLTS, GREEN, GREEN, tok::MAIN_BUS_VOLTAGE},
        {BUS_AMPS, GREEN, GREEN, tok::MAIN_BUS_CURRENT},
        {LOAD_AMPS, GREEN, GREEN, tok::ELECTRICAL_LOAD},
        {BATT_VOLTS, GREEN, GREEN, tok::BATTERY_VOLTAGE},
        {BATT_AMPS, GREEN, GREEN, tok::BATTERY_CURRENT},
        {FUEL_KEY, WHITE, PALE},
        {ELEC_KEY, WHITE, WHITE},
    };
    for (const Case& c : cases)
        panel_test::expect_text_style(
            mfd(), {c.element}, {.colour = c.colour, .background = c.background, .weight = c.weight, .token = c.token});
    // Every other text: white or green on its own colour, no token.
    for (std::size_t i = 0; i < COUNT; ++i) {
        // Skips sprites, icons and sliders, which have no text style, and the texts already
        // checked in the table.
        if (mfd().elements()[i]->kind != KIND_STRING ||
            std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.element == i; }))
            continue;
        // The colour is read from the element itself, so the check below tests that the background
        // equals it and that token and weight are the defaults; the line between limits the colour
        // to two.
        const std::uint32_t colour = panel_test::element<String>(mfd(), i).text_colour;
        EXPECT_TRUE(colour == WHITE || colour == GREEN) << i;
        panel_test::expect_text_style(mfd(), {i}, {.colour = colour, .background = colour});
    }
}

// Listing a single rectangle also rules out any second click area, such as one over the softkey
// legends.
TEST_F(Mfd, DeclaresItsPageToggleArea) { panel_test::expect_areas(mfd(), {PAGE_TOGGLE}); }

// Alone (no panel-state module), the display warns about each link it makes, in the
// order it makes them.
TEST(MfdLifecycle, LinksSixVariablesAndRefreshesItsRecordsInOrder) {
    // Records each token the module asks for, in order, instead of supplying a flight.
    panel_test::AskedTokens simulator;
    host::Panel panel{simulator};
    host::Gauge& mfd = panel.load(panel_test::module_file(MFD));
    panel.start();
    // Order matters as well as membership: each warning is matched to the name at the same
    // position.
    const char* const links[] = {"'range'", "'pumpa'", "'pumpb'", "'power'", "'electric'", "'avail'"};
    // Fatal, so that the loop never reads past the warnings that exist.
    ASSERT_EQ(panel.warnings().size(), std::size(links));
    for (std::size_t i = 0; i < std::size(links); ++i)
        EXPECT_NE(panel.warnings()[i].find(links[i]), std::string::npos) << panel.warnings()[i];

    // Starting the panel must not ask for any token; the first request belongs to the update
    // service.
    EXPECT_TRUE(simulator.asked.empty());
    panel.service(mfd, GAUGE_SERVICE_UPDATE);
    // Raw numbers and not the names from the module, so a changed constant or a swapped entry in
    // the refreshed list fails here. There are 26, one for each record in the list.
    const std::vector<std::uint32_t> order = {
        0x358, 0x51,  0x345, 0x33E, 0x346, 0x0,  0x347, 0x56,  0x6B,  0x35D, 0x35C, 0x35B, 0x15E,
        0x130, 0x131, 0x12F, 0x317, 0x320, 0x3D, 0x359, 0x34F, 0x343, 0x344, 0x350, 0x1F,  0x2EE,
    };
    EXPECT_EQ(simulator.asked, order);
    // Cleared so that a request made during the draw would stand alone in the list.
    simulator.asked.clear();
    panel.service(mfd, GAUGE_SERVICE_DRAW);  // the draw service refreshes nothing itself
    EXPECT_TRUE(simulator.asked.empty());
}

// ---------------------------------------------------------------------------
// First draw

// The display's own first draw, by itself: it captures the fuel on board from the last
// update, zeroes its five variables, and does it once per load.
TEST_F(MfdStart, FirstDrawCapturesTheFuelAndZeroesItsVariables) {
    // 4630.5 / 2.205 is exactly 2100 kg, the amount the later rows count from.
    tokens.set_number(tok::FUEL_TOTAL_WEIGHT, 4630.5);  // 2100 kg
    tokens.set_number(tok::ELECTRICAL_LOAD, 40);
    tokens.set_number(tok::GPS_WAYPOINT_DISTANCE, 18520);
    tokens.set_number(tok::CROSS_TRACK, 1852);
    // Everything starts away from 0, so a variable that reads 0 afterwards was zeroed by the draw.
    // The range is set too, to show that it is left alone.
    const std::pair<SharedName, std::int32_t> set_before[] = {{var::PUMPA, 1},    {var::PUMPB, 1}, {var::POWER, 1},
                                                              {var::ELECTRIC, 1}, {var::AVAIL, 2}, {var::RANGE, 3}};
    for (const auto& [name, v] : set_before) ASSERT_TRUE(panel.set_shared(name, v));
    // The services are called on this module alone. A full panel cycle would let other modules
    // write the shared variables again and blur what the display did itself.
    panel.service(mfd(), GAUGE_SERVICE_UPDATE);
    panel.draw(mfd());
    for (SharedName v : {var::PUMPA, var::PUMPB, var::POWER, var::ELECTRIC, var::AVAIL})
        EXPECT_EQ(shared(v), 0) << v.text;
    EXPECT_EQ(shared(var::RANGE), 3);  // the range selector's to reset
    // The module values are zeroed too: the APU column reads 0 until the next update,
    // and the course symbol stands on the aircraft.
    EXPECT_EQ(text(APU_AMPS), "0.0");
    // The update had put the symbol 1 unit out and 0.1 across, from 10 NM and 1 NM at the 100 NM
    // range. Reading 0 for both shows that the first draw cleared the results.
    EXPECT_EQ(value(COURSE, X), 0.0);
    EXPECT_EQ(value(COURSE, Y), 0.0);

    // Later draws leave everything alone.
    ASSERT_TRUE(panel.set_shared(var::ELECTRIC, 1));
    ASSERT_TRUE(panel.set_shared(var::PUMPA, 1));
    // A second first-draw reset would turn both variables back to 0.
    panel.draw(mfd());
    EXPECT_EQ(shared(var::ELECTRIC), 1);
    EXPECT_EQ(shared(var::PUMPA), 1);

    // Fuel used counts from the captured amount; refuelling above it reads 0.
    struct Case {
        // The total is compared as text because the format pads to four places: 4189.5 lb is 1900
        // kg, which leaves 200 used. At 5000 lb the total is 2268 kg, above the start, and the
        // used figure stays 0.
        double pounds;
        const char *total, *used;
    } const cases[] = {
        {4410, "2000", " 100"}, {4630.5, "2100", "   0"}, {4189.5, "1900", " 200"}, {5000, "2268", "   0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pounds);
        // From here the whole panel may run, as the capture is over. If it happened again, the
        // used figure would read 0 in every row.
        show({{tok::FUEL_TOTAL_WEIGHT, c.pounds}});
        EXPECT_EQ(text(TOTAL), c.total);
        EXPECT_EQ(text(USED), c.used);
    }
}

// ---------------------------------------------------------------------------
// Navigation

TEST_F(Mfd, RoseTurnsWithTheHeadingAndTheMarkerByTheRelativeAngle) {
    struct Case {
        // A difference that wraps below zero reads as 340 or 359, but one smaller than a degree
        // stays negative. The last row writes -0.2 as 359.8 - 360 so that it carries the same
        // rounding as the subtraction 359 - 359.2.
        double heading, selected, marker;
    } const cases[] = {
        {350, 10, 20}, {0.5, 0, -0.5}, {10, 350, 340}, {90, 90, 0}, {0, 359, 359}, {359.2, 359, 359.8 - 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        show({{tok::HEADING, c.heading}, {tok::SELECTED_HEADING, c.selected}});
        // The rose gets the raw heading, not a difference, so 359.2 stays 359.2.
        EXPECT_DOUBLE_EQ(value(ROSE, ROTATION), c.heading);
        EXPECT_DOUBLE_EQ(value(HEADING_MARKER, ROTATION), c.marker);
        // The bug is placed by rotation alone; a shift in x or y would move it off the rose's
        // edge.
        EXPECT_EQ(value(HEADING_MARKER, X), 0.0);
        EXPECT_EQ(value(HEADING_MARKER, Y), 0.0);
        EXPECT_FALSE(hidden(HEADING_MARKER));
    }
}

// The course symbol stands out to 80 degrees either side of the nose.
TEST_F(Mfd, CourseSymbolTurnsByTheLegAndHidesBeyondEightyDegrees) {
    struct Case {
        // The limits are taken from both sides: 80 and 280 show, 80.01 and 279.99 do not. A track
        // 10 behind the reference gives 350, still within 80 degrees of the nose, and -0.5 shows
        // although it was not wrapped.
        double track, reference, angle;
        bool shown;
    } const cases[] = {
        {80, 0, 80, true},          {80.01, 0, 80.01, false}, {180, 0, 180, false},   {280, 0, 280, true},
        {279.99, 0, 279.99, false}, {10, 20, 350, true},      {20, 20.5, -0.5, true}, {300, 40, 260, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        show({{tok::LEG_TRACK, c.track}, {tok::COURSE_SYMBOL_HEADING, c.reference}});
        EXPECT_NEAR(value(COURSE, ROTATION), c.angle, 1e-9);
        EXPECT_EQ(shown(COURSE), c.shown);
        // Brightness is set even in the rows where the symbol is hidden.
        EXPECT_TRUE(bright(MFD, COURSE));
    }
}

// The star moves 7.5 pixels per scaled unit along the leg, at most 20 units; the leg
// moves across by the cross-track at the same scale.
TEST_F(Mfd, CourseSymbolStandsAtTheSelectedRange) {
    struct Case {
        // One or more rows for each range code. In the row for code 4, 370400 m is 200 NM and
        // 18520 m is 10 NM; divided by 20 they give 10 along and 0.5 across.
        std::int32_t range;
        double metres, cross_track;
        double y, x;
    } const cases[] = {
        {3, 277800, 0, 15, 0},      // 150 NM at 100 NM: 112.5 pixels up
        {0, 277800, 0, 20, 0},      // clamped: 150 pixels
        {0, 9260, 1852, 5, 1},      // 5 NM, 1 NM left at 10 NM
        {1, 92600, -4630, 20, -1},  // 50 NM at 25 NM: 20 units; 2.5 NM right
        {2, 92600, 926, 10, 0.1},    {4, 370400, 18520, 10, 0.5},
        {5, 370400, 18520, 5, 0.25}, {3, -1852, 0, 0, 0},  // behind: clamped to the aircraft
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        // Set before the cycle, because the distance is scaled during the update with the range
        // then in force.
        ASSERT_TRUE(panel.set_shared(var::RANGE, c.range));
        show({{tok::GPS_WAYPOINT_DISTANCE, c.metres}, {tok::CROSS_TRACK, c.cross_track}});
        // The distance passes through single precision on its way, so the comparison leaves room
        // for that rounding.
        EXPECT_NEAR(value(COURSE, Y), c.y, 1e-5);
        EXPECT_NEAR(value(COURSE, X), c.x, 1e-6);
    }
}

// Outside 0 to 5 the range names no scale: the symbol keeps its last distance, its
// cross-track offset falls back to 0 and the range labels are hidden.
TEST_F(Mfd, RangeCodeOutsideTheTableKeepsTheLastDistanceAndHidesTheLabels) {
    struct Case {
        // Codes just past each end, 6 and -1, and one far outside, 1000, must all behave the same
        // way.
        std::int32_t range;
        const char* label;  // nullptr: hidden
    } const cases[] = {{0, " 10"}, {1, " 25"},   {2, " 50"},    {3, "100"},     {4, "200"},
                       {5, "400"}, {6, nullptr}, {-1, nullptr}, {1000, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        // Every row starts from the same known state, so a held distance can be told from one left
        // over from the row before.
        ASSERT_TRUE(panel.set_shared(var::RANGE, 3));
        show({{tok::GPS_WAYPOINT_DISTANCE, 92600}, {tok::CROSS_TRACK, 1852}});  // 50 NM: 5 units
        ASSERT_TRUE(panel.set_shared(var::RANGE, c.range));
        // Distance and cross-track are doubled along with the new code. If the symbol were still
        // recomputed at the old range it would stand at 10 units and not at the held 5.
        show({{tok::GPS_WAYPOINT_DISTANCE, 185200}, {tok::CROSS_TRACK, 3704}});  // 100 NM, 2 NM left
        for (std::size_t label : {RANGE_LEFT, RANGE_RIGHT}) {
            EXPECT_EQ(hidden(label), c.label == nullptr);
            EXPECT_TRUE(bright(MFD, label));
            // The text is compared only for a known range; the unknown codes are checked
            // separately below.
            if (c.label) {
                EXPECT_EQ(text(label), c.label);
            }
        }
        if (!c.label) {
            EXPECT_DOUBLE_EQ(value(COURSE, Y), 5.0);
            EXPECT_EQ(value(COURSE, X), 0.0);
            EXPECT_EQ(text(RANGE_LEFT), "  0");  // the element's own value, out of sight
        }
    }
}

TEST_F(Mfd, DistanceComesFromTheSourceAndNeverReadsNegative) {
    struct Case {
        // Both distances are given different values so the text shows which one was used. 46300 m
        // is 25 NM, and a negative value from either source has to read 0.0.
        double source, gps_metres, radio_nm;
        const char* distance;
        bool nav, gps;
    } const cases[] =
        {
            {1, 46300, 99, "25.0", false, true},   {0, 46300, 12.34, "12.3", true, false},
            {0, 0, -3, "0.0", true, false},        {1, -1852, 5, "0.0", false, true},
            {2, 46300, 7.25, "7.2", false, false},  // neither annunciation; radio distance (7.25f prints 7.2)
            {0.5, 46300, 8, "8.0", false, false},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        show({{tok::NAV_SOURCE, c.source},
              {tok::GPS_WAYPOINT_DISTANCE, c.gps_metres},
              {tok::RADIO_DISTANCE, c.radio_nm}});
        EXPECT_EQ(text(DISTANCE), c.distance);
        // The letters are stricter than the distance: with source 2 or 0.5 both are dark while the
        // radio distance is still printed.
        EXPECT_EQ(shown(NAV_ANNUNCIATION), c.nav);
        EXPECT_EQ(shown(GPS_ANNUNCIATION), c.gps);
        EXPECT_TRUE(shown(DISTANCE));
        EXPECT_TRUE(shown(NM_LABEL));
    }
}

// Minutes to go: 0 below the 130-knot gate; dashes when there is no ground speed to
// divide by (none, or backwards), instead of inf, nan or a negative time.
TEST_F(Mfd, TimeToGoReadsZeroBelowTheGateAndDashesWithoutGroundSpeed) {
    struct Case {
        // Each side of the gate is covered: exactly 130 knots counts as above it and gives 45 /
        // 270 * 60 = 10 minutes, 129.9 gives 0. The last row has no ground speed either, yet reads
        // 0, since the gate is tested before the dashes.
        double airspeed, distance_nm, ground_speed;
        const char* shown;
    } const cases[] = {
        {250, 60, 300, "12"}, {130, 45, 270, "10"},   {129.9, 60, 300, "0"}, {-5, 60, 300, "0"}, {250, 60, 0, "---"},
        {250, 0, 0, "---"},   {250, 60, -120, "---"}, {250, 60, NaN, "---"}, {250, 0, 300, "0"}, {129.9, 60, 0, "0"},
    };
    // Set once before the loop and kept through it, as the rows change three other tokens. Without
    // it every readout checked here would be hidden.
    tokens.set_number(tok::WAYPOINT_VALID, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airspeed << " kt, " << c.distance_nm << " NM, " << c.ground_speed);
        show({{tok::AIRSPEED, c.airspeed},
              {tok::WAYPOINT_DISTANCE, c.distance_nm},
              {tok::GROUND_SPEED, c.ground_speed}});
        EXPECT_EQ(text(TIME_TO_GO), c.shown);
        EXPECT_TRUE(shown(TIME_TO_GO));
        EXPECT_EQ(shown(MIN_LABEL), c.airspeed >= 0);  // MIN goes below 0 knots
    }
}

// One readout per side at one place. Exactly on track counts as left: a cross-track
// readout stands whenever the waypoint data is valid, and never prints -0.00.
TEST_F(Mfd, CrossTrackShowsOneSideAndZeroReadsLeft) {
    struct Case {
        // One metre to either side rounds to 0.00, yet the letter still tells the side. NaN
        // belongs to neither side and hides both, even with valid waypoint data.
        double metres;
        const char* left;   // nullptr: hidden
        const char* right;  // nullptr: hidden
    } const cases[] = {
        {1852, "1.00L", nullptr}, {-926, nullptr, "0.50R"}, {0, "0.00L", nullptr},   {-0.0, "0.00L", nullptr},
        {1, "0.00L", nullptr},    {-1, nullptr, "0.00R"},   {NaN, nullptr, nullptr},
    };
    tokens.set_number(tok::WAYPOINT_VALID, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        show({{tok::CROSS_TRACK, c.metres}});
        // Checked in every row, so both readouts standing at once in their shared place would fail
        // here.
        EXPECT_EQ(shown(XTK_LEFT), c.left != nullptr);
        EXPECT_EQ(shown(XTK_RIGHT), c.right != nullptr);
        if (c.left) {
            EXPECT_EQ(text(XTK_LEFT), c.left);
        }
        if (c.right) {
            EXPECT_EQ(text(XTK_RIGHT), c.right);
        }
    }
}

TEST_F(Mfd, WaypointReadoutsHideWithoutValidDataButDistanceAndIdentifierStay) {
    tokens.set_text(tok::WAYPOINT_IDENT, "KORED");
    // A state in which every waypoint readout has something to show, so that a hidden one is
    // hidden by the validity token and nothing else.
    const Tokens flying = {{tok::AIRSPEED, 250},
                           {tok::WAYPOINT_DISTANCE, 60},
                           {tok::GROUND_SPEED, 300},
                           {tok::CROSS_TRACK, 1852},
                           {tok::WAYPOINT_BEARING, 262}};
    // 0.5 is included because any value other than 0 counts as valid. The validity goes off and on
    // again, so the readouts also have to come back.
    for (double valid : {1.0, 0.0, 0.5}) {
        SCOPED_TRACE(valid);
        // Copied for each pass, so the validity entry added below does not pile up in the shared
        // list.
        Tokens t = flying;
        t.emplace_back(tok::WAYPOINT_VALID, valid);
        show(t);
        const bool data = valid != 0;
        for (std::size_t i : {BEARING, BEARING_LABEL, TIME_TO_GO, MIN_LABEL, XTK_LEFT}) EXPECT_EQ(shown(i), data) << i;
        // Hidden in every pass: the aircraft is 1 NM left of track, so validity makes no
        // difference to this side.
        EXPECT_TRUE(hidden(XTK_RIGHT));
        for (std::size_t i : {DISTANCE, NM_LABEL, WAYPOINT}) EXPECT_TRUE(shown(i)) << i;
        EXPECT_EQ(text(WAYPOINT), "KORED");
        // The text has to be right even in the pass where the readout is hidden, because
        // visibility and text are settled separately.
        EXPECT_EQ(text(BEARING), "262");
    }
}

TEST_F(Mfd, HeadingAndAirTemperatureReadouts) {
    struct Case {
        // The total temperature is given as the token delivers it, a 256th of the printed value:
        // -0.2 * 256 is -51.2. Exact halves round to the even number, so 270.5 prints 270 and
        // -56.5 prints -56, and 359.7 becomes 360 without wrapping to 000.
        double heading, sat, tat_delivered;
        const char *heading_text, *sat_text, *tat_text;
    } const cases[] = {
        {359.7, -21, -13.0 / 256, "360", "-21", "-13"},
        {5, 15, 20.0 / 256, "005", "15", "20"},
        {89.4, 0.4, 0, "089", " 0", " 0"},
        {270.5, -56.5, -0.2, "270", "-56", "-51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        show({{tok::HEADING, c.heading},
              {tok::STATIC_AIR_TEMPERATURE, c.sat},
              {tok::TOTAL_AIR_TEMPERATURE, c.tat_delivered}});
        EXPECT_EQ(text(HEADING), c.heading_text);
        EXPECT_EQ(text(SAT), c.sat_text);
        EXPECT_EQ(text(TAT), c.tat_text);
    }
}

// ---------------------------------------------------------------------------
// Fuel page

TEST_F(Mfd, FuelPageAddsHalfTheCentreTankToEachSide) {
    struct Case {
        // In the third row half of 600 joins each side: 1100 units are 3342.9 kg and 1050 are
        // 3190.95 kg. At -60 degrees the temperature is -10 * 36 / 80 = -4.5, which rounds to the
        // even -4.
        double centre, left, right, sat;
        const char *left_kg, *right_kg, *temp;
        double left_pointer, right_pointer;
    } const cases[] = {
        {100, 200, 300, 15, " 760", "1064", "29", 250, 350},
        {0, 0, 0, -50, "   0", "   0", " 0", 0, 0},
        {600, 800, 750, -60, "3343", "3191", "-4", 1100, 1050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        show({{tok::FUEL_CENTRE, c.centre},
              {tok::FUEL_LEFT, c.left},
              {tok::FUEL_RIGHT, c.right},
              {tok::STATIC_AIR_TEMPERATURE, c.sat}});
        EXPECT_EQ(text(LEFT_QUANTITY), c.left_kg);
        EXPECT_EQ(text(RIGHT_QUANTITY), c.right_kg);
        EXPECT_EQ(text(TEMP), c.temp);
        // The pointers receive tank units, not kilograms, so they are compared with the sums
        // before any conversion.
        EXPECT_DOUBLE_EQ(value(LEFT_POINTER, Y), c.left_pointer);
        EXPECT_DOUBLE_EQ(value(RIGHT_POINTER, Y), c.right_pointer);
        EXPECT_EQ(value(LEFT_POINTER, X), 0.0);
    }
    // 250 and 350 units stand 10.28 and 14.39 pixels above the declared row.
    show({{tok::FUEL_CENTRE, 100}, {tok::FUEL_LEFT, 200}, {tok::FUEL_RIGHT, 300}});
    // One scale serves both lines below because the two sliders are declared with the same one.
    const auto& left = panel_test::element<Slider>(mfd(), LEFT_POINTER);
    EXPECT_NEAR(value(LEFT_POINTER, Y) * left.y_scale, -10.28, 0.005);
    EXPECT_NEAR(value(RIGHT_POINTER, Y) * left.y_scale, -14.39, 0.005);
}

TEST_F(Mfd, PumpLettersShowWhileTheirPumpIsExactlyOne) {
    struct Case {
        // The two pumps are varied apart from each other, and 2 and -1 show that only exactly 1
        // lights a letter.
        std::int32_t a, b;
        bool a_shown, b_shown;
    } const cases[] = {
        {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}, {2, -1, false, false}, {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        ASSERT_TRUE(panel.set_shared(var::PUMPA, c.a));
        ASSERT_TRUE(panel.set_shared(var::PUMPB, c.b));
        panel.draw(mfd());  // between updates: the fuel panel republishes the pumps at each update
        for (std::size_t i : {LEFT_PUMP_A, RIGHT_PUMP_A}) EXPECT_EQ(shown(i), c.a_shown);
        for (std::size_t i : {LEFT_PUMP_B, RIGHT_PUMP_B}) EXPECT_EQ(shown(i), c.b_shown);
        // The word PUMP stays in every row, so a pump that is off shows as a label without its
        // letter.
        for (std::size_t i : {LEFT_PUMP_LABEL, RIGHT_PUMP_LABEL}) EXPECT_TRUE(shown(i));
    }
}

// ---------------------------------------------------------------------------
// Electrical page

TEST_F(Mfd, ElectricalPageShowsOnlyWhileElectricIsExactlyOne) {
    // Takes the page on first and then through three values that must all close it, 2 and -1 among
    // them.
    for (std::int32_t electric : {1, 0, 2, -1}) {
        SCOPED_TRACE(electric);
        ASSERT_TRUE(panel.set_shared(var::ELECTRIC, electric));
        panel.cycle();
        // Walks the indices from the synoptic to the last battery unit, so it relies on the
        // electrical elements standing together in the declaration. One put outside that run would
        // not be checked here.
        for (std::size_t i = SYNOPTIC; i <= BATT_AMPS_LABEL; ++i) EXPECT_EQ(shown(i), electric == 1) << i;
        // The fuel page beneath, the separator and the softkeys are always drawn.
        for (std::size_t i : {FUEL_FRAME, FUEL_TITLE, TOTAL, SEPARATOR, LEFT_POINTER, PED_KEY, ELEC_KEY})
            EXPECT_TRUE(shown(i)) << i;
        EXPECT_EQ(image(MFD, SYNOPTIC), 0x2300);  // its first image; visibility alone governs it
    }
}

TEST_F(Mfd, ApuColumnShowsTwentyEightVoltsAndTheTruncatedLoadWhileAvailable) {
    struct Case {
        // Codes 1 and 3 lie either side of 2 and must read zero like 0. Cutting goes toward zero,
        // -3.9 to -3, and a NaN load becomes 0 amperes in the APU column while the total load
        // readout prints it as nan.
        std::int32_t avail;
        double load;
        const char *volts, *amps, *total_load;
    } const cases[] = {
        {2, 35.7, "28.0", "35.0", "35.7"}, {1, 35.7, "0.0", "0.0", "35.7"}, {0, 12, "0.0", "0.0", "12.0"},
        {2, -3.9, "28.0", "-3.0", "-3.9"}, {2, NaN, "28.0", "0.0", "nan"},  {3, 50, "0.0", "0.0", "50.0"},
    };
    ASSERT_TRUE(panel.set_shared(var::ELECTRIC, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avail);
        ASSERT_TRUE(panel.set_shared(var::AVAIL, c.avail));
        // The APU figures are worked out in the update, so a draw alone would not show the new
        // load.
        show({{tok::ELECTRICAL_LOAD, c.load}});
        EXPECT_EQ(text(APU_VOLTS), c.volts);
        EXPECT_EQ(text(APU_AMPS), c.amps);
        // Follows the token in every row, whatever the APU does, and keeps its fraction.
        EXPECT_EQ(text(LOAD_AMPS), c.total_load);
    }
}

// Through single precision: 112.45 is 112.449997 and 25.55 is 25.549999.
TEST_F(Mfd, ElectricalReadoutsPrintTheirTokens) {
    ASSERT_TRUE(panel.set_shared(var::ELECTRIC, 1));
    // Each token has its own value, so a readout bound to the wrong one shows up as a wrong
    // number.
    show({{tok::GENERATOR1_VOLTAGE, 28.14},
          {tok::GENERATOR1_CURRENT, 112.45},
          {tok::GENERATOR2_VOLTAGE, 27.96},
          {tok::GENERATOR2_CURRENT, -0.04},
          {tok::MAIN_BUS_VOLTAGE, 28},
          {tok::MAIN_BUS_CURRENT, 221.3},
          {tok::BATTERY_VOLTAGE, 25.55},
          {tok::BATTERY_CURRENT, -2.1}});
    // -0.04 prints as -0.0: unlike the cross-track readouts, these do nothing to drop the sign of
    // a value that rounds to zero.
    const std::pair<std::size_t, const char*> expected[] = {
        {GEN1_VOLTS, "28.1"}, {GEN1_AMPS, "112.4"}, {GEN2_VOLTS, "28.0"}, {GEN2_AMPS, "-0.0"},
        {BUS_VOLTS, "28.0"},  {BUS_AMPS, "221.3"},  {BATT_VOLTS, "25.5"}, {BATT_AMPS, "-2.1"},
    };
    for (const auto& [element, shown_text] : expected) EXPECT_EQ(text(element), shown_text) << element;
}

// ---------------------------------------------------------------------------
// The page toggle, bright elements and the cover

// The area toggles the page, sends nothing and plays nothing. Its right and bottom
// edges are outside it, as the host counts them.
TEST_F(Mfd, PageToggleAreaFlipsElectricSilently) {
    struct Case {
        // Besides the plain flip, 2 and -1 must go to 0 and not to 1.
        std::int32_t before, after;
    } const cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_TRUE(panel.set_shared(var::ELECTRIC, c.before));
        panel.cycle();
        click_middle(MFD, PAGE_TOGGLE);
        EXPECT_EQ(shared(var::ELECTRIC), c.after);
        // The click may change the shared variable and nothing else; an event would reach the
        // simulator.
        EXPECT_TRUE(panel.events().empty());
        EXPECT_TRUE(panel.sounds().empty());
        // The click writes the variable, but the page appears with the next draw.
        panel.cycle();
        EXPECT_EQ(shown(SYNOPTIC), c.after == 1);
    }
    const frame::Rect a = PAGE_TOGGLE;
    // Local to this test, it hides the frame type of the same name and adds the expected result to
    // each position.
    struct Point {
        std::int32_t x, y;
        bool inside;
    } const points[] = {{a.x, a.y, true},
                        {a.x + a.width - 1, a.y + a.height - 1, true},
                        {a.x + a.width, a.y + 10, false},
                        {a.x + 10, a.y + a.height, false},
                        {a.x - 1, a.y + 10, false},
                        {a.x + 10, a.y - 1, false}};
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(panel.press(mfd(), {p.x, p.y}), p.inside);
        // Each press is let go before the next, so one position cannot affect the result of
        // another.
        panel.release();
    }
}

TEST_F(Mfd, EveryCallbackButTheCoversSetsBright) {
    ASSERT_TRUE(panel.set_shared(var::ELECTRIC, 1));
    panel.cycle();
    // Starts after the background, which has no callback, and stops before the cover, whose
    // callback leaves brightness alone.
    for (std::size_t i = 1; i < COVER; ++i) EXPECT_TRUE(bright(MFD, i)) << i;
    EXPECT_FALSE(bright(MFD, BACKGROUND));
    EXPECT_FALSE(bright(MFD, COVER));
}

// While power is 0 only the cover shows, and everything beneath keeps current.
TEST_F(Mfd, CoverHidesTheDisplayWhilePowerIsZero) {
    EXPECT_TRUE(hidden(COVER));
    // Power is not set directly: switching the battery off makes the panel-state module clear it,
    // which tests the path the panel really uses.
    show({{tok::MASTER_BATTERY, 0}, {tok::HEADING, 123}});
    ASSERT_EQ(shared(var::POWER), 0);
    EXPECT_TRUE(shown(COVER));
    EXPECT_EQ(image(MFD, COVER), 0x100);
    // The text and the rose follow the new heading beneath the cover, so nothing stale shows when
    // power returns.
    EXPECT_EQ(text(HEADING), "123");
    EXPECT_DOUBLE_EQ(value(ROSE, ROTATION), 123);
    for (std::int32_t power : {1, 2, -1}) {
        ASSERT_TRUE(panel.set_shared(var::POWER, power));
        // A draw without a cycle, because the battery is still off and a full cycle would set
        // power back to 0 before the check.
        panel.draw(mfd());
        EXPECT_TRUE(hidden(COVER)) << power;
    }
}

// ---------------------------------------------------------------------------
// The artwork agrees with the host's mapping

bool white_at(const panel_test::Picture& p, int x, int y) {
    const auto c = p.at(x, y);
    // The threshold lies well below full white, so a thin line blended with the dark around it by
    // turning still counts.
    return c.r > 110 && c.g > 110 && c.b > 110;
}
bool dark_at(const panel_test::Picture& p, int x, int y) {
    const auto c = p.at(x, y);
    // Stricter than the opposite of white_at: a pixel between 40 and 110 is neither, so a faint
    // trace of a tick fails both kinds of check.
    return c.r < 40 && c.g < 40 && c.b < 40;
}

// The rose's tick for the heading stands under the lubber; a heading between ticks
// leaves the lubber's column dark under the rose's edge.
TEST_F(Mfd, RoseMarksStandWhereTheHostTurnsThem) {
    // Four pixels in from the rose's edge, straight above the aircraft, where the tick for the
    // current heading has to stand.
    const int x = geo::AIRCRAFT.x, tick = static_cast<int>(geo::AIRCRAFT.y - geo::ROSE_RADIUS + 4);
    for (double heading : {0.0, 30.0, 95.0, 270.0, 315.0}) {
        SCOPED_TRACE(heading);
        // The bug is sent to the opposite side so that it cannot cover the tick being looked at.
        // The sum may pass 360, as 270 + 180 does, which the relative angle has to cope with.
        show({{tok::HEADING, heading}, {tok::SELECTED_HEADING, heading + 180}});
        panel_test::Picture picture(mfd());
        // Either of two neighbouring columns will do, since a tick may fall across the middle
        // between them.
        EXPECT_TRUE(white_at(picture, x, tick) || white_at(picture, x - 1, tick)) << picture.at(x, tick);
        show({{tok::HEADING, heading + 2.5}});
        panel_test::Picture between(mfd());
        // Here both columns have to be dark. Together with the check above this shows that the
        // rose turned by the right amount, and not merely that something white is there.
        EXPECT_TRUE(dark_at(between, x, tick) && dark_at(between, x - 1, tick)) << between.at(x, tick);
    }
}

// The bug sits on the rose's edge at the relative angle; the star lies on the range
// ring when the waypoint is at the range label's distance; a fuel pointer's tip marks
// its quantity on the tank wall's scale.
TEST_F(Mfd, SymbolsStandWhereTheHostPutsThem) {
    ASSERT_TRUE(panel.set_shared(var::RANGE, 3));
    // The angles leave the symbols apart: the bug is 40 - 10 = 30 degrees right of the nose, and
    // the leg runs straight ahead. 185200 m is 100 NM, the distance of the selected range.
    show({{tok::HEADING, 10},
          {tok::SELECTED_HEADING, 40},
          {tok::COURSE_SYMBOL_HEADING, 10},
          {tok::LEG_TRACK, 10},
          {tok::GPS_WAYPOINT_DISTANCE, 185200},
          {tok::FUEL_LEFT, 900}});
    panel_test::Picture picture(mfd());
    // The angle goes to radians for sin and cos. One pixel beyond the rose's radius puts the
    // sample inside the bug, clear of the rose's own ticks.
    const double a = 30 * M_PI / 180, r = geo::ROSE_RADIUS + 1;
    // Sine moves to the right and cosine upward; the minus sign is needed because rows count from
    // the top.
    const auto bug = picture.at(static_cast<int>(geo::AIRCRAFT.x + r * std::sin(a)),
                                static_cast<int>(geo::AIRCRAFT.y - r * std::cos(a)));
    EXPECT_TRUE(bug.b > 200 && bug.g > 200 && bug.r > 120 && bug.r < 200) << bug;  // the bug's cyan
    // At 10 units and 7.5 pixels per unit the star stands 75 pixels above the aircraft, which has
    // to agree with the ring drawn in the artwork.
    const auto star = picture.at(geo::AIRCRAFT.x, static_cast<int>(geo::AIRCRAFT.y - geo::RANGE_RING_RADIUS));
    EXPECT_TRUE(star.r > 200 && star.b > 200 && star.g < 180) << star;  // the route's magenta
    // The row where the middle of a pointer stands at the full mark of the tank scale, cut to a
    // whole pixel for the lookup below.
    const int full = static_cast<int>(geo::fuel_pointer_middle(geo::FUEL_SCALE_FULL));
    EXPECT_TRUE(white_at(picture, geo::LEFT_POINTER_AT.x + 1, full)) << picture.at(geo::LEFT_POINTER_AT.x + 1, full);
    // Repeats the host's sum with exact numbers: 900 units move the pointer up 37 pixels from row
    // 238, and half its height of 7 leads to its middle, 238 - 37 + 3.5 = 204.5.
    EXPECT_NEAR(value(LEFT_POINTER, Y) * geo::FUEL_Y_SCALE + geo::LEFT_POINTER_AT.y + geo::POINTER_SIZE.y / 2.0,
                geo::fuel_pointer_middle(geo::FUEL_SCALE_FULL), 1e-9);
}

// ---------------------------------------------------------------------------
// Pictures

const Tokens CRUISE = {
    {tok::HEADING, 268},
    {tok::COURSE_SYMBOL_HEADING, 268},
    {tok::SELECTED_HEADING, 290},
    {tok::LEG_TRACK, 255},
    {tok::GPS_WAYPOINT_DISTANCE, 111120},
    {tok::CROSS_TRACK, 2778},
    {tok::WAYPOINT_VALID, 1},
    {tok::WAYPOINT_BEARING, 262},
    {tok::WAYPOINT_DISTANCE, 60},
    {tok::GROUND_SPEED, 300},
    {tok::AIRSPEED, 250},
    {tok::NAV_SOURCE, 1},
    {tok::STATIC_AIR_TEMPERATURE, -21},
    {tok::TOTAL_AIR_TEMPERATURE, -13.0 / 256},
    {tok::FUEL_LEFT, 700},
    {tok::FUEL_RIGHT, 680},
    {tok::FUEL_CENTRE, 0},
    {tok::FUEL_TOTAL_WEIGHT, 9200},
};

// Applied on top of the cruise values, which stay in force because tokens keep what they were
// given.
const Tokens ELECTRICAL = {
    {tok::GENERATOR1_VOLTAGE, 28.1},  {tok::GENERATOR1_CURRENT, 112.4}, {tok::GENERATOR2_VOLTAGE, 28.0},
    {tok::GENERATOR2_CURRENT, 108.9}, {tok::MAIN_BUS_VOLTAGE, 28},      {tok::MAIN_BUS_CURRENT, 221.3},
    {tok::ELECTRICAL_LOAD, 35.7},     {tok::BATTERY_VOLTAGE, 26},       {tok::BATTERY_CURRENT, -2.1},
};

// Cruise on a GPS leg at 100 NM, pump A on.
TEST_F(Mfd, PictureOfTheHeadingPage) {
    tokens.set_text(tok::WAYPOINT_IDENT, "KORED");
    // At this range the 60 NM to the waypoint come to 6 units, so the star lies inside the range
    // ring, and the 1.5 NM of cross-track shift the leg by 0.15.
    ASSERT_TRUE(panel.set_shared(var::RANGE, 3));
    ASSERT_TRUE(panel.set_shared(var::PUMPA, 1));
    show(CRUISE);
    EXPECT_TRUE(panel_test::matches_golden(mfd(), MODULE_SOURCE_DIR "/golden/heading_page.png"));
}

// Approach on the radio at 25 NM: both pumps, little fuel left, a waypoint off to the
// right beyond the range ring.
TEST_F(MfdStart, PictureOfTheFuelPage) {
    tokens.set_text(tok::WAYPOINT_IDENT, "LOTUS");
    show({{tok::FUEL_TOTAL_WEIGHT, 3600}});  // the first draw captures 1632 kg
    // A second cycle brings power back after the first draw zeroed it; this test starts from the
    // fixture that has not run anything yet.
    panel.cycle();
    // The range and pumps are set only now, because the first draw would have cleared the pumps
    // again.
    ASSERT_TRUE(panel.set_shared(var::RANGE, 1));
    ASSERT_TRUE(panel.set_shared(var::PUMPA, 1));
    ASSERT_TRUE(panel.set_shared(var::PUMPB, 1));
    // 57412 m is 31 NM, or 12.4 units at this range, past the ring at 10 but short of the stop at
    // 20. The leg lies 45 degrees right of the nose, and 1650 lb leaves 748 kg, so about 884 kg
    // reads as used.
    show({{tok::HEADING, 95},
          {tok::COURSE_SYMBOL_HEADING, 95},
          {tok::SELECTED_HEADING, 60},
          {tok::LEG_TRACK, 140},
          {tok::GPS_WAYPOINT_DISTANCE, 57412},
          {tok::CROSS_TRACK, -3704},
          {tok::WAYPOINT_VALID, 1},
          {tok::WAYPOINT_BEARING, 118},
          {tok::WAYPOINT_DISTANCE, 18.4},
          {tok::RADIO_DISTANCE, 18.4},
          {tok::GROUND_SPEED, 160},
          {tok::AIRSPEED, 170},
          {tok::NAV_SOURCE, 0},
          {tok::STATIC_AIR_TEMPERATURE, 8},
          {tok::TOTAL_AIR_TEMPERATURE, 11.0 / 256},
          {tok::FUEL_LEFT, 150},
          {tok::FUEL_RIGHT, 90},
          {tok::FUEL_CENTRE, 20},
          {tok::FUEL_TOTAL_WEIGHT, 1650}});
    EXPECT_TRUE(panel_test::matches_golden(mfd(), MODULE_SOURCE_DIR "/golden/fuel_page.png"));
}

TEST_F(Mfd, PictureOfTheElectricalPageWithTheApu) {
    tokens.set_text(tok::WAYPOINT_IDENT, "KORED");
    ASSERT_TRUE(panel.set_shared(var::RANGE, 3));
    ASSERT_TRUE(panel.set_shared(var::ELECTRIC, 1));
    // With a load of 35.7 the APU column shows 28.0 and 35.0, beside a total load of 35.7.
    ASSERT_TRUE(panel.set_shared(var::AVAIL, 2));
    show(CRUISE);
    // A separate cycle after the cruise values, so the second update brings the load into the APU
    // figures before the picture is taken.
    show(ELECTRICAL);
    EXPECT_TRUE(panel_test::matches_golden(mfd(), MODULE_SOURCE_DIR "/golden/electrical_page_apu.png"));
}

TEST_F(Mfd, PictureOfTheElectricalPageWithoutTheApu) {
    tokens.set_text(tok::WAYPOINT_IDENT, "KORED");
    ASSERT_TRUE(panel.set_shared(var::RANGE, 3));
    ASSERT_TRUE(panel.set_shared(var::ELECTRIC, 1));
    // The APU state is left at the 0 given by the first draw, so its column reads 0.0 twice while
    // every other figure matches the picture with the APU.
    show(CRUISE);
    show(ELECTRICAL);
    EXPECT_TRUE(panel_test::matches_golden(mfd(), MODULE_SOURCE_DIR "/golden/electrical_page.png"));
}

TEST_F(Mfd, PictureOfPoweredOff) {
    // The display is filled with a full set of values first, so anything that showed through the
    // cover would spoil the picture.
    show(CRUISE);
    show({{tok::MASTER_BATTERY, 0}});
    // Makes sure the cover is really due before the comparison, so a failure to cut power is not
    // mistaken for a drawing difference.
    ASSERT_EQ(shared(var::POWER), 0);
    EXPECT_TRUE(panel_test::matches_golden(mfd(), MODULE_SOURCE_DIR "/golden/powered_off.png"));
}

}  // namespace
