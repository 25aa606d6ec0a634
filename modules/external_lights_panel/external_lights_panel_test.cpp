// The external lights panel: its declaration, the two switches following their tokens
// and toggling by key event, and its pictures.
#include "elements.h"
#include "geometry.h"
#include "switch_test.h"

namespace {

using namespace external_lights_panel;
using frame::tok::RECOGNITION_LIGHTS, frame::tok::WING_LIGHTS;

// Checks the external lights gauge, with its two switches REC and WING, by reading back its
// declaration, moving its tokens and clicking its areas. One table describes both switches and
// feeds the shared checks for declarations, token following and clicks. The picture test then
// compares whole drawings after each token change.
constexpr const char* GAUGE = "external_lights_panel";

// Each row keeps a switch's element, token, click box and event together; a mix-up between REC and
// WING in the declaration would fail against it.
const panel_test::TokenSwitch switches_of_the_panel[] = {
    {"REC", element::REC, RECOGNITION_LIGHTS, REC_AREA, 0x10349},
    {"WING", element::WING, WING_LIGHTS, WING_AREA, 0x1034A},
};

struct ExternalLights : panel_test::SwitchPanelTest {
    void SetUp() override { start_switches(GAUGE); }
};

TEST_F(ExternalLights, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(switches().elements().size(), element::COUNT);
    // Every caption box ends at x = 141, two past the panel's width of 139: the title has 42 + 99,
    // the REC caption 23 + 118.
    panel_test::expect_elements(switches(), {
                                                {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {139, 48}},
                                                {element::TITLE, "EXTERNAL LIGHTS", {42, 4}, {99, 11}},
                                                {element::REC_CAPTION, "REC", {23, 37}, {118, 10}},
                                                {element::WING_CAPTION, "WING", {51, 37}, {90, 10}},
                                                {element::REC, KIND_ICON, 0x1200, {23, 5}, {11, 40}, 2},
                                                {element::WING, KIND_ICON, 0x1200, {51, 5}, {11, 40}, 2},
                                                {element::ON_CAPTION, "ON", {38, 19}, {103, 10}},
                                                // The lower legend starts with a zero, not the letter O.
                                                {element::OFF_CAPTION, "0FF", {37, 31}, {104, 10}},
                                            });

    expect_switch_declarations(switches_of_the_panel);
    // The lever-up picture, one past the 0x1200 named in the rows.
    EXPECT_TRUE(switches().images().holds(0x1201));
    panel_test::expect_text_style(switches(),
                                  {element::TITLE, element::REC_CAPTION, element::ON_CAPTION, element::OFF_CAPTION});
    // WING is the one caption with this background, so it is left out of the default-style list
    // above.
    panel_test::expect_text_style(switches(), {element::WING_CAPTION}, {.background = 0x80FFFF});
}

TEST_F(ExternalLights, DeclaresTwoHandClickAreas) {
    // REC spans x 20 to 35 and WING x 48 to 64, which leaves a gap between them that belongs to
    // neither.
    panel_test::expect_areas(switches(), {{20, 11, 16, 34}, {48, 10, 17, 35}});
}

TEST_F(ExternalLights, SwitchesFollowTheirTokensWithoutAClick) {
    expect_switches_follow_their_tokens(switches_of_the_panel, 0x1200);
}

TEST_F(ExternalLights, EachClickSendsItsToggleAndTheSwitchSound) {
    for (const panel_test::TokenSwitch& s : switches_of_the_panel) expect_click_toggles(s, "sound\\SWITCH.WAV");
}

TEST_F(ExternalLights, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/all_off.png"));
    tokens.set_number(RECOGNITION_LIGHTS, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/rec_on.png"));
    // REC is still on here, so the last picture has both levers up; WING is not pictured on by
    // itself.
    tokens.set_number(WING_LIGHTS, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/all_on.png"));
}

}  // namespace
