// The parking-brake handle: its declaration, the handle following the parking-brake token,
// the click and its pictures.
#include <cstdint>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"
#include "switch_test.h"

namespace {

using namespace parking_brake;
using frame::tok::PARKING_BRAKE;
using panel_test::Events;

constexpr const char* GAUGE = "parking_brake";

// The handle is a switch that shows its token and asks the simulator to change it.
const panel_test::TokenSwitch HANDLE_SWITCH{"parking brake", element::HANDLE, PARKING_BRAKE, HANDLE_AREA,
                                            frame::evt::PARKING_BRAKE};

struct ParkingBrake : panel_test::SwitchPanelTest {
    void SetUp() override { start_switches(GAUGE); }
    host::Gauge& brake() { return switches(); }
    void state(double value) {
        tokens.set_number(PARKING_BRAKE, value);
        panel.cycle();
    }
};

TEST_F(ParkingBrake, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(brake().elements().size(), element::COUNT);
    panel_test::expect_elements(brake(), {
                                             {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {76, 134}},
                                             {element::HANDLE, KIND_ICON, 0x1100, {0, 0}, {76, 95}, 2},
                                             {element::PARK_TEXT, "PARK", {25, 101}, {53, 14}},
                                             {element::BRAKE_TEXT, "BRAKE", {21, 111}, {57, 14}},
                                         });
    panel_test::expect_declared_flags(brake());
    EXPECT_EQ(panel_test::element<frame::Icon>(brake(), element::HANDLE).var.id, 0x143u);
    EXPECT_TRUE(brake().images().holds(0x1101));
    panel_test::expect_text_style(brake(), {element::PARK_TEXT, element::BRAKE_TEXT});
}

TEST_F(ParkingBrake, DeclaresOneHandClickArea) { panel_test::expect_areas(brake(), {{13, 31, 55, 65}}); }

// The handle shows the token as it is: upright at 0, across at 1; a value past the two
// pictures names none, and the handle is not drawn.
TEST_F(ParkingBrake, TheHandleFollowsTheToken) { expect_follows_token(HANDLE_SWITCH, 0x1100); }

// A click sends the parking-brake event, set or released; no sound.
TEST_F(ParkingBrake, TheHandleClick) {
    for (double set : {0.0, 1.0}) {
        SCOPED_TRACE(set);
        state(set);
        click_middle(GAUGE, HANDLE_AREA);
        EXPECT_EQ(panel_test::events(panel), (Events{{frame::evt::PARKING_BRAKE, 0}}));
        EXPECT_TRUE(panel.sounds().empty());
    }
    panel.cycle();
    EXPECT_FALSE(panel.press(brake(), {40, 30}));
    EXPECT_FALSE(panel.press(brake(), {40, 110}));
    EXPECT_TRUE(panel.events().empty());
}

TEST_F(ParkingBrake, Pictures) {
    state(0);
    EXPECT_TRUE(panel_test::matches_golden(brake(), MODULE_SOURCE_DIR "/golden/released.png"));
    state(1);
    EXPECT_TRUE(panel_test::matches_golden(brake(), MODULE_SOURCE_DIR "/golden/set.png"));
}

}  // namespace
