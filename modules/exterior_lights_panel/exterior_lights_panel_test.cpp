// The exterior lights panel: its declaration, the four switches following their tokens
// and toggling by key event, and its pictures.
#include "elements.h"
#include "geometry.h"
#include "switch_test.h"

namespace {

using namespace exterior_lights_panel;
using frame::tok::BEACON_LIGHTS, frame::tok::LOGO_LIGHTS, frame::tok::NAV_LIGHTS, frame::tok::STROBE_LIGHTS;

// Checks the exterior lights gauge mostly through one table that ties each switch to its element,
// token, click box and event. The shared fixture starts the gauge and supplies the checks that
// walk this table, so a new switch needs a row here as well as its rows in the element and area
// tests. Tokens are the only thing that moves a lever: the tests set them, run a cycle and then
// look at the result.
constexpr const char* GAUGE = "exterior_lights_panel";

// The event numbers are literals, so a wrong value behind a name in the declaration's event list
// would be caught. The click boxes come from geometry.h and are checked against literals in the
// area test.
const panel_test::TokenSwitch switches_of_the_panel[] = {
    {"LOGO", element::LOGO, LOGO_LIGHTS, LOGO_AREA, 0x10348},
    {"NAV", element::NAV, NAV_LIGHTS, NAV_AREA, 0x1034B},
    {"STRB", element::STRB, STROBE_LIGHTS, STRB_AREA, 0x10018},
    {"BCN", element::BCN, BEACON_LIGHTS, BCN_AREA, 0x102BF},
};

struct ExteriorLights : panel_test::SwitchPanelTest {
    void SetUp() override { start_switches(GAUGE); }
};

TEST_F(ExteriorLights, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(switches().elements().size(), element::COUNT);
    // Every caption box ends at x = 104, two past the panel's width of 102, as in 19 + 85 for the
    // title and 74 + 30 for the STRB ON legend.
    panel_test::expect_elements(switches(), {
                                                {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {102, 43}},
                                                {element::TITLE, "EXTERIOR LIGHTS", {19, 2}, {85, 11}},
                                                {element::BCN_CAPTION, "BCN", {87, 35}, {17, 11}},
                                                {element::STRB_CAPTION, "STRB", {56, 35}, {48, 11}},
                                                {element::NAV_CAPTION, "NAV", {28, 35}, {76, 11}},
                                                {element::LOGO_CAPTION, "LOGO", {3, 35}, {101, 11}},
                                                {element::LOGO, KIND_ICON, 0x1100, {4, 4}, {11, 40}, 2},
                                                {element::NAV, KIND_ICON, 0x1100, {29, 4}, {11, 40}, 2},
                                                {element::STRB, KIND_ICON, 0x1100, {58, 4}, {11, 40}, 2},
                                                {element::BCN, KIND_ICON, 0x1100, {86, 4}, {11, 40}, 2},
                                                {element::LOGO_OFF, "OFF", {18, 28}, {86, 10}},
                                                {element::NAV_OFF, "OFF", {44, 28}, {60, 10}},
                                                {element::STRB_OFF, "OFF", {73, 28}, {31, 10}},
                                                {element::LOGO_ON, "ON", {18, 16}, {86, 10}},
                                                {element::NAV_ON, "ON", {44, 16}, {60, 10}},
                                                {element::STRB_ON, "ON", {74, 16}, {30, 10}},
                                            });

    // What the rows leave out: the flags, the switches' tokens and second images, and
    // the caption style (the ON and OFF legends in the narrow face).
    expect_switch_declarations(switches_of_the_panel);
    // The rows above name only the first picture, 0x1100. The lever-up picture is the next number,
    // and without it a switch at 1 would have nothing to show.
    EXPECT_TRUE(switches().images().holds(0x1101));
    // With no style given, these five are checked against the default one; the six legends below
    // differ from it in the font.
    panel_test::expect_text_style(switches(), {element::TITLE, element::BCN_CAPTION, element::STRB_CAPTION,
                                               element::NAV_CAPTION, element::LOGO_CAPTION});
    panel_test::expect_text_style(
        switches(),
        {element::LOGO_OFF, element::NAV_OFF, element::STRB_OFF, element::LOGO_ON, element::NAV_ON, element::STRB_ON},
        {.font = "Arial Narrow"});
}

TEST_F(ExteriorLights, DeclaresFourHandClickAreas) {
    // In the order LOGO, NAV, STRB, BCN. The boxes span x 1 to 15, 26 to 40, 56 to 69 and 85 to
    // 98, so they do not overlap and a click can reach one switch at most.
    panel_test::expect_areas(switches(), {{1, 7, 15, 33}, {26, 3, 15, 38}, {56, 5, 14, 35}, {85, 2, 14, 41}});
}

// Each switch shows its own token and no other.
TEST_F(ExteriorLights, SwitchesFollowTheirTokensWithoutAClick) {
    // 0x1100 is the off picture that all four switches share.
    expect_switches_follow_their_tokens(switches_of_the_panel, 0x1100);
}

TEST_F(ExteriorLights, EachClickSendsItsToggleAndTheSwitchSound) {
    for (const panel_test::TokenSwitch& s : switches_of_the_panel) expect_click_toggles(s, "sound\\SWITCH.WAV");
}

TEST_F(ExteriorLights, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/all_off.png"));
    // All four tokens change before a single cycle, so the picture shows them together.
    for (std::uint32_t token : {LOGO_LIGHTS, NAV_LIGHTS, STROBE_LIGHTS, BEACON_LIGHTS}) tokens.set_number(token, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/all_on.png"));
    // Turning two of the four off again shows that levers also come back down, and that NAV and
    // BCN keep their place meanwhile.
    tokens.set_number(LOGO_LIGHTS, 0);
    tokens.set_number(STROBE_LIGHTS, 0);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/nav_and_beacon_on.png"));
}

}  // namespace
