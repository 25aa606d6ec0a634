// The battery, the generators and the bus.
#include "rig.h"

namespace model_test {
namespace {

TEST(Generators, ComeOnLineAboveTheirN2ThresholdWhenSwitchedOn) {
    struct Case {
        bool on;
        double n2;
        bool online;
    };
    // The threshold lies between 44 and 46; the row at 80 shows that no speed helps while the
    // switch is off.
    for (const Case& c :
         {Case{true, 46, true}, Case{true, 44, false}, Case{false, 46, false}, Case{false, 80, false}}) {
        SCOPED_TRACE(testing::Message() << "switch " << c.on << ", N2 " << c.n2);
        Rig rig;
        // With the battery on, the bus has power in every case, so only a reading of 28 tells the
        // generator from the battery.
        rig.press(evt::MASTER_BATTERY_TOGGLE);
        if (c.on) rig.press(evt::GENERATOR2_TOGGLE);
        EXPECT_EQ(rig.number(tok::GENERATOR2), c.on ? 1 : 0);
        rig.write(tok::N2_ENG2, c.n2);
        // One tick only: the engine is not lit, and the written N2 would run down if left longer.
        rig.tick();
        EXPECT_EQ(rig.number(tok::GENERATOR2_VOLTAGE), c.online ? 28 : 0);
        EXPECT_EQ(rig.number(tok::GENERATOR2_CURRENT) > 0, c.online);
        EXPECT_EQ(rig.number(tok::MAIN_BUS_VOLTAGE) == 28, c.online);
        // Generator 1 stays dead throughout, so neither the switch nor the speed of one side
        // reaches the other.
        EXPECT_EQ(rig.number(tok::GENERATOR1_VOLTAGE), 0);
    }
}

TEST(Battery, SagsUnderLoadAndRecoversOnTheGenerators) {
    Rig rig;
    rig.tick();
    const double resting = rig.number(tok::BATTERY_VOLTAGE);
    EXPECT_GT(resting, 24);
    EXPECT_LT(resting, 25.5);
    // Until the master switch closes, the battery has its voltage but feeds nothing.
    EXPECT_EQ(rig.number(tok::MAIN_BUS_VOLTAGE), 0);
    EXPECT_EQ(rig.number(tok::ELECTRICAL_LOAD), 0);
    EXPECT_EQ(rig.number(tok::BATTERY_CURRENT), 0);

    rig.press(evt::MASTER_BATTERY_TOGGLE);
    const double loaded = rig.number(tok::BATTERY_VOLTAGE);
    EXPECT_LT(loaded, resting);
    // The battery is the only source here, so the bus has its voltage and the load equals its
    // current.
    EXPECT_EQ(rig.number(tok::MAIN_BUS_VOLTAGE), loaded);
    EXPECT_GT(rig.number(tok::BATTERY_CURRENT), 0);  // discharging
    EXPECT_EQ(rig.number(tok::BATTERY_CURRENT), rig.number(tok::ELECTRICAL_LOAD));

    const double load = rig.number(tok::ELECTRICAL_LOAD);
    rig.send(evt::LANDING_LIGHTS_TOGGLE);
    rig.send(evt::TAXI_LIGHT_TOGGLE);
    rig.press(evt::PITOT_HEAT_TOGGLE);
    EXPECT_GT(rig.number(tok::ELECTRICAL_LOAD), load + 20);
    EXPECT_LT(rig.number(tok::BATTERY_VOLTAGE), loaded);

    // Written speed stands in for a running engine, well above the threshold.
    rig.write(tok::N2_ENG1, 60);
    rig.press(evt::GENERATOR1_TOGGLE);
    EXPECT_EQ(rig.number(tok::BATTERY_VOLTAGE), 28);
    EXPECT_LT(rig.number(tok::BATTERY_CURRENT), 0);  // charging
    EXPECT_EQ(rig.number(tok::GENERATOR1_CURRENT), rig.number(tok::MAIN_BUS_CURRENT));
    // The charging current is negative, so subtracting it adds to the load: a load of 40 with -20
    // at the battery makes 60 on the bus.
    EXPECT_NEAR(rig.number(tok::MAIN_BUS_CURRENT), rig.number(tok::ELECTRICAL_LOAD) - rig.number(tok::BATTERY_CURRENT),
                1e-9);
}

TEST(Battery, ChargeCurrentTapersAsTheBatteryFills) {
    // Low after the engine starts: the full charge current, then less, none once full.
    struct Case {
        int minutes;
        double low, high;  // amperes into the battery
    };
    Rig rig;
    rig.start_engines();
    int elapsed = 0;
    // Starts at the upper bound of the first case, so that the comparison with the previous
    // current holds from the first round.
    double last = 25;
    for (const Case& c : {Case{0, 20, 25}, Case{10, 5, 20}, Case{30, 1, 6}, Case{120, 0, 0.05}}) {
        SCOPED_TRACE(testing::Message() << c.minutes << " minutes on the generator");
        // The minutes count from the engine start, so each round runs only the difference: 0, 10,
        // 20, then 90.
        rig.seconds(60 * (c.minutes - elapsed));
        elapsed = c.minutes;
        const double charging = -rig.number(tok::BATTERY_CURRENT);
        EXPECT_GE(charging, c.low);
        EXPECT_LE(charging, c.high);
        EXPECT_LE(charging, last);
        last = charging;
        EXPECT_NEAR(rig.number(tok::MAIN_BUS_CURRENT), rig.number(tok::ELECTRICAL_LOAD) + charging, 1e-9);
    }
}

TEST(Battery, LeftOnRunsDownBelowWhatTheDisplaysNeed) {
    Rig rig;
    rig.press(evt::MASTER_BATTERY_TOGGLE);
    double last = rig.number(tok::BATTERY_VOLTAGE);
    int minutes = 0;
    // The limit of 180 minutes ends the loop even if the battery never falls to 17 volts; the
    // count then fails the check below.
    for (; minutes < 180 && rig.number(tok::BATTERY_VOLTAGE) > 17; ++minutes) {
        rig.seconds(60);
        EXPECT_LE(rig.number(tok::BATTERY_VOLTAGE), last);
        last = rig.number(tok::BATTERY_VOLTAGE);
    }
    // 40 ampere-hours at the avionics' 32 amperes.
    EXPECT_GT(minutes, 60);
    // 40 divided by 32 is 1.25 hours, or 75 minutes, and the voltage may pass 17 somewhat before
    // the battery is empty.
    EXPECT_LT(minutes, 80);
    EXPECT_GE(rig.number(tok::BATTERY_VOLTAGE), 0);
}

}  // namespace
}  // namespace model_test
