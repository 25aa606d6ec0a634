// End to end with a real FlightGear, one started headless for each suite, the panel
// linked to it and worked from the real modules' mouse areas, as a pilot would.
//
// LiveFlightGear: the regional twin on an ILS approach: the modes handed over shown on
// the guidance panel, the landing-lights switch (round trip timed), the gear lever, the
// flap lever, the speed mode off and a drag of the thrust levers, the heading knob of the
// guidance panel and the COM tuning of radio_unit_1. Airspeed and altitude are read back
// on the primary flight display. Then the approach broken off into a climbing right turn
// from the guidance panel and the V/S wheel, read off the pictures of both attitude
// displays as a pilot reads them.
//
// ColdAndDark: on the runway's ground with everything off: the battery, both engines
// started from their starter knobs, the generators on line, and engine 1 shut down with
// its fuel valve; then a take-off by the host's flight controls and a climb.
//
// Runs in a loopback-only network namespace (see the CTest entries, one per suite).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "electrical_panel/geometry.h"
#include "flap_lever/geometry.h"
#include "flightgear_link/link.h"
#include "frame/catalogue.h"
#include "fuel_panel/geometry.h"
#include "gear_lever/geometry.h"
#include "guidance_panel/elements.h"
#include "guidance_panel/geometry.h"
#include "host/panel.h"
#include "landing_lights_panel/geometry.h"
#include "pilot_view.h"
#include "radio_unit_1/geometry.h"
#include "throttle_quadrant/geometry.h"
#include "vertical_speed_knob/geometry.h"
// Both starters' sides are declared whichever side is picked.
#define STARTER_ENGINE 1
#include "left_starter/starter_elements.h"
#include "left_starter/starter_geometry.h"
#undef STARTER_ENGINE

namespace {

using namespace std::chrono_literals;
using namespace frame::tok;
namespace evt = frame::evt;
using flightgear_link::Clock;

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The link behind the panel, with the CPU time of its own work counted: the cycle's
// commands out and the records in.
class TimedLink final : public host::Simulator {
public:
    explicit TimedLink(flightgear_link::FlightGearLink& link) : link_(link) {}
    const host::TokenSlot* slot(std::uint32_t token) override { return link_.slot(token); }
    void key_event(const host::KeyEvent& event) override {
        const double before = thread_cpu_seconds();
        link_.key_event(event);
        cpu += thread_cpu_seconds() - before;
    }
    void advance_tick() override {
        const double before = thread_cpu_seconds();
        link_.advance_tick();
        cpu += thread_cpu_seconds() - before;
    }
    double cpu = 0;

private:
    flightgear_link::FlightGearLink& link_;
};

frame::Point middle(const frame::Rect& a) { return {a.x + a.width / 2, a.y + a.height / 2}; }

// A FlightGear for the suite, started in `state`, and a panel of `modules` linked to it.
class FlightGearTest : public ::testing::Test {
protected:
    static void start_flightgear(const char* state) {
        flightgear_ = fork();
        if (flightgear_ == 0) {
            execl(PANEL_SOURCE_DIR "/scripts/flightgear", "flightgear", "--headless", "--state", state, "--out-port",
                  "5510", "--in-port", "5511", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    static void TearDownTestSuite() {
        if (flightgear_ > 0) {
            kill(flightgear_, SIGTERM);
            waitpid(flightgear_, nullptr, 0);
            flightgear_ = -1;
        }
    }

    void link_panel(std::initializer_list<const char*> modules) {
        flightgear_link::LinkOptions options;
        options.record_port = 5510;
        options.command_port = 5511;
        link = flightgear_link::make_flightgear_link(tokens, options);
        timed = std::make_unique<TimedLink>(*link);
        panel = std::make_unique<host::Panel>(*timed);
        panel->attach_sound_library(PANEL_SOUND_LIBRARY);
        for (const char* m : modules) panel->load(std::string(PANEL_MODULE_DIR) + "/" + m + ".so");
    }

    // Panel cycles paced at 18 a second until the condition holds or the time is up.
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto start = Clock::now();
        auto next = start;
        while (Clock::now() - start < limit) {
            const double before = thread_cpu_seconds();
            panel->cycle(1);
            cycle_cpu += thread_cpu_seconds() - before;
            ++cycles;
            if (done()) return true;
            next += std::chrono::microseconds(1000000 / 18);
            std::this_thread::sleep_until(next);
        }
        return false;
    }
    void cycle() {
        run_until([] { return true; }, 1s);
    }

    // Whether the module sent `event` since the cycle began.
    bool sent(std::uint32_t event) const {
        return std::any_of(panel->events().begin(), panel->events().end(),
                           [&](const host::SentEvent& e) { return e.id == event; });
    }
    // A click in the middle of a module's area, let go before the next cycle (a held
    // area fires once); the cycle that follows takes its event to FlightGear. Returns
    // whether the click sent `event` (0: nothing expected).
    bool click(const char* module, const frame::Rect& area, std::uint32_t event = 0) {
        host::Gauge& gauge = *panel->find(module);
        if (!panel->press(gauge, middle(area))) return false;
        panel->release();
        const bool ok = event == 0 || sent(event);
        cycle();
        return ok;
    }
    // A repeating area held down until the condition holds or the time is up.
    bool hold_until(const char* module, const frame::Rect& area, const std::function<bool()>& done,
                    std::chrono::milliseconds limit) {
        if (!panel->press(*panel->find(module), middle(area))) return false;
        const bool held = run_until(done, limit);
        panel->release();
        cycle();
        return held;
    }
    double number(std::uint32_t t) { return tokens.number(t); }
    std::uint32_t packed(std::uint32_t t) { return tokens.slot(t)->value.packed; }

    static inline pid_t flightgear_ = -1;
    host::TokenStore tokens;
    std::unique_ptr<flightgear_link::FlightGearLink> link;
    std::unique_ptr<TimedLink> timed;
    std::unique_ptr<host::Panel> panel;
    double cycle_cpu = 0;
    long cycles = 0;
};

class LiveFlightGear : public FlightGearTest {
protected:
    static void SetUpTestSuite() { start_flightgear("approach"); }

    void SetUp() override {
        link_panel({"panel_state", "pfd_display", "standby_attitude", "landing_lights_panel", "gear_lever",
                    "flap_lever", "throttle_quadrant", "guidance_panel", "vertical_speed_knob", "radio_unit_1"});
        panel->start();
        // FlightGear sends records about 3 s after start and flies from about 6 s.
        ASSERT_TRUE(run_until([&] { return link->status().records > 36 && tokens.number(AIRSPEED) > 80; }, 100s))
            << "no flying FlightGear within 100 s (" << link->status().state_name() << ", " << link->status().records
            << " records)";
    }
};

TEST_F(LiveFlightGear, FlownFromTheModules) {
    // Airspeed and altitude on the primary flight display: its tapes follow the tokens.
    const host::Gauge& pfd = *panel->find("pfd_display");
    run_until([] { return false; }, 1s);
    EXPECT_NEAR(pfd.states()[3].values[1], number(AIRSPEED), 1e-6);
    EXPECT_NEAR(pfd.states()[5].values[1], number(ALTITUDE), 1e-6);
    EXPECT_GT(number(AIRSPEED), 100);
    EXPECT_LT(number(AIRSPEED), 260);
    EXPECT_GT(number(ALTITUDE), 300);
    EXPECT_LT(number(ALTITUDE), 5000);

    // Handed over as a crew would: gear down, flaps 20, the autopilot in APP with the speed
    // held. The guidance panel's lights show the aircraft's modes through the link.
    namespace fgp = guidance_panel::element;
    const host::Gauge& guidance = *panel->find("guidance_panel");
    const auto lit = [&](std::size_t light) {
        return (guidance.states()[light].flags & frame::IMAGE_FLAG_HIDDEN) == 0;
    };
    for (const auto& [light, on, name] : {std::tuple{fgp::AP_LIGHT, true, "AP"},
                                          {fgp::APP_LIGHT, true, "APP"},
                                          {fgp::SPD_LIGHT, true, "SPD"},
                                          {fgp::YD_LIGHT, true, "Y/D"},
                                          {fgp::HDG_LIGHT, false, "HDG"},
                                          {fgp::ALT_LIGHT, false, "ALT"}})
        EXPECT_EQ(lit(light), on) << name << " light";
    EXPECT_NEAR(number(SELECTED_SPEED), 160, 0.01);
    EXPECT_NEAR(number(AIRSPEED), 160, 15);
    // The heading bug and NAV1's course on the localizer's course, magnetic as the
    // aircraft's heading is: the aircraft on the localizer flies about that.
    const auto apart = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    EXPECT_EQ(number(SELECTED_HEADING), number(SELECTED_COURSE));
    EXPECT_LT(apart(number(SELECTED_COURSE), number(HEADING)), 6)
        << "course " << number(SELECTED_COURSE) << " at heading " << number(HEADING);

    // A panel started against a FlightGear already flying (a browser joining late, the
    // server restarted): panel_state's first draw asks for both fuel valves at once,
    // which opens them, and leaves the running engines running.
    ASSERT_EQ(number(FUEL_VALVE_ENG1), 1);
    ASSERT_EQ(number(FUEL_VALVE_ENG2), 1);
    {
        host::Panel late(*timed);
        late.load(std::string(PANEL_MODULE_DIR) + "/panel_state.so");
        late.start();
        late.cycle(2);
    }
    EXPECT_FALSE(run_until([&] { return number(FUEL_VALVE_ENG1) != 1 || number(FUEL_VALVE_ENG2) != 1; }, 2s))
        << "fuel valves " << number(FUEL_VALVE_ENG1) << ", " << number(FUEL_VALVE_ENG2) << " after a late start";

    // The landing-lights switch, round trip timed: from the click to the token's change.
    std::vector<double> latencies;
    for (int i = 0; i < 6; ++i) {
        const double before = number(LANDING_LIGHTS);
        host::Gauge& lights = *panel->find("landing_lights_panel");
        ASSERT_TRUE(panel->press(lights, middle(landing_lights_panel::LANDING_AREA)));
        panel->release();
        ASSERT_TRUE(sent(evt::LANDING_LIGHTS_TOGGLE));
        const auto clicked = Clock::now();
        ASSERT_TRUE(run_until([&] { return number(LANDING_LIGHTS) != before; }, 3s)) << "landing lights click " << i;
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - clicked).count());
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("click to token: median %.0f ms, worst %.0f ms over %zu clicks\n", latencies[latencies.size() / 2],
                latencies.back(), latencies.size());

    // The gear lever: the handle token moves at once and the gear follows it.
    const bool down = number(GEAR_HANDLE) == 16384;
    EXPECT_TRUE(down) << "the approach starts with the gear down";
    ASSERT_TRUE(click("gear_lever", gear_lever::LEVER_AREA, evt::GEAR_LEVER));
    EXPECT_TRUE(run_until([&] { return number(GEAR_HANDLE) == (down ? 0 : 16384); }, 3s));
    EXPECT_TRUE(run_until([&] { return down ? number(GEAR_POSITION) < 12000 : number(GEAR_POSITION) > 4000; }, 8s))
        << number(GEAR_POSITION);

    // Flaps 45 on the flap lever: the flap position runs up past the 20 detent.
    const double flaps = number(FLAP_POSITION);
    ASSERT_TRUE(click("flap_lever", flap_lever::DETENT_45_AREA, evt::FLAP_DETENT_45));
    EXPECT_TRUE(run_until([&] { return number(FLAP_POSITION) > flaps + 1500; }, 10s)) << number(FLAP_POSITION);

    // The approach is handed over with the speed held by the autothrottle, which moves the
    // levers itself: the pilot takes them back with the guidance panel's SPD button first.
    ASSERT_EQ(number(AUTOTHROTTLE), 1) << "the approach starts with the speed held";
    ASSERT_TRUE(click("guidance_panel", guidance_panel::SPD_AREA, evt::SPD_BUTTON));
    ASSERT_TRUE(run_until([&] { return number(AUTOTHROTTLE) == 0 && number(SPD_MODE) == 0; }, 3s));

    // The thrust levers dragged up through their toward-full area, one move a cycle:
    // the press and every move push both levers; N1 follows.
    const double n1 = number(N1_ENG1), lever = number(THRUST_LEVER_LEFT);
    {
        host::Gauge& quadrant = *panel->find("throttle_quadrant");
        const frame::Rect a = throttle_quadrant::TOWARD_FULL_AREA;
        const int x = a.x + a.width / 2, bottom = a.y + a.height - 2, moves = 7;
        ASSERT_TRUE(panel->press(quadrant, {x, bottom}));
        ASSERT_TRUE(sent(evt::THROTTLES_TOWARD_FULL));
        cycle();
        for (int i = 1; i <= moves; ++i) {
            panel->move({x, bottom - i * (a.height - 4) / moves});
            ASSERT_TRUE(sent(evt::THROTTLES_TOWARD_FULL)) << "move " << i;
            cycle();
        }
        panel->release();
    }
    const double pushed = std::min(lever + 8 * 1024, 16384.0);
    EXPECT_TRUE(run_until([&] { return number(THRUST_LEVER_LEFT) >= pushed - 1; }, 3s))
        << lever << " -> " << number(THRUST_LEVER_LEFT);
    EXPECT_TRUE(run_until([&] { return number(N1_ENG1) > n1 + 10; }, 10s)) << n1 << " -> " << number(N1_ENG1);

    // The heading knob turned five clicks right: the selected heading goes 5 degrees round.
    const double bug = number(SELECTED_HEADING);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(click("guidance_panel", guidance_panel::HDG_UP_AREA, evt::HEADING_UP));
    EXPECT_TRUE(
        run_until([&] { return std::fabs(std::fmod(number(SELECTED_HEADING) - bug + 360, 360) - 5) < 0.01; }, 3s))
        << bug << " -> " << number(SELECTED_HEADING);

    // COM1 on radio_unit_1: the COM field selected, one megahertz up (the outer ring's
    // right edge) and 50 kHz up (the inner knob's right half) on the standby, exchanged.
    const std::uint32_t active = packed(COM1_FREQUENCY), standby = packed(COM1_FREQUENCY_LOWER);
    ASSERT_TRUE(click("radio_unit_1", radio_unit::COM_SELECT_AREA));
    ASSERT_TRUE(click("radio_unit_1", radio_unit::STRIP_4_AREA, evt::COM1_TUNE_STRIP4));
    ASSERT_TRUE(click("radio_unit_1", radio_unit::STRIP_3_AREA, evt::COM1_TUNE_STRIP3));
    ASSERT_TRUE(run_until([&] { return packed(COM1_FREQUENCY_LOWER) != standby; }, 3s));
    // Both steps arrive, perhaps in two records.
    run_until([] { return false; }, 500ms);
    const std::uint32_t tuned = packed(COM1_FREQUENCY_LOWER);
    EXPECT_NE(tuned >> 8, standby >> 8) << "the megahertz moved";
    EXPECT_NE(tuned & 0xFF, standby & 0xFF) << "the fraction moved";
    ASSERT_TRUE(click("radio_unit_1", radio_unit::COM_EXCHANGE_AREA, evt::COM1_EXCHANGE));
    EXPECT_TRUE(run_until([&] { return packed(COM1_FREQUENCY) == tuned; }, 3s));
    EXPECT_EQ(packed(COM1_FREQUENCY_LOWER), active);
    std::printf("COM1 standby %04x tuned to %04x, exchanged with %04x\n", standby, tuned, active);

    const flightgear_link::LinkStatus s = link->status();
    EXPECT_EQ(s.state, flightgear_link::LinkStatus::State::Live);
    EXPECT_EQ(s.wrong_size + s.bad_footer, 0u);
    std::printf(
        "link: %llu records, %llu commands; CPU per cycle on average over %ld cycles: the link %.1f us, "
        "the whole panel cycle (%zu modules and the link) %.1f us\n",
        static_cast<unsigned long long>(s.records), static_cast<unsigned long long>(s.commands), cycles,
        timed->cpu / static_cast<double>(cycles) * 1e6, panel->gauges().size(),
        cycle_cpu / static_cast<double>(cycles) * 1e6);
}

// Flown on from wherever the approach is: HDG 30 degrees right of the heading, the
// selected altitude well above and the V/S wheel to +1500 ft/min, with the speed held by
// the autothrottle. Once climbing and banked, off the glideslope and the localizer, the
// pictures are read: the direction of each is the pictures', not the tokens'.
TEST_F(LiveFlightGear, ABrokenOffApproachReadsAsAClimbingRightTurn) {
    namespace pilot = panel_test::pilot;
    using panel_test::Picture;
    if (number(SPD_MODE) != 1) {
        ASSERT_TRUE(click("guidance_panel", guidance_panel::SPD_AREA, evt::SPD_BUTTON));
        ASSERT_TRUE(run_until([&] { return number(SPD_MODE) == 1; }, 3s));
    }
    ASSERT_TRUE(click("guidance_panel", guidance_panel::HDG_AREA, evt::HDG_BUTTON));
    ASSERT_TRUE(run_until([&] { return number(HDG_MODE) == 1; }, 3s));
    ASSERT_TRUE(hold_until(
        "guidance_panel", guidance_panel::HDG_UP_AREA,
        [&] {
            const double right = std::fmod(number(SELECTED_HEADING) - number(HEADING) + 360, 360);
            return right >= 30 && right < 180;
        },
        10s))
        << "bug " << number(SELECTED_HEADING) << " at heading " << number(HEADING);
    ASSERT_TRUE(hold_until(
        "guidance_panel", guidance_panel::ASEL_UP_AREA,
        [&] { return number(SELECTED_ALTITUDE) >= number(ALTITUDE) + 2500; }, 10s))
        << "selected " << number(SELECTED_ALTITUDE) << " at " << number(ALTITUDE);

    // The director asks for the climb before the aircraft flies it.
    const host::Gauge& pfd = *panel->find("pfd_display");
    const auto above = pilot::director_pitch_bar_above_symbol(Picture(pfd));
    ASSERT_TRUE(above) << "no flight-director pitch bar";
    EXPECT_GT(*above, 5) << "command " << number(FD_PITCH) << " at pitch " << number(PITCH);

    ASSERT_TRUE(hold_until(
        "vertical_speed_knob", vertical_speed_knob::UP_AREA, [&] { return number(SELECTED_VERTICAL_SPEED) >= 1500; },
        10s))
        << "selected " << number(SELECTED_VERTICAL_SPEED) << " ft/min";
    ASSERT_TRUE(run_until(
        [&] {
            return number(VERTICAL_SPEED) > 8 && std::fabs(number(BANK)) > 8 && number(GLIDESLOPE_AVAILABLE) == 1 &&
                   std::fabs(number(GLIDESLOPE_DEVIATION)) > 30 && std::fabs(number(COURSE_DEVIATION)) > 20;
        },
        40s))
        << "climbing " << number(VERTICAL_SPEED) << " ft/s, bank " << number(BANK) << ", glideslope "
        << number(GLIDESLOPE_DEVIATION) << " (" << number(GLIDESLOPE_AVAILABLE) << "), course "
        << number(COURSE_DEVIATION);

    const Picture primary(pfd), standby(*panel->find("standby_attitude"));
    for (const auto& [picture, attitude] : {std::pair{&primary, pilot::PFD}, {&standby, pilot::STANDBY}}) {
        SCOPED_TRACE(attitude.gauge);
        EXPECT_EQ(pilot::just_below_symbol(*picture, attitude), pilot::Seen::Sky) << "pitch " << number(PITCH);
        EXPECT_EQ(pilot::far_below_symbol(*picture, attitude), pilot::Seen::Ground) << "pitch " << number(PITCH);
        const auto higher = pilot::horizon_right_end_higher(*picture, attitude);
        ASSERT_TRUE(higher) << "no horizon at both ends";
        EXPECT_GT(*higher, 3) << "bank " << number(BANK);
    }
    const auto below = pilot::glideslope_pointer_below_centre(primary);
    const auto right = pilot::deviation_bar_right_of_centre(primary);
    ASSERT_TRUE(below && right);
    EXPECT_GT(*below, 5) << "glideslope deviation " << number(GLIDESLOPE_DEVIATION);
    EXPECT_LT(*right, -5) << "course deviation " << number(COURSE_DEVIATION);
    std::printf("broken off: pitch %.1f, bank %.1f, %.0f ft/min, glideslope %.0f, course %.0f\n", number(PITCH),
                number(BANK), number(VERTICAL_SPEED) * 60, number(GLIDESLOPE_DEVIATION), number(COURSE_DEVIATION));
}

class ColdAndDark : public FlightGearTest {
protected:
    static void SetUpTestSuite() { start_flightgear("cold-and-dark"); }

    void SetUp() override {
        link_panel({"panel_state", "electrical_panel", "left_starter", "right_starter", "fuel_panel"});
        // The panel starts before FlightGear runs, as it may for a pilot: panel_state's
        // first draw asks for both fuel valves, and the link keeps the request until
        // FlightGear is there to hear it.
        panel->start();
        ASSERT_TRUE(run_until([&] { return link->status().records > 36; }, 100s))
            << "no FlightGear records within 100 s";
    }

    // The starter knob of an engine turned to START from its bar, as a pilot does (the
    // lit frame to the dark frame, then the knob itself); the engine cranks, lights past
    // 20 % N2 and runs up to idle while the knob lets go by itself.
    void start_engine(const starter::Side& side, std::uint32_t n1_token) {
        SCOPED_TRACE(side.module);
        host::Gauge& knob = *panel->find(side.module);
        const auto picture = [&] { return knob.states()[starter::element::KNOB_ICON].image; };
        ASSERT_TRUE(click(side.module, side.bar_area));
        ASSERT_TRUE(click(side.module, side.knob_area));
        ASSERT_EQ(picture(), starter::KNOB_START);
        const auto turned = Clock::now();
        ASSERT_TRUE(run_until([&] { return sent(side.starter_event); }, 1s)) << "the knob at START sends nothing";
        ASSERT_TRUE(run_until([&] { return number(side.n2_token) > 3; }, 5s))
            << "the engine does not crank: N2 " << number(side.n2_token);
        ASSERT_TRUE(run_until([&] { return number(side.n2_token) > 60; }, 45s))
            << "not at idle: N2 " << number(side.n2_token) << ", N1 " << number(n1_token);
        EXPECT_GT(number(n1_token), 20);
        EXPECT_EQ(picture(), starter::KNOB_DARK) << "the knob let go past the cutout";
        EXPECT_FALSE(sent(side.starter_event));
        std::printf("%s: START to N2 60 %% in %.1f s\n", side.module,
                    std::chrono::duration<double>(Clock::now() - turned).count());
    }
};

TEST_F(ColdAndDark, EnginesStartedFromThePanel) {
    // On the runway's solid ground, not on water: not crashed, the aircraft standing.
    ASSERT_TRUE(run_until([&] { return link->status().above_ground_ft.has_value(); }, 5s));
    const auto grounded = [&] {
        const flightgear_link::LinkStatus s = link->status();
        return s.state == flightgear_link::LinkStatus::State::Live && std::fabs(*s.above_ground_ft) < 15 &&
               number(CABIN_RATE_AUTO_FLAP_FLAG) == 1;
    };
    EXPECT_FALSE(run_until([&] { return !grounded(); }, 5s))
        << link->status().state_name() << ", " << link->status().above_ground_ft.value_or(-1) << " ft above ground";

    // Dark: battery off, both engines still; the panel's start-up pair opens both valves.
    ASSERT_TRUE(run_until([&] { return number(FUEL_VALVE_ENG1) == 1 && number(FUEL_VALVE_ENG2) == 1; }, 5s))
        << "fuel valves " << number(FUEL_VALVE_ENG1) << ", " << number(FUEL_VALVE_ENG2);
    EXPECT_EQ(number(MASTER_BATTERY), 0);
    for (std::uint32_t n : {N1_ENG1, N2_ENG1, N1_ENG2, N2_ENG2}) EXPECT_LT(number(n), 1) << "token " << n;

    // The battery on: the bus powered from it, and the panel with it.
    ASSERT_TRUE(click("electrical_panel", electrical_panel::BATTERY_AREA, evt::MASTER_BATTERY_TOGGLE));
    ASSERT_TRUE(run_until(
        [&] {
            return number(MASTER_BATTERY) == 1 && panel->shared(frame::var::POWER) == 1 && number(MAIN_BUS_VOLTAGE) > 0;
        },
        3s))
        << "battery " << number(MASTER_BATTERY) << ", bus " << number(MAIN_BUS_VOLTAGE) << " V";
    EXPECT_NEAR(number(MAIN_BUS_VOLTAGE), 24, 1);

    // Engine 1 to idle with engine 2 still dark, then engine 2.
    start_engine(starter::LEFT, N1_ENG1);
    if (HasFatalFailure()) return;
    EXPECT_LT(number(N2_ENG2), 1);
    start_engine(starter::RIGHT, N1_ENG2);
    if (HasFatalFailure()) return;
    EXPECT_GT(number(N2_ENG1), 60);

    // The generators on line: the bus at their 28 V.
    ASSERT_TRUE(click("electrical_panel", electrical_panel::GEN1_AREA, evt::GENERATOR1_TOGGLE));
    ASSERT_TRUE(click("electrical_panel", electrical_panel::GEN2_AREA, evt::GENERATOR2_TOGGLE));
    EXPECT_TRUE(run_until(
        [&] {
            return number(GENERATOR1) == 1 && number(GENERATOR2) == 1 && number(GENERATOR1_VOLTAGE) > 27 &&
                   number(GENERATOR2_VOLTAGE) > 27 && number(MAIN_BUS_VOLTAGE) > 27;
        },
        3s))
        << "generators " << number(GENERATOR1) << "/" << number(GENERATOR2) << " at " << number(GENERATOR1_VOLTAGE)
        << "/" << number(GENERATOR2_VOLTAGE) << " V, bus " << number(MAIN_BUS_VOLTAGE) << " V";

    // Fuel valve 1 closed: engine 1 runs down and its generator drops off; engine 2 and
    // its generator carry on.
    ASSERT_TRUE(click("fuel_panel", fuel_panel::VALVE_1_AREA, evt::ENG1_FUEL_VALVE));
    ASSERT_TRUE(run_until([&] { return number(FUEL_VALVE_ENG1) == 0; }, 3s));
    EXPECT_TRUE(run_until([&] { return number(N2_ENG1) < 20; }, 30s)) << "N2 " << number(N2_ENG1);
    EXPECT_LT(number(GENERATOR1_VOLTAGE), 1);
    EXPECT_EQ(number(FUEL_VALVE_ENG2), 1);
    EXPECT_GT(number(N2_ENG2), 60);
    EXPECT_GT(number(MAIN_BUS_VOLTAGE), 27);

    const flightgear_link::LinkStatus s = link->status();
    EXPECT_EQ(s.state, flightgear_link::LinkStatus::State::Live);
    EXPECT_EQ(s.wrong_size + s.bad_footer, 0u);
}

// From where the engine start left it: a new panel's start-up pair opens valve 1 again,
// engine 1 is started, and the aircraft is flown off the runway by the host's flight
// controls alone: brakes off, full thrust, a take-off roll that accelerates, rotation
// and a climb.
TEST_F(ColdAndDark, TakesOffByHand) {
    ASSERT_TRUE(run_until([&] { return number(FUEL_VALVE_ENG1) == 1 && number(FUEL_VALVE_ENG2) == 1; }, 5s));
    if (number(N2_ENG1) < 60) start_engine(starter::LEFT, N1_ENG1);
    if (HasFatalFailure()) return;
    ASSERT_GT(number(N2_ENG2), 60);
    if (number(PARKING_BRAKE) != 0) {
        link->key_event({evt::PARKING_BRAKE, 0});
        ASSERT_TRUE(run_until([&] { return number(PARKING_BRAKE) == 0; }, 3s));
    }
    const double runway_ft = number(ALTITUDE);
    link->control(host::FlightControl::Thrust, 1);
    link->control(host::FlightControl::PitchTrim, 0.2);
    ASSERT_TRUE(run_until([&] { return number(THRUST_LEVER_LEFT) > 16000 && number(THRUST_LEVER_RIGHT) > 16000; }, 3s));

    // The roll: the ground speed rising, ten seconds after the levers went up.
    run_until([] { return false; }, 5s);
    const double early = number(GROUND_SPEED);
    run_until([] { return false; }, 10s);
    EXPECT_GT(number(GROUND_SPEED), early + 20) << early << " -> " << number(GROUND_SPEED) << " kt";

    // Rotation at 140 kt, then the nose held near 10 degrees up.
    ASSERT_TRUE(run_until([&] { return number(AIRSPEED) > 140; }, 60s)) << number(AIRSPEED) << " kt";
    const auto fly_pitch = [&](double degrees) {
        const double up = -number(PITCH);  // the catalogue's pitch is + nose down
        link->control(host::FlightControl::Pitch, std::clamp((degrees - up) * 0.08, -0.6, 0.8));
    };
    const bool climbed = run_until(
        [&] {
            fly_pitch(10);
            return number(ALTITUDE) > runway_ft + 500 && number(CABIN_RATE_AUTO_FLAP_FLAG) == 0;
        },
        60s);
    EXPECT_TRUE(climbed) << "at " << number(ALTITUDE) - runway_ft << " ft above the runway, " << number(AIRSPEED)
                         << " kt, pitch " << -number(PITCH);
    EXPECT_GT(number(VERTICAL_SPEED), 5) << "ft/s";
    EXPECT_NE(link->status().state, flightgear_link::LinkStatus::State::Crashed);
    std::printf("by hand: %.0f ft above the runway at %.0f kt, pitch %.1f up, %.0f ft/min\n",
                number(ALTITUDE) - runway_ft, number(AIRSPEED), -number(PITCH), number(VERTICAL_SPEED) * 60);
}

}  // namespace
