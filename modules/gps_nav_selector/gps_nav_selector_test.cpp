// The NAV/GPS source button: its declaration, the legend against the source token, the
// click's event, the push area that reaches past the button, and its pictures.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace gps_nav_selector;
using frame::tok::NAV_SOURCE;

constexpr const char* GAUGE = "gps_nav_selector";
using panel_test::Events;

struct GpsNavSelector : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();
    }
    host::Gauge& button() { return gauge(GAUGE); }
};

TEST_F(GpsNavSelector, DeclaresTheElementTable) {
    ASSERT_EQ(button().elements().size(), element::COUNT);
    panel_test::expect_elements(button(), {
                                              {element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {23, 22}},
                                              {element::NAV_LABEL, "NAV", {5, 7}, {20, 11}},
                                              {element::GPS_LABEL, "GPS", {5, 7}, {20, 11}},
                                          });
    panel_test::expect_declared_flags(button());
    panel_test::expect_text_style(button(), {element::NAV_LABEL, element::GPS_LABEL}, {.font = "Arial Narrow"});
    for (std::size_t i : {element::NAV_LABEL, element::GPS_LABEL})
        EXPECT_EQ(panel_test::element<frame::String>(button(), i).vars[0].id, frame::TOKEN_NONE);
    panel_test::expect_areas(button(), {{4, 4, 22, 19}});
}

TEST(GpsNavSelectorRecords, RefreshesTheSourceTokenAtEveryUpdate) {
    EXPECT_EQ(panel_test::refresh_order(panel_test::module_file(GAUGE)), std::vector<std::uint32_t>{0x350});
}

// NAV shows at exactly 0, GPS at exactly 1, neither otherwise; both stay bright.
TEST_F(GpsNavSelector, LegendShowsTheReportedSource) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double source;
        bool nav, gps;
    } const cases[] = {
        {0, true, false},  {1, false, true},   {-0.0, true, false},    {0.5, false, false},
        {2, false, false}, {-1, false, false}, {0.9999, false, false}, {NaN, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        tokens.set_number(NAV_SOURCE, c.source);
        panel.cycle();
        EXPECT_EQ(hidden(GAUGE, element::NAV_LABEL), !c.nav);
        EXPECT_EQ(hidden(GAUGE, element::GPS_LABEL), !c.gps);
        EXPECT_TRUE(bright(GAUGE, element::NAV_LABEL));
        EXPECT_TRUE(bright(GAUGE, element::GPS_LABEL));
    }
}

// The legend reads the record refreshed at update: a draw alone still shows the source
// of the last update.
TEST_F(GpsNavSelector, LegendFollowsTheTokenAtTheNextUpdate) {
    tokens.set_number(NAV_SOURCE, 1);
    panel.draw(button());
    EXPECT_FALSE(hidden(GAUGE, element::NAV_LABEL));
    panel.cycle();
    EXPECT_FALSE(hidden(GAUGE, element::GPS_LABEL));
    EXPECT_TRUE(hidden(GAUGE, element::NAV_LABEL));
}

// The click asks for the other source and clicks, whatever the token reads; the legend
// waits for the simulator.
TEST_F(GpsNavSelector, ClickSendsTheToggleWhateverTheSource) {
    for (double source : {0.0, 1.0, 0.5}) {
        SCOPED_TRACE(source);
        tokens.set_number(NAV_SOURCE, source);
        panel.cycle();
        const bool nav_shown = !hidden(GAUGE, element::NAV_LABEL);
        click_middle(GAUGE, AREA);
        EXPECT_EQ(panel_test::events(panel), (Events{{0x10347, 0}}));
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
        panel.draw(button());
        EXPECT_EQ(!hidden(GAUGE, element::NAV_LABEL), nav_shown);
    }
}

// The area starts 4 pixels in and runs past the button's right and lower edges: the
// button's last column and row still take the click, its first four do not.
TEST_F(GpsNavSelector, AreaCoversTheButtonFromItsFourthPixel) {
    const std::pair<frame::Point, bool> cases[] = {
        {{4, 4}, true},   {{22, 21}, true}, {{12, 21}, true}, {{22, 10}, true},
        {{3, 10}, false}, {{10, 3}, false}, {{0, 0}, false},
    };
    for (const auto& [at, inside] : cases) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        panel.cycle();
        EXPECT_EQ(panel.press(button(), at), inside);
        panel.release();
        EXPECT_EQ(panel.events().size(), inside ? 1u : 0u);
    }
}

TEST_F(GpsNavSelector, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(button(), MODULE_SOURCE_DIR "/golden/nav.png"));
    tokens.set_number(NAV_SOURCE, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(button(), MODULE_SOURCE_DIR "/golden/gps.png"));
}

}  // namespace
