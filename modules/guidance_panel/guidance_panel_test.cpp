// The flight guidance panel: its declaration, the lights on exact flags, the knob angles
// (the speed knob in every mode), every button and knob side with its events and sound,
// repeating and single areas, and its pictures.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace guidance_panel;
namespace tok = frame::tok;
namespace evt = frame::evt;
using panel_test::Events;

// NaN equals nothing, not even itself, so it fails both an == 1 and an == 0 comparison. The light
// tests expect it to leave a light dark, and the speed knob test expects an autothrottle at NaN to
// keep the angle.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "guidance_panel";

// Token values stay as they were last set for the rest of a test, so a case that depends on
// several tokens has to set each of them again.
struct GuidancePanel : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle(2);  // past the first draws and their events
    }
    host::Gauge& fgp() { return gauge(GAUGE); }
    // Sets tokens, then runs a cycle so that the update refreshes the module's records
    // and the draw evaluates the elements.
    void set(std::initializer_list<std::pair<std::uint32_t, double>> values) {
        // ASSERT_TRUE returns from this helper only. If a token is refused, the cycle below is
        // skipped, the failure is recorded and the calling test carries on.
        for (const auto& [token, value] : values) ASSERT_TRUE(tokens.set_number(token, value));
        panel.cycle();
    }
    // A click in the middle of an area: what it sent, and its one click sound.
    Events click_events(const frame::Rect& area) {
        // The same cycle also copies the current tokens into the module's records, so a token
        // changed just before this call already counts for the click.
        panel.cycle();  // clear the logs
        click_middle(GAUGE, area);
        // The whole list is compared, so a missing, second or different sound fails here, in every
        // test that clicks through this helper.
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
        // The events are read with no cycle after the click, because a cycle would empty the log.
        // For the same reason callers may still look at panel.events() right after this returns.
        return panel_test::events(panel);
    }
};

TEST_F(GuidancePanel, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_SPRITE, frame::KIND_STATIC_IMAGE;
    namespace e = element;
    EXPECT_EQ(fgp().width(), 442);
    EXPECT_EQ(fgp().height(), 87);
    // This is an ASSERT because the code below indexes the element list by the enum's numbers,
    // which would be out of step or out of range if the sizes differed.
    ASSERT_EQ(fgp().elements().size(), e::COUNT);
    // The ten lights share one size and three of the knobs another; the ASEL knob has its own, 33
    // by 33. Each label's width runs from its x to 444, two pixels past the panel's right edge:
    // FD1 starts at 41 and is 403 wide.
    const frame::Point light{2, 10}, knob{27, 27};
    panel_test::expect_elements(fgp(), {
                                           {e::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {442, 87}},
                                           {e::FD1_LIGHT, KIND_ICON, 0x1100, {32, 12}, light, 2},
                                           {e::CRS1_KNOB, KIND_SPRITE, 0x1200, {43, 53}, knob},
                                           {e::HDG_LIGHT, KIND_ICON, 0x1300, {93, 12}, light, 2},
                                           {e::NAV_LIGHT, KIND_ICON, 0x1400, {137, 12}, light, 2},
                                           {e::APP_LIGHT, KIND_ICON, 0x1500, {137, 38}, light, 2},
                                           {e::BC_LIGHT, KIND_ICON, 0x1600, {137, 63}, light, 2},
                                           {e::AP_LIGHT, KIND_ICON, 0x1700, {188, 12}, light, 2},
                                           {e::SPD_LIGHT, KIND_ICON, 0x1800, {239, 12}, light, 2},
                                           {e::MAC_LIGHT, KIND_ICON, 0x1900, {285, 12}, light, 2},
                                           {e::ALT_LIGHT, KIND_ICON, 0x2000, {331, 12}, light, 2},
                                           {e::HDG_KNOB, KIND_SPRITE, 0x2100, {106, 54}, knob},
                                           {e::SPEED_KNOB, KIND_SPRITE, 0x2200, {251, 54}, knob},
                                           {e::ASEL_KNOB, KIND_SPRITE, 0x2600, {343, 53}, {33, 33}},
                                           {e::YD_LIGHT, KIND_ICON, 0x2500, {188, 63}, light, 2},
                                           {e::FD1_LABEL, "FD1", {41, 10}, {403, 13}},
                                           {e::HDG_LABEL, "HDG", {99, 10}, {345, 13}},
                                           {e::NAV_LABEL, "NAV", {145, 10}, {299, 13}},
                                           {e::APP_LABEL, "APP", {145, 36}, {299, 13}},
                                           {e::BC_LABEL, "BC", {145, 61}, {299, 13}},
                                           {e::CRS1_LABEL, "CRS1", {36, 28}, {408, 13}},
                                           {e::CRS1_PUSH_LABEL, "PUSH SYNC", {25, 70}, {419, 13}},
                                           {e::HDG_PUSH_LABEL, "PUSH SYNC", {87, 70}, {357, 13}},
                                           {e::AP_LABEL, "AP", {197, 10}, {247, 13}},
                                           {e::CPL_LABEL, "CPL", {196, 36}, {248, 13}},
                                           {e::YD_LABEL, "Y/D", {197, 61}, {247, 13}},
                                           {e::SPD_LABEL, "SPD", {248, 10}, {196, 13}},
                                           {e::SPEED_KNOB_LABEL, "SPD", {244, 30}, {200, 13}},
                                           {e::MAC_LABEL, "MAC", {292, 10}, {152, 13}},
                                           {e::VS_LABEL, "VS", {293, 36}, {151, 13}},
                                           {e::SPEED_PUSH_LABEL, "PUSH DS-IN", {236, 70}, {208, 13}},
                                           {e::ALT_LABEL, "ALT", {339, 10}, {105, 13}},
                                           {e::FD2_LABEL, "FD2", {398, 10}, {46, 13}},
                                           {e::CRS2_LABEL, "CRS2", {393, 29}, {51, 13}},
                                           {e::ASEL_LABEL, "ASEL", {334, 27}, {110, 13}},
                                           {e::CRS2_PUSH_LABEL, "PUSH SYNC", {384, 70}, {60, 13}},
                                       });

    // What the rows leave out: the declared flags, the knobs' positions, scales, tokens
    // and windows, and the legend style.
    panel_test::expect_declared_flags(fgp());
    // The course and heading knobs name the token that turns them. The speed and ASEL knobs name
    // none, because their angles are worked out from the records: by mode for the speed knob,
    // altitude / 110 for ASEL.
    struct KnobRow {
        std::size_t element;
        frame::Point window;
        std::uint32_t rotation_token;
    } const knobs[] = {
        {e::CRS1_KNOB, {59, 69}, tok::SELECTED_COURSE},
        {e::HDG_KNOB, {126, 74}, tok::SELECTED_HEADING},
        {e::SPEED_KNOB, {269, 72}, frame::TOKEN_NONE},
        {e::ASEL_KNOB, {365, 75}, frame::TOKEN_NONE},
    };
    for (const KnobRow& k : knobs) {
        SCOPED_TRACE(k.element);
        // Only the rotation token differs from knob to knob; the rest of the row is the same for
        // all four.
        panel_test::expect_sprites(fgp(),
                                   {{k.element, 0, 0, -1, frame::TOKEN_NONE, frame::TOKEN_NONE, k.rotation_token}});
        // A knob's window is a separate image, numbered one above the knob's own resource: the
        // CRS1 knob is 0x1200, so its window is 0x1201. Renumbering a knob therefore means moving
        // both images.
        const host::Image* window = fgp().images().find(fgp().elements()[k.element]->resource_id + 1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->width(), k.window.x);
        EXPECT_EQ(window->height(), k.window.y);
    }
    // The loop depends on the labels being numbered in one unbroken run from FD1_LABEL to
    // CRS2_PUSH_LABEL. An element of another kind put inside that run would be checked as text,
    // and a label numbered outside it would be missed. HDG is the one label with a different
    // background value.
    for (std::size_t i = e::FD1_LABEL; i <= e::CRS2_PUSH_LABEL; ++i)
        panel_test::expect_text_style(
            fgp(), {i}, {.font = "Arial Narrow", .background = i == e::HDG_LABEL ? 0x4080FFu : 0x80FFFFu});
}

TEST_F(GuidancePanel, RefreshesItsFourteenRecordsInOrder) {
    // The vectors are compared in order and length, so a record that is moved, added or dropped
    // fails. The selected course and heading are absent because those two knobs take their angle
    // straight from the token named in their declaration.
    EXPECT_EQ(
        panel_test::refresh_order(panel_test::module_file(GAUGE)),
        (std::vector<std::uint32_t>{tok::FLIGHT_DIRECTOR, tok::HDG_MODE, tok::NAV_MODE, tok::APP_MODE, tok::BC_MODE,
                                    tok::AP_ENGAGED, tok::SPD_MODE, tok::MACH_MODE, tok::ALT_MODE, tok::SELECTED_SPEED,
                                    tok::SELECTED_MACH, tok::AUTOTHROTTLE, tok::YAW_DAMPER, tok::SELECTED_ALTITUDE}));
}

// Each light follows its own token, and only an exact 1.0 lights it.
TEST_F(GuidancePanel, EachLightShowsOnlyWhileItsTokenIsExactlyOne) {
    // The table is walked twice: the outer loop picks the token to change, the inner one looks at
    // all ten lights, so a light wired to a neighbour's token shows up as well.
    const std::pair<std::size_t, std::uint32_t> lights[] = {
        {element::FD1_LIGHT, tok::FLIGHT_DIRECTOR}, {element::HDG_LIGHT, tok::HDG_MODE},
        {element::NAV_LIGHT, tok::NAV_MODE},        {element::APP_LIGHT, tok::APP_MODE},
        {element::BC_LIGHT, tok::BC_MODE},          {element::AP_LIGHT, tok::AP_ENGAGED},
        {element::SPD_LIGHT, tok::SPD_MODE},        {element::MAC_LIGHT, tok::MACH_MODE},
        {element::ALT_LIGHT, tok::ALT_MODE},        {element::YD_LIGHT, tok::YAW_DAMPER},
    };
    // 0.999 and 0.9999999 would pass a comparison that rounds or allows a tolerance, while 2 and
    // -1 would pass a plain non-zero test. Only an exact comparison with 1 gives this column.
    const std::pair<double, bool> values[] = {{1.0, true},  {0.0, false},  {0.999, false}, {0.9999999, false},
                                              {2.0, false}, {-1.0, false}, {NaN, false}};
    for (const auto& [light, token] : lights) {
        for (const auto& [value, lit] : values) {
            SCOPED_TRACE(testing::Message() << "light " << light << " at " << value);
            set({{token, value}});
            // A light is expected to be visible only when it is the one under test and its value
            // is exactly 1; the other nine must stay hidden throughout.
            for (const auto& [other, other_token] : lights)
                EXPECT_EQ(hidden(GAUGE, other), !(other == light && lit)) << "light " << other;
            // Lit or not, the icon stays bright and keeps the image of its own resource id. A
            // light goes out by being hidden, not by changing its picture or brightness.
            EXPECT_TRUE(bright(GAUGE, light));
            EXPECT_EQ(image(GAUGE, light), static_cast<std::int64_t>(fgp().elements()[light]->resource_id));
        }
        set({{token, 0}});
    }
}

// The speed knob: its own rotation (0) in no mode, the speed target in SPD, 400 times
// the Mach target in MAC (which wins over SPD), and 0 whenever the autothrottle token
// reads 0.
TEST_F(GuidancePanel, SpeedKnobAngleByMode) {
    // The targets are fixed at speed 250 and Mach 0.75, so the angle tells which rule was used:
    // 250 for SPD, 400 x 0.75 = 300 for MAC, 0 for no mode or an autothrottle at 0.
    struct Case {
        const char* what;
        double spd, mac, autothrottle;
        double angle;
    } const cases[] = {
        {"no mode", 0, 0, 1, 0},
        {"SPD", 1, 0, 1, 250},
        {"MAC", 0, 1, 1, 300},
        {"MAC wins over SPD", 1, 1, 1, 300},
        {"SPD token just under 1 is no mode", 0.999, 0, 1, 0},
        {"MAC token at 2 is no mode: SPD stays", 1, 2, 1, 250},
        {"autothrottle 0: angle 0 in SPD", 1, 0, 0, 0},
        {"autothrottle 0: angle 0 in MAC", 0, 1, 0, 0},
        {"autothrottle is not a flag: any non-zero value keeps the angle", 1, 0, 0.5, 250},
        {"autothrottle -1 keeps it too", 0, 1, -1, 300},
        {"autothrottle NaN is not 0", 1, 0, NaN, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set({{tok::SPD_MODE, c.spd},
             {tok::MACH_MODE, c.mac},
             {tok::AUTOTHROTTLE, c.autothrottle},
             {tok::SELECTED_SPEED, 250},
             {tok::SELECTED_MACH, 0.75}});
        // Index 2 is the rotation; indices 0 and 1 are the position. The comparison allows for
        // floating-point rounding because the Mach angle is a product.
        EXPECT_DOUBLE_EQ(value(GAUGE, element::SPEED_KNOB, 2), c.angle);
    }
}

TEST_F(GuidancePanel, OtherKnobAnglesFollowTheirTokens) {
    // The ASEL angle is the altitude divided by 110: 11000 gives 100 and -1100 gives -10. Nothing
    // is wrapped or limited to one turn: 41000 gives about 372.7, a heading of 720 stays 720 and a
    // course of -10 stays -10.
    struct Case {
        double course, heading, altitude;
        double asel_angle;
    } const cases[] = {
        {0, 0, 0, 0},
        {45, 90, 11000, 100},
        {359, 271.5, 41000, 41000.0 / 110},
        {-10, 720, -1100, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        set({{tok::SELECTED_COURSE, c.course},
             {tok::SELECTED_HEADING, c.heading},
             {tok::SELECTED_ALTITUDE, c.altitude}});
        // Course and heading must come through unchanged, so they are compared exactly; the ASEL
        // angle is a quotient and is compared with rounding allowed.
        EXPECT_EQ(value(GAUGE, element::CRS1_KNOB, 2), c.course);
        EXPECT_EQ(value(GAUGE, element::HDG_KNOB, 2), c.heading);
        EXPECT_DOUBLE_EQ(value(GAUGE, element::ASEL_KNOB, 2), c.asel_angle);
        for (std::size_t knob : {element::CRS1_KNOB, element::HDG_KNOB, element::SPEED_KNOB, element::ASEL_KNOB}) {
            EXPECT_EQ(value(GAUGE, knob, 0), 0.0) << "knobs never move";
            EXPECT_EQ(value(GAUGE, knob, 1), 0.0);
        }
    }
}

TEST_F(GuidancePanel, DeclaresNineteenAreas) {
    using frame::CURSOR_DOWN_ARROW, frame::CURSOR_HAND, frame::CURSOR_UP_ARROW;
    constexpr std::uint32_t CLICK = frame::TRIGGER_LEFT_SINGLE, HELD = frame::TRIGGER_LEFT_REPEAT;
    // The rows follow one pattern: the eight knob sides repeat while held, with a down arrow on
    // the left and an up arrow on the right, and the eleven others are single clicks with the
    // hand. FD2, CPL, VS and CRS2 have labels but no area.
    panel_test::expect_area_rows(
        fgp(), {
                   {{28, 8, 32, 18}, CURSOR_HAND, CLICK},       {{16, 36, 21, 35}, CURSOR_DOWN_ARROW, HELD},
                   {{46, 37, 20, 35}, CURSOR_UP_ARROW, HELD},   {{90, 9, 30, 15}, CURSOR_HAND, CLICK},
                   {{82, 34, 20, 35}, CURSOR_DOWN_ARROW, HELD}, {{105, 32, 20, 40}, CURSOR_UP_ARROW, HELD},
                   {{134, 9, 30, 17}, CURSOR_HAND, CLICK},      {{134, 35, 29, 17}, CURSOR_HAND, CLICK},
                   {{132, 58, 32, 19}, CURSOR_HAND, CLICK},     {{184, 8, 31, 18}, CURSOR_HAND, CLICK},
                   {{184, 59, 33, 17}, CURSOR_HAND, CLICK},     {{233, 7, 33, 19}, CURSOR_HAND, CLICK},
                   {{281, 7, 31, 18}, CURSOR_HAND, CLICK},      {{326, 6, 32, 19}, CURSOR_HAND, CLICK},
                   {{242, 43, 18, 20}, CURSOR_HAND, CLICK},     {{227, 35, 13, 37}, CURSOR_DOWN_ARROW, HELD},
                   {{263, 34, 14, 37}, CURSOR_UP_ARROW, HELD},  {{319, 32, 19, 40}, CURSOR_DOWN_ARROW, HELD},
                   {{344, 32, 21, 45}, CURSOR_UP_ARROW, HELD},
               });
}

// Every button and plain knob side: its one event with value 0, then the click.
TEST_F(GuidancePanel, ButtonsAndKnobSidesSendTheirEventThenClick) {
    // Seventeen of the nineteen areas are here. The two sides of the speed knob are left out
    // because what they send depends on the mode; they have their own test below.
    const std::pair<frame::Rect, std::uint32_t> areas[] = {
        {FD1_AREA, evt::FD1_BUTTON},
        {CRS1_DOWN_AREA, evt::COURSE_DOWN},
        {CRS1_UP_AREA, evt::COURSE_UP},
        {HDG_AREA, evt::HDG_BUTTON},
        {HDG_DOWN_AREA, evt::HEADING_DOWN},
        {HDG_UP_AREA, evt::HEADING_UP},
        {NAV_AREA, evt::NAV_BUTTON},
        {APP_AREA, evt::APP_BUTTON},
        {BC_AREA, evt::BC_BUTTON},
        {AP_AREA, evt::AP_BUTTON},
        {YD_AREA, evt::YD_BUTTON},
        {SPD_AREA, evt::SPD_BUTTON},
        {MAC_AREA, evt::MAC_BUTTON},
        {ALT_AREA, evt::ALT_BUTTON},
        {SPEED_PUSH_AREA, evt::SPEED_KNOB_PUSH},
        {ASEL_DOWN_AREA, evt::SELECTED_ALTITUDE_DOWN},
        {ASEL_UP_AREA, evt::SELECTED_ALTITUDE_UP},
    };
    for (const auto& [area, event] : areas) {
        SCOPED_TRACE(testing::Message() << std::hex << "event 0x" << event);
        EXPECT_EQ(click_events(area), (Events{{event, 0}}));
        // This is an ASSERT because the next line reads the first entry. That entry must name this
        // gauge as the sender, which the id and value alone would not show.
        ASSERT_EQ(panel.events().size(), 1u);
        EXPECT_EQ(panel.events()[0].gauge, &fgp());
    }
}

// The speed knob's sides send by mode: the speed event in SPD, then the Mach event in
// MAC; with neither mode at exactly 1 they only click.
TEST_F(GuidancePanel, SpeedKnobSidesSendByMode) {
    // The two flags are tested independently here, unlike for the angle, where MAC wins: with both
    // at 1 a single click sends two events, the speed event first, and still makes one sound.
    struct Case {
        const char* what;
        double spd, mac;
        Events down, up;
    } const cases[] = {
        {"no mode", 0, 0, {}, {}},
        {"SPD", 1, 0, {{evt::SELECTED_SPEED_DOWN, 0}}, {{evt::SELECTED_SPEED_UP, 0}}},
        {"MAC", 0, 1, {{evt::SELECTED_MACH_DOWN, 0}}, {{evt::SELECTED_MACH_UP, 0}}},
        {"both, speed first",
         1,
         1,
         {{evt::SELECTED_SPEED_DOWN, 0}, {evt::SELECTED_MACH_DOWN, 0}},
         {{evt::SELECTED_SPEED_UP, 0}, {evt::SELECTED_MACH_UP, 0}}},
        {"flags near 1 are no mode", 0.999, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set({{tok::SPD_MODE, c.spd}, {tok::MACH_MODE, c.mac}});
        // Each side is clicked after its own cycle, so the events of the down side are gone from
        // the log before the up side is checked.
        EXPECT_EQ(click_events(SPEED_DOWN_AREA), c.down);
        EXPECT_EQ(click_events(SPEED_UP_AREA), c.up);
    }
}

// The modes the speed knob reads are those of the last update: a token changed since
// then does not count until the next one.
TEST_F(GuidancePanel, SpeedKnobClickReadsTheRecordsOfTheLastUpdate) {
    set({{tok::SPD_MODE, 1}});
    // The token is written directly, without set(), so the module's record still holds 1 until the
    // cycle inside click_events copies the 0.
    tokens.set_number(tok::SPD_MODE, 0);
    EXPECT_EQ(click_events(SPEED_UP_AREA), (Events{})) << "click_events runs a cycle first";
    tokens.set_number(tok::SPD_MODE, 1);
    // click_middle is used instead of click_events because it runs no cycle: the token already
    // reads 1, but the record still holds the 0 of the last update, so nothing is sent.
    click_middle(GAUGE, SPEED_UP_AREA);
    EXPECT_EQ(panel_test::events(panel), (Events{})) << "not refreshed yet";
}

// Knob sides repeat while held, buttons send once however long they are held.
TEST_F(GuidancePanel, KnobSidesRepeatWhileHeldButtonsDoNot) {
    set({{tok::SPD_MODE, 1}});
    // SPD is set to 1 before the table so that the speed knob's sides have an event to send; MAC
    // is left unset, so they send only that one.
    struct Case {
        frame::Rect area;
        std::uint32_t event;
        std::size_t sent;  // over a press held for 12 cycles: on press, then from the 9th cycle
    } const cases[] = {
        {CRS1_DOWN_AREA, evt::COURSE_DOWN, 5},
        {CRS1_UP_AREA, evt::COURSE_UP, 5},
        {HDG_DOWN_AREA, evt::HEADING_DOWN, 5},
        {HDG_UP_AREA, evt::HEADING_UP, 5},
        {SPEED_DOWN_AREA, evt::SELECTED_SPEED_DOWN, 5},
        {SPEED_UP_AREA, evt::SELECTED_SPEED_UP, 5},
        {ASEL_DOWN_AREA, evt::SELECTED_ALTITUDE_DOWN, 5},
        {ASEL_UP_AREA, evt::SELECTED_ALTITUDE_UP, 5},
        {FD1_AREA, evt::FD1_BUTTON, 1},
        {AP_AREA, evt::AP_BUTTON, 1},
        {SPEED_PUSH_AREA, evt::SPEED_KNOB_PUSH, 1},
        {ALT_AREA, evt::ALT_BUTTON, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "event 0x" << c.event);
        // The last pass of the previous case leaves its twelfth cycle's event and click in the
        // logs. Without this cycle, pass 0 below would add that click to the new case.
        panel.cycle();
        // The press is made by hand, not with click_middle, because the button has to stay down.
        // The point is the middle by whole-number division: for CRS1_DOWN_AREA, {16, 36, 21, 35},
        // it is 26, 53.
        ASSERT_TRUE(panel.press(fgp(), {c.area.x + c.area.width / 2, c.area.y + c.area.height / 2}));
        std::size_t sent = 0, clicks = 0;
        // Pass 0 reads the logs of the press itself, before any cycle. As each cycle clears the
        // logs, adding them up counts nothing twice: a knob side sends on pass 0 and on passes 9
        // to 12, which makes 5, and a button on pass 0 alone.
        for (int cycle = 0; cycle <= 12; ++cycle) {
            if (cycle > 0) panel.cycle();
            // The comparison adds 1 for this area's event and 0 for any other, so unrelated events
            // do not disturb the count.
            for (const host::SentEvent& e : panel.events()) sent += e.id == c.event;
            clicks += panel_test::sounds(panel, host::SoundCall::Play).size();
        }
        // The release comes before the checks so that the next case starts with no area held down.
        panel.release();
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(clicks, c.sent) << "each repeat clicks too";
    }
}

// The areas do not overlap, so the host's first-in-list rule never has to choose: on
// either side of each gap between neighbouring areas the click goes to its own area,
// and in the gap to none.
TEST_F(GuidancePanel, NeighbouringAreasMeetWithoutOverlap) {
    // An area covers x up to but not including its left edge plus its width. The heading knob's
    // left side is 82 + 20, so 101 is its last column and 102 to 104 are the gap before the right
    // side at 105. The same holds downwards: ASEL_UP_AREA is 32 + 45, so 76 is its last row.
    struct Case {
        frame::Point at;
        Events sent;
    } const cases[] = {
        {{36, 50}, {{evt::COURSE_DOWN, 0}}},  // the CRS1 knob's left side ends at x 36
        {{37, 50}, {}},                       // its centre takes no click
        {{46, 50}, {{evt::COURSE_UP, 0}}},
        {{101, 50}, {{evt::HEADING_DOWN, 0}}},
        {{103, 50}, {}},
        {{105, 50}, {{evt::HEADING_UP, 0}}},
        {{241, 50}, {}},  // between the speed knob's left side and its push
        {{242, 50}, {{evt::SPEED_KNOB_PUSH, 0}}},
        {{259, 50}, {{evt::SPEED_KNOB_PUSH, 0}}},
        {{260, 50}, {}},
        {{337, 50}, {{evt::SELECTED_ALTITUDE_DOWN, 0}}},
        {{340, 50}, {}},
        {{344, 76}, {{evt::SELECTED_ALTITUDE_UP, 0}}},
        {{400, 50}, {}},  // the second course knob is only painted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        panel.cycle();
        // The press reports whether an area took it. The check below ties that to the events: a
        // point in a gap must be refused and send nothing, and a point in an area must be accepted
        // and send exactly its own event.
        const bool taken = panel.press(fgp(), c.at);
        panel.release();
        EXPECT_EQ(taken, !c.sent.empty());
        EXPECT_EQ(panel_test::events(panel), c.sent);
    }
}

TEST_F(GuidancePanel, Pictures) {
    // This picture is taken straight after SetUp, before the test sets any token. The path is
    // joined from adjacent string literals, so MODULE_SOURCE_DIR must expand to a literal.
    EXPECT_TRUE(panel_test::matches_golden(fgp(), MODULE_SOURCE_DIR "/golden/all_off.png"));
    set({{tok::FLIGHT_DIRECTOR, 1},
         {tok::HDG_MODE, 1},
         {tok::AP_ENGAGED, 1},
         {tok::YAW_DAMPER, 1},
         {tok::SPD_MODE, 1},
         {tok::AUTOTHROTTLE, 1},
         {tok::ALT_MODE, 1},
         {tok::SELECTED_SPEED, 210},
         {tok::SELECTED_HEADING, 90},
         {tok::SELECTED_COURSE, 45},
         {tok::SELECTED_ALTITUDE, 11000}});
    // The autothrottle has to be non-zero for this picture, or the speed knob would stand at 0
    // instead of 210. The other angles are course 45, heading 90 and ASEL 11000 / 110 = 100.
    EXPECT_TRUE(panel_test::matches_golden(fgp(), MODULE_SOURCE_DIR "/golden/heading_and_speed.png"));
    set({{tok::HDG_MODE, 0},
         {tok::NAV_MODE, 1},
         {tok::APP_MODE, 1},
         {tok::BC_MODE, 1},
         {tok::SPD_MODE, 0},
         {tok::MACH_MODE, 1},
         {tok::SELECTED_MACH, 0.78},
         {tok::ALT_MODE, 0}});
    // Tokens not named in the last set() keep their values, so FD1, AP and Y/D are still lit and
    // the course, heading and ASEL knobs have not moved. HDG, SPD and ALT had to be set back to 0.
    // The speed knob now shows 400 x 0.78 = 312.
    EXPECT_TRUE(
        panel_test::matches_golden(fgp(), MODULE_SOURCE_DIR "/golden/approach_mach_night.png", 8, {.night = true}));
}

}  // namespace
