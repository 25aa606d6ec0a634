// The landing lights panel: its declaration, the three landing switches standing
// together on one token with one area, the taxi switch, and its pictures.
#include <limits>

#include "elements.h"
#include "geometry.h"
#include "switch_test.h"

namespace {

using namespace landing_lights_panel;
using frame::tok::LANDING_LIGHTS, frame::tok::TAXI_LIGHTS;

constexpr const char* GAUGE = "landing_lights_panel";
// The elements whose pictures must agree; the matching test compares each with landing 1.
constexpr std::size_t LANDING_SWITCHES[] = {element::LANDING_1, element::LANDING_2, element::LANDING_3};

// One row per switch: name for failure messages, element, token, click area and event. The three
// landing rows differ only in name and element, because those switches share one token, one area
// and one event.
const panel_test::TokenSwitch switches_of_the_panel[] = {
    {"landing 1", element::LANDING_1, LANDING_LIGHTS, LANDING_AREA, 0x100D7},
    {"landing 2", element::LANDING_2, LANDING_LIGHTS, LANDING_AREA, 0x100D7},
    {"landing 3", element::LANDING_3, LANDING_LIGHTS, LANDING_AREA, 0x100D7},
    {"TAXI", element::TAXI, TAXI_LIGHTS, TAXI_AREA, 0x102C0},
};

struct LandingLights : panel_test::SwitchPanelTest {
    void SetUp() override { start_switches(GAUGE); }
};

TEST_F(LandingLights, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    // Asserted before the table below, so a chain of another length ends the test here.
    ASSERT_EQ(switches().elements().size(), element::COUNT);
    panel_test::expect_elements(switches(), {
                                                {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {101, 42}},
                                                {element::LANDING_CAPTION, "LANDING", {21, 3}, {82, 11}},
                                                {element::TAXI_CAPTION, "TAXI", {83, 3}, {20, 11}},
                                                {element::ON_1, "ON", {20, 14}, {83, 10}},
                                                {element::ON_2, "ON", {47, 14}, {56, 10}},
                                                {element::ON_3, "ON", {74, 14}, {29, 10}},
                                                {element::OFF_1, "OFF", {19, 30}, {84, 10}},
                                                {element::OFF_2, "OFF", {47, 30}, {56, 10}},
                                                {element::OFF_3, "OFF", {73, 30}, {30, 10}},
                                                {element::LANDING_1, KIND_ICON, 0x1100, {1, 5}, {18, 34}, 2},
                                                {element::LANDING_2, KIND_ICON, 0x1100, {29, 5}, {18, 34}, 2},
                                                {element::LANDING_3, KIND_ICON, 0x1100, {56, 5}, {18, 34}, 2},
                                                {element::TAXI, KIND_ICON, 0x1200, {86, 2}, {11, 40}, 2},
                                            });

    expect_switch_declarations(switches_of_the_panel);
    // The table above gives only the first picture of each switch. The lever-up picture is the
    // next number, 0x1100 + 1, and must exist at the same size, or the switch would change size
    // when it turns on.
    const host::Image* landing_up = switches().images().find(0x1101);
    ASSERT_NE(landing_up, nullptr);
    EXPECT_EQ(landing_up->width(), 18);
    EXPECT_EQ(landing_up->height(), 34);
    const host::Image* taxi_up = switches().images().find(0x1201);
    ASSERT_NE(taxi_up, nullptr);
    EXPECT_EQ(taxi_up->width(), 11);
    EXPECT_EQ(taxi_up->height(), 40);
    // Relies on the enum keeping the eight captions contiguous, from LANDING_CAPTION (1) to OFF_3
    // (8). A caption added outside that range would go unchecked.
    for (std::size_t i = element::LANDING_CAPTION; i <= element::OFF_3; ++i) {
        // The legends of the middle landing switch are declared with the background 0x80FFFF, the
        // other captions with 0xFFFFFF.
        const bool pale = i == element::ON_2 || i == element::OFF_2;
        panel_test::expect_text_style(switches(), {i}, {.background = pale ? 0x80FFFFu : 0xFFFFFFu});
    }
}

TEST_F(LandingLights, DeclaresTwoHandClickAreas) {
    panel_test::expect_areas(switches(), {{3, 5, 71, 34}, {84, 5, 15, 34}});
}

TEST_F(LandingLights, SwitchesFollowTheirTokensWithoutAClick) {
    // The second argument is the switch's lever-down picture, chosen by token because the table
    // does not carry it.
    for (const panel_test::TokenSwitch& s : switches_of_the_panel)
        expect_follows_token(s, s.token == TAXI_LIGHTS ? 0x1200 : 0x1100);
}

// Whatever the landing token holds, the three landing switches show one picture and the
// taxi switch keeps its own.
TEST_F(LandingLights, TheThreeLandingSwitchesAlwaysMatch) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    for (double taxi : {0.0, 1.0}) {
        // Besides plain off and on, these are values a two-picture icon must cope with: 0.7 and
        // -0.5 truncate to picture 0, while 3.0 and NaN select neither picture. The switches must
        // agree even then.
        for (double landing : {0.0, 1.0, 0.7, 3.0, -0.5, NaN}) {
            SCOPED_TRACE(testing::Message() << "landing " << landing << ", taxi " << taxi);
            tokens.set_number(LANDING_LIGHTS, landing);
            tokens.set_number(TAXI_LIGHTS, taxi);
            panel.cycle();
            for (std::size_t i : LANDING_SWITCHES) EXPECT_EQ(image(GAUGE, i), image(GAUGE, element::LANDING_1));
            // The taxi token takes only 0 and 1 here, so its expected picture is exact and shows
            // that no landing value leaks into it.
            EXPECT_EQ(image(GAUGE, element::TAXI), taxi == 1.0 ? 0x1201 : 0x1200);
        }
    }
}

// One click anywhere over the three landing switches, the gaps between them included,
// sends one landing event; the taxi area sends the taxi event.
TEST_F(LandingLights, OneClickOverTheLandingSwitchesSendsOneEvent) {
    struct Case {
        const char* where;
        frame::Point at;
        // The landing area starts at {3, 5} and is 71 by 34, so its last pixel is {3 + 71 - 1, 5 +
        // 34 - 1} = {73, 38}. Column 24 lies between the picture of switch 1, which ends at column
        // 18, and that of switch 2, which starts at 29.
        std::uint32_t event;
    } const cases[] = {
        {"landing switch 1", {10, 20}, 0x100D7},     {"between 1 and 2", {24, 30}, 0x100D7},
        {"landing switch 2", {38, 12}, 0x100D7},     {"landing switch 3", {65, 36}, 0x100D7},
        {"the area's first pixel", {3, 5}, 0x100D7}, {"the area's last pixel", {73, 38}, 0x100D7},
        {"taxi switch", {91, 20}, 0x102C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        panel.cycle();
        ASSERT_TRUE(panel.press(switches(), c.at));
        panel.release();
        // The whole list is compared, so a second event from the same click would fail, as would
        // one left over from the case before.
        EXPECT_EQ(panel_test::events(panel), (panel_test::Events{{c.event, 0}}));
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\SWITCH.WAV"});
    }
    panel.cycle();
    // Column 74 is the first past the landing area and the taxi area starts at 84, so columns 74
    // to 83 belong to neither.
    EXPECT_FALSE(panel.press(switches(), {74, 20})) << "no area between the landing and taxi switches";
    panel.release();
    EXPECT_TRUE(panel.events().empty());
}

TEST_F(LandingLights, EachClickSendsItsToggleAndTheSwitchSound) {
    // The three landing rows click the same area and expect the same event.
    for (const panel_test::TokenSwitch& s : switches_of_the_panel) expect_click_toggles(s, "sound\\SWITCH.WAV");
}

TEST_F(LandingLights, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/all_off.png"));
    tokens.set_number(LANDING_LIGHTS, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/landing_on.png"));
    // The landing token still holds 1 from the step above, which is why this picture has every
    // lever up. The order of the steps matters.
    tokens.set_number(TAXI_LIGHTS, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/all_on.png"));
}

}  // namespace
