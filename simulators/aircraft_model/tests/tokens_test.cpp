// The tokens the model serves: all of the catalogue in their forms, the initial states,
// writes from outside, and the clock.
#include <cmath>
#include <map>
#include <stdexcept>

#include "rig.h"
#include "tokens.h"

namespace model_test {
namespace {

using aircraft_model::held_tokens;
using aircraft_model::number_tokens;
using aircraft_model::packed_tokens;
using aircraft_model::text_tokens;

// Checks the model's side of the token store: which tokens it serves, what the two initial states
// hold, how outside writes are taken in, and how the clock runs. The usual path is to write a
// token or send an event, step the rig, and read the token again, because it is the step that
// accepts, clamps, refuses or recomputes what was written. The initial states are read before any
// step, so they must be complete as soon as the model is built.
TEST(Tokens, EveryCatalogueTokenIsServedOnceInItsForm) {
    // Maps each token id to how often it is served and the form last seen. A token listed as both
    // number and held would count 2.
    std::map<std::uint32_t, std::pair<int, frame::Form>> served;
    auto serve = [&](std::uint32_t id, frame::Form form) {
        ++served[id].first;
        served[id].second = form;
    };
    for (const auto& t : number_tokens()) serve(t.id, frame::Form::Number);
    for (std::uint32_t id : held_tokens()) serve(id, frame::Form::Number);
    for (const auto& t : packed_tokens()) serve(t.id, frame::Form::Packed);
    for (const auto& t : text_tokens()) serve(t.id, frame::Form::Text);
    // Must come before the loop, whose lookups insert any id that is absent. It catches tokens
    // outside the catalogue; a catalogue token nobody serves shows up in the loop with a count of
    // 0.
    EXPECT_EQ(served.size(), std::size(frame::token_catalogue));
    for (const frame::TokenInfo& info : frame::token_catalogue) {
        SCOPED_TRACE(info.name);
        EXPECT_EQ(served[info.id].first, 1);
        EXPECT_EQ(served[info.id].second, info.form);
    }
}

// A tolerance of 0 demands the exact value, since the comparison accepts a difference equal to the
// tolerance.
struct Expected {
    std::uint32_t token;
    double value, tolerance;
};

void expect_tokens(const Rig& rig, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected) {
        // A failure is reported at the shared comparison below, so the trace has to name the token
        // it belongs to.
        SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << e.token);
        EXPECT_NEAR(rig.number(e.token), e.value, e.tolerance);
    }
}

TEST(InitialStates, ColdAndDarkIsParkedWithEverythingOff) {
    Rig rig;
    // Some values follow from the field's 125 m: the ground elevation is in 1/256 m, and the
    // standard atmosphere gives 15 - 0.0065 * 125 = 14.19 °C. Cold engines have oil at that same
    // temperature, given in Rankine.
    expect_tokens(rig, {{tok::MASTER_BATTERY, 0, 0},
                        {tok::MAIN_BUS_VOLTAGE, 0, 0},
                        {tok::BATTERY_VOLTAGE, 24.75, 0.01},
                        {tok::N2_ENG1, 0, 0},
                        {tok::N2_ENG2, 0, 0},
                        {tok::FUEL_VALVE_ENG1, 0, 0},
                        {tok::FUEL_VALVE_ENG2, 0, 0},
                        {tok::GENERATOR1, 0, 0},
                        {tok::GEAR_HANDLE, 16384, 0},
                        {tok::GEAR_POSITION, 16383, 0},
                        {tok::FLAP_POSITION, 0, 0},
                        {tok::PARKING_BRAKE, 1, 0},
                        {tok::CABIN_RATE_AUTO_FLAP_FLAG, 1, 0},
                        {tok::AIRSPEED, 0, 0},
                        {tok::ALTITUDE_METRES, 125, 0},
                        {tok::ALTITUDE, 409, 1},
                        {tok::GROUND_ELEVATION, 125 * 256, 0},
                        {tok::HEADING, 270, 0},
                        {tok::AP_ENGAGED, 0, 0},
                        {tok::FLIGHT_DIRECTOR, 0, 0},
                        {tok::BEACON_LIGHTS, 0, 0},
                        {tok::STATIC_AIR_TEMPERATURE, 14.19, 0.01},
                        {tok::OIL_TEMP_ENG1, (14.19 + 273.15) * 1.8, 0.1},
                        {tok::CLOCK_HOUR, 8, 0},
                        {tok::CLOCK_MINUTE, 0, 0},
                        {tok::CLOCK_LOWER_WINDOW, 14, 0},
                        {tok::WARNING_1, 0, 0},
                        {tok::WARNING_2, 0, 0},
                        {tok::WARNING_3, 0, 0},
                        {tok::WARNING_4, 0, 0},
                        {tok::BARO_INHG, 29.92, 0}});
    // Packed words hold one decimal digit per hex digit, and the leading 1 of a COM or NAV
    // frequency is left out: 0x1810 is 118.10.
    EXPECT_EQ(rig.packed(tok::COM1_FREQUENCY), 0x1810u);
    EXPECT_EQ(rig.packed(tok::NAV1_FREQUENCY), 0x1030u);
    EXPECT_EQ(rig.packed(tok::TRANSPONDER_CODE), 0x1200u);
    EXPECT_EQ(rig.packed(tok::ADF_FREQUENCY), 0x375u);
    EXPECT_EQ(rig.text(tok::NAV1_IDENT), "");  // the receivers are unpowered
}

TEST(InitialStates, CruiseFliesTheFlightPlanSteadily) {
    Rig rig("cruise");
    // The speed ratio is Mach times 20480, so 0.72 is 14745.6 and the tolerance of 20 is about a
    // thousandth of a Mach.
    expect_tokens(rig, {{tok::AP_ENGAGED, 1, 0},
                        {tok::NAV_MODE, 1, 0},
                        {tok::ALT_MODE, 1, 0},
                        {tok::MACH_MODE, 1, 0},
                        {tok::AUTOTHROTTLE, 1, 0},
                        {tok::NAV_SOURCE, 1, 0},
                        {tok::YAW_DAMPER, 1, 0},
                        {tok::FLIGHT_DIRECTOR, 1, 0},
                        {tok::ALTITUDE, 31000, 2},
                        {tok::SPEED_RATIO, 0.72 * 20480, 20},
                        {tok::VERTICAL_SPEED, 0, 0.1},
                        {tok::GEAR_POSITION, 0, 0},
                        {tok::CABIN_RATE_AUTO_FLAP_FLAG, 0, 0},
                        {tok::GENERATOR1_VOLTAGE, 28, 0},
                        {tok::GENERATOR2_VOLTAGE, 28, 0},
                        {tok::FUEL_VALVE_ENG1, 1, 0},
                        {tok::WAYPOINT_VALID, 1, 0},
                        {tok::CROSS_TRACK, 0, 20},
                        {tok::WARNING_1, 0, 0},
                        {tok::WARNING_2, 0, 0},
                        {tok::WARNING_3, 0, 0},
                        {tok::WARNING_4, 0, 0},
                        {tok::CLOCK_HOUR, 10, 0},
                        {tok::CLOCK_MINUTE, 30, 0}});
    EXPECT_GT(rig.number(tok::N2_ENG1), 80);
    EXPECT_EQ(rig.text(tok::WAYPOINT_IDENT), "HUBEN");
    // Thrust and trim are compared with their own starting values: if the state began out of
    // balance, the autopilot and autothrottle would have to move them during the minute that
    // follows.
    const double n1 = rig.number(tok::N1_ENG1), pitch_trim = rig.number(tok::PITCH_TRIM);
    rig.seconds(60);
    expect_tokens(rig, {{tok::ALTITUDE, 31000, 2},
                        {tok::SPEED_RATIO, 0.72 * 20480, 20},
                        {tok::N1_ENG1, n1, 0.5},
                        {tok::PITCH_TRIM, pitch_trim, 0.005},
                        {tok::CROSS_TRACK, 0, 20}});
}

TEST(InitialStates, StartKeepsTheTickAndRefusesUnknownNames) {
    Rig rig;
    rig.tick(100);
    // Restarts the same model on the same store; only the tick count has to survive the change of
    // state.
    rig.model.start("cruise");
    EXPECT_EQ(rig.number(tok::TICK), 100);
    rig.tick();
    EXPECT_EQ(rig.number(tok::TICK), 101);
    // A refused name must leave the running state alone, which the autopilot check after the
    // handler confirms.
    try {
        rig.model.start("hangar");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown initial state 'hangar' (expected cold-and-dark or cruise)");
    }
    EXPECT_EQ(rig.number(tok::AP_ENGAGED), 1);  // still in cruise
}

TEST(Writes, SetTheModelsQuantitiesUntilTheModelMovesThem) {
    struct Case {
        const char* name;
        std::uint32_t token;
        double written, after_a_tick, tolerance;
    };
    // Each case gets a fresh cold and dark rig and a single step. N2 loses 1/90 of itself per
    // tick, so 40 becomes 39.56. An ignored write shows the model's own value again, such as 0.12
    // for the trim, and the bus voltage returns to 0 because the battery is off.
    for (const Case& c :
         {Case{"a state the engine spins down from", tok::N2_ENG1, 40, 40 * (1 - 1.0 / 90), 1e-9},
          Case{"a heading", tok::HEADING, 123, 123, 0}, Case{"a selection", tok::SELECTED_ALTITUDE, 12345, 12345, 0},
          Case{"beyond the range: clamped", tok::FUEL_LEFT, 800, 700, 0},
          Case{"not finite: ignored", tok::PITCH_TRIM, NAN, 0.12, 0},
          Case{"infinite: ignored", tok::SELECTED_SPEED, INFINITY, 200, 0},
          Case{"derived: computed again", tok::MAIN_BUS_VOLTAGE, 99, 0, 0},
          Case{"a switch takes a half or more", tok::TAXI_LIGHTS, 0.5, 1, 0},
          Case{"the tick runs on from a written count", tok::TICK, 999, 1000, 0}}) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.write(c.token, c.written);
        rig.tick();
        EXPECT_NEAR(rig.number(c.token), c.after_a_tick, c.tolerance);
    }
}

// The attitude tokens have nose down and left wing down positive; the model flies the
// other way round, so a written nose-up right bank is one for the model: it turns right.
TEST(Writes, AttitudeTakesTheCataloguesSigns) {
    Rig rig("cruise");
    // Taken before the bank is written, so the last check measures only the turn that follows.
    const double heading = rig.number(tok::HEADING);
    rig.write(tok::PITCH, -5);
    rig.write(tok::BANK, -10);
    rig.tick();
    // The limits sit half a degree inside the written 5 and 10, as the step that takes the
    // attitude in also flies the aircraft and may already move it.
    EXPECT_GT(rig.state().flight.pitch, 4.5);
    EXPECT_GT(rig.state().flight.bank, 9.5);
    // The token must be the model's bank with its sign turned, on the way out as on the way in.
    EXPECT_NEAR(rig.number(tok::BANK), -rig.state().flight.bank, 1e-12);
    rig.seconds(1);
    EXPECT_GT(rig.number(tok::HEADING), heading);
}

TEST(Writes, PackedWordsTheRadioCannotTuneAreIgnored) {
    Rig rig;
    rig.write_packed(tok::COM1_FREQUENCY, 0x2345);  // 123.45
    rig.write_packed(tok::NAV1_FREQUENCY, 0x2345);  // 123.45 is no NAV frequency
    rig.write_packed(tok::TRANSPONDER_CODE, 0x7777);
    rig.write_packed(tok::COM2_FREQUENCY, 0x1A00);  // no decimal digit
    rig.tick();
    // The same word passes on COM1 and fails on NAV1, so each radio applies its own rule. A
    // refused word is overwritten with the one the radio had.
    EXPECT_EQ(rig.packed(tok::COM1_FREQUENCY), 0x2345u);
    EXPECT_EQ(rig.packed(tok::NAV1_FREQUENCY), 0x1030u);
    EXPECT_EQ(rig.packed(tok::TRANSPONDER_CODE), 0x7777u);
    EXPECT_EQ(rig.packed(tok::COM2_FREQUENCY), 0x1990u);
    rig.write_packed(tok::TRANSPONDER_CODE, 0x1280);  // an 8 is no octal digit
    rig.tick();
    // The code falls back to the last one accepted, 0x7777, and not to the initial 0x1200.
    EXPECT_EQ(rig.packed(tok::TRANSPONDER_CODE), 0x7777u);
}

TEST(Writes, AnEventAfterAWriteActsOnTheWrittenValue) {
    Rig rig;
    rig.write(tok::SELECTED_HEADING, 100);
    // Both happen before the step, so the write has to be taken in before the event acts: 100 + 1
    // is 101. An event acting on the model's earlier selection would lose the written value.
    rig.send(evt::HEADING_UP);
    rig.tick();
    EXPECT_EQ(rig.number(tok::SELECTED_HEADING), 101);
}

TEST(Clock, KeepsLocalTimeAndItsButtonsStepTheHour) {
    Rig rig;
    // 61 s are 1098 ticks, taking 8:00:00 to 8:01:01.
    rig.seconds(61);
    expect_tokens(rig, {{tok::CLOCK_HOUR, 8, 0}, {tok::CLOCK_MINUTE, 1, 0}, {tok::CLOCK_SECOND, 1, 0}});
    // The button changes the hour only; its one tick is 1/18 s and leaves the minute alone.
    rig.press(evt::CLOCK_BUTTON_UP);
    expect_tokens(rig, {{tok::CLOCK_HOUR, 9, 0}, {tok::CLOCK_MINUTE, 1, 0}});
    // Midnight turns the day in the lower window; the button back turns it back.
    rig.write(tok::CLOCK_HOUR, 23);
    rig.write(tok::CLOCK_MINUTE, 59);
    rig.write(tok::CLOCK_SECOND, 59);
    // Exactly one second, enough to carry 23:59:59 through seconds, minutes, hour and day at once.
    rig.tick(TICKS_PER_SECOND);
    expect_tokens(rig, {{tok::CLOCK_HOUR, 0, 0},
                        {tok::CLOCK_MINUTE, 0, 0},
                        {tok::CLOCK_SECOND, 0, 0},
                        {tok::CLOCK_LOWER_WINDOW, 15, 0}});
    // Stepping back from hour 0 wraps to 23 and must take the day back too, from 15 to 14.
    rig.press(evt::CLOCK_BUTTON_DOWN);
    expect_tokens(rig, {{tok::CLOCK_HOUR, 23, 0}, {tok::CLOCK_LOWER_WINDOW, 14, 0}});
}

}  // namespace
}  // namespace model_test
