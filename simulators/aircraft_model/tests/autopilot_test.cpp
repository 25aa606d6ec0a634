// The autopilot capturing its targets from cruise: heading, altitude at the selected
// vertical speed, the selected speed through the autothrottle; its engagement rules and
// the flight director.
#include <algorithm>
#include <cmath>

#include "rig.h"

namespace model_test {
namespace {

// The token counts feet per second, so a selected 1500 feet per minute is met when it reads 25.
double feet_per_minute(const Rig& rig) { return rig.number(tok::VERTICAL_SPEED) * 60; }

// Callers follow this with a press, a tick or some seconds before they read a token back.
void repeat(Rig& rig, std::uint32_t event, int times) {
    for (int i = 0; i < times; ++i) rig.send(event);
}

TEST(Autopilot, TurnsToTheSelectedHeadingEitherWay) {
    // Each event moves the target by one degree from the 270 written below: 30 up give 300, 40
    // down give 230.
    for (const auto& [event, times, heading] :
         {std::tuple{evt::HEADING_UP, 30, 300.0}, std::tuple{evt::HEADING_DOWN, 40, 230.0}}) {
        SCOPED_TRACE(heading);
        Rig rig("cruise");
        rig.write(tok::SELECTED_HEADING, 270);
        repeat(rig, event, times);
        rig.press(evt::HDG_BUTTON);
        EXPECT_EQ(rig.number(tok::HDG_MODE), 1);
        EXPECT_EQ(rig.number(tok::NAV_MODE), 0);  // one lateral mode at a time
        EXPECT_EQ(rig.number(tok::SELECTED_HEADING), heading);
        // A right turn banks the right wing down: negative, as the catalogue has it.
        const double turn = heading > 270 ? -1 : 1;
        rig.seconds(3);
        // The factor folds both directions into one check: for 300 a bank of -10 times -1 gives
        // 10, for 230 a bank of 10 times 1 gives the same. A bank to the wrong side fails, however
        // steep.
        EXPECT_GT(rig.number(tok::FD_BANK) * turn, 5);
        EXPECT_GT(rig.number(tok::BANK) * turn, 5);
        double steepest = 0;
        // Looks at every tick rather than at the end only, since a bank beyond the limit could
        // come and go during the turn.
        for (int i = 0; i < 90 * TICKS_PER_SECOND; ++i) {
            rig.tick();
            steepest = std::max(steepest, std::fabs(rig.number(tok::BANK)));
        }
        EXPECT_LE(steepest, 25);
        EXPECT_NEAR(rig.number(tok::HEADING), heading, 0.5);
        EXPECT_NEAR(rig.number(tok::BANK), 0, 0.5);
        // The turn must not cost height: the altitude stays held while the heading changes.
        EXPECT_NEAR(rig.number(tok::ALTITUDE), 31000, 30);
    }
}

TEST(Autopilot, ClimbsAtTheSelectedVerticalSpeedAndHoldsTheAltitude) {
    Rig rig("cruise");
    // Both selectors move by 100 an event: 20 take 31000 feet to 33000, 15 take the vertical speed
    // from 0 to 1500.
    repeat(rig, evt::SELECTED_ALTITUDE_UP, 20);
    repeat(rig, evt::VERTICAL_SPEED_UP, 15);
    rig.tick();
    EXPECT_EQ(rig.number(tok::SELECTED_ALTITUDE), 33000);
    EXPECT_EQ(rig.number(tok::SELECTED_VERTICAL_SPEED), 1500);
    // At 1500 feet per minute this covers at most 750 of the 2000 feet, so the climb is still
    // steady when it is measured.
    rig.seconds(30);
    EXPECT_NEAR(feet_per_minute(rig), 1500, 50);
    EXPECT_NEAR(rig.number(tok::SPEED_RATIO) / 20480, 0.72, 0.01);  // the autothrottle holds the Mach number
    EXPECT_LT(rig.number(tok::FD_PITCH), -1.5);                     // nose up
    // The whole climb takes about 80 seconds at the selected rate; 150 in all leave time to level
    // off and settle.
    rig.seconds(120);
    EXPECT_NEAR(rig.number(tok::ALTITUDE), 33000, 20);
    EXPECT_NEAR(feet_per_minute(rig), 0, 50);
    EXPECT_NEAR(rig.number(tok::SPEED_RATIO) / 20480, 0.72, 0.01);
}

TEST(Autopilot, CapturesTheSelectedAltitudeFromAVerticalSpeed) {
    Rig rig("cruise");
    // Here the altitude hold is dropped first, so that ALT_MODE coming back to 1 can only be the
    // capture.
    rig.press(evt::ALT_BUTTON);
    EXPECT_EQ(rig.number(tok::ALT_MODE), 0);
    repeat(rig, evt::SELECTED_ALTITUDE_DOWN, 20);
    repeat(rig, evt::VERTICAL_SPEED_DOWN, 20);
    // Half of the 2000 feet down are gone after 30 seconds at 2000 feet per minute, too early for
    // a capture.
    rig.seconds(30);
    EXPECT_NEAR(feet_per_minute(rig), -2000, 50);
    EXPECT_EQ(rig.number(tok::ALT_MODE), 0);
    rig.seconds(60);
    EXPECT_EQ(rig.number(tok::ALT_MODE), 1);  // captured
    rig.seconds(30);
    EXPECT_NEAR(rig.number(tok::ALTITUDE), 29000, 20);
    EXPECT_NEAR(feet_per_minute(rig), 0, 50);
}

TEST(Autothrottle, HoldsTheSelectedSpeed) {
    Rig rig("cruise");
    rig.press(evt::SPD_BUTTON);
    EXPECT_EQ(rig.number(tok::SPD_MODE), 1);
    EXPECT_EQ(rig.number(tok::MACH_MODE), 0);  // one speed mode at a time
    EXPECT_EQ(rig.number(tok::AUTOTHROTTLE), 1);
    // Read before the target comes down, so the later comparison shows that the autothrottle
    // itself pulled the levers back.
    const double lever = rig.number(tok::THRUST_LEVER_LEFT);
    repeat(rig, evt::SELECTED_SPEED_DOWN, 20);
    rig.seconds(120);
    EXPECT_EQ(rig.number(tok::SELECTED_SPEED), 230);
    EXPECT_NEAR(rig.number(tok::AIRSPEED), 230, 2);
    EXPECT_LT(rig.number(tok::THRUST_LEVER_LEFT), lever);
    EXPECT_EQ(rig.number(tok::THRUST_LEVER_LEFT), rig.number(tok::THRUST_LEVER_RIGHT));

    // A second press releases the autothrottle, which leaves the levers exactly where they stand
    // instead of returning them.
    rig.press(evt::SPD_BUTTON);
    EXPECT_EQ(rig.number(tok::AUTOTHROTTLE), 0);
    const double left_alone = rig.number(tok::THRUST_LEVER_LEFT);
    rig.seconds(10);
    EXPECT_EQ(rig.number(tok::THRUST_LEVER_LEFT), left_alone);
}

TEST(Autopilot, EngagesOnlyInTheAirAndNeedsTheYawDamper) {
    Rig parked;
    parked.press(evt::AP_BUTTON);
    EXPECT_EQ(parked.number(tok::AP_ENGAGED), 0);

    Rig rig("cruise");
    EXPECT_EQ(rig.number(tok::AP_ENGAGED), 1);
    EXPECT_EQ(rig.number(tok::YAW_DAMPER), 1);
    // Switching the yaw damper off takes the autopilot with it; engaging the autopilot again below
    // brings the damper back too.
    rig.press(evt::YD_BUTTON);
    EXPECT_EQ(rig.number(tok::YAW_DAMPER), 0);
    EXPECT_EQ(rig.number(tok::AP_ENGAGED), 0);
    // Left alone, it holds the speed the autopilot trimmed it for; the wings roll off
    // the autopilot's last small bank only slowly.
    const double speed = rig.number(tok::AIRSPEED);
    rig.seconds(60);
    EXPECT_NEAR(rig.number(tok::AIRSPEED), speed, 3);
    EXPECT_NEAR(rig.state().flight.bank, 0, 1);
    rig.press(evt::AP_BUTTON);
    EXPECT_EQ(rig.number(tok::AP_ENGAGED), 1);
    EXPECT_EQ(rig.number(tok::YAW_DAMPER), 1);
}

TEST(FlightDirector, ShowsTheCommandsOnlyWhenOn) {
    Rig rig("cruise");
    rig.write(tok::SELECTED_HEADING, 300);
    rig.press(evt::HDG_BUTTON);
    rig.seconds(2);
    // Exactly the limit: the turn has barely begun, so the command is still at its full 25
    // degrees.
    EXPECT_EQ(rig.number(tok::FD_BANK), -25);  // right wing down
    rig.press(evt::FD1_BUTTON);
    EXPECT_EQ(rig.number(tok::FLIGHT_DIRECTOR), 0);
    // Zero although the heading is not reached yet: the commands are hidden, not fulfilled.
    EXPECT_EQ(rig.number(tok::FD_BANK), 0);
    EXPECT_EQ(rig.number(tok::FD_PITCH), 0);
}

TEST(SpeedKnob, PushSetsBothTargetsToThePresentSpeed) {
    Rig rig("cruise");
    rig.press(evt::SPEED_KNOB_PUSH);
    // The selected speed is a whole number, so a present speed with a fraction is rounded to the
    // nearest one.
    EXPECT_EQ(rig.number(tok::SELECTED_SPEED), std::round(rig.number(tok::AIRSPEED)));
    EXPECT_NEAR(rig.number(tok::SELECTED_MACH), 0.72, 1e-9);
    repeat(rig, evt::SELECTED_MACH_UP, 50);
    rig.tick();
    EXPECT_NEAR(rig.number(tok::SELECTED_MACH), 0.82, 1e-9);  // its upper stop, exact after many steps
}

}  // namespace
}  // namespace model_test
