// Saved flights and resets with the real modules of the default cockpit: a flight saved and
// flown on agrees with itself, a reset leaves nothing of the panel behind, a saved flight's
// file is refused plainly when it is broken, and the hand-flown circuit lands softly on
// the runway it left.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "aircraft_model/aircraft_model.h"
#include "frame/catalogue.h"
#include "host/layout.h"
#include "host/renderer.h"
#include "host/script.h"
#include "simulators/registry.h"
#include "state.h"

namespace {

namespace fs = std::filesystem;
namespace tok = frame::tok;

// The default cockpit run by scripts, as panelhost runs them, from the source folder.
struct Cockpit : ::testing::Test {
    Cockpit() {
        fs::current_path(PANEL_SOURCE_DIR);
        panel.attach_sound_library(PANEL_SOUND_LIBRARY);  // else every module looks for it at every update
    }

    int run(const std::string& text) {
        host::ScriptHooks hooks = view.hooks();
        hooks.simulator = [this](const std::string& name) -> host::Simulator& { return chosen.choose(name, &panel); };
        hooks.save = [this](const fs::path& file) { chosen.save(panel, file); };
        host::Script script(panel, tokens, PANEL_MODULE_DIR, out, err, hooks);
        return script.run_text(text, "cockpit.panel");
    }
    aircraft_model::AircraftModel& model() { return dynamic_cast<aircraft_model::AircraftModel&>(panel.simulator()); }
    std::string flight(const std::string& name) { return ::testing::TempDir() + name; }

    host::TokenStore tokens;
    simulators::ScriptSimulators chosen{tokens};
    host::Panel panel{tokens};
    host::Renderer renderer;
    host::PanelView view{panel, renderer, PANEL_MODULE_DIR, err};
    std::ostringstream out, err;
};

TEST_F(Cockpit, ASavedFlightFliesOnAsItWas) {
    const std::string file = flight("cruise.toml");
    // In cruise with the APU running and the engine page's range changed.
    ASSERT_EQ(run("sim cruise\nlayout layouts/cockpit.toml\ntick 2\n"
                  "click apu_panel 34 17\ntick 541\nshared range 2\ntick 100\nsave " +
                  file + "\n"),
              0)
        << err.str();
    const aircraft_model::Quantities saved = model().save();
    ASSERT_EQ(panel.shared(frame::var::AVAIL), 2);

    // Elsewhere, then back into the flight: the same aircraft, the panel's switches back.
    ASSERT_EQ(run("sim cold-and-dark\ntick 50\nsim " + file + "\n"), 0) << err.str();
    const aircraft_model::Quantities loaded = model().save();
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].first, saved[i].first);
        // One cycle of flight since: the panel's restart ran one.
        if (loaded[i].first.starts_with("flight.") || loaded[i].first.starts_with("engine") ||
            loaded[i].first.starts_with("clock.") || loaded[i].first.starts_with("fuel.") ||
            loaded[i].first.starts_with("electrics.battery_charge") || loaded[i].first.starts_with("surfaces."))
            EXPECT_NEAR(loaded[i].second, saved[i].second, 0.02 * std::max(1.0, std::fabs(saved[i].second)))
                << saved[i].first;
        else
            EXPECT_EQ(loaded[i].second, saved[i].second) << saved[i].first;
    }
    EXPECT_EQ(panel.shared(frame::var::AVAIL), 2);
    EXPECT_EQ(panel.shared(frame::var::APU), 1);
    EXPECT_EQ(panel.shared(frame::var::RANGE), 2);
    ASSERT_EQ(run("tick 10\nexpect token AP_ENGAGED = 1\nexpect shared power 1\nexpect token MAIN_BUS_VOLTAGE = 28\n"),
              0)
        << err.str();
}

// After a reset the panel is as freshly loaded: no switch, knob or page of the flight
// before stays, and the aircraft's fuel feed agrees with the selector.
TEST_F(Cockpit, AResetFromCruiseLeavesNoPanelStateBehind) {
    ASSERT_EQ(run("sim cruise\nlayout layouts/cockpit.toml\ntick 2\n"
                  "click apu_panel 34 17\nclick fuel_panel 23 56\nclick fuel_panel 76 56\nclick fuel_panel 47 10\n"
                  "shared range 3\ntick 600\nexpect shared pumpa 1\nexpect shared avail 2\n"
                  "expect value fuel_panel 21 1\n"),
              0)
        << err.str();
    auto simulation = simulators::make("cruise", tokens);  // as the live cockpit has it
    panel.set_simulator(simulation->simulator());
    simulation->restart(panel, "cold-and-dark");
    panel.cycle(3);
    for (const host::SharedVariable& v : panel.shared()) EXPECT_EQ(*v.storage, 0) << v.name;
    EXPECT_EQ(panel.find("fuel_panel")->states()[21].values[0], 0) << "the selector at L";
    EXPECT_EQ(panel.find("apu_panel")->states()[1].values[0], 0) << "the APU knob at OFF";
    EXPECT_EQ(tokens.number(tok::AP_ENGAGED), 0);
    EXPECT_EQ(tokens.number(tok::MASTER_BATTERY), 0);
    const auto& model = dynamic_cast<aircraft_model::AircraftModel&>(simulation->simulator());
    EXPECT_EQ(model.state().fuel.feed, aircraft_model::FuelFeed::Left) << "as the selector shows";
}

TEST_F(Cockpit, ABrokenFlightIsRefusedNamingWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[aircraft.flight]\nlatitude = \"north\"\n", ".toml:2: latitude is no number"},
        {"[aircraft.flight]\nwarp = 9\n", "unknown saved quantity 'flight.warp'"},
        {"[aircraft.flight]\non_ground = 0.5\n", "saved quantity flight.on_ground cannot be 0.5"},
        {"[aircraft.fuel]\nfeed = 3\n", "saved quantity fuel.feed cannot be 3"},
        {"[aircraft.flight]\naltitude = inf\n", "saved quantity flight.altitude is not a number"},
        {"[panel]\npower = 4294967296\n", ".toml:2: power is no 32-bit whole number"},
        {"[weather]\nwind = 3\n", ".toml:1: unknown weather (expected the tables aircraft and panel)"},
        {"[aircraft\n", ".toml:1:"},
    };
    for (const Case& c : cases) {
        const std::string file = flight("broken.toml");
        std::ofstream(file) << c.text;
        try {
            run("sim " + file + "\n");
            ADD_FAILURE() << c.text << ": taken";
        } catch (const host::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    try {
        run("sim " + flight("nowhere.toml") + "\n");
        ADD_FAILURE() << "a missing file taken";
    } catch (const host::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere.toml"), std::string::npos) << e.what();
    }
}

// The circuit of scenarios/, flown by its control lines: it touches down on the runway it
// took off from, softly, and stops on it.
TEST_F(Cockpit, TheHandFlownCircuitLandsSoftlyOnTheRunway) {
    std::ifstream in("scenarios/hand_flown_circuit.panel");
    const std::string script{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(run(script), 0) << err.str();
    const aircraft_model::Flight& f = model().state().flight;
    EXPECT_TRUE(f.on_ground);
    EXPECT_GT(f.touchdown_vertical_speed, 0);
    const double feet_a_minute = f.touchdown_vertical_speed * 60 / 0.3048;
    RecordProperty("touchdown_feet_a_minute", std::to_string(feet_a_minute));
    EXPECT_LT(feet_a_minute, 600) << "at touchdown";
    // On runway 27: west of its threshold, within its 2700 m, and near its centre line.
    const double west = (10.766216 - f.longitude) * 111195 * std::cos(48.25 * M_PI / 180);
    const double north = (f.latitude - 48.249999) * 111195;
    EXPECT_GT(west, 300);
    EXPECT_LT(west, 2700);
    EXPECT_LT(std::fabs(north), 20);
    EXPECT_EQ(f.tas, 0);
}

}  // namespace
