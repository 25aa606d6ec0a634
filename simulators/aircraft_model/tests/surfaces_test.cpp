// Flaps and gear over their travel times, spoilers, the parking brake, automatic flaps.
#include <cmath>

#include "rig.h"

namespace model_test {
namespace {

// Moves flaps, gear, spoilers and the parking brake by key events and reads the results back
// through the tokens. The timed tests step a rig to just short of the travel time, where the
// surface must still be moving, then a little past it, where it must rest exactly on its target.
// Times become ticks at 18 a second, and a press spends one tick of its own, which counts towards
// the travel it starts.
struct FlapCase {
    std::uint32_t event, value;
    double target, seconds;  // from flaps up
};

TEST(Flaps, TravelToTheirTargetOverTheirTravelTime) {
    // The times follow one steady rate, 16383 in 15 s: lever value 0x3000 is 12288, so 12288 /
    // 16383 * 15 gives 11.25 s. The value 0xFFFFFFFF must stop at full flaps.
    for (const FlapCase& c :
         {FlapCase{evt::FLAP_DETENT_8, 0, 5461, 5}, FlapCase{evt::FLAP_DETENT_20, 0, 10922, 10},
          FlapCase{evt::FLAP_DETENT_45, 0, 16383, 15}, FlapCase{evt::FLAP_LEVER, 0x3000, 12288, 11.25},
          FlapCase{evt::FLAP_LEVER, 0xFFFFFFFF, 16383, 15}, FlapCase{evt::FLAP_LEVER, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.event << " " << c.value);
        Rig rig;
        rig.press(evt::MASTER_BATTERY_TOGGLE);  // the flap motors are electric
        rig.send(c.event, c.value);
        // There within a tick of the travel time, not before.
        const int ticks = static_cast<int>(std::round(c.seconds * TICKS_PER_SECOND));
        // A lever at 0 gives no ticks and no travel, so the in-transit checks, which need a
        // position below the target, are left out.
        if (ticks > 1) {
            rig.tick(ticks - 1);
            EXPECT_LT(rig.number(tok::FLAP_POSITION), c.target);
            EXPECT_GT(rig.number(tok::FLAP_POSITION), c.target * 0.9);
        }
        rig.tick(2);
        EXPECT_EQ(rig.number(tok::FLAP_POSITION), c.target);
        rig.seconds(5);
        EXPECT_EQ(rig.number(tok::FLAP_POSITION), c.target);
    }
}

TEST(Flaps, NeedTheBus) {
    Rig rig;
    rig.send(evt::FLAP_DETENT_8);
    rig.seconds(10);
    EXPECT_EQ(rig.number(tok::FLAP_POSITION), 0);
    // The lever is not moved again: the setting chosen without power must be remembered and run
    // once the bus is live.
    rig.press(evt::MASTER_BATTERY_TOGGLE);
    rig.seconds(6);
    EXPECT_EQ(rig.number(tok::FLAP_POSITION), 5461);
}

TEST(AutomaticFlaps, RetractToEightFromLargerSettingsOnly) {
    // Sixteen seconds cover the longest run, 15 s to flaps 45, and then the 10 s back to flaps 8.
    // Flaps already at 8 must stay there.
    for (const auto& [lever, after] : {std::pair{evt::FLAP_DETENT_45, 5461.0}, std::pair{evt::FLAP_DETENT_8, 5461.0}}) {
        Rig rig;
        rig.press(evt::MASTER_BATTERY_TOGGLE);
        rig.send(lever);
        rig.seconds(16);
        rig.send(evt::AUTO_FLAPS);
        rig.seconds(16);
        EXPECT_EQ(rig.number(tok::FLAP_POSITION), after);
    }
    // From flaps up the button must not extend them to 8.
    Rig up;
    up.press(evt::MASTER_BATTERY_TOGGLE);
    up.send(evt::AUTO_FLAPS);
    up.seconds(5);
    EXPECT_EQ(up.number(tok::FLAP_POSITION), 0);
}

TEST(Gear, TransitsInEightSecondsAndStaysDownOnTheGround) {
    Rig rig("cruise");
    EXPECT_EQ(rig.number(tok::GEAR_HANDLE), 0);
    EXPECT_EQ(rig.number(tok::GEAR_POSITION), 0);
    rig.press(evt::GEAR_LEVER);
    EXPECT_EQ(rig.number(tok::GEAR_HANDLE), 16384);
    rig.seconds(4);
    EXPECT_GT(rig.number(tok::GEAR_POSITION), 0);  // in transit
    EXPECT_LT(rig.number(tok::GEAR_POSITION), 16383);
    // The press took 1 tick and the four seconds 72; these 70 make 143, one short of the 144 in
    // eight seconds. The two ticks that follow cross the end.
    rig.tick(8 * TICKS_PER_SECOND - 4 * TICKS_PER_SECOND - 2);
    EXPECT_LT(rig.number(tok::GEAR_POSITION), 16383);
    rig.tick(2);
    EXPECT_EQ(rig.number(tok::GEAR_POSITION), 16383);
    rig.press(evt::GEAR_LEVER);
    EXPECT_EQ(rig.number(tok::GEAR_HANDLE), 0);
    rig.seconds(8);
    EXPECT_EQ(rig.number(tok::GEAR_POSITION), 0);

    // On the ground the lever must move neither the handle nor the gear; two seconds would show a
    // transit that had begun.
    Rig parked;
    parked.press(evt::GEAR_LEVER);
    parked.seconds(2);
    EXPECT_EQ(parked.number(tok::GEAR_HANDLE), 16384);
    EXPECT_EQ(parked.number(tok::GEAR_POSITION), 16383);
}

TEST(SpeedBrake, LeverPositionsAndTravel) {
    for (const auto& [value, position] : {std::pair{0x1000u, 4096.0}, std::pair{0x4000u, 16384.0},
                                          std::pair{0xFFFFFFFFu, 16384.0}, std::pair{0u, 0.0}}) {
        SCOPED_TRACE(value);
        Rig rig("cruise");
        rig.send(evt::SPEED_BRAKE_LEVER, value);
        rig.tick(TICKS_PER_SECOND - 1);
        // Only the full deflection is sure to be under way after 17 ticks; 4096 is a quarter of it
        // and may have arrived.
        if (position == 16384) {
            EXPECT_LT(rig.number(tok::SPOILER_POSITION), position);
        }
        rig.seconds(2);
        EXPECT_EQ(rig.number(tok::SPOILER_POSITION), position);
    }
}

TEST(SpeedBrake, SlowsTheAircraft) {
    Rig clean("cruise"), braked("cruise");
    // With the autothrottle on, added thrust could hide the drag. Both rigs drop it, so the speed
    // difference comes from the spoilers alone.
    clean.press(evt::MAC_BUTTON);  // autothrottle off
    braked.press(evt::MAC_BUTTON);
    braked.send(evt::SPEED_BRAKE_LEVER, 0x4000);
    clean.seconds(20);
    braked.seconds(20);
    EXPECT_LT(braked.number(tok::AIRSPEED), clean.number(tok::AIRSPEED) - 5);
}

TEST(GroundSpoilers, RiseArmedOnTheLandingRoll) {
    for (bool armed : {true, false}) {
        Rig rig;
        // The parking brake starts set, so this press releases it. The written airspeed then turns
        // the parked aircraft into one on its landing roll.
        rig.press(evt::PARKING_BRAKE);
        if (armed) rig.press(evt::SPOILER_ARM_BUTTON);
        EXPECT_EQ(rig.number(tok::SPOILER_ARM), armed ? 1 : 0);
        rig.write(tok::AIRSPEED, 110);
        rig.seconds(2);
        EXPECT_EQ(rig.number(tok::SPOILER_POSITION), armed ? 16384 : 0);
    }
}

TEST(ParkingBrake, HoldsTheAircraftAtFullThrust) {
    Rig rig;
    rig.start_engines();
    EXPECT_EQ(rig.number(tok::PARKING_BRAKE), 1);
    for (int i = 0; i < 16; ++i) rig.send(evt::THROTTLES_TOWARD_FULL);
    // Gives the engines time to answer the throttles, so that a ground speed of zero shows the
    // brake holding and not a lack of thrust.
    rig.seconds(15);
    EXPECT_EQ(rig.number(tok::GROUND_SPEED), 0);
    EXPECT_EQ(rig.number(tok::WARNING_3), 1);  // taking off with the brake set
    rig.press(evt::PARKING_BRAKE);
    EXPECT_EQ(rig.number(tok::PARKING_BRAKE), 0);
    rig.seconds(5);
    EXPECT_GT(rig.number(tok::GROUND_SPEED), 20);
}

}  // namespace
}  // namespace model_test
