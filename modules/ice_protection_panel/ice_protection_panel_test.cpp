// The ice protection panel: its declaration, the ANTI-ICE switch and its light, the
// PITOT knob and PIT light on the simulator's pitot heat, the clicks, the first-draw
// reset and its pictures.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace ice_protection_panel;
using frame::tok::PITOT_HEAT;

constexpr const char* GAUGE = "ice_protection_panel";
using panel_test::Events;
const std::vector<std::string> ONE_CLICK = {"sound\\CLICK.WAV"};

struct IcePanelStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& ice() { return gauge(GAUGE); }
    // The ANTI-ICE switch, as its knob shows it.
    std::int64_t anti_ice_switch() {
        panel.draw(ice());
        return image(GAUGE, element::ANTI_ICE_KNOB) - KNOB;
    }
};

struct IcePanel : IcePanelStarted {
    void SetUp() override {
        IcePanelStarted::SetUp();
        panel.cycle();  // past the first draws
    }
};

TEST_F(IcePanel, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(ice().elements().size(), element::COUNT);
    EXPECT_EQ(ice().width(), 137);
    EXPECT_EQ(ice().height(), 138);
    panel_test::expect_elements(ice(), {
                                           {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {137, 138}},
                                           {element::TITLE, "ICE PROTECTION", {39, 0}, {85, 12}},
                                           {element::ANTI_ICE_KNOB, KIND_ICON, 0x1100, {25, 105}, {31, 30}, 2},
                                           {element::PITOT_KNOB, KIND_ICON, 0x1100, {78, 105}, {31, 30}, 2},
                                           {element::ANTI_ICE_LIGHT, KIND_ICON, 0x1200, {72, 24}, {16, 9}, 2},
                                           {element::PIT_LIGHT, KIND_ICON, 0x1200, {101, 24}, {16, 9}, 2},
                                           {element::ANTI_ICE_LIGHT_CAPTION, "A/ICE", {73, 11}, {66, 10}},
                                           {element::PIT_LIGHT_CAPTION, "PIT", {104, 11}, {35, 10}},
                                           {element::ANTI_ICE_CAPTION, "ANTI-ICE", {29, 98}, {110, 11}},
                                           {element::PITOT_CAPTION, "PITOT", {85, 98}, {54, 11}},
                                           {element::KNOBS_CAPTION, "ICE PROTECTION", {48, 88}, {91, 11}},
                                       });
    panel_test::expect_declared_flags(ice());
    panel_test::expect_text_style(ice(), {element::TITLE, element::ANTI_ICE_LIGHT_CAPTION, element::PIT_LIGHT_CAPTION,
                                          element::ANTI_ICE_CAPTION, element::PITOT_CAPTION, element::KNOBS_CAPTION});
    // Only the PITOT knob reads a token of its own; the lights declare a second image
    // the panel does not hold, both knob pictures exist.
    EXPECT_EQ(panel_test::element<frame::Icon>(ice(), element::PITOT_KNOB).var.id, 0xDu);
    for (std::size_t i : {element::ANTI_ICE_KNOB, element::ANTI_ICE_LIGHT, element::PIT_LIGHT})
        EXPECT_EQ(panel_test::element<frame::Icon>(ice(), i).var.id, frame::TOKEN_NONE) << i;
    EXPECT_TRUE(ice().images().holds(0x1101));
    EXPECT_FALSE(ice().images().holds(0x1201));
    panel_test::expect_areas(ice(), {{25, 105, 32, 29}, {76, 103, 33, 32}});
}

TEST(IcePanelRecords, RefreshesItsTwoRecordsInOrder) {
    EXPECT_EQ(panel_test::refresh_order(panel_test::module_file(GAUGE)), (std::vector<std::uint32_t>{0x389, 0xD}));
}

// ANTI-ICE is the panel's own switch: each click turns it and its light, sends nothing,
// clicks; two clicks return it to off.
TEST_F(IcePanel, AntiIceClicksToggleTheSwitchAndItsLight) {
    EXPECT_EQ(anti_ice_switch(), 0);
    EXPECT_TRUE(hidden(GAUGE, element::ANTI_ICE_LIGHT));
    for (std::int64_t expected : {1, 0, 1, 0}) {
        SCOPED_TRACE(expected);
        panel.cycle();
        click_middle(GAUGE, ANTI_ICE_AREA);
        EXPECT_TRUE(panel.events().empty());
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), ONE_CLICK);
        EXPECT_EQ(anti_ice_switch(), expected);
        EXPECT_EQ(hidden(GAUGE, element::ANTI_ICE_LIGHT), expected == 0);
        EXPECT_TRUE(bright(GAUGE, element::ANTI_ICE_LIGHT));
        EXPECT_EQ(image(GAUGE, element::ANTI_ICE_LIGHT), 0x1200);
    }
}

// The PITOT click sends the pitot-heat toggle whatever the heat reads, and changes
// nothing on the panel by itself.
TEST_F(IcePanel, PitotClickSendsTheToggleWhateverTheState) {
    for (double heat : {0.0, 1.0, 0.5}) {
        SCOPED_TRACE(heat);
        tokens.set_number(PITOT_HEAT, heat);
        panel.cycle();
        const std::int64_t knob = image(GAUGE, element::PITOT_KNOB);
        const bool light = hidden(GAUGE, element::PIT_LIGHT);
        click_middle(GAUGE, PITOT_AREA);
        EXPECT_EQ(panel_test::events(panel), (Events{{0x10142, 0}}));
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), ONE_CLICK);
        panel.draw(ice());
        EXPECT_EQ(image(GAUGE, element::PITOT_KNOB), knob);
        EXPECT_EQ(hidden(GAUGE, element::PIT_LIGHT), light);
        EXPECT_EQ(anti_ice_switch(), 0);
    }
}

// The PITOT knob shows image 0x1100 + the heat truncated, nothing beyond its two
// pictures; the PIT light needs exactly 1. Both follow the token wherever it changes.
TEST_F(IcePanel, PitotKnobAndLightFollowThePitotHeat) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double heat;
        std::int64_t knob;
        bool light;
    } const cases[] = {
        {0, 0x1100, false},   {1, 0x1101, true}, {0.5, 0x1100, false},  {0.9999, 0x1100, false}, {1.5, 0x1101, false},
        {1.9, 0x1101, false}, {2, -1, false},    {-0.5, 0x1100, false}, {-1, -1, false},         {NaN, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heat);
        tokens.set_number(PITOT_HEAT, c.heat);
        panel.cycle();
        EXPECT_EQ(image(GAUGE, element::PITOT_KNOB), c.knob);
        EXPECT_EQ(hidden(GAUGE, element::PIT_LIGHT), !c.light);
        EXPECT_TRUE(bright(GAUGE, element::PIT_LIGHT));
        EXPECT_EQ(image(GAUGE, element::PIT_LIGHT), 0x1200);
    }
}

// The PIT light reads the record refreshed at update, the knob its own slot at every
// draw: between the two, a draw alone moves the knob and leaves the light.
TEST_F(IcePanel, TheKnobReadsAtTheDrawTheLightAtTheUpdate) {
    tokens.set_number(PITOT_HEAT, 1);
    panel.draw(ice());
    EXPECT_EQ(image(GAUGE, element::PITOT_KNOB), 0x1101);
    EXPECT_TRUE(hidden(GAUGE, element::PIT_LIGHT));
    panel.cycle();
    EXPECT_FALSE(hidden(GAUGE, element::PIT_LIGHT));
}

// The first draw turns ANTI-ICE off, once per load.
TEST_F(IcePanelStarted, FirstDrawTurnsAntiIceOffOnce) {
    click_middle(GAUGE, ANTI_ICE_AREA);
    EXPECT_EQ(anti_ice_switch(), 0) << "this draw was the first";
    click_middle(GAUGE, ANTI_ICE_AREA);
    EXPECT_EQ(anti_ice_switch(), 1);
    panel.cycle();
    EXPECT_EQ(anti_ice_switch(), 1);
    EXPECT_FALSE(hidden(GAUGE, element::ANTI_ICE_LIGHT));
}

TEST_F(IcePanel, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(ice(), MODULE_SOURCE_DIR "/golden/off.png"));
    click_middle(GAUGE, ANTI_ICE_AREA);
    tokens.set_number(PITOT_HEAT, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(ice(), MODULE_SOURCE_DIR "/golden/anti_ice_and_pitot_on.png"));
    click_middle(GAUGE, ANTI_ICE_AREA);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(ice(), MODULE_SOURCE_DIR "/golden/pitot_on.png"));
}

}  // namespace
