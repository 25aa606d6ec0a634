// The V/S wheel: its declaration, the wheel turning with the selected vertical speed
// (and its picture agreeing), the two halves' events and their repeat while held.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "host/conventions.h"
#include "panel_test.h"

namespace {

using namespace vertical_speed_knob;
using frame::tok::SELECTED_VERTICAL_SPEED;

constexpr const char* GAUGE = "vertical_speed_knob";

struct VerticalSpeedKnob : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();
    }
    host::Gauge& knob() { return gauge(GAUGE); }
};

TEST_F(VerticalSpeedKnob, DeclaresTheElementTable) {
    using frame::KIND_SPRITE, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(knob().elements().size(), element::COUNT);
    EXPECT_EQ(knob().width(), 35);
    EXPECT_EQ(knob().height(), 48);
    panel_test::expect_elements(knob(),
                                {
                                    {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {35, 48}},
                                    {element::WHEEL, KIND_SPRITE, 0x1100, {17, 17}, {16, 16}},  // at its texture centre
                                    {element::CAPTION, "V/S", {11, 34}, {26, 12}},
                                });
    panel_test::expect_declared_flags(knob());
    panel_test::expect_text_style(knob(), {element::CAPTION});

    panel_test::expect_sprites(knob(), {{element::WHEEL, 0, 0, -1, frame::TOKEN_NONE, frame::TOKEN_NONE, 0x78}});
    const host::Image* window = knob().images().find(0x1101);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width(), 30);
    EXPECT_EQ(window->height(), 30);
}

TEST_F(VerticalSpeedKnob, DeclaresTwoRepeatingHalves) {
    panel_test::expect_area_rows(knob(), {
                                             {{0, 2, 15, 29}, frame::CURSOR_DOWN_ARROW, frame::TRIGGER_LEFT_REPEAT},
                                             {{20, 2, 13, 31}, frame::CURSOR_UP_ARROW, frame::TRIGGER_LEFT_REPEAT},
                                         });
}

// The wheel passes the selected vertical speed through as its rotation, unchanged and
// read at every draw; x and y stay 0. The wheel's callbacks leave its flags alone.
TEST_F(VerticalSpeedKnob, WheelTurnsWithTheSelectedVerticalSpeed) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    for (double vs : {0.0, 1500.0, -2300.0, 0.25, 1e9, NaN}) {
        SCOPED_TRACE(vs);
        tokens.set_number(SELECTED_VERTICAL_SPEED, vs);
        panel.draw(knob());
        if (std::isnan(vs))
            EXPECT_TRUE(std::isnan(value(GAUGE, element::WHEEL, 2)));
        else
            EXPECT_EQ(value(GAUGE, element::WHEEL, 2), vs);
        EXPECT_EQ(value(GAUGE, element::WHEEL, 0), 0.0);
        EXPECT_EQ(value(GAUGE, element::WHEEL, 1), 0.0);
        EXPECT_FALSE(hidden(GAUGE, element::WHEEL));
        EXPECT_FALSE(bright(GAUGE, element::WHEEL));
    }
}

// The picture agrees: the wheel's white index stands up at 0 and turns clockwise by one
// degree per unit, through the round opening of the window.
TEST_F(VerticalSpeedKnob, TheIndexTurnsClockwiseWithTheValue) {
    constexpr double INDEX_RADIUS = 5.5;  // from the wheel's centre, inside the opening
    const auto white_near = [](const panel_test::Picture& p, double x, double y) {
        int best = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const auto c = p.at(static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy);
                best = std::max(best, std::min({c.r, c.g, c.b}));
            }
        return best;
    };
    for (double vs : {0.0, 90.0, -90.0, 180.0, 450.0, 1500.0}) {
        SCOPED_TRACE(vs);
        tokens.set_number(SELECTED_VERTICAL_SPEED, vs);
        panel.draw(knob());
        const panel_test::Picture picture(knob());
        const double a = vs * M_PI / 180.0;  // clockwise from up, on the screen
        const double x = WHEEL_CENTRE.x + INDEX_RADIUS * std::sin(a), y = WHEEL_CENTRE.y - INDEX_RADIUS * std::cos(a);
        EXPECT_GT(white_near(picture, x, y), 170) << "index at " << x << "," << y;
        const double ox = 2 * WHEEL_CENTRE.x - x, oy = 2 * WHEEL_CENTRE.y - y;
        EXPECT_LT(white_near(picture, ox, oy), 110) << "nothing white opposite, at " << ox << "," << oy;
    }
}

// Each half sends its event, then clicks; held, it repeats after the host's delay.
TEST_F(VerticalSpeedKnob, EachHalfSendsItsEventThenClicksAndRepeatsWhileHeld) {
    panel_test::expect_repeating_halves(panel, knob(), {{"down", DOWN_AREA, 0x10167}, {"up", UP_AREA, 0x10166}});
}

// The gap between the halves, the caption and the gauge's edges take no click.
TEST_F(VerticalSpeedKnob, OutsideTheHalvesNothingHappens) {
    panel.cycle();  // clear the logs
    for (frame::Point p : {frame::Point{15, 10}, {19, 10}, {33, 10}, {10, 1}, {10, 31}, {25, 33}, {20, 40}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(panel.press(knob(), p));
        panel.release();
    }
    EXPECT_TRUE(panel.events().empty());
    EXPECT_TRUE(panel.sounds().empty());
}

TEST_F(VerticalSpeedKnob, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(knob(), MODULE_SOURCE_DIR "/golden/level.png"));
    tokens.set_number(SELECTED_VERTICAL_SPEED, 1500);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(knob(), MODULE_SOURCE_DIR "/golden/climb_1500.png"));
}

}  // namespace
