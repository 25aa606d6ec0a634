// The speed-brake lever: its declaration, the speed-brake frame rule at every boundary, the
// five position clicks and its pictures.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace spoiler_lever;
using frame::evt::SPEED_BRAKE_LEVER;
using frame::tok::SPOILER_POSITION;
using panel_test::Events;

// NaN differs from 0 but fails every range test in speed_brake_frame, so the result is the icon's
// own value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "spoiler_lever";

struct SpoilerLever : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();  // past the first draws
    }
    host::Gauge& lever() { return gauge(GAUGE); }
    // The cycle makes the update refresh the record that the frame rule reads; setting the token
    // alone would leave the handle where it was.
    void spoilers(double value) {
        tokens.set_number(SPOILER_POSITION, value);
        panel.cycle();
    }
    // Turns the shown image id back into a position: 0x1304 - 0x1300 = 4. The plain LEVER is the
    // first image id, whereas element::LEVER is the place in the chain.
    std::int64_t frame_shown() { return image(GAUGE, element::LEVER) - LEVER; }
};

TEST_F(SpoilerLever, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(lever().elements().size(), element::COUNT);
    panel_test::expect_elements(lever(), {
                                             {element::BACKGROUND, KIND_STATIC_IMAGE, 0x1500, {0, 0}, {76, 176}},
                                             {element::CLOSED_TEXT, "CLOSED", {18, 42}, {60, 14}},
                                             {element::OPEN_TEXT, "OPEN", {27, 126}, {51, 14}},
                                             {element::LEVER, KIND_ICON, 0x1300, {0, 0}, {76, 176}, 5},
                                         });
    panel_test::expect_declared_flags(lever());
    // With no token on the icon, the rule's fallback to its own value gives 0, which is why
    // negative positions show the lever closed.
    EXPECT_EQ(panel_test::element<frame::Icon>(lever(), element::LEVER).var.id, frame::TOKEN_NONE);
    for (std::uint32_t k = 0; k < 5; ++k) EXPECT_TRUE(lever().images().holds(0x1300 + k)) << k;
    EXPECT_FALSE(lever().images().holds(0x100));
    panel_test::expect_text_style(lever(), {element::CLOSED_TEXT, element::OPEN_TEXT});
}

TEST_F(SpoilerLever, DeclaresFiveHandClickAreas) {
    // The boxes are written out instead of taken from POSITION_AREAS, so an accidental change in
    // geometry.h fails here.
    panel_test::expect_areas(lever(),
                             {{8, 7, 60, 25}, {8, 33, 61, 24}, {6, 65, 63, 26}, {9, 107, 60, 21}, {16, 135, 50, 25}});
}

// (0, 4096] shows 1, (4096, 8192] 2, (8192, 12288] 3, above 4; 0, below 0 and a position
// that is not a number show the lever closed.
TEST_F(SpoilerLever, SpeedBrakeFrameRule) {
    // The fractional rows depend on the order of the rule's steps. 4096.5 passes both a < 4097 and
    // a > 4096, so 1 is set first and then replaced by 2; likewise 12288.5 gets 3 before the final
    // return gives 4.
    struct Case {
        double position;
        std::int64_t frame;
    } const cases[] = {
        {0, 0},    {-1, 0},     {-16384, 0}, {NaN, 0},   {0.5, 1},     {1, 1},     {4096, 1},  {4096.5, 2}, {4097, 2},
        {8192, 2}, {8192.5, 3}, {8193, 3},   {12288, 3}, {12288.5, 4}, {12289, 4}, {16384, 4}, {1e9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        spoilers(c.position);
        EXPECT_EQ(value(GAUGE, element::LEVER), static_cast<double>(c.frame));
        EXPECT_EQ(frame_shown(), c.frame);
    }
}

// The lever reads the record refreshed at update, not a slot of its own.
TEST_F(SpoilerLever, TheHandleMovesOnceTheUpdateHasSeenThePosition) {
    spoilers(0);
    // No cycle follows until after the draw, so the record still holds 0 and the handle must not
    // move yet.
    tokens.set_number(SPOILER_POSITION, 16384);
    panel.draw(lever());
    EXPECT_EQ(frame_shown(), 0);
    panel.cycle();
    EXPECT_EQ(frame_shown(), 4);
}

// Each position sends its lever value, silently, whatever the lever's present position.
TEST_F(SpoilerLever, PositionClicks) {
    // Each value is k * 0x1000, which the frame rule maps back to k: 0x3000 is 12288, the last
    // position that still shows frame 3.
    const std::uint32_t values[POSITIONS] = {0x0000, 0x1000, 0x2000, 0x3000, 0x4000};
    for (double present : {0.0, 8192.0, 16384.0}) {
        spoilers(present);
        for (int k = 0; k < POSITIONS; ++k) {
            SCOPED_TRACE(testing::Message() << "position " << k << " from " << present);
            // Separates the clicks, so that the event list compared below holds this click's event
            // alone.
            panel.cycle();
            click_middle(GAUGE, POSITION_AREAS[k]);
            EXPECT_EQ(panel_test::events(panel), (Events{{SPEED_BRAKE_LEVER, values[k]}}));
            EXPECT_TRUE(panel.sounds().empty());
        }
    }
    // Between the positions nothing answers.
    panel.cycle();
    // The first four points fall in the gaps between neighbouring boxes: the first box covers rows
    // 7 to 31 and the second starts at 33, so row 32 is free. The fifth lies below the last box,
    // which ends at row 159, and the sixth one pixel left of the first.
    for (frame::Point p : {frame::Point{30, 32}, frame::Point{30, 60}, frame::Point{30, 100}, frame::Point{30, 130},
                           frame::Point{30, 162}, frame::Point{7, 20}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(panel.press(lever(), p));
        // Ends each press before the next point is tried, so no press starts with the button still
        // held.
        panel.release();
    }
    EXPECT_TRUE(panel.events().empty());
}

// The pictures cover frames 0, 2 and 4; 8192 is the top of the range for 2. Frames 1 and 3 are
// checked by image id in the frame rule test.
TEST_F(SpoilerLever, Pictures) {
    spoilers(0);
    EXPECT_TRUE(panel_test::matches_golden(lever(), MODULE_SOURCE_DIR "/golden/closed.png"));
    spoilers(8192);
    EXPECT_TRUE(panel_test::matches_golden(lever(), MODULE_SOURCE_DIR "/golden/half.png"));
    spoilers(16384);
    EXPECT_TRUE(panel_test::matches_golden(lever(), MODULE_SOURCE_DIR "/golden/open.png"));
}

}  // namespace
