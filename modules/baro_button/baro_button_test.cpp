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

TEST_F(BaroButton, EachHalfSendsItsEventThenClicks) {
    struct Case {
        const char* what;
        frame::Rect area;
        std::uint32_t event;
    } const cases[] = {{"down", DOWN_AREA, 0x1015C}, {"up", UP_AREA, 0x1015B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.cycle();
        click_middle(GAUGE, c.area);
        EXPECT_EQ(panel_test::events(panel), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{c.event, 0}}));
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
    }
}

// Held, a half fires on the press, rests for the host's repeat delay, then fires once
// after every cycle, each time with its event and its click.
TEST_F(BaroButton, HeldHalvesRepeatEventAndClick) {
    for (const frame::Rect& area : {DOWN_AREA, UP_AREA}) {
        const auto fired = panel_test::hold(panel, knob(), {area.x + 5, area.y + 10}, 14);
        ASSERT_EQ(fired.size(), 15u);
        for (std::size_t i = 0; i < fired.size(); ++i) {
            const std::size_t n = i == 0 || i >= host::REPEAT_DELAY_CYCLES ? 1 : 0;
            EXPECT_EQ(fired[i], (panel_test::Fired{n, n})) << "after cycle " << i;
        }
    }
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
