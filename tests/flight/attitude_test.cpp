// The attitude displays as a pilot reads them, with a real simulator behind the real
// modules: the aircraft model climbing on the V/S wheel, turning right on the heading
// bug, above the glideslope and right of the localizer, its flight director asking for a
// climb; and FlightGear's recorded approach, broken off into a climbing right turn.
// Each check reads pixels of the drawn primary flight display and standby attitude.
// The golden crops keep how a climbing right turn and a descending left turn look.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "aircraft_model/aircraft_model.h"
#include "electrical_panel/geometry.h"
#include "flightgear_link/link.h"
#include "guidance_panel/geometry.h"
#include "panel_test.h"
#include "pilot_view.h"
#include "vertical_speed_knob/geometry.h"

namespace {

namespace tok = frame::tok;
using panel_test::Picture;
using panel_test::pilot::Attitude;
using panel_test::pilot::PFD;
using panel_test::pilot::Seen;
using panel_test::pilot::STANDBY;
namespace pilot = panel_test::pilot;

constexpr int CYCLES_PER_SECOND = host::CYCLES_PER_SECOND;

// The panel's attitude displays and the controls that fly them, on a simulator of the
// test's over the panel's token store (or on the store alone).
class Cockpit : public ::testing::Test {
protected:
    void fly_with(std::unique_ptr<host::Simulator> simulator) {
        flown = std::move(simulator);
        panel.set_simulator(flown ? *flown : static_cast<host::Simulator&>(tokens));
        panel.attach_sound_library(panel_test::sound_library);
        for (const char* m : {"panel_state", "pfd_display", "standby_attitude", "guidance_panel", "vertical_speed_knob",
                              "electrical_panel"})
            panel.load(panel_test::module_file(m));
        panel.start();
        panel.cycle(2);  // past the first draw's power reset
    }
    host::Gauge& gauge(const char* name) { return *panel.find(name); }
    void click(const char* module, const frame::Rect& area) {
        ASSERT_TRUE(panel.press(gauge(module), middle(area))) << module;
        panel.release();
        panel.cycle();
    }
    // Held for that many cycles: the press, then a repeat every cycle from the ninth on.
    void hold(const char* module, const frame::Rect& area, int cycles) {
        panel_test::hold(panel, gauge(module), middle(area), cycles);
        panel.cycle();
    }
    static frame::Point middle(const frame::Rect& a) { return {a.x + a.width / 2, a.y + a.height / 2}; }

    // The climbing checks on one attitude display: sky just below the fixed symbol, the
    // ground well below it.
    void expect_nose_above_horizon(const Attitude& a) {
        const Picture p(gauge(a.gauge));
        EXPECT_EQ(pilot::just_below_symbol(p, a), Seen::Sky) << a.gauge << " at pitch " << tokens.number(tok::PITCH);
        EXPECT_EQ(pilot::far_below_symbol(p, a), Seen::Ground) << a.gauge << " at pitch " << tokens.number(tok::PITCH);
    }
    // The right turn's: the horizon's right end higher than its left.
    void expect_right_bank(const Attitude& a) {
        const Picture p(gauge(a.gauge));
        const auto higher = pilot::horizon_right_end_higher(p, a);
        ASSERT_TRUE(higher) << a.gauge << ": no horizon at both ends";
        EXPECT_GT(*higher, 3) << a.gauge << " at bank " << tokens.number(tok::BANK);
    }
    // Above the glideslope and right of the localizer: the glideslope pointer below the
    // middle of its scale, the deviation bar left of the aircraft (fly down, fly left).
    void expect_fly_down_and_left() {
        const Picture p(gauge("pfd_display"));
        const auto below = pilot::glideslope_pointer_below_centre(p);
        const auto right = pilot::deviation_bar_right_of_centre(p);
        ASSERT_TRUE(below) << "no glideslope pointer";
        ASSERT_TRUE(right) << "no deviation bar";
        EXPECT_GT(*below, 5) << "glideslope deviation " << tokens.number(tok::GLIDESLOPE_DEVIATION);
        EXPECT_LT(*right, -5) << "course deviation " << tokens.number(tok::COURSE_DEVIATION);
    }
    // The director asking for more nose up than flown: its pitch bar above the symbol.
    void expect_director_commands_climb() {
        const auto above = pilot::director_pitch_bar_above_symbol(Picture(gauge("pfd_display")));
        ASSERT_TRUE(above) << "no flight-director pitch bar";
        EXPECT_GT(*above, 5) << "command " << tokens.number(tok::FD_PITCH) << " at pitch " << tokens.number(tok::PITCH);
    }

    host::TokenStore tokens;
    std::unique_ptr<host::Simulator> flown;  // outlives the panel
    host::Panel panel{tokens};
};

// ---------------------------------------------------------------------------
// The aircraft model

class ModelFlight : public Cockpit {
protected:
    void start(const char* state) { fly_with(std::make_unique<aircraft_model::AircraftModel>(tokens, state)); }
    void seconds(double s) { panel.cycle(static_cast<int>(s * CYCLES_PER_SECOND)); }
};

// From cruise, the selected altitude 3000 ft up and the V/S wheel to +3000 ft/min: the
// director asks for the climb before the aircraft flies it, then the nose stands above
// the horizon.
TEST_F(ModelFlight, ClimbingTheNoseStandsAboveTheHorizon) {
    start("cruise");
    hold("guidance_panel", guidance_panel::ASEL_UP_AREA, 37);
    hold("vertical_speed_knob", vertical_speed_knob::UP_AREA, 37);
    ASSERT_EQ(tokens.number(tok::SELECTED_VERTICAL_SPEED), 3000);
    expect_director_commands_climb();
    seconds(15);
    ASSERT_GT(tokens.number(tok::VERTICAL_SPEED) * 60, 2500);
    expect_nose_above_horizon(PFD);
    expect_nose_above_horizon(STANDBY);
}

// On the runway, the battery and the director on: it asks for the take-off pitch.
TEST_F(ModelFlight, OnTheRunwayTheDirectorAsksForTheTakeOffPitch) {
    start("cold-and-dark");
    click("electrical_panel", electrical_panel::BATTERY_AREA);
    click("guidance_panel", guidance_panel::FD1_AREA);
    ASSERT_EQ(tokens.number(tok::FLIGHT_DIRECTOR), 1);
    expect_director_commands_climb();
}

// From cruise, the heading bug 30 degrees right of the selected heading and HDG.
TEST_F(ModelFlight, TurningRightTheHorizonsRightEndStandsHigher) {
    start("cruise");
    const double heading = tokens.number(tok::HEADING);
    hold("guidance_panel", guidance_panel::HDG_UP_AREA, 37);
    click("guidance_panel", guidance_panel::HDG_AREA);
    ASSERT_EQ(tokens.number(tok::HDG_MODE), 1);
    seconds(10);
    ASSERT_GT(tokens.number(tok::HEADING), heading);
    expect_right_bank(PFD);
    expect_right_bank(STANDBY);
}

// Six miles out on the ILS of runway 27 (inbound 270), 250 m north of the localizer and
// 60 m above the 3 degree path: the needles say fly down and fly left.
TEST_F(ModelFlight, AboveTheGlideslopeAndRightOfTheLocalizerTheNeedlesSayFlyDownAndLeft) {
    start("cruise");
    constexpr double LATITUDE_UNITS = 40007000.0 / 360, LONGITUDE_UNITS = 281474976710656.0 / 360;
    tokens.set_number(tok::LATITUDE, 48.252245 * LATITUDE_UNITS);
    tokens.set_number(tok::LONGITUDE, 10.916130 * LONGITUDE_UNITS);
    tokens.set_number(tok::ALTITUDE_METRES, 783);
    tokens.set_number(tok::HEADING, 270);
    tokens.set_number(tok::SELECTED_COURSE, 270);
    tokens.set_number(tok::NAV_SOURCE, 0);
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1030);
    panel.cycle(2);
    ASSERT_EQ(tokens.number(tok::GLIDESLOPE_AVAILABLE), 1);
    expect_fly_down_and_left();
}

// ---------------------------------------------------------------------------
// FlightGear's recorded approach: handed over on the ILS with the autopilot in APP, then
// broken off with HDG 30 degrees right, 1500 ft/min up and the selected altitude 3000 ft
// up: a climbing right turn away above the glideslope and right of the localizer.

class RecordedFlight : public Cockpit {
protected:
    RecordedFlight() {
        auto datagrams = flightgear_link::read_recording(FLIGHTGEAR_RECORDINGS_DIR "/approach.fgrec");
        end = datagrams.back().seconds;
        auto replayed = std::make_unique<flightgear_link::FlightGearLink>(
            tokens, std::make_unique<flightgear_link::ReplayTransport>(std::move(datagrams), [this] { return clock; }));
        link = replayed.get();
        fly_with(std::move(replayed));
    }
    // Replays a cycle at a time until the condition holds; false at the recording's end.
    bool replay_until(const std::function<bool()>& done) {
        while (clock <= end) {
            clock += 1.0 / CYCLES_PER_SECOND;
            panel.cycle();
            if (done()) return true;
        }
        return false;
    }
    double number(std::uint32_t token) const { return tokens.number(token); }

    double clock = 0, end = 0;
    flightgear_link::FlightGearLink* link = nullptr;
};

TEST_F(RecordedFlight, AClimbingRightTurnAboveTheGlideslopeAndRightOfTheLocalizerReadsAsOne) {
    // Half a second after HDG breaks the approach off, the director asks for 12 degrees
    // nose up while the nose is still coming up.
    ASSERT_TRUE(replay_until([&] { return number(tok::HDG_MODE) == 1; })) << "the approach is never broken off";
    const double broken_off = clock;
    ASSERT_TRUE(replay_until([&] { return clock >= broken_off + 0.5; }));
    expect_director_commands_climb();

    // At the recording's end, 15 s on: climbing away in a right turn.
    replay_until([] { return false; });
    expect_nose_above_horizon(PFD);
    expect_nose_above_horizon(STANDBY);
    expect_right_bank(PFD);
    expect_right_bank(STANDBY);
    expect_fly_down_and_left();
    EXPECT_EQ(link->status().rejected_values, 0u);
}

// ---------------------------------------------------------------------------
// Golden crops of both attitude displays, from tokens in the catalogue's signs.

class AttitudeCrops : public Cockpit {};

TEST_F(AttitudeCrops, ClimbingRightTurnAndDescendingLeftTurn) {
    fly_with(nullptr);
    constexpr frame::Rect PFD_ATTITUDE{68, 30, 214, 216};
    constexpr frame::Rect STANDBY_FACE{standby_attitude::FACE.x, standby_attitude::FACE.y,
                                       standby_attitude::FACE_SIZE.w, standby_attitude::FACE_SIZE.h};
    struct Flight {
        const char* name;
        double pitch, bank, director_pitch, director_bank, glideslope, course;
    } const flights[] = {
        // Nose 7 up banked 20 right, the director asking 2 more up and 5 more right,
        // above the glideslope and left of the localizer.
        {"climbing_right_turn", -7, -20, -9, -25, 40, 30},
        // Nose 4 down banked 15 left, the director asking 2 up and 5 more left, below
        // the glideslope and right of the localizer.
        {"descending_left_turn", 4, 15, 2, 20, -30, -20},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.name);
        for (const auto& [token, value] : {std::pair{tok::MASTER_BATTERY, 1.0},
                                           {tok::BATTERY_VOLTAGE, 28.0},
                                           {tok::PITCH, f.pitch},
                                           {tok::BANK, f.bank},
                                           {tok::FLIGHT_DIRECTOR, 1.0},
                                           {tok::FD_PITCH, f.director_pitch},
                                           {tok::FD_BANK, f.director_bank},
                                           {tok::GLIDESLOPE_AVAILABLE, 1.0},
                                           {tok::GLIDESLOPE_DEVIATION, f.glideslope},
                                           {tok::COURSE_DEVIATION, f.course},
                                           {tok::AIRSPEED, 180.0},
                                           {tok::ALTITUDE, 4000.0},
                                           {tok::HEADING, 90.0},
                                           {tok::SELECTED_COURSE, 90.0}})
            tokens.set_number(token, value);
        panel.cycle();
        const std::string golden = std::string(FLIGHT_SOURCE_DIR "/golden/") + f.name;
        EXPECT_TRUE(panel_test::matches_golden_crop(gauge("pfd_display"), PFD_ATTITUDE, golden + "_pfd.png"));
        EXPECT_TRUE(panel_test::matches_golden_crop(gauge("standby_attitude"), STANDBY_FACE, golden + "_standby.png"));
    }
}

}  // namespace
