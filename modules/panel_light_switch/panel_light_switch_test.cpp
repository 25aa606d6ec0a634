// The panel-light knob: its declaration, the knob following its token through the one
// image the module holds, its click, and its pictures.
#include "elements.h"
#include "geometry.h"
#include "switch_test.h"

namespace {

using namespace panel_light_switch;
using frame::tok::PANEL_LIGHTS;

constexpr const char* GAUGE = "panel_light_switch";
// The event is written as the number 0x100D6, not as evt::PANEL_LIGHTS_TOGGLE, so a change to that
// constant does not change the expectation with it.
const panel_test::TokenSwitch knob{"panel-light knob", element::KNOB, PANEL_LIGHTS, KNOB_AREA, 0x100D6};

struct PanelLightKnob : panel_test::SwitchPanelTest {
    // GoogleTest runs this before each test on a new fixture, so no test relies on another having
    // run.
    void SetUp() override { start_switches(GAUGE); }
};

TEST_F(PanelLightKnob, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(switches().elements().size(), element::COUNT);
    // Literal sizes and ids keep this table independent of geometry.h: an edit there must be
    // repeated here.
    panel_test::expect_elements(switches(), {
                                                {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {43, 36}},
                                                {element::KNOB, KIND_ICON, 0x1100, {0, 0}, {43, 36}, 2},
                                            });
    for (const frame::ElementHeader* e : switches().elements()) EXPECT_EQ(e->image_flags, 0x83u);
    EXPECT_EQ(panel_test::element<frame::Icon>(switches(), element::KNOB).var.id, PANEL_LIGHTS);
    // 0x1101 is KNOB_OFF + 1, the image named at token 1; adding it would cover the background's
    // knob.
    EXPECT_FALSE(switches().images().holds(0x1101)) << "the other position is the background's own knob";
    panel_test::expect_areas(switches(), {{2, 0, 39, 34}});
}

// At 1 the icon draws nothing and the background's knob shows; the picture proves it
// is the other position, not a blank.
TEST_F(PanelLightKnob, FollowsItsTokenWithoutAClick) {
    expect_follows_token(knob, 0x1100, 1);
    tokens.set_number(PANEL_LIGHTS, 0);
    panel.cycle();
    const panel_test::Picture off(switches());
    tokens.set_number(PANEL_LIGHTS, 1);
    panel.cycle();
    const panel_test::Picture on(switches());
    // Counts unequal pixels among 43 x 36 = 1548; an icon still drawn at 1 would leave 0.
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) differing += !(off.at(x, y) == on.at(x, y));
    EXPECT_GT(differing, 20) << "the knob turns between the two pictures";
    // The bottom-left pixel (0, 35) is 21.5 columns from the knob's centre, well beyond its radius
    // of 7.
    EXPECT_EQ(on.at(0, HEIGHT - 1), off.at(0, HEIGHT - 1)) << "the plate round the knob is the same";
}

TEST_F(PanelLightKnob, EachClickSendsTheToggleAndTheClickSound) { expect_click_toggles(knob, "sound\\CLICK.WAV"); }

TEST_F(PanelLightKnob, Pictures) {
    // No token is set first, so this picture depends on the state left by start_switches.
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/off.png"));
    tokens.set_number(PANEL_LIGHTS, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(switches(), MODULE_SOURCE_DIR "/golden/on.png"));
}

}  // namespace
