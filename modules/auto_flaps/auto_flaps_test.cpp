// Automatic flaps: its declaration, the automatic flap rule at its exact bounds, the event
// on every cycle while the rule holds, and a module that never touches the sound library.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace frame::tok;
using frame::evt::AUTO_FLAPS;
using panel_test::Events;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "auto_flaps";

struct AutoFlaps : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();  // past the first draws and panel_state's events
    }
    host::Gauge& flaps() { return gauge(GAUGE); }
    void conditions(double flag, double airspeed, double flap_position) {
        tokens.set_number(CABIN_RATE_AUTO_FLAP_FLAG, flag);
        tokens.set_number(AIRSPEED, airspeed);
        tokens.set_number(FLAP_POSITION, flap_position);
    }
    // The events this gauge sent in the last cycle.
    Events sent() const {
        Events mine;
        for (const host::SentEvent& e : panel.events())
            if (e.gauge == panel.find(GAUGE)) mine.emplace_back(e.id, e.value);
        return mine;
    }
};

TEST_F(AutoFlaps, DeclaresAPlainPlateWithoutClickAreas) {
    ASSERT_EQ(flaps().elements().size(), 1u);
    panel_test::expect_elements(flaps(), {{0, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {57, 51}}});
    EXPECT_EQ(flaps().elements()[0]->image_flags, 0x83u);
    EXPECT_TRUE(flaps().areas().empty());
}

// The flag at exactly 1, the airspeed strictly between 40 and 60 and the flaps strictly
// beyond 10000: the event goes out in the cycle whose update sees them.
TEST_F(AutoFlaps, AutomaticFlapRule) {
    struct Case {
        const char* what;
        double flag, airspeed, flaps;
        bool sends;
    } const cases[] = {
        {"all three hold", 1, 50, 16383, true},
        {"just above 40 knots", 1, 40.001, 10001, true},
        {"just below 60 knots", 1, 59.999, 10001, true},
        {"just beyond 10000", 1, 50, 10000.5, true},
        {"exactly 40 knots", 1, 40, 16383, false},
        {"exactly 60 knots", 1, 60, 16383, false},
        {"flaps exactly 10000", 1, 50, 10000, false},
        {"below 40 knots", 1, 30, 16383, false},
        {"above 60 knots", 1, 150, 16383, false},
        {"flaps 8", 1, 50, 5461, false},
        {"flag off", 0, 50, 16383, false},
        {"flag 0.9999", 0.9999, 50, 16383, false},
        {"flag 2", 2, 50, 16383, false},
        {"airspeed not a number", 1, NaN, 16383, false},
        {"flaps not a number", 1, 50, NaN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conditions(c.flag, c.airspeed, c.flaps);
        panel.cycle();
        EXPECT_EQ(sent(), (c.sends ? Events{{AUTO_FLAPS, 0}} : Events{}));
        EXPECT_TRUE(panel.sounds().empty());
    }
}

// Once per update for as long as the rule holds, and nothing from the cycle it stops.
TEST_F(AutoFlaps, TheEventRepeatsEveryCycleWhileTheRuleHolds) {
    conditions(1, 50, 16383);
    for (int cycle = 0; cycle < 5; ++cycle) {
        SCOPED_TRACE(cycle);
        panel.cycle();
        EXPECT_EQ(sent(), (Events{{AUTO_FLAPS, 0}}));
    }
    tokens.set_number(AIRSPEED, 60);
    panel.cycle();
    EXPECT_TRUE(sent().empty());
    tokens.set_number(AIRSPEED, 55);
    panel.cycle();
    EXPECT_EQ(sent(), (Events{{AUTO_FLAPS, 0}}));
    // Draws alone send nothing: the rule runs at update only.
    panel.draw(flaps());
    EXPECT_EQ(sent(), (Events{{AUTO_FLAPS, 0}}));
}

// Never bound, the library is never terminated by this module at kill, while a module
// that binds it terminates its sounds.
TEST_F(AutoFlaps, NeverTouchesTheSoundLibrary) {
    panel.stop();
    EXPECT_TRUE(panel_test::sounds(panel, host::SoundCall::Terminate, &flaps()).empty());
    EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Terminate, &gauge("panel_state")).size(), 1u);
}

TEST_F(AutoFlaps, Picture) { EXPECT_TRUE(panel_test::matches_golden(flaps(), MODULE_SOURCE_DIR "/golden/plate.png")); }

}  // namespace
