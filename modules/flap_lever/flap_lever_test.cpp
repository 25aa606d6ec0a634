// The flap lever: its declaration, the flap frame rule at every boundary, the four detent
// clicks and its pictures at the four detents.
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace flap_lever;
using frame::tok::FLAP_POSITION;
using panel_test::Events;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "flap_lever";
// Stands for "no picture drawn". It lies outside the frame numbers 0 to 3, so the rule tests can
// expect it in the same column as a real frame.
constexpr std::int64_t NONE = -1;

struct FlapLever : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();  // past the first draws
    }
    host::Gauge& lever() { return gauge(GAUGE); }
    // Sets the token and then runs a cycle, so that both the module's refreshed record and the
    // icon's own slot hold the value. Setting the token alone leaves the record behind.
    void flaps(double value) {
        tokens.set_number(FLAP_POSITION, value);
        panel.cycle();
    }
    // Turns the drawn image number into a detent index, so 0x1102 gives 2. NONE is passed through
    // before the subtraction, which would otherwise make it a meaningless negative number.
    std::int64_t frame_shown() {
        const std::int64_t drawn = image(GAUGE, element::LEVER);
        return drawn == NONE ? NONE : drawn - LEVER;
    }
};

TEST_F(FlapLever, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(lever().elements().size(), element::COUNT);
    // The numbers are written out instead of taken from geometry.h, so an accidental change to a
    // constant there fails here. The final 4 of the lever row is its frame count.
    panel_test::expect_elements(lever(), {
                                             {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {74, 234}},
                                             {element::UP_TEXT, "UP", {33, 42}, {43, 13}},
                                             {element::DOWN_TEXT, "DOWN", {24, 213}, {52, 13}},
                                             {element::RIGHT_0, "0", {55, 65}, {21, 13}},
                                             {element::RIGHT_8, "8", {55, 95}, {21, 13}},
                                             {element::RIGHT_20, "20", {55, 121}, {21, 13}},
                                             {element::RIGHT_45, "45", {55, 148}, {21, 13}},
                                             {element::LEFT_0, "0", {16, 65}, {60, 13}},
                                             {element::LEFT_8, "8", {16, 95}, {60, 13}},
                                             {element::LEFT_20, "20", {12, 121}, {64, 13}},
                                             {element::LEFT_45, "45", {12, 148}, {64, 13}},
                                             {element::LEVER, KIND_ICON, 0x1100, {0, 0}, {74, 234}, 4},
                                         });
    panel_test::expect_declared_flags(lever());
    EXPECT_EQ(panel_test::element<frame::Icon>(lever(), element::LEVER).var.id, 0x148u);
    for (std::uint32_t k = 0; k < 4; ++k) EXPECT_TRUE(lever().images().holds(0x1100 + k)) << k;
    // Relies on the captions being numbered without a gap from UP_TEXT to LEFT_45; a caption
    // placed outside that range would go unchecked.
    for (std::size_t i = element::UP_TEXT; i <= element::LEFT_45; ++i) {
        EXPECT_FALSE(hidden(GAUGE, i)) << i;
        // The two columns differ: the right-hand 8 is pale, the left-hand 8 is not.
        const bool pale = i == element::UP_TEXT || i == element::RIGHT_8;
        panel_test::expect_text_style(lever(), {i}, {.background = pale ? 0x80FFFFu : 0xFFFFFFu});
    }
}

TEST_F(FlapLever, DeclaresFourHandClickAreas) {
    panel_test::expect_areas(lever(), {{1, 1, 70, 45}, {2, 57, 68, 39}, {3, 106, 67, 41}, {4, 157, 67, 32}});
}

// Frame 1 for any positive value below 5462, frame 2 up to 10923, frame 3 from 10924. A
// negative value is returned as it is and draws no handle.
TEST_F(FlapLever, FlapFrameRule) {
    // The index is what the frame rule returns and the frame is the picture that results; they
    // part only for negative values. At 10923.5 the second step has already made x 2, so the last
    // step no longer sees a value above 10923.
    struct Case {
        double value;
        double index;
        std::int64_t frame;
    } const cases[] = {
        {0, 0, 0},     {0.5, 1, 1},   {1, 1, 1},      {5461, 1, 1},         {5461.5, 1, 1},
        {5462, 2, 2},  {10922, 2, 2}, {10923, 2, 2},  {10923.5, 2, 2},      {10924, 3, 3},
        {16383, 3, 3}, {1e9, 3, 3},   {-1, -1, NONE}, {-5000, -5000, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        flaps(c.value);
        EXPECT_EQ(value(GAUGE, element::LEVER), c.index);
        EXPECT_EQ(frame_shown(), c.frame);
    }
    // NaN is unequal to 0, so the rule takes the icon's value, and every later comparison is
    // false, which returns it unchanged. It stands apart from the table because NaN never compares
    // equal to itself.
    flaps(NaN);
    EXPECT_TRUE(std::isnan(value(GAUGE, element::LEVER)));
    EXPECT_EQ(frame_shown(), NONE);
}

// The rule takes the icon's own value only while the record refreshed at update is not 0:
// a draw before the next update still shows the handle up.
TEST_F(FlapLever, TheHandleMovesOnceTheUpdateHasSeenTheFlaps) {
    flaps(0);
    tokens.set_number(FLAP_POSITION, 16383);
    // Draws without a cycle on purpose: a cycle here would refresh the record and hide the
    // difference under test.
    panel.draw(lever());
    EXPECT_EQ(frame_shown(), 0) << "the icon's slot reads 16383, the record still 0";
    panel.cycle();
    EXPECT_EQ(frame_shown(), 3);
}

// Each region sends its events, silently, whatever the lever's present detent; the third
// sends two, the flap lever value first.
TEST_F(FlapLever, DetentClicks) {
    using namespace frame::evt;
    struct Case {
        const char* what;
        frame::Rect area;
        Events sent;
    } const cases[] = {
        {"UP", UP_AREA, {{FLAP_LEVER, 0}}},
        {"8", DETENT_8_AREA, {{FLAP_DETENT_8, 0}}},
        {"20", DETENT_20_AREA, {{FLAP_LEVER, 0x3000}, {FLAP_DETENT_20, 0}}},
        {"45", DETENT_45_AREA, {{FLAP_DETENT_45, 0}}},
    };
    for (double present : {0.0, 16383.0}) {
        flaps(present);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " from " << present);
            // Empties the event and sound logs, so the checks below see this click alone.
            panel.cycle();
            click_middle(GAUGE, c.area);
            EXPECT_EQ(panel_test::events(panel), c.sent);
            EXPECT_TRUE(panel.sounds().empty());
        }
    }
    // Between the regions nothing answers.
    for (frame::Point p : {frame::Point{30, 46}, frame::Point{30, 100}, frame::Point{30, 150}, frame::Point{30, 189},
                           frame::Point{72, 20}}) {
        // Four points share x 30, which lies within the width of every region, so only their
        // height misses: 46 is just past the UP box (1 + 45), and 189 just past the last (157 +
        // 32). The fifth misses to the right, since the UP box ends at 71.
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        panel.cycle();
        EXPECT_FALSE(panel.press(lever(), p));
        panel.release();
        EXPECT_TRUE(panel.events().empty());
    }
}

TEST_F(FlapLever, Pictures) {
    // One picture per frame, at even thirds of 16383: 5461 is the last whole number giving frame
    // 1, and 10922 is still within frame 2.
    struct Case {
        double flaps;
        const char* golden;
    } const cases[] = {{0, MODULE_SOURCE_DIR "/golden/flaps_0.png"},
                       {5461, MODULE_SOURCE_DIR "/golden/flaps_8.png"},
                       {10922, MODULE_SOURCE_DIR "/golden/flaps_20.png"},
                       {16383, MODULE_SOURCE_DIR "/golden/flaps_45.png"}};
    for (const Case& c : cases) {
        flaps(c.flaps);
        EXPECT_TRUE(panel_test::matches_golden(lever(), c.golden));
    }
}

}  // namespace
