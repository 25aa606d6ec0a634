// The barometric knob: its transparent declaration, the two halves' events and clicks,
// and their repeat while held.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "host/conventions.h"
#include "panel_test.h"

namespace {

using namespace baro_button;

constexpr const char* GAUGE = "baro_button";

struct BaroButton : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();
    }
    host::Gauge& knob() { return gauge(GAUGE); }
};

TEST_F(BaroButton, DeclaresOneTransparentImage) {
    ASSERT_EQ(knob().elements().size(), element::COUNT);
    panel_test::expect_elements(knob(), {{element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {42, 32}}});
    panel_test::expect_declared_flags(knob());
    EXPECT_EQ(panel_test::visible_pixels(knob()), 0);
}

TEST_F(BaroButton, DeclaresTwoRepeatingHalves) {
    panel_test::expect_area_rows(knob(), {
                                             {{1, 1, 17, 30}, frame::CURSOR_DOWN_ARROW, frame::TRIGGER_LEFT_REPEAT},
                                             {{21, 1, 17, 29}, frame::CURSOR_UP_ARROW, frame::TRIGGER_LEFT_REPEAT},
                                         });
}

// Each half sends its event, then clicks; held, it repeats after the host's delay.
TEST_F(BaroButton, EachHalfSendsItsEventThenClicksAndRepeatsWhileHeld) {
    panel_test::expect_repeating_halves(panel, knob(), {{"down", DOWN_AREA, 0x1015C}, {"up", UP_AREA, 0x1015B}});
}

// The gap between the halves and the gauge's edges take no click.
TEST_F(BaroButton, OutsideTheHalvesNothingHappens) {
    panel.cycle();  // clear the logs
    for (frame::Point p : {frame::Point{0, 10}, {18, 10}, {20, 10}, {38, 10}, {10, 0}, {10, 31}, {30, 30}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(panel.press(knob(), p));
        panel.release();
    }
    EXPECT_TRUE(panel.events().empty());
    EXPECT_TRUE(panel.sounds().empty());
}

}  // namespace
