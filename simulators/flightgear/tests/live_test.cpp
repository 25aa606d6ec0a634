// End to end with a real FlightGear: starts it headless with the regional twin on an ILS
// approach, links the panel to it and checks values in and commands out through the
// real modules. Runs in a loopback-only network namespace (see the CTest entry).
//
// The gear lever, flap lever, thrust levers, guidance panel and radio units have no
// module yet: their events go to the link directly, as those modules' clicks would.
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
#include <thread>
#include <vector>

#include "flightgear_link/link.h"
#include "frame/catalogue.h"
#include "host/panel.h"
#include "landing_lights_panel/geometry.h"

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

class LiveFlightGear : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        flightgear_ = fork();
        if (flightgear_ == 0) {
            execl(PANEL_SOURCE_DIR "/scripts/flightgear", "flightgear", "--headless", "--state", "approach",
                  "--out-port", "5510", "--in-port", "5511", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    static void TearDownTestSuite() {
        if (flightgear_ > 0) {
            kill(flightgear_, SIGTERM);
            waitpid(flightgear_, nullptr, 0);
        }
    }

    void SetUp() override {
        flightgear_link::LinkOptions options;
        options.record_port = 5510;
        options.command_port = 5511;
        link = flightgear_link::make_flightgear_link(tokens, options);
        panel = std::make_unique<host::Panel>(*link);
        panel->attach_sound_library(PANEL_SOUND_LIBRARY);
        for (const char* m : {"panel_state", "pfd_display", "landing_lights_panel"})
            panel->load(std::string(PANEL_MODULE_DIR) + "/" + m + ".so");
        panel->start();
        // FlightGear sends records about 3 s after start and flies from about 6 s.
        ASSERT_TRUE(run_until([&] { return link->status().records > 36 && tokens.number(AIRSPEED) > 80; }, 100s))
            << "no flying FlightGear within 100 s (" << link->status().state_name() << ", " << link->status().records
            << " records)";
    }

    // Panel cycles paced at 18 a second until the condition holds or the time is up.
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto start = Clock::now();
        auto next = start;
        while (Clock::now() - start < limit) {
            const double before = thread_cpu_seconds();
            panel->cycle(1);
            link_cpu += thread_cpu_seconds() - before;
            ++cycles;
            if (done()) return true;
            next += std::chrono::microseconds(1000000 / 18);
            std::this_thread::sleep_until(next);
        }
        return false;
    }
    void send(std::uint32_t event, std::uint32_t value = 0, int times = 1) {
        for (int i = 0; i < times; ++i) {
            link->key_event({event, value});
            run_until([] { return true; }, 1s);
        }
    }
    double number(std::uint32_t t) { return tokens.number(t); }

    static inline pid_t flightgear_ = -1;
    host::TokenStore tokens;
    std::unique_ptr<flightgear_link::FlightGearLink> link;
    std::unique_ptr<host::Panel> panel;
    double link_cpu = 0;
    long cycles = 0;
};

TEST_F(LiveFlightGear, ValuesInAndCommandsOut) {
    // Airspeed and altitude on the primary flight display: its tapes follow the tokens.
    const host::Gauge& pfd = *panel->find("pfd_display");
    run_until([] { return false; }, 1s);
    EXPECT_NEAR(pfd.states()[3].values[1], number(AIRSPEED), 1e-6);
    EXPECT_NEAR(pfd.states()[5].values[1], number(ALTITUDE), 1e-6);
    EXPECT_GT(number(AIRSPEED), 100);
    EXPECT_LT(number(AIRSPEED), 260);
    EXPECT_GT(number(ALTITUDE), 300);
    EXPECT_LT(number(ALTITUDE), 5000);

    // A click on the landing-lights switch of the real module, round trip timed.
    std::vector<double> latencies;
    host::Gauge& lights = *panel->find("landing_lights_panel");
    for (int i = 0; i < 6; ++i) {
        const double before = number(LANDING_LIGHTS);
        const frame::Rect a = landing_lights_panel::LANDING_AREA;
        ASSERT_TRUE(panel->press(lights, {a.x + a.width / 2, a.y + a.height / 2}));
        panel->release();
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
    send(evt::GEAR_LEVER);
    EXPECT_TRUE(run_until([&] { return number(GEAR_HANDLE) == (down ? 0 : 16384); }, 3s));
    EXPECT_TRUE(run_until([&] { return down ? number(GEAR_POSITION) < 12000 : number(GEAR_POSITION) > 4000; }, 8s))
        << number(GEAR_POSITION);

    // Flaps to 45: the flap position runs up past the 20 detent.
    const double flaps = number(FLAP_POSITION);
    send(evt::FLAP_DETENT_45);
    EXPECT_TRUE(run_until([&] { return number(FLAP_POSITION) > flaps + 1500; }, 10s)) << number(FLAP_POSITION);

    // Thrust levers toward full: the levers move and N1 follows.
    const double n1 = number(N1_ENG1), lever = number(THRUST_LEVER_LEFT);
    send(evt::THROTTLES_TOWARD_FULL, 0, 8);
    EXPECT_TRUE(run_until([&] { return number(THRUST_LEVER_LEFT) >= lever + 8 * 1024 - 1; }, 3s));
    EXPECT_TRUE(run_until([&] { return number(N1_ENG1) > n1 + 10; }, 10s)) << n1 << " -> " << number(N1_ENG1);

    // Heading knob five clicks right: the selected heading goes 5 degrees round.
    const double bug = number(SELECTED_HEADING);
    send(evt::HEADING_UP, 0, 5);
    EXPECT_TRUE(run_until([&] { return std::fabs(std::fmod(number(SELECTED_HEADING) - bug + 360, 360) - 5) < 0.01; }, 3s))
        << bug << " -> " << number(SELECTED_HEADING);

    // COM1: one megahertz up and one step of 50 kHz on the standby, then exchanged.
    const std::uint32_t active = tokens.slot(COM1_FREQUENCY)->value.packed;
    const std::uint32_t standby = tokens.slot(COM1_FREQUENCY_LOWER)->value.packed;
    send(evt::COM1_TUNE_STRIP4);
    send(evt::COM1_TUNE_STRIP3);
    ASSERT_TRUE(run_until([&] { return tokens.slot(COM1_FREQUENCY_LOWER)->value.packed != standby; }, 3s));
    const std::uint32_t tuned = tokens.slot(COM1_FREQUENCY_LOWER)->value.packed;
    send(evt::COM1_EXCHANGE);
    EXPECT_TRUE(run_until([&] { return tokens.slot(COM1_FREQUENCY)->value.packed == tuned; }, 3s));
    EXPECT_EQ(tokens.slot(COM1_FREQUENCY_LOWER)->value.packed, active);
    std::printf("COM1 standby %04x tuned to %04x, exchanged with %04x\n", standby, tuned, active);

    const flightgear_link::LinkStatus s = link->status();
    EXPECT_EQ(s.state, flightgear_link::LinkStatus::State::Live);
    EXPECT_EQ(s.wrong_size + s.bad_footer, 0u);
    std::printf("link: %llu records, %llu commands; panel cycle with the link %.1f us CPU on average over %ld cycles\n",
                static_cast<unsigned long long>(s.records), static_cast<unsigned long long>(s.commands),
                link_cpu / static_cast<double>(cycles) * 1e6, cycles);
}

}  // namespace
