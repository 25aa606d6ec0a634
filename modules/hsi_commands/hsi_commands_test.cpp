// The softkey strip: its transparent declaration, the five softkeys' events and page
// writes, where they lie over the display's labels, and the first-draw reset.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace hsi_commands;
using frame::var::ELECTRIC;

constexpr const char* GAUGE = "hsi_commands";
using panel_test::Events;
const std::vector<std::string> ONE_CLICK = {"sound\\CLICK.WAV"};

struct HsiCommandsStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& strip() { return gauge(GAUGE); }
};

struct HsiCommands : HsiCommandsStarted {
    void SetUp() override {
        HsiCommandsStarted::SetUp();
        panel.cycle();  // past the first draws
    }
};

TEST_F(HsiCommands, DeclaresOneTransparentImage) {
    ASSERT_EQ(strip().elements().size(), element::COUNT);
    panel_test::expect_elements(strip(), {{element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {145, 14}}});
    panel_test::expect_declared_flags(strip());
    EXPECT_EQ(panel_test::visible_pixels(strip()), 0);
}

TEST_F(HsiCommands, DeclaresFiveHandClickAreas) {
    panel_test::expect_areas(strip(),
                             {{6, 1, 17, 11}, {52, 0, 18, 13}, {28, 0, 18, 13}, {74, 0, 20, 12}, {98, 1, 19, 12}});
}

// PED, GPS and OVH send their events and leave the page alone; FUEL and ELEC write the
// page whatever electric held, and send nothing. Every softkey clicks.
TEST_F(HsiCommands, SoftkeysSendTheirEventsOrChooseThePage) {
    struct Case {
        const char* what;
        frame::Rect area;
        std::int32_t electric_before;
        Events events;
        std::int32_t electric_after;
    } const cases[] = {
        {"PED", PED_AREA, 1, {{0x10173, 0}}, 1},
        {"GPS", GPS_AREA, 0, {{0x10174, 0}}, 0},
        {"OVH", OVH_AREA, 5, {{0x10175, 0}}, 5},
        {"FUEL from the electrical page", FUEL_AREA, 1, {}, 0},
        {"FUEL again", FUEL_AREA, 0, {}, 0},
        {"FUEL from a stray value", FUEL_AREA, -3, {}, 0},
        {"ELEC from the fuel page", ELEC_AREA, 0, {}, 1},
        {"ELEC again", ELEC_AREA, 1, {}, 1},
        {"ELEC from a stray value", ELEC_AREA, 2, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.cycle();  // clear the logs
        panel.set_shared(ELECTRIC, c.electric_before);
        click_middle(GAUGE, c.area);
        EXPECT_EQ(panel_test::events(panel), c.events);
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), ONE_CLICK);
        EXPECT_EQ(shared(ELECTRIC), c.electric_after);
    }
}

// Laid with its left edge 38 pixels right of the display's, the strip's areas cover the
// display's softkey labels PED, OVH, GPS, FUEL and ELEC (which start at display x 44,
// 67, 92, 114 and 138) from left to right; the gaps between them take no click.
TEST_F(HsiCommands, AreasLieOverTheDisplaysSoftkeyLabels) {
    constexpr int STRIP_LEFT = 38;
    struct Label {
        const char* name;
        int display_x;
        Events events;
        std::int32_t electric;
    } const labels[] = {
        {"PED", 44, {{0x10173, 0}}, 7}, {"OVH", 67, {{0x10175, 0}}, 7}, {"GPS", 92, {{0x10174, 0}}, 7},
        {"FUEL", 114, {}, 0},           {"ELEC", 138, {}, 1},
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(label.name);
        for (int dx : {0, 8}) {  // the label's first letter and its middle
            panel.cycle();
            panel.set_shared(ELECTRIC, 7);
            ASSERT_TRUE(panel.press(strip(), {label.display_x - STRIP_LEFT + dx, 6}));
            panel.release();
            EXPECT_EQ(panel_test::events(panel), label.events);
            EXPECT_EQ(shared(ELECTRIC), label.electric);
        }
    }
    panel.cycle();  // clear the logs
    for (int x : {0, 5, 23, 27, 46, 51, 70, 73, 94, 97, 117, 144}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(panel.press(strip(), {x, 6}));
        panel.release();
    }
    EXPECT_FALSE(panel.press(strip(), {10, 0})) << "PED starts one row down";
    panel.release();
    EXPECT_FALSE(panel.press(strip(), {80, 12})) << "FUEL ends above the last row";
    panel.release();
    EXPECT_TRUE(panel.sounds().empty());
}

// The first draw links electric and writes it 0, once per load: the display comes up on
// its fuel page.
TEST_F(HsiCommandsStarted, FirstDrawClearsElectricOnce) {
    panel.set_shared(ELECTRIC, 1);
    panel.draw(strip());
    EXPECT_EQ(shared(ELECTRIC), 0);
    panel.set_shared(ELECTRIC, 1);
    panel.draw(strip());
    EXPECT_EQ(shared(ELECTRIC), 1);
}

}  // namespace
