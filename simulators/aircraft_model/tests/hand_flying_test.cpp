// Flying by hand: the flight controls on the ground and in the air, read from the model's
// own quantities (pitch + nose up, bank + right wing down).
#include <cmath>

#include "geo.h"
#include "rig.h"
#include "systems.h"

namespace model_test {
namespace {

using host::FlightControl;

// Ready to roll: engines at idle, flaps 8, parking brake off.
void line_up(Rig& rig) {
    rig.start_engines();
    rig.press(evt::FLAP_DETENT_8);
    rig.seconds(6);
    rig.press(evt::PARKING_BRAKE);
}

// The autopilot off, the aircraft left in its trim.
void let_go(Rig& rig) {
    rig.press(evt::AP_BUTTON);
    EXPECT_EQ(rig.state().autopilot.engaged, false);
}

TEST(HandFlying, TheNoseComesUpOnlyWhenPulledAtRotationSpeed) {
    Rig rig;
    line_up(rig);
    rig.model.control(FlightControl::Thrust, 1);
    const double rotation = 1.1 * aircraft_model::stall_speed(rig.state());
    // Pulling early does nothing: the nosewheel stays down.
    rig.model.control(FlightControl::Pitch, 1);
    while (rig.state().flight.cas < 0.9 * rotation) {
        rig.tick();
        ASSERT_EQ(rig.state().flight.pitch, 0);
        ASSERT_TRUE(rig.state().flight.on_ground);
    }
    // At speed without a pull the aircraft runs on along the runway.
    rig.model.control(FlightControl::Pitch, 0);
    rig.seconds(15);
    EXPECT_GT(rig.state().flight.cas, rotation);
    EXPECT_TRUE(rig.state().flight.on_ground);
    EXPECT_EQ(rig.state().flight.pitch, 0);
    // Pulled, it rotates and flies.
    rig.model.control(FlightControl::Pitch, 0.7);
    rig.seconds(6);
    EXPECT_FALSE(rig.state().flight.on_ground);
    EXPECT_GT(rig.state().flight.pitch, 5);
    EXPECT_GT(rig.state().flight.vertical_speed, 0);
}

TEST(HandFlying, TheStickCommandsRatesAndTheTrimHoldsTheSpeed) {
    Rig rig("cruise");
    let_go(rig);
    const double pitch = rig.state().flight.pitch, speed = rig.state().flight.cas;
    rig.model.control(FlightControl::Pitch, 0.4);
    rig.seconds(2);
    EXPECT_GT(rig.state().flight.pitch, pitch + 2);
    EXPECT_GT(rig.state().flight.vertical_speed, 2);
    // Let go, the aircraft goes back to the speed its trim holds.
    rig.model.control(FlightControl::Pitch, 0);
    rig.seconds(240);
    EXPECT_NEAR(rig.state().flight.cas, speed, 4);
    EXPECT_NEAR(rig.state().flight.vertical_speed, 0, 2);

    rig.model.control(FlightControl::Roll, 1);
    rig.seconds(2);
    EXPECT_GT(rig.state().flight.bank, 20);
    const double heading = rig.state().flight.heading;
    // A bank left alone grows slowly: the roll-off.
    rig.model.control(FlightControl::Roll, 0);
    rig.seconds(1);
    const double bank = rig.state().flight.bank;
    rig.seconds(5);
    EXPECT_GT(rig.state().flight.bank, bank + 1);
    EXPECT_LT(rig.state().flight.bank, bank + 10);
    EXPECT_GT(aircraft_model::geo::wrap180(rig.state().flight.heading - heading), 3) << "turns right";
    // Full left brings the wings back and past level.
    rig.model.control(FlightControl::Roll, -1);
    rig.seconds(3);
    EXPECT_LT(rig.state().flight.bank, 0);
}

TEST(HandFlying, AStallWarnsStallsAndRecovers) {
    Rig rig("cruise");
    let_go(rig);
    rig.model.control(FlightControl::Thrust, 0);
    rig.model.control(FlightControl::Pitch, 1);
    bool warned = false, stalled = false;
    for (int i = 0; i < 120 * TICKS_PER_SECOND && !stalled; ++i) {
        rig.tick();
        if (rig.number(tok::WARNING_4) == 1) warned = true;
        stalled = rig.state().flight.stalled;
        ASSERT_TRUE(warned || !stalled) << "the buffet warns before the stall";
    }
    ASSERT_TRUE(stalled);
    // Stick forward and power: the wing flies again and the warning goes out.
    rig.model.control(FlightControl::Pitch, -0.5);
    rig.model.control(FlightControl::Thrust, 1);
    rig.seconds(4);
    EXPECT_FALSE(rig.state().flight.stalled);
    rig.model.control(FlightControl::Pitch, 0);
    rig.seconds(10);
    EXPECT_EQ(rig.number(tok::WARNING_4), 0);
    EXPECT_FALSE(rig.state().flight.on_ground);
}

TEST(HandFlying, TheAutopilotLetsGoOnAStrongInputOnly) {
    struct Case {
        FlightControl control;
        double value;
        bool stays;
    };
    const Case cases[] = {
        {FlightControl::Pitch, 0.3, true},   {FlightControl::Roll, -0.4, true}, {FlightControl::Yaw, 1, true},
        {FlightControl::Pitch, -0.8, false}, {FlightControl::Roll, 0.9, false},
    };
    for (const Case& c : cases) {
        Rig rig("cruise");
        rig.model.control(c.control, c.value);
        rig.seconds(1);
        EXPECT_EQ(rig.state().autopilot.engaged, c.stays)
            << host::flight_control_info(c.control).name << " " << c.value;
    }
}

TEST(HandFlying, OnTheGroundItSteersAndBrakes) {
    struct Case {
        const char* what;
        FlightControl control;
        double value;
        double turn;  // its sign: + right
    };
    const Case cases[] = {
        {"tiller right", FlightControl::Steering, 0.5, 1},
        {"tiller left", FlightControl::Steering, -0.5, -1},
        {"rudder right", FlightControl::Yaw, 1, 1},
        {"right brake", FlightControl::BrakeRight, 0.6, 1},
    };
    for (const Case& c : cases) {
        Rig rig;
        line_up(rig);
        rig.model.control(FlightControl::Thrust, 0.3);
        rig.seconds(15);
        rig.model.control(FlightControl::Thrust, 0);
        const double heading = rig.state().flight.heading;
        rig.model.control(c.control, c.value);
        rig.seconds(3);
        const double turned = aircraft_model::geo::wrap180(rig.state().flight.heading - heading);
        EXPECT_GT(turned * c.turn, 2) << c.what;
    }
    // Both brakes stop it; with none it rolls on.
    Rig rig;
    line_up(rig);
    rig.model.control(FlightControl::Thrust, 0.5);
    rig.seconds(20);
    rig.model.control(FlightControl::Thrust, 0);
    ASSERT_GT(rig.state().flight.tas, 10);
    rig.model.control(FlightControl::BrakeLeft, 1);
    rig.model.control(FlightControl::BrakeRight, 1);
    rig.seconds(10);
    EXPECT_EQ(rig.state().flight.tas, 0);
}

TEST(HandFlying, ThrustMovesBothLeversAndTrimTheTrim) {
    Rig rig;
    rig.model.control(FlightControl::Thrust, 0.5);
    EXPECT_EQ(rig.state().engines[0].lever, aircraft_model::LEVER_FULL / 2);
    EXPECT_EQ(rig.state().engines[1].lever, aircraft_model::LEVER_FULL / 2);
    rig.model.control(FlightControl::PitchTrim, -1);
    EXPECT_EQ(rig.state().surfaces.pitch_trim, -aircraft_model::PITCH_TRIM_LIMIT);
    // Out of range is clamped; not a number changes nothing.
    rig.model.control(FlightControl::Thrust, 7);
    EXPECT_EQ(rig.state().engines[0].lever, aircraft_model::LEVER_FULL);
    rig.model.control(FlightControl::Thrust, NAN);
    EXPECT_EQ(rig.state().engines[0].lever, aircraft_model::LEVER_FULL);
}

}  // namespace
}  // namespace model_test
