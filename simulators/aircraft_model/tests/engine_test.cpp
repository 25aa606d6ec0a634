// Engine starts, light-off, the starter's cut-out, spool lag, and the engine stopping
// when its fuel valve closes or its tank runs dry.
#include <algorithm>

#include "rig.h"

namespace model_test {
namespace {

struct StartCase {
    const char* name;
    bool battery, valve;
    double feed_tank;  // gallons in the left tank, the selector on L
    bool lights;
};

class EngineStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(EngineStart, LightsOnlyWithPowerFuelAndAnOpenValve) {
    const StartCase& c = GetParam();
    Rig rig;
    if (c.battery) rig.press(evt::MASTER_BATTERY_TOGGLE);
    if (c.valve) rig.press(evt::ENG1_FUEL_VALVE);
    rig.press(evt::FUEL_SELECTOR_LEFT);
    rig.write(tok::FUEL_LEFT, c.feed_tank);
    double peak_itt = 0, peak_n2 = 0;
    rig.start(0, 45, [&](const Rig& r) {
        peak_itt = std::max(peak_itt, celsius(r.number(tok::ITT_ENG1)));
        peak_n2 = std::max(peak_n2, r.number(tok::N2_ENG1));
    });
    if (c.lights) {
        // Stable at idle, hotter on the way there.
        EXPECT_NEAR(rig.number(tok::N2_ENG1), 62, 1);
        EXPECT_NEAR(rig.number(tok::N1_ENG1), 24, 1);
        EXPECT_NEAR(celsius(rig.number(tok::ITT_ENG1)), 420, 30);
        EXPECT_GT(peak_itt, celsius(rig.number(tok::ITT_ENG1)) + 30);
        EXPECT_NEAR(rig.number(tok::FUEL_FLOW_ENG1), 450, 10);
        EXPECT_GT(rig.number(tok::OIL_PRESSURE_ENG1), 1000);  // the green band of the engine display
        EXPECT_LT(rig.number(tok::OIL_PRESSURE_ENG1), 9350);
    } else {
        EXPECT_EQ(rig.number(tok::FUEL_FLOW_ENG1), 0);
        EXPECT_LT(celsius(rig.number(tok::ITT_ENG1)), 30);
        EXPECT_LE(peak_n2, 28.5);                // no more than the starter alone turns it
        EXPECT_LT(rig.number(tok::N2_ENG1), 5);  // spun down once the knob let go
    }
    EXPECT_EQ(rig.number(tok::N2_ENG2), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineStart,
                         ::testing::Values(StartCase{"powered_fuelled_open", true, true, 300, true},
                                           StartCase{"valve_closed", true, false, 300, false},
                                           StartCase{"no_power", false, true, 300, false},
                                           StartCase{"tank_dry", true, true, 0, false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Light-off at 20 % N2 with the valve open; the starter alone turns the core to 28 %.
TEST(EngineLightOff, AtTwentyPercentWithTheValveOpen) {
    struct Case {
        double n2;
        bool valve;
        bool lit;
    };
    for (const Case& c : {Case{19.5, true, false}, Case{20.5, true, true}, Case{30, false, false}}) {
        SCOPED_TRACE(c.n2);
        Rig rig;
        rig.press(evt::MASTER_BATTERY_TOGGLE);
        if (c.valve) rig.press(evt::ENG1_FUEL_VALVE);
        rig.write(tok::N2_ENG1, c.n2);
        rig.tick();
        EXPECT_EQ(rig.number(tok::FUEL_FLOW_ENG1) > 0, c.lit);
    }
}

TEST(Starter, OneEventHoldsItHalfASecond) {
    Rig rig;
    rig.press(evt::MASTER_BATTERY_TOGGLE);
    const double idle_load = rig.number(tok::ELECTRICAL_LOAD);
    rig.press(evt::ENG1_STARTER);
    EXPECT_NEAR(rig.number(tok::ELECTRICAL_LOAD) - idle_load, 220, 1);  // the starter draws on the bus
    rig.tick(8);
    EXPECT_NEAR(rig.number(tok::ELECTRICAL_LOAD) - idle_load, 220, 1);
    const double turned = rig.number(tok::N2_ENG1);
    EXPECT_GT(turned, 2);
    rig.tick();
    EXPECT_NEAR(rig.number(tok::ELECTRICAL_LOAD), idle_load, 1);  // cut out
    rig.seconds(2);
    EXPECT_LT(rig.number(tok::N2_ENG1), turned);
}

TEST(Starter, CutsOutAboveFiftyPercent) {
    Rig rig;
    rig.press(evt::MASTER_BATTERY_TOGGLE);
    const double idle_load = rig.number(tok::ELECTRICAL_LOAD);
    for (const auto& [n2, engaged] : {std::pair{49.0, true}, std::pair{51.0, false}}) {
        SCOPED_TRACE(n2);
        rig.write(tok::N2_ENG1, n2);
        rig.press(evt::ENG1_STARTER);
        EXPECT_EQ(rig.number(tok::ELECTRICAL_LOAD) - idle_load > 200, engaged);
    }
}

TEST(Starter, SagsTheBatteryWhileItTurns) {
    Rig rig;
    rig.press(evt::MASTER_BATTERY_TOGGLE);
    const double resting = rig.number(tok::BATTERY_VOLTAGE);
    rig.press(evt::ENG1_STARTER);
    EXPECT_LT(rig.number(tok::BATTERY_VOLTAGE), resting - 2);
    EXPECT_GT(rig.number(tok::BATTERY_VOLTAGE), 17);  // the displays stay powered
    rig.seconds(1);
    EXPECT_NEAR(rig.number(tok::BATTERY_VOLTAGE), resting, 0.05);
}

TEST(Engines, FollowTheLeversWithSpoolLag) {
    Rig rig;
    rig.start_engines();
    for (int i = 0; i < 16; ++i) rig.send(evt::THROTTLES_TOWARD_FULL);
    rig.tick();
    EXPECT_EQ(rig.number(tok::THRUST_LEVER_LEFT), 16384);
    EXPECT_EQ(rig.number(tok::THRUST_LEVER_RIGHT), 16384);
    rig.seconds(0.5);
    EXPECT_LT(rig.number(tok::N1_ENG1), 50);
    rig.seconds(10);
    EXPECT_NEAR(rig.number(tok::N1_ENG1), 96, 1);
    EXPECT_NEAR(rig.number(tok::N1_ENG2), 96, 1);
    EXPECT_GT(rig.number(tok::FUEL_FLOW_ENG1), 2500);
    EXPECT_GT(celsius(rig.number(tok::ITT_ENG1)), 700);

    for (int i = 0; i < 8; ++i) rig.send(evt::THROTTLES_TOWARD_IDLE);
    rig.seconds(10);
    EXPECT_EQ(rig.number(tok::THRUST_LEVER_LEFT), 8192);
    EXPECT_NEAR(rig.number(tok::N1_ENG1), 60, 1);  // half way between idle and full
}

TEST(Engines, StopWhenTheirValveCloses) {
    Rig rig;
    rig.start_engines();
    rig.press(evt::ENG1_FUEL_VALVE);
    EXPECT_EQ(rig.number(tok::FUEL_VALVE_ENG1), 0);
    EXPECT_EQ(rig.number(tok::FUEL_FLOW_ENG1), 0);
    rig.seconds(3);
    EXPECT_LT(rig.number(tok::N2_ENG1), 40);  // the engine display's shutoff message shows
    EXPECT_NEAR(rig.number(tok::N2_ENG2), 62, 1);
    rig.seconds(60);
    EXPECT_LT(rig.number(tok::N2_ENG1), 1);
    EXPECT_EQ(rig.number(tok::GENERATOR1_VOLTAGE), 0);
    EXPECT_EQ(rig.number(tok::GENERATOR2_VOLTAGE), 28);
}

TEST(Engines, StopWhenTheirTankRunsDry) {
    Rig rig;
    rig.start_engines();
    rig.press(evt::FUEL_SELECTOR_LEFT);
    // A few seconds of fuel for both engines at idle.
    rig.write(tok::FUEL_LEFT, 2 * 450.0 / 6.7 / 3600 * 5);
    rig.seconds(4);
    EXPECT_GT(rig.number(tok::FUEL_FLOW_ENG1), 0);
    rig.seconds(2);
    EXPECT_EQ(rig.number(tok::FUEL_LEFT), 0);
    EXPECT_EQ(rig.number(tok::FUEL_FLOW_ENG1), 0);
    EXPECT_EQ(rig.number(tok::FUEL_FLOW_ENG2), 0);
    // Feeding from the right tank the engines can be started again.
    rig.press(evt::FUEL_SELECTOR_RIGHT);
    rig.seconds(1);
    rig.start(0, 45);
    EXPECT_NEAR(rig.number(tok::N2_ENG1), 62, 1);
}

}  // namespace
}  // namespace model_test
