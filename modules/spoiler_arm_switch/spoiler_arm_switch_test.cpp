// The spoiler ARM push-button: its declaration, the button and light rules, the click with
// its sound, and its pictures.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace spoiler_arm_switch;
using frame::tok::SPOILER_ARM;
using panel_test::Events;

// NaN fails every ordered comparison, so button_frame's state > 0 test is false and the value
// comes back unchanged.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "spoiler_arm_switch";
// Expected from image() when the button's frame value names no picture, as with -1 or NaN.
constexpr std::int64_t NONE = -1;

struct SpoilerArmSwitch : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();  // past the first draws
    }
    host::Gauge& button() { return gauge(GAUGE); }
    // Sets the token and then runs a cycle, and both steps are needed: the light reads the record
    // refreshed at update, so without the cycle it would still show the previous state.
    void arm(double value) {
        tokens.set_number(SPOILER_ARM, value);
        panel.cycle();
    }
};

TEST_F(SpoilerArmSwitch, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    // An ASSERT, because the checks below go by element number and mean nothing if the chain has
    // another length.
    ASSERT_EQ(button().elements().size(), element::COUNT);
    panel_test::expect_elements(button(), {
                                              {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {74, 67}},
                                              {element::BUTTON, KIND_ICON, 0x1100, {0, 0}, {74, 67}, 2},
                                              {element::SPOILER_TEXT, "SPOILER", {26, 8}, {50, 12}},
                                              {element::ARM_TEXT, "ARM", {29, 50}, {47, 12}},
                                              {element::ARM_LIGHT, KIND_ICON, 0x1200, {30, 22}, {16, 9}, 2},
                                          });
    panel_test::expect_declared_flags(button());
    // The button is bound to the ARM token itself, while the light has no token of its own and
    // relies on its flag_light rule. This difference is what lets the two disagree between
    // updates.
    EXPECT_EQ(panel_test::element<frame::Icon>(button(), element::BUTTON).var.id, 0x144u);
    EXPECT_EQ(panel_test::element<frame::Icon>(button(), element::ARM_LIGHT).var.id, frame::TOKEN_NONE);
    EXPECT_TRUE(button().images().holds(0x1101));
    EXPECT_FALSE(button().images().holds(0x1201)) << "the light declares two images and holds one";
    panel_test::expect_text_style(button(), {element::SPOILER_TEXT, element::ARM_TEXT}, {.font = "Arial Narrow"});
}

TEST_F(SpoilerArmSwitch, DeclaresOneHandClickArea) { panel_test::expect_areas(button(), {{23, 19, 28, 28}}); }

// The button shows pushed in for any positive state; the light only at exactly 1, and it
// is always lit bright. A negative state names no button picture.
TEST_F(SpoilerArmSwitch, ButtonAndLightRules) {
    // Each row gives the frame value and the picture it leads to. For 0.9999, button_frame returns
    // 1, so the image is 0x1100 + 1 = 0x1101, yet the light stays hidden because the state is not
    // exactly 1.
    struct Case {
        double state;
        double button_index;
        std::int64_t button_image;
        bool light;
    } const cases[] = {
        {0, 0, 0x1100, false}, {0.5, 1, 0x1101, false},  {0.9999, 1, 0x1101, false}, {1, 1, 0x1101, true},
        {2, 1, 0x1101, false}, {1e-9, 1, 0x1101, false}, {-1, -1, NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        arm(c.state);
        EXPECT_EQ(value(GAUGE, element::BUTTON), c.button_index);
        EXPECT_EQ(image(GAUGE, element::BUTTON), c.button_image);
        EXPECT_EQ(hidden(GAUGE, element::ARM_LIGHT), !c.light);
        // Brightness, value and image stay the same in every row, hidden or not: the state acts on
        // the light through its hidden flag alone.
        EXPECT_TRUE(bright(GAUGE, element::ARM_LIGHT));
        EXPECT_EQ(value(GAUGE, element::ARM_LIGHT), 0.0);
        EXPECT_EQ(image(GAUGE, element::ARM_LIGHT), 0x1200);
    }
    // NaN stands outside the table because NaN never equals itself, so EXPECT_EQ on the frame
    // value would fail even when the rule is right.
    arm(NaN);
    EXPECT_TRUE(std::isnan(value(GAUGE, element::BUTTON)));
    EXPECT_EQ(image(GAUGE, element::BUTTON), NONE);
    EXPECT_TRUE(hidden(GAUGE, element::ARM_LIGHT));
}

// The button reads its own slot at every draw, the light the record refreshed at update.
TEST_F(SpoilerArmSwitch, TheLightFollowsAtTheNextUpdate) {
    arm(0);
    // Set directly rather than through arm(), so that the draw below comes before any update has
    // refreshed the record.
    tokens.set_number(SPOILER_ARM, 1);
    panel.draw(button());
    EXPECT_EQ(image(GAUGE, element::BUTTON), 0x1101);
    EXPECT_TRUE(hidden(GAUGE, element::ARM_LIGHT));
    panel.cycle();
    EXPECT_FALSE(hidden(GAUGE, element::ARM_LIGHT));
}

// A click sends the ARM event and plays the click sound, armed or not.
TEST_F(SpoilerArmSwitch, TheClickSendsTheArmEventThenTheClickSound) {
    for (double state : {0.0, 1.0}) {
        SCOPED_TRACE(state);
        arm(state);
        click_middle(GAUGE, BUTTON_AREA);
        EXPECT_EQ(panel_test::events(panel), (Events{{frame::evt::SPOILER_ARM_BUTTON, 0}}));
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play, &button()),
                  (std::vector<std::string>{"sound\\CLICK.WAV"}));
    }
    // A fresh cycle, so that the last click's event and sound do not count in the empty checks
    // below.
    panel.cycle();
    // Both points lie just outside the area {23, 19, 28, 28}: x = 22 is one pixel left of it, and
    // y = 47 = 19 + 28 is the first row below.
    EXPECT_FALSE(panel.press(button(), {22, 30}));
    EXPECT_FALSE(panel.press(button(), {40, 47}));
    EXPECT_TRUE(panel.events().empty());
    EXPECT_TRUE(panel.sounds().empty());
}

TEST_F(SpoilerArmSwitch, Pictures) {
    arm(0);
    EXPECT_TRUE(panel_test::matches_golden(button(), MODULE_SOURCE_DIR "/golden/off.png"));
    arm(1);
    EXPECT_TRUE(panel_test::matches_golden(button(), MODULE_SOURCE_DIR "/golden/armed.png"));
    // The third look, which neither picture above covers: any positive state pushes the cap in,
    // but 0.5 leaves the legend dark.
    arm(0.5);
    EXPECT_TRUE(panel_test::matches_golden(button(), MODULE_SOURCE_DIR "/golden/pushed_unlit.png"));
}

}  // namespace
