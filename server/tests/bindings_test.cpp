// The bindings file: the default one fits the cockpit's controls; a bad binding stops
// the start, naming the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../src/bindings.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

class BindingsTest : public PanelFixture {
protected:
    // Builds the controls from the panel as it stands, so a test must call start() before this.
    // The process id keeps test processes running side by side off each other's file.
    std::string json(const std::string& text) {
        const auto file =
            std::filesystem::temp_directory_path() / ("bindings_test_" + std::to_string(getpid()) + ".toml");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before it is read.
        std::ofstream(file) << text;
        const host::Controls controls(panel);
        try {
            std::string out = server::bindings_json(file, controls);
            std::filesystem::remove(file);
            return out;
        } catch (...) {
            // The file goes on failure too, and the rethrow hands the original error to the test,
            // which examines its message.
            std::filesystem::remove(file);
            throw;
        }
    }
};

TEST_F(BindingsTest, TheDefaultBindingsNameTheCockpitsControls) {
    // Loads every module in the directory rather than a chosen few, so the default bindings are
    // held against the full set of gauges.
    for (const auto& entry : std::filesystem::directory_iterator(PANEL_MODULE_DIR))
        if (entry.path().extension() == ".so") panel.load(entry.path());
    panel.start();
    const host::Controls controls(panel);
    const std::string out =
        server::bindings_json(std::filesystem::path(PANEL_SOURCE_DIR) / "server/bindings.toml", controls);
    // Only fragments are sought, so other default bindings can change without touching this test.
    EXPECT_NE(out.find(R"("G":"click gear_lever.LEVER")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("1":"flight pitch")"), std::string::npos) << out;
}

TEST_F(BindingsTest, ABadBindingNamesItsLine) {
    start({"gear_lever", "guidance_panel"});
    // The table missing from the input still comes out, as an empty "buttons". The half axis "0+"
    // may turn a knob, whereas the whole axis "0" is refused a click below.
    EXPECT_EQ(json("[keys]\nG = \"click gear_lever.LEVER\"\n[gamepad.axes]\n\"0+\" = \"turn guidance_panel.HDG 1\"\n"),
              R"({"keys":{"G":"click gear_lever.LEVER"},"buttons":{},"axes":{"0+":"turn guidance_panel.HDG 1"}})");
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"[keys]\nG = \"click gear_lever.NOTHING\"\n", ":2: G: unknown control 'gear_lever.NOTHING'"},
             Case{"[keys]\nG = 5\n", ":2: G: an action must be a string"},
             Case{"[keys]\n\"G G\" = \"click gear_lever.LEVER\"\n", "'G G': expected a key"},
             Case{"[keys]\n\"Shift+Slash\" = \"click gear_lever.LEVER\"\n", "expected a key"},
             Case{"[gamepad.buttons]\nA = \"click gear_lever.LEVER\"\n", "'A': expected a button number"},
             Case{"[gamepad.axes]\n0 = \"click gear_lever.LEVER\"\n", "a whole axis drives a flight control"},
             Case{"[gamepad.axes]\n0 = \"flight warp\"\n", "expected flight <control>"},
             Case{"[gamepad.axes]\n0 = \"flight pitch 2\"\n", "expected flight <control>"},
             Case{"[mouse]\n", "unknown table 'mouse'"},
             Case{"[keys\n", ":1: "},
         }) {
        SCOPED_TRACE(c.text);
        try {
            // Returning normally is the failure here; the line after it runs only when the bad
            // text was accepted.
            json(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// One bindings file serves every layout: a binding on a module the layout does not place is
// left out and named, while a bad name on a module it does place still stops the start.
TEST_F(BindingsTest, BindingsOfModulesNotPlacedArePassedOver) {
    start({"gear_lever"});
    // Written by hand because json() passes no list to receive the bindings left out.
    const auto file = std::filesystem::temp_directory_path() / ("bindings_test_" + std::to_string(getpid()) + ".toml");
    std::ofstream(file) << "[keys]\nG = \"click gear_lever.LEVER\"\nB = \"click electrical_panel.BATTERY\"\n";
    const host::Controls controls(panel);
    std::vector<std::string> passed_over;
    const std::string out = server::bindings_json(file, controls, &passed_over);
    std::filesystem::remove(file);
    EXPECT_EQ(out, R"({"keys":{"G":"click gear_lever.LEVER"},"buttons":{},"axes":{}})");
    // Asserted rather than expected, since the next line indexes the first entry.
    ASSERT_EQ(passed_over.size(), 1u);
    // B stands on the third line of the text, after the header and G, and the message must point
    // there.
    EXPECT_NE(passed_over[0].find(":3: B: no electrical_panel in this layout"), std::string::npos) << passed_over[0];
}

}  // namespace
