// The thrust levers: their declaration, the lever frame rule at every boundary, what a
// drag sends in each part of the quadrant, and their pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace throttle_quadrant;
using frame::evt::THROTTLES_TOWARD_FULL;
using frame::evt::THROTTLES_TOWARD_IDLE;
using frame::tok::THRUST_LEVER_LEFT;
using frame::tok::THRUST_LEVER_RIGHT;
using panel_test::Events;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "throttle_quadrant";
constexpr std::int64_t NONE = -1;

struct ThrottleQuadrant : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();  // past the first draws
    }
    host::Gauge& quadrant() { return gauge(GAUGE); }
    void levers(double left, double right) {
        tokens.set_number(THRUST_LEVER_LEFT, left);
        tokens.set_number(THRUST_LEVER_RIGHT, right);
        panel.cycle();
    }
    // The frame a lever shows, or NONE.
    std::int64_t frame_of(std::size_t lever) {
        const std::int64_t drawn = image(GAUGE, lever);
        return drawn == NONE ? NONE : drawn - (lever == element::LEFT_LEVER ? LEFT_LEVER : RIGHT_LEVER);
    }
};

TEST_F(ThrottleQuadrant, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(quadrant().elements().size(), element::COUNT);
    panel_test::expect_elements(quadrant(), {
                                                {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {162, 280}},
                                                {element::LEFT_LEVER, KIND_ICON, 0x1100, {21, 0}, {60, 280}, 9},
                                                {element::RIGHT_LEVER, KIND_ICON, 0x1200, {83, 0}, {60, 280}, 9},
                                            });
    panel_test::expect_declared_flags(quadrant());
    EXPECT_EQ(panel_test::element<frame::Icon>(quadrant(), element::LEFT_LEVER).var.id, 0x80u);
    EXPECT_EQ(panel_test::element<frame::Icon>(quadrant(), element::RIGHT_LEVER).var.id, 0xA3u);
    for (std::uint32_t k = 0; k < 9; ++k) {
        EXPECT_TRUE(quadrant().images().holds(0x1100 + k)) << k;
        EXPECT_TRUE(quadrant().images().holds(0x1200 + k)) << k;
    }
}

// Two drag areas, each across both levers: up arrow toward full, down arrow toward idle.
TEST_F(ThrottleQuadrant, DeclaresTwoDragAreas) {
    struct Row {
        frame::Rect box;
        std::int32_t cursor;
    } const rows[] = {{{3, 3, 157, 134}, frame::CURSOR_UP_ARROW}, {{3, 154, 156, 116}, frame::CURSOR_DOWN_ARROW}};
    ASSERT_EQ(quadrant().areas().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const frame::MouseArea& area = *quadrant().areas()[i];
        EXPECT_EQ(area.box.x, rows[i].box.x);
        EXPECT_EQ(area.box.y, rows[i].box.y);
        EXPECT_EQ(area.box.width, rows[i].box.width);
        EXPECT_EQ(area.box.height, rows[i].box.height);
        EXPECT_EQ(area.cursor, rows[i].cursor);
        EXPECT_EQ(area.trigger_flags, frame::TRIGGER_LEFT_DRAG);
    }
}

// Both levers follow their own token through the same rule, at every boundary. Beyond full
// the value comes back unchanged: an index past the nine frames, drawn as nothing.
TEST_F(ThrottleQuadrant, LeverFrameRule) {
    struct Case {
        double value;
        double index;  // the callback's result
        std::int64_t frame;
    } const cases[] = {
        {-1e9, 0, 0},         {-1, 0, 0},      {0, 0, 0},
        {1819.5, 0, 0},       {1819.9, 0, 0},  {1820, 1, 1},
        {3639.9, 1, 1},       {3640, 2, 2},    {5459.9, 2, 2},
        {5460, 3, 3},         {7279.9, 3, 3},  {7280, 4, 4},
        {9099.9, 4, 4},       {9100, 5, 5},    {10919.9, 5, 5},
        {10920, 6, 6},        {12739.9, 6, 6}, {12740, 7, 7},
        {16383.9, 7, 7},      {16384, 8, 8},   {16384.1, 16384.1, NONE},
        {20000, 20000, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        levers(c.value, 16384 - c.value);
        EXPECT_EQ(value(GAUGE, element::LEFT_LEVER), c.index);
        EXPECT_EQ(frame_of(element::LEFT_LEVER), c.frame);
        levers(16384 - c.value, c.value);
        EXPECT_EQ(value(GAUGE, element::RIGHT_LEVER), c.index);
        EXPECT_EQ(frame_of(element::RIGHT_LEVER), c.frame);
    }
}

TEST_F(ThrottleQuadrant, ALeverPositionThatIsNotANumberDrawsNoFrame) {
    levers(NaN, 0);
    EXPECT_TRUE(std::isnan(value(GAUGE, element::LEFT_LEVER)));
    EXPECT_EQ(frame_of(element::LEFT_LEVER), NONE);
    EXPECT_EQ(frame_of(element::RIGHT_LEVER), IDLE_FRAME);
}

// A drag sends its area's event on the press and again on every move while the button is
// down, wherever the pointer goes; a press in the rows between the areas takes nothing,
// and moving from there into an area does not start a drag.
TEST_F(ThrottleQuadrant, WhatADragSends) {
    struct Case {
        const char* what;
        frame::Point press;
        std::vector<frame::Point> moves;
        Events sent;
    } const cases[] = {
        {"press on the upper area's first row", {80, 3}, {}, {{THROTTLES_TOWARD_FULL, 0}}},
        {"press on its last row", {80, 136}, {}, {{THROTTLES_TOWARD_FULL, 0}}},
        {"up the left lever, two moves",
         {51, 120},
         {{51, 100}, {51, 60}},
         {{THROTTLES_TOWARD_FULL, 0}, {THROTTLES_TOWARD_FULL, 0}, {THROTTLES_TOWARD_FULL, 0}}},
        {"the right lever's part sends the same",
         {113, 40},
         {{113, 20}},
         {{THROTTLES_TOWARD_FULL, 0}, {THROTTLES_TOWARD_FULL, 0}}},
        {"down the lower area",
         {51, 160},
         {{51, 200}, {51, 240}, {51, 269}},
         {{THROTTLES_TOWARD_IDLE, 0},
          {THROTTLES_TOWARD_IDLE, 0},
          {THROTTLES_TOWARD_IDLE, 0},
          {THROTTLES_TOWARD_IDLE, 0}}},
        {"press on the lower area's first row", {80, 154}, {}, {{THROTTLES_TOWARD_IDLE, 0}}},
        {"press on its last row", {80, 269}, {}, {{THROTTLES_TOWARD_IDLE, 0}}},
        {"a drag stays with the area it began in",
         {51, 130},
         {{51, 200}},
         {{THROTTLES_TOWARD_FULL, 0}, {THROTTLES_TOWARD_FULL, 0}}},
        {"press on the gap's first row", {80, 137}, {{80, 100}, {80, 200}}, {}},
        {"press on the gap's last row", {80, 153}, {{80, 200}}, {}},
        {"press in the gap on the left lever", {51, 145}, {{51, 20}}, {}},
        {"the column left of both areas", {2, 100}, {{40, 100}}, {}},
        {"the column right of the lower area", {159, 200}, {}, {}},
        {"the upper area's last column", {159, 100}, {}, {{THROTTLES_TOWARD_FULL, 0}}},
        {"below both areas", {80, 270}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.cycle();
        panel.press(quadrant(), c.press);
        for (const frame::Point& p : c.moves) panel.move(p);
        panel.release();
        panel.move({51, 50});  // after the release a move sends nothing
        EXPECT_EQ(panel_test::events(panel), c.sent);
        EXPECT_TRUE(panel.sounds().empty());
    }
}

// The drag sends events only; the levers move when the simulator moves them.
TEST_F(ThrottleQuadrant, TheFramesFollowTheTokensNotTheDrag) {
    levers(0, 0);
    panel.press(quadrant(), {51, 120});
    panel.move({51, 40});
    panel.release();
    panel.cycle();
    EXPECT_EQ(frame_of(element::LEFT_LEVER), IDLE_FRAME);
    EXPECT_EQ(std::count_if(tokens.received().begin(), tokens.received().end(),
                            [](const host::KeyEvent& e) { return e.id == THROTTLES_TOWARD_FULL; }),
              2)
        << "the simulator received both events";
    levers(9100, 0);
    EXPECT_EQ(frame_of(element::LEFT_LEVER), 5);
    EXPECT_EQ(frame_of(element::RIGHT_LEVER), IDLE_FRAME);
}

TEST_F(ThrottleQuadrant, Pictures) {
    levers(0, 0);
    EXPECT_TRUE(panel_test::matches_golden(quadrant(), MODULE_SOURCE_DIR "/golden/idle.png"));
    levers(16384, 16384);
    EXPECT_TRUE(panel_test::matches_golden(quadrant(), MODULE_SOURCE_DIR "/golden/takeoff.png"));
    levers(7280, 12740);
    EXPECT_TRUE(panel_test::matches_golden(quadrant(), MODULE_SOURCE_DIR "/golden/split.png"));
}

}  // namespace
