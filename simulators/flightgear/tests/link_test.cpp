/*
 * Runs a FlightGearLink in memory: records built from property values go in, and the tests read
 * back tokens, status and the command lines sent. In the fixture, deliver() queues a datagram and
 * polls at once, key_event() and control() gather changes, and cycle() sends what has gathered as
 * one line. Commands are relative, so expected values are differences from the aircraft last
 * delivered, usually parked(). Other tests hold the link table against the catalogues, replay a
 * recorded approach, and feed the recording functions good, cut and foreign input.
 */
#include "flightgear_link/link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "convert.h"
#include "frame/catalogue.h"
#include "records.h"
#include "table.h"

namespace flightgear_link {
namespace {

using namespace frame::tok;
using testing::record;

// The link owns its transport, so this one only points to queues that the fixture owns and the
// tests can reach. The pointers have no initial value: reset() sets both before the link gets the
// transport.
struct MemoryTransport final : Transport {
    std::deque<std::vector<std::uint8_t>>* incoming;
    std::vector<std::string>* sent;
    std::optional<std::vector<std::uint8_t>> receive() override {
        if (incoming->empty()) return std::nullopt;
        auto d = std::move(incoming->front());
        incoming->pop_front();
        return d;
    }
    void send(std::string_view line) override { sent->emplace_back(line); }
};

// The values of a quiet aircraft on the ground, in FlightGear's units.
std::map<std::string, double> parked() {
    // Many expected numbers in the tests are worked out from these. The flap lever stands at 8 of
    // 45 degrees while the surfaces are half out, so a test can tell which of the two a value came
    // from.
    return {
        {"/instrumentation/airspeed-indicator/indicated-speed-kt", 142.5},
        {"/instrumentation/altimeter/indicated-altitude-ft", 2480},
        {"/instrumentation/comm[0]/frequencies/selected-mhz", 118.1},
        {"/instrumentation/comm[0]/frequencies/standby-mhz", 121.5},
        {"/instrumentation/nav[0]/frequencies/selected-mhz", 111.7},
        {"/instrumentation/nav[0]/frequencies/standby-mhz", 110.3},
        {"/instrumentation/adf/frequencies/selected-khz", 1345.5},
        {"/instrumentation/transponder/id-code", 1200},
        {"/regional-twin/text/nav1-ident", text_value("ISFO")},
        {"/controls/gear/gear-down", 1},
        {"/gear/gear[0]/position-norm", 1},
        {"/surface-positions/flap-pos-norm", 0.5},
        {"/controls/flight/flaps", 8.0 / 45},
        {"/regional-twin/engines/engine[0]/oil-temperature-degc", 80},
        {"/regional-twin/engines/engine[0]/egt-degf", 1000},
        {"/regional-twin/engines/engine[0]/fuel-flow-gph", 100},
        {"/controls/electric/battery-switch", 1},
        {"/autopilot/settings/heading-bug-deg", 359.5},
        {"/controls/gear/brake-parking", 1},
        {"/position/latitude-deg", 37.5},
    };
}

class LinkTest : public ::testing::Test {
protected:
    // The members are built by the time this body runs, so reset() can hand their addresses to the
    // link.
    LinkTest() { reset(); }
    // A fresh link on the same token store.
    void reset() {
        // The queues are emptied, but the token store and the clock carry on, so tokens keep their
        // values until the new link takes in a record.
        sent.clear();
        incoming.clear();
        auto transport = std::make_unique<MemoryTransport>();
        transport->incoming = &incoming;
        transport->sent = &sent;
        // The 2000 milliseconds are the silence after which the link calls its data stale. The
        // clock reads the fixture's own time, which moves when a test moves it, so no test has to
        // wait.
        link = std::make_unique<FlightGearLink>(tokens, std::move(transport), std::chrono::milliseconds(2000),
                                                [this] { return now; });
    }
    void cycle() { link->advance_tick(); }
    // Polling does not advance the tick, so tests can count ticks by their calls to cycle() alone.
    void deliver(std::vector<std::uint8_t> d) {
        incoming.push_back(std::move(d));
        link->poll();
    }
    double number(std::uint32_t token) { return tokens.number(token); }
    // The slot is used without a null check, here and in text(), so the token must be one the
    // store knows.
    std::uint32_t packed(std::uint32_t token) { return tokens.slot(token)->value.packed; }
    std::string text(std::uint32_t token) { return tokens.slot(token)->text; }

    // The fields of the last command line that change something, by property.
    std::map<std::string, std::string> changes() {
        // The field at position i belongs to inputs()[i], and a 0 is a relative change of nothing,
        // so it is left out. This reads the last line ever sent: after a cycle that sent nothing
        // it still gives the earlier line, so a test for silence must look at the size of sent
        // instead.
        std::map<std::string, std::string> out;
        if (sent.empty()) return out;
        std::string line = sent.back();
        EXPECT_EQ(line.back(), '\n');
        line.pop_back();
        std::stringstream s(line);
        std::string field;
        std::size_t i = 0;
        while (std::getline(s, field, ',')) {
            EXPECT_LT(i, inputs().size());
            // A failed EXPECT_LT does not end the function, so the index is tested again before it
            // is used.
            if (i < inputs().size() && std::stod(field) != 0) out[inputs()[i].property] = field;
            ++i;
        }
        // A line with too few fields would pass the loop unnoticed; the count catches it.
        EXPECT_EQ(i, inputs().size());
        return out;
    }

    host::TokenStore tokens;
    std::deque<std::vector<std::uint8_t>> incoming;
    std::vector<std::string> sent;
    Clock::time_point now{};
    // Declared last and so destroyed first, while the store, the queues and the clock it refers to
    // still exist.
    std::unique_ptr<FlightGearLink> link;
};

TEST_F(LinkTest, RecordBecomesTokensInThePanelsUnitsAndForms) {
    deliver(record(parked()));
    EXPECT_DOUBLE_EQ(number(AIRSPEED), 142.5);
    EXPECT_DOUBLE_EQ(number(ALTITUDE), 2480);
    // The leading 1 is dropped from a frequency: 118.1 shows as 1810 and 121.5 as 2150.
    EXPECT_EQ(packed(COM1_FREQUENCY), 0x1810u);
    EXPECT_EQ(packed(COM1_FREQUENCY_LOWER), 0x2150u);
    EXPECT_EQ(packed(NAV1_FREQUENCY), 0x1170u);
    EXPECT_EQ(packed(ADF_FREQUENCY), 0x345u);
    // The single ADF property feeds two tokens: 1345.5 gives 345 here above, and its thousands and
    // tenths in this one.
    EXPECT_EQ(packed(ADF_FREQUENCY_EXTRA), 0x105u);
    EXPECT_EQ(packed(TRANSPONDER_CODE), 0x1200u);
    EXPECT_EQ(text(NAV1_IDENT), "ISFO");
    // The two full scales differ by one: a norm of 1 is 16384 for the handle but 16383 for the
    // gear's position.
    EXPECT_EQ(number(GEAR_HANDLE), 16384);
    EXPECT_EQ(number(GEAR_POSITION), 16383);
    // Half out, between the 20 and 45 detents: still 20 on every display's ranges.
    EXPECT_GE(number(FLAP_POSITION), 8191);
    EXPECT_LT(number(FLAP_POSITION), 10924);
    // Temperatures become degrees Rankine: 80 Celsius gives 353.15 * 1.8 = 635.67, and 1000
    // Fahrenheit gives 1000 + 459.67. Fuel flow goes from gallons to pounds at 6.7 a gallon, so
    // 100 becomes 670.
    EXPECT_NEAR(number(OIL_TEMP_ENG1), (80 + 273.15) * 1.8, 1e-3);
    EXPECT_NEAR(number(ITT_ENG1), 1459.67, 1e-3);
    EXPECT_NEAR(number(FUEL_FLOW_ENG1), 670, 1e-3);
    EXPECT_EQ(number(MASTER_BATTERY), 1);
    EXPECT_EQ(number(PARKING_BRAKE), 1);
    // Latitude becomes a distance along the meridian, whose full circle is taken as 40007000
    // metres: 37.5 degrees are about 4167396.
    EXPECT_NEAR(number(LATITUDE), 37.5 / 360 * 40007000, 1e-3);
    EXPECT_EQ(link->status().records, 1u);
    EXPECT_EQ(link->status().state, LinkStatus::State::Live);
}

// The properties keep FlightGear's signs; the tokens have the catalogue's. A climbing
// right turn above the glideslope and right of the localizer and the leg, trimmed nose up.
TEST_F(LinkTest, FlightGearsSignsBecomeTheCataloguesAtTheBoundary) {
    // Some rows change scale as well as sign. A full needle deflection is 127, so -0.5 gives 63.5
    // on the glideslope, which is reversed, and -63.5 on the course, which is not. One nautical
    // mile off the leg is 1852 metres, and the trims scale by -0.42 for pitch and 0.17 for roll
    // and yaw.
    struct Case {
        const char* property;
        double value;
        std::uint32_t token;
        double expected;
    } const cases[] = {
        {"/orientation/pitch-deg", 8, PITCH, -8},                                                   // nose up
        {"/orientation/roll-deg", 20, BANK, -20},                                                   // right wing down
        {"/regional-twin/autopilot/fd-pitch-deg", 10, FD_PITCH, -10},                               // nose up
        {"/regional-twin/autopilot/fd-bank-deg", 25, FD_BANK, -25},                                 // right wing down
        {"/instrumentation/nav[0]/gs-needle-deflection-norm", -0.5, GLIDESLOPE_DEVIATION, 63.5},    // fly down
        {"/instrumentation/nav[0]/heading-needle-deflection-norm", -0.5, COURSE_DEVIATION, -63.5},  // fly left
        {"/instrumentation/gps/wp/wp[1]/course-error-nm", -1, CROSS_TRACK, -1852},                  // right of the leg
        {"/controls/flight/elevator-trim", -0.5, PITCH_TRIM, 0.21},                                 // nose up
        {"/controls/flight/aileron-trim", 0.5, ROLL_TRIM, 0.085},                                   // right wing down
        {"/controls/flight/rudder-trim", 0.5, YAW_TRIM, 0.085},                                     // nose right
        {"/velocities/vertical-speed-fps", 25, VERTICAL_SPEED, 25},                                 // climbing
        {"/autopilot/settings/vertical-speed-fpm", 1500, SELECTED_VERTICAL_SPEED, 1500},
    };
    // The cases go into one record together, so a row reading its neighbour's property would tend
    // to show as a wrong number.
    auto values = parked();
    for (const Case& c : cases) values[c.property] = c.value;
    deliver(record(values));
    for (const Case& c : cases) EXPECT_NEAR(number(c.token), c.expected, 1e-4) << c.property;
}

TEST_F(LinkTest, BadDatagramsAreCountedAndDroppedKeepingTheLastGoodValues) {
    // The good record has 142.5 knots and the later ones 300, so a bad datagram let through would
    // show in the airspeed.
    deliver(record(parked()));
    auto other = parked();
    other["/instrumentation/airspeed-indicator/indicated-speed-kt"] = 300;
    const auto good = record(other);

    // One byte short, one byte long and empty make up the three wrong sizes counted below.
    const std::vector<std::uint8_t> short_one(good.begin(), good.end() - 1);
    auto long_one = good;
    long_one.push_back(0);
    auto foreign = good;
    // The footer is the last 4 bytes of a record, so this flip leaves the size right and gets as
    // far as the footer check.
    foreign[foreign.size() - 1] ^= 0xFF;
    auto initialising = other;
    // An elapsed time of 0 means that FlightGear is still starting up. The datagram itself is well
    // formed, so it has a count of its own and is not an error of size or footer.
    initialising["/sim/time/elapsed-sec"] = 0;

    deliver(short_one);
    deliver(long_one);
    deliver({});
    deliver(foreign);
    deliver(record(initialising));
    EXPECT_DOUBLE_EQ(number(AIRSPEED), 142.5);
    const LinkStatus s = link->status();
    EXPECT_EQ(s.wrong_size, 3u);
    EXPECT_EQ(s.bad_footer, 1u);
    EXPECT_EQ(s.initialising, 1u);
    EXPECT_EQ(s.records, 1u);

    // The record that the bad ones were made from is itself taken, which shows that the damage
    // caused the refusals and that the link goes on after them.
    deliver(good);
    EXPECT_DOUBLE_EQ(number(AIRSPEED), 300);
}

TEST_F(LinkTest, ValuesThePanelCannotShowNeverReachIt) {
    deliver(record(parked()));
    const auto before = link->status().rejected_values;  // the radios left at 0 in the record
    auto bad = parked();
    bad["/instrumentation/airspeed-indicator/indicated-speed-kt"] = std::numeric_limits<double>::quiet_NaN();
    bad["/instrumentation/altimeter/indicated-altitude-ft"] = std::numeric_limits<double>::infinity();
    bad["/instrumentation/comm[0]/frequencies/selected-mhz"] = 99.0;  // no COM frequency
    bad["/instrumentation/transponder/id-code"] = 1289;               // no octal code
    bad["/regional-twin/text/nav1-ident"] = 3.5;                      // no text
    // A finite number beyond the range is held at the limit instead of being dropped: 1e9 shows as
    // 110.
    bad["/regional-twin/engines/engine[0]/n1"] = 1e9;                 // far beyond the gauge
    bad["/orientation/pitch-deg"] = -400;
    deliver(record(bad));
    EXPECT_DOUBLE_EQ(number(AIRSPEED), 142.5);
    EXPECT_DOUBLE_EQ(number(ALTITUDE), 2480);
    EXPECT_EQ(packed(COM1_FREQUENCY), 0x1810u);
    EXPECT_EQ(packed(TRANSPONDER_CODE), 0x1200u);
    EXPECT_EQ(text(NAV1_IDENT), "ISFO");
    EXPECT_EQ(number(N1_ENG1), 110);
    EXPECT_EQ(number(PITCH), 90);  // 400 nose down in the catalogue's sign, held at 90
    // The counter adds up over records. The parked values that are refused count once in each of
    // the two records, hence twice before; the five new ones are the airspeed, the altitude, the
    // COM frequency, the transponder code and the text. Values held at a limit are not counted.
    EXPECT_EQ(link->status().rejected_values - 2 * before, 5u);
}

TEST_F(LinkTest, SilenceShowsAsStaleAndTheTickRunsOn) {
    EXPECT_EQ(link->status().state, LinkStatus::State::Waiting);
    deliver(record(parked()));
    // 1.5 seconds of silence are within the 2-second limit; the further second below makes 2.5 and
    // passes it.
    now += std::chrono::milliseconds(1500);
    cycle();
    EXPECT_EQ(link->status().state, LinkStatus::State::Live);
    now += std::chrono::milliseconds(1000);
    cycle();
    EXPECT_EQ(link->status().state, LinkStatus::State::Stale);
    EXPECT_NEAR(*link->status().seconds_since_record, 2.5, 1e-9);
    // Two cycles make two ticks, though no record came in between.
    EXPECT_EQ(number(TICK), 2);
    EXPECT_DOUBLE_EQ(number(AIRSPEED), 142.5);
    // The state recovers on the record itself, without another cycle.
    deliver(record(parked()));
    EXPECT_EQ(link->status().state, LinkStatus::State::Live);
}

// What one key event changes, against the parked aircraft.
TEST_F(LinkTest, EventsBecomeThePropertyChangesAPilotMeans) {
    using namespace frame::evt;
    // The flap numbers are differences from the parked lever at 8/45: detent 20 needs 20/45 - 8/45
    // = 0.266666667, and lever value 0 needs -8/45. The spoilers take 0x2000 of 0x4000, which is
    // 0.5. The exchange moves each COM frequency by 121.5 - 118.1 = 3.4, in opposite directions,
    // and the first transponder digit goes from 1200 to 2200, a change of 1000.
    struct Case {
        std::uint32_t event;
        std::uint32_t value;
        // An empty map stands for an event that must change nothing. The gear lever sends 1
        // although the parked handle is already at 1, whereas the parking brake is worked out from
        // its present value and goes from 1 to 0 by -1.
        std::map<std::string, std::string> changes;
    } cases[] = {
        {GEAR_LEVER, 0, {{"/controls/gear/gear-down", "1"}}},
        {STROBE_LIGHTS_TOGGLE, 0, {{"/controls/lighting/strobe", "1"}}},
        // FlightGear's battery switch, and the master switch of its reference aircraft.
        {MASTER_BATTERY_TOGGLE,
         0,
         {{"/controls/electric/battery-switch", "1"}, {"/controls/switches/master-bat", "1"}}},
        {FLAP_DETENT_20, 0, {{"/controls/flight/flaps", "0.266666667"}}},
        {FLAP_LEVER, 0, {{"/controls/flight/flaps", "-0.177777778"}}},
        {SPEED_BRAKE_LEVER, 0x2000, {{"/controls/flight/spoilers", "0.5"}}},
        {THROTTLES_TOWARD_FULL,
         0,
         {{"/controls/engines/engine[0]/throttle", "0.0625"}, {"/controls/engines/engine[1]/throttle", "0.0625"}}},
        {HEADING_UP, 0, {{"/autopilot/settings/heading-bug-deg", "1"}}},
        {HEADING_DOWN, 0, {{"/autopilot/settings/heading-bug-deg", "-1"}}},
        {COM1_TUNE_STRIP4, 0, {{"/instrumentation/comm[0]/frequencies/standby-mhz", "1"}}},
        {COM1_TUNE_STRIP3, 0, {{"/instrumentation/comm[0]/frequencies/standby-mhz", "0.05"}}},
        {COM1_EXCHANGE,
         0,
         {{"/instrumentation/comm[0]/frequencies/selected-mhz", "3.4"},
          {"/instrumentation/comm[0]/frequencies/standby-mhz", "-3.4"}}},
        {XPDR_TUNE_STRIP1, 0, {{"/instrumentation/transponder/id-code", "1000"}}},
        {ADF_TUNE_STRIP4, 0, {{"/instrumentation/adf/frequencies/selected-khz", "10"}}},
        {frame::evt::PARKING_BRAKE, 0, {{"/controls/gear/brake-parking", "-1"}}},
        {AP_BUTTON, 0, {{"/regional-twin/panel/ap-button", "1"}}},
        {ENG1_FUEL_VALVE, 0, {{"/regional-twin/panel/fuel-valve[0]", "1"}}},
        {SOFTKEY_GPS, 0, {{"/regional-twin/navigation/gps-source", "1"}}},
        {SOFTKEY_PED, 0, {}},
    };
    for (const Case& c : cases) {
        // The link remembers what it has asked for, so each case needs a new one, or the changes
        // of the case before would shift its starting point.
        reset();
        deliver(record(parked()));
        link->key_event({c.event, c.value});
        cycle();
        auto got = changes();
        // Compare the numbers, not their spelling.
        ASSERT_EQ(got.size(), c.changes.size()) << "event 0x" << std::hex << c.event;
        for (const auto& [property, value] : c.changes) {
            // The check must stop the test: got[property] would add an empty string for a missing
            // property, and std::stod throws on that.
            ASSERT_TRUE(got.count(property)) << property << " for event 0x" << std::hex << c.event;
            EXPECT_NEAR(std::stod(got[property]), std::stod(value), 1e-5)
                << property << " for event 0x" << std::hex << c.event;
        }
    }
}

TEST_F(LinkTest, OneLinePerCycleAndRepeatedSetsDoNotOvershoot) {
    deliver(record(parked()));
    cycle();
    EXPECT_TRUE(sent.empty()) << "nothing to say, nothing sent";
    // The lever has to go from 8/45 to full, a change of about 0.822. The two heading steps add up
    // to 2 in one field, and the two gear toggles cancel, all within the one line.
    link->key_event({frame::evt::FLAP_DETENT_45, 0});
    link->key_event({frame::evt::HEADING_UP, 0});
    link->key_event({frame::evt::HEADING_UP, 0});
    link->key_event({frame::evt::GEAR_LEVER, 0});
    link->key_event({frame::evt::GEAR_LEVER, 0});
    cycle();
    ASSERT_EQ(sent.size(), 1u);
    auto got = changes();
    EXPECT_NEAR(std::stod(got["/controls/flight/flaps"]), 1 - 8.0 / 45, 1e-6);
    EXPECT_EQ(got["/autopilot/settings/heading-bug-deg"], "2");
    EXPECT_FALSE(got.count("/controls/gear/gear-down")) << "two toggles cancel";
    // Before FlightGear answers, the same detent again changes nothing more.
    deliver(record(parked()));
    // The record just delivered still shows the lever at 8/45. Working from that value alone, the
    // link would send 0.822 a second time and overshoot, so it has to count what it has already
    // asked for.
    link->key_event({frame::evt::FLAP_DETENT_45, 0});
    cycle();
    EXPECT_EQ(sent.size(), 1u);
}

// Before FlightGear is heard from, settings that need its present value are dropped, and
// the relative changes wait for it: a panel started first (panel_state's start-up fuel
// valves) still reaches FlightGear once it runs.
TEST_F(LinkTest, ClicksBeforeTheFirstRecordWaitForFlightGear) {
    // The flap detent and the COM step are worked out from FlightGear's present value, which is
    // not known yet, so these two are missing from the line expected at the end.
    link->key_event({frame::evt::FLAP_DETENT_20, 0});
    link->key_event({frame::evt::COM1_TUNE_STRIP4, 0});
    link->key_event({frame::evt::ENG1_FUEL_VALVE, 0});
    link->key_event({frame::evt::ENG2_FUEL_VALVE, 0});
    cycle();
    // Clicked one cycle after the fuel valves, yet it must join them in the same line: a cycle
    // without a record keeps what is waiting.
    link->key_event({frame::evt::GEAR_LEVER, 0});
    cycle();
    EXPECT_TRUE(sent.empty()) << "sent to nobody";
    deliver(record(parked()));
    cycle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(changes(), (std::map<std::string, std::string>{{"/controls/gear/gear-down", "1"},
                                                             {"/regional-twin/panel/fuel-valve[0]", "1"},
                                                             {"/regional-twin/panel/fuel-valve[1]", "1"}}));
}

// The table itself: every token is served, every event's properties are there to change.
TEST_F(LinkTest, AnotherAircraftGivesFlightGearsStandardPropertiesAndBlanksTheRest) {
    // The aircraft's own properties and the standard ones are given different values, such as 24
    // against 27.5 volts, so the token shows which of them was read. The two switches differ for
    // the same reason.
    std::map<std::string, double> other = {{"/regional-twin/present", 0},
                                           {"/systems/electrical/volts", 27.5},
                                           {"/engines/engine[0]/egt-degf", 1300},
                                           {"/engines/engine[0]/fuel-flow-gph", 9},
                                           {"/regional-twin/electrical/battery-volts", 24},
                                           {"/regional-twin/engines/engine[0]/vibration", 1.2},
                                           {"/controls/electric/battery-switch", 1},
                                           {"/controls/switches/master-bat", 0},
                                           {"/controls/lighting/landing-lights", 1}};
    // Both records carry the same values apart from this flag, so the flag alone decides which
    // properties are used.
    auto ours = other;
    ours["/regional-twin/present"] = 1;
    deliver(record(ours));
    EXPECT_EQ(number(BATTERY_VOLTAGE), 24);
    EXPECT_NEAR(number(VIBRATION_ENG1), 1.2, 1e-6);
    EXPECT_EQ(number(MASTER_BATTERY), 1);
    deliver(record(other));
    EXPECT_NEAR(number(BATTERY_VOLTAGE), 27.5, 1e-6);
    // One standard property serves both voltage tokens when the aircraft is not ours.
    EXPECT_NEAR(number(MAIN_BUS_VOLTAGE), 27.5, 1e-6);
    // The units are converted as for our own aircraft: 1300 Fahrenheit is 1759.67 Rankine, and 9
    // gallons an hour are 60.3 pounds.
    EXPECT_NEAR(number(ITT_ENG1), 1300 + 459.67, 1e-3);
    EXPECT_NEAR(number(FUEL_FLOW_ENG1), 9 * 6.7, 1e-3);
    EXPECT_EQ(number(VIBRATION_ENG1), 0) << "no value of its own: blank, not the last aircraft's";
    EXPECT_EQ(number(MASTER_BATTERY), 0) << "the master switch, not FlightGear's battery switch left at its default";
    EXPECT_EQ(number(LANDING_LIGHTS), 1) << "standard properties stay as they are";
}

TEST_F(LinkTest, FlightControlsBecomeFlightGearsControlsInItsSigns) {
    deliver(record(parked()));
    struct Case {
        host::FlightControl control;
        // Given in the panel's sign, which is the opposite of FlightGear's for pitch and pitch
        // trim. The expected lines are changes from controls that stand at 0.
        double value;
        std::map<std::string, std::string> line;
    } cases[] = {
        {host::FlightControl::Pitch, 0.5, {{"/controls/flight/elevator", "-0.5"}}},
        {host::FlightControl::PitchTrim, 0.25, {{"/controls/flight/elevator-trim", "-0.25"}}},
        {host::FlightControl::Roll, -0.3, {{"/controls/flight/aileron", "-0.3"}}},
        {host::FlightControl::Yaw, 2, {{"/controls/flight/rudder", "1"}}},  // clamped to its range
        {host::FlightControl::BrakeLeft, 1, {{"/controls/gear/brake-left", "1"}}},
        {host::FlightControl::BrakeRight, 0.5, {{"/controls/gear/brake-right", "0.5"}}},
        {host::FlightControl::Steering, -1, {{"/controls/gear/steering", "-1"}}},
    };
    // The link is not reset between cases. Each line must hold its own control alone, which also
    // shows that a control already sent is not sent again.
    for (const Case& c : cases) {
        SCOPED_TRACE(host::flight_control_info(c.control).name);
        link->control(c.control, c.value);
        cycle();
        EXPECT_EQ(changes(), c.line);
    }
    // Both levers from where they are (parked at idle).
    link->control(host::FlightControl::Thrust, 1);
    cycle();
    EXPECT_EQ(changes(), (std::map<std::string, std::string>{{"/controls/engines/engine[0]/throttle", "1"},
                                                             {"/controls/engines/engine[1]/throttle", "1"}}));
    // Counted by lines, because changes() would go on returning the earlier line if the held lever
    // sent nothing.
    const std::size_t lines = sent.size();
    link->control(host::FlightControl::Thrust, 1);  // held: nothing more to say
    cycle();
    EXPECT_EQ(sent.size(), lines);
}

TEST_F(LinkTest, AFlightGearStartedAnewIsGivenThePanelsStartUpEventsAgain) {
    // Events that come before the first record are the ones the link keeps, to repeat them after a
    // restart.
    link->key_event({frame::evt::ENG1_FUEL_VALVE, 0});  // panel_state's start-up pair
    link->key_event({frame::evt::ENG2_FUEL_VALVE, 0});
    auto values = parked();
    // A restart is recognised by this time running backwards, from 300 here to 2 further down.
    values["/sim/time/elapsed-sec"] = 300;
    deliver(record(values));
    cycle();
    const auto startup = changes();
    EXPECT_EQ(startup.count("/regional-twin/panel/fuel-valve[0]"), 1u);
    EXPECT_EQ(startup.count("/regional-twin/panel/fuel-valve[1]"), 1u);
    // These cycles put the landing lights click well after the start, so that it is not kept with
    // the start-up events.
    for (int i = 0; i < 5; ++i) cycle();
    link->key_event({frame::evt::LANDING_LIGHTS_TOGGLE, 0});  // flown, not the start
    cycle();
    values["/sim/time/elapsed-sec"] = 2;  // restarted
    deliver(record(values));
    cycle();
    // The whole map is compared, so the landing lights would fail the test if they were repeated
    // along with the valves.
    EXPECT_EQ(changes(), startup);
    EXPECT_EQ(link->status().restarts, 1u);

    // The elapsed time stays at 2, so this record is no second restart and the state comes from
    // the crash flag.
    values["/sim/crashed"] = 1;
    deliver(record(values));
    EXPECT_EQ(link->status().state, LinkStatus::State::Crashed);
    EXPECT_STREQ(link->status().state_name(), "crashed");
}

TEST(LinkTable, CoversTheCatalogue) {
    // Collected from the fallback rows as well as the ordinary ones. Rows without a token are read
    // for the event rules and serve nothing on the panel.
    std::set<std::uint32_t> served;
    for (const Output& o : outputs())
        if (o.token != NO_TOKEN) served.insert(o.token);
    // These tokens are fed by no property. A token new to the catalogue fails the test until it
    // has a row in the table or a place in this list.
    const std::set<std::uint32_t> owned = {TICK,
                                           REFRESHED_0x0,
                                           REFRESHED_0x41,
                                           REFRESHED_0x266,
                                           REFRESHED_0x268,
                                           REFRESHED_0x33E,
                                           REFRESHED_0x344,
                                           REFRESHED_0x346,
                                           REFRESHED_0x389};
    for (const frame::TokenInfo& t : frame::token_catalogue)
        EXPECT_TRUE(served.count(t.id) || owned.count(t.id)) << t.name << " comes from no property";
    for (const EventRule& r : event_rules()) {
        if (r.action == Action::Ignore) continue;
        // An empty name means that the rule has no such property; many changes need just one,
        // while an exchange needs two.
        for (const char* p : {r.property, r.other}) {
            if (!*p) continue;
            EXPECT_GE(input_index(p), 0) << p << " has no input chunk";
            // The four actions named here send a fixed change and need no reading first. The
            // others work out a difference from the present value, so their property must also be
            // among the outputs, or the link would have nothing to subtract from.
            const bool needs_value = r.action != Action::Toggle && r.action != Action::Step &&
                                     r.action != Action::StepBoth && r.action != Action::Press;
            if (needs_value) {
                EXPECT_GE(output_index(p), 0) << p << " is set but never read back";
            }
        }
    }
}

TEST(Recording, ReplaysThroughTheLink) {
    const auto datagrams = read_recording(FLIGHTGEAR_RECORDINGS_DIR "/approach.fgrec");
    ASSERT_GT(datagrams.size(), 10u);
    // The replay reads this variable by reference, so moving it in the loop decides which
    // datagrams are due, and the recording plays without waiting in real time.
    double clock = 0;
    host::TokenStore tokens;
    // The transport gets its own copy, since the list is still needed for its last time and its
    // size.
    auto replay = std::make_unique<ReplayTransport>(datagrams, [&] { return clock; });
    FlightGearLink link(tokens, std::move(replay));
    // Each bound starts beyond any altitude flown, so the first reading replaces both.
    double lowest = 1e9, highest = -1e9;
    // Each tick is 1/18 of a second, about 0.056. Running 0.1 seconds past the last datagram makes
    // sure that it falls due before the loop ends.
    for (int tick = 0; clock < datagrams.back().seconds + 0.1; ++tick) {
        clock = tick / 18.0;
        link.advance_tick();
        // Until a record has been accepted, the altitude token does not come from the recording
        // and would spoil the lowest value.
        if (link.status().records) {
            lowest = std::min(lowest, tokens.number(ALTITUDE));
            highest = std::max(highest, tokens.number(ALTITUDE));
        }
    }
    const LinkStatus s = link.status();
    // Each datagram must be either accepted or set aside as start-up, so none is lost on the way
    // through the replay.
    EXPECT_EQ(s.records + s.initialising, datagrams.size());
    EXPECT_GT(s.records, datagrams.size() / 2);
    EXPECT_EQ(s.wrong_size + s.bad_footer + s.rejected_values, 0u);
    // An approach on the ILS at an approach speed, broken off into a climbing turn.
    EXPECT_GT(highest - lowest, 50);
    EXPECT_GT(tokens.number(AIRSPEED), 100);
    EXPECT_LT(tokens.number(AIRSPEED), 250);
    EXPECT_EQ(tokens.slot(NAV1_FREQUENCY)->value.packed, 0x1170u);
    EXPECT_GT(tokens.number(N1_ENG1), 20);
    EXPECT_EQ(tokens.number(MASTER_BATTERY), 1);
    EXPECT_GT(tokens.number(OIL_PRESSURE_ENG1), 25 * 147);
    std::printf("replayed: %.0f ft %.0f kt N1 %.1f flaps %.0f GS %.2f ident '%s' hdg %.0f\n", tokens.number(ALTITUDE),
                tokens.number(AIRSPEED), tokens.number(N1_ENG1), tokens.number(FLAP_POSITION),
                tokens.number(GLIDESLOPE_DEVIATION), tokens.slot(NAV1_IDENT)->text.c_str(), tokens.number(HEADING));
}

TEST(Recording, RefusesWhatIsNoRecording) {
    EXPECT_THROW(read_recording(FLIGHTGEAR_RECORDINGS_DIR "/missing.fgrec"), std::runtime_error);
    // A readable file of another kind gets as far as parse_recording() and is refused there for
    // its first bytes.
    EXPECT_THROW(read_recording(FLIGHTGEAR_DATA_DIR "/Protocol/regional-twin-out.xml"), std::runtime_error);
    EXPECT_THROW(read_recording(FLIGHTGEAR_RECORDINGS_DIR), std::runtime_error);  // a folder
    EXPECT_THROW(read_recording("/dev/zero"), std::runtime_error);                // endless
}

// Times are 64-bit microseconds: a day's recording keeps its timing to the end.
TEST(Recording, TimesOfADayReadBackAsWritten) {
    std::ostringstream out;
    write_recording_header(out);
    // 4295 seconds is just past what 32 bits of microseconds can hold, about 4294.967, so a time
    // cut to 32 bits would read back as about 0.033. The last datagram is empty, which is a valid
    // length, and lies half a second before the end of a day.
    const std::vector<RecordedDatagram> written = {{0, {1, 2, 3}}, {4295.0, {4}}, {86399.5, {}}};
    for (const RecordedDatagram& d : written) write_recorded_datagram(out, d);
    const auto read = parse_recording(out.str(), "day.fgrec");
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Exact comparison works because these times are whole numbers of microseconds and a
        // double holds them exactly.
        EXPECT_EQ(read[i].seconds, written[i].seconds);
        EXPECT_EQ(read[i].bytes, written[i].bytes);
    }
}

// A recording cut anywhere inside a datagram, or with a length no datagram has, is refused
// naming the datagram and the byte it begins at; the first form, with 32-bit times, reads.
TEST(Recording, CutOrBrokenDatagramsAreRefusedByPosition) {
    using namespace std::string_literals;
    std::ostringstream out;
    write_recording_header(out);
    write_recorded_datagram(out, {0.5, {9, 9}});
    write_recorded_datagram(out, {1.0, {7, 7, 7}});
    const std::string whole = out.str();  // the header's 7 bytes, datagrams of 14 and 15
    EXPECT_EQ(parse_recording(whole, "r").size(), 2u);
    // The second datagram begins at 7 + 14 = 21. A cut exactly there leaves a shorter but valid
    // recording, because nothing in the format gives the number of datagrams.
    EXPECT_EQ(parse_recording(whole.substr(0, 21), "r").size(), 1u);
    auto error_of = [](const std::string& bytes) {
        try {
            parse_recording(bytes, "r");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        // Input that is wrongly accepted gives this word, which matches no expected message, so
        // the comparison below fails.
        return std::string("read");
    };
    // The time and length of the second datagram fill bytes 21 to 32. Cuts at 22, 28 and 32
    // therefore fall inside them, while 33 leaves both whole with none of the 3 data bytes, and 35
    // leaves two of those. The old form has 4 bytes of time, so its case breaks off within the
    // length.
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {whole.substr(0, 22), "r: datagram 2 at byte 21 is cut short in its time or length"},
        {whole.substr(0, 28), "r: datagram 2 at byte 21 is cut short in its time or length"},
        {whole.substr(0, 32), "r: datagram 2 at byte 21 is cut short in its time or length"},
        {whole.substr(0, 33), "r: datagram 2 at byte 21 is cut short in its bytes"},
        {whole.substr(0, 35), "r: datagram 2 at byte 21 is cut short in its bytes"},
        {whole.substr(0, 21) + std::string(8, '\0') + "\xff\xff\xff\x7f",
         "r: datagram 2 at byte 21 has no valid length (2147483647 bytes)"},
        {whole.substr(0, 3), "r: not a FlightGear recording (no FGREC2 or FGREC1 header)"},
        {"FGREC1\n\x40\x42\x0f\x00\x02\x00"s, "r: datagram 1 at byte 7 is cut short in its time or length"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(c.bytes), c.error) << c.bytes.size() << " bytes";

    // The s suffix keeps the zero bytes, at which a plain C string would end. The text is split
    // before ab because a and b are hexadecimal digits and would be read as part of the last
    // escape. The time bytes 40 42 0f 00 are 1000000 microseconds, or 1 second.
    const auto old = parse_recording(
        "FGREC1\n\x40\x42\x0f\x00\x02\x00\x00\x00"
        "ab"s,
        "old");
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].seconds, 1.0);
    EXPECT_EQ(old[0].bytes, (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST(Recording, ADurationMustBeFiniteAndAtMostADay) {
    // With the stop flag down, a refusal can come from the duration alone.
    const volatile bool stop = false;
    // NaN and infinity fail the test for a finite number, and 86401 is one second more than a day.
    for (const double seconds : {std::nan(""), -1.0, 0.0, std::numeric_limits<double>::infinity(), 86401.0}) {
        const std::string file = ::testing::TempDir() + "never.fgrec";
        // A file left by an earlier run would otherwise look as if this call had written it.
        std::remove(file.c_str());
        EXPECT_THROW(record_datagrams({}, file, seconds, stop), std::runtime_error) << seconds;
        EXPECT_FALSE(std::ifstream(file)) << "written for " << seconds;
    }
}

}  // namespace
}  // namespace flightgear_link
