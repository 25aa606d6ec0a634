// The landing-gear lever: its declaration, where the knob stands for the gear-handle
// token, the lever click and its pictures.
#include <cstdint>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace gear_lever;
using frame::tok::GEAR_HANDLE;
using panel_test::Events;

constexpr const char* GAUGE = "gear_lever";

struct GearLever : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();  // past the first draws
    }
    host::Gauge& lever() { return gauge(GAUGE); }
    void handle(double value) {
        tokens.set_number(GEAR_HANDLE, value);
        panel.cycle();
    }
    // The knob's light hub is drawn round this gauge point: its lit upper left, off the
    // darker centre cap.
    bool hub_at(const panel_test::Picture& picture, double x, double y) {
        const panel_test::Picture::Rgba c = picture.at(static_cast<int>(x) - 2, static_cast<int>(y) - 2);
        return c.r > 170 && c.g > 170 && c.b > 170;
    }
};

TEST_F(GearLever, DeclaresTheElementTable) {
    using frame::KIND_SLIDER, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(lever().elements().size(), element::COUNT);
    panel_test::expect_elements(lever(), {
                                             {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {103, 149}},
                                             {element::KNOB, KIND_SLIDER, 0x1100, {41, 29}, {21, 20}},
                                             {element::UP_TEXT, "UP", {45, 10}, {60, 13}},
                                             {element::DN_TEXT, "DN", {46, 120}, {59, 13}},
                                             {element::RELEASE_DN, "DN", {19, 14}, {86, 12}},
                                             {element::RELEASE_LOCK, "LOCK", {16, 22}, {89, 12}},
                                             {element::RELEASE_REL, "REL", {19, 29}, {86, 12}},
                                         });
    panel_test::expect_declared_flags(lever());
    const auto& knob = panel_test::element<frame::Slider>(lever(), element::KNOB);
    EXPECT_EQ(knob.x_var.id, frame::TOKEN_NONE);
    EXPECT_EQ(knob.y_var.id, 0x14Bu);
    EXPECT_EQ(knob.x_scale, 0.0);
    EXPECT_EQ(knob.y_scale, 0.003662109375);
    panel_test::expect_text_style(lever(), panel_test::element_range(element::UP_TEXT, element::RELEASE_REL),
                                  {.background = 0x80FFFF});
}

TEST_F(GearLever, DeclaresOneUpArrowClickArea) {
    panel_test::expect_areas(lever(), {{38, 37, 28, 64}}, frame::CURSOR_UP_ARROW);
}

// The knob moves down 15 pixels for every 4096 of the token: 30 at 8192, 60 at 16384.
// The callbacks hand the token back unchanged, on both axes.
TEST_F(GearLever, TheKnobFollowsTheGearHandle) {
    struct Case {
        double token;
        double pixels_down;
    } const cases[] = {{0, 0}, {1024, 3.75}, {4096, 15}, {8192, 30}, {16384, 60}, {-4096, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        handle(c.token);
        EXPECT_EQ(value(GAUGE, element::KNOB, 0), 0.0);
        EXPECT_EQ(value(GAUGE, element::KNOB, 1), c.token);
        EXPECT_EQ(value(GAUGE, element::KNOB, 1) * KNOB_Y_SCALE, c.pixels_down);
        EXPECT_EQ(image(GAUGE, element::KNOB), KNOB);
    }
}

// As drawn: the knob's hub stands 30 pixels below its place at 8192, and over the slot's
// far end at 16384.
TEST_F(GearLever, TheKnobIsDrawnWhereTheTokenPutsIt) {
    const double x = KNOB_AT.x + KNOB_W / 2.0, up = KNOB_AT.y + KNOB_H / 2.0;
    struct Case {
        double token;
        double hub_y;
    } const cases[] = {{0, up}, {8192, up + 30}, {16384, up + 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        handle(c.token);
        const panel_test::Picture picture(lever());
        for (const Case& other : cases)
            EXPECT_EQ(hub_at(picture, x, other.hub_y), other.hub_y == c.hub_y) << other.hub_y;
    }
}

// One click sends the gear lever event, up or down; no sound.
TEST_F(GearLever, TheLeverClick) {
    for (double position : {0.0, 16384.0}) {
        SCOPED_TRACE(position);
        handle(position);
        click_middle(GAUGE, LEVER_AREA);
        EXPECT_EQ(panel_test::events(panel), (Events{{frame::evt::GEAR_LEVER, 0}}));
        EXPECT_TRUE(panel.sounds().empty());
    }
    panel.cycle();
    EXPECT_FALSE(panel.press(lever(), {37, 60}));
    EXPECT_FALSE(panel.press(lever(), {51, 101}));
    EXPECT_TRUE(panel.events().empty());
}

TEST_F(GearLever, Pictures) {
    handle(0);
    EXPECT_TRUE(panel_test::matches_golden(lever(), MODULE_SOURCE_DIR "/golden/up.png"));
    handle(8192);
    EXPECT_TRUE(panel_test::matches_golden(lever(), MODULE_SOURCE_DIR "/golden/in_transit.png"));
    handle(16384);
    EXPECT_TRUE(panel_test::matches_golden(lever(), MODULE_SOURCE_DIR "/golden/down.png"));
}

}  // namespace
