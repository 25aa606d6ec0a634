// The script verb `sim NAME`, and a panel taking the model behind its tokens.
#include <sstream>
#include <stdexcept>

#include "host/panel.h"
#include "host/script.h"
#include "rig.h"

namespace model_test {
namespace {

// A panel on a token store with the model made on the first `sim`, as panelhost has it.
struct Scripted : ::testing::Test {
    host::Simulator& aircraft(const std::string& state) {
        if (!model) model = std::make_unique<aircraft_model::AircraftModel>(tokens, state);
        else model->start(state);
        return *model;
    }
    int run(const std::string& text, bool with_simulators = true) {
        host::ScriptHooks hooks;
        if (with_simulators) hooks.simulator = [this](const std::string& state) -> host::Simulator& { return aircraft(state); };
        host::Script script(panel, tokens, ".", out, err, hooks);
        return script.run_text(text, "flight.panel");
    }
    std::string error_of(const std::string& text, bool with_simulators = true) {
        try {
            run(text, with_simulators);
        } catch (const host::ScriptError& e) {
            return e.what();
        }
        return "no error";
    }

    host::TokenStore tokens;
    std::unique_ptr<aircraft_model::AircraftModel> model;
    host::Panel panel{tokens};
    std::ostringstream out, err;
};

TEST_F(Scripted, SimPutsTheModelBehindTheTokens) {
    EXPECT_EQ(run("tick 5\nsim cruise\ntick\n"), 0);
    EXPECT_EQ(&panel.simulator(), model.get());
    EXPECT_EQ(tokens.number(tok::AP_ENGAGED), 1);
    EXPECT_EQ(tokens.number(tok::TICK), 6);  // the tick runs on
    // A token line sets the model's quantity; the model moves it from there.
    EXPECT_EQ(run("sim cold-and-dark\ntoken N2_ENG1 40\ntick\n"), 0);
    EXPECT_EQ(tokens.number(tok::AP_ENGAGED), 0);
    EXPECT_NEAR(tokens.number(tok::N2_ENG1), 40 * (1 - 1.0 / 90), 1e-9);
    EXPECT_EQ(tokens.number(tok::TICK), 7);
}

TEST_F(Scripted, ErrorsNameTheFileAndLine) {
    EXPECT_EQ(error_of("tick\nsim hangar\n"), "flight.panel:2: unknown initial state 'hangar' (expected cold-and-dark or cruise)");
    EXPECT_EQ(error_of("sim\n"), "flight.panel:1: usage: sim <name>");
    EXPECT_EQ(error_of("sim cruise extra\n"), "flight.panel:1: usage: sim <name>");
    EXPECT_EQ(error_of("sim cruise\n", false), "flight.panel:1: simulators are not available here");
    EXPECT_EQ(&panel.simulator(), &tokens);
}

TEST(PanelSimulator, RefusesASimulatorOnOtherSlots) {
    host::TokenStore tokens, elsewhere;
    aircraft_model::AircraftModel own(tokens), foreign(elsewhere);
    host::Panel panel(tokens);
    EXPECT_THROW(panel.set_simulator(foreign), std::invalid_argument);
    EXPECT_EQ(&panel.simulator(), &tokens);
    panel.set_simulator(own);
    EXPECT_EQ(&panel.simulator(), &own);
    panel.set_simulator(tokens);  // and back to the plain store
    EXPECT_EQ(&panel.simulator(), &tokens);
}

}  // namespace
}  // namespace model_test
