// The panel-state module: owner of the twenty shared variables and of the power rule.
#include <cmath>
#include <limits>

#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

// Runs the panel_state module inside a test panel and observes it through what it shares: its
// elements, the shared variables, the events it sends and the power value it computes. The fixture
// loads and starts the module. The tests then write tokens and shared variables, run a draw or a
// whole cycle, and read the variables back. The first draw has effects of its own, so tests of
// later behaviour must get past it first.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct PanelStateTest : PanelFixture {
    host::Gauge* state = nullptr;
    void SetUp() override {
        // load_module hands back a reference, and the fixture keeps its address so that tests can
        // compare owners and event senders with this gauge. The module must be loaded before the
        // panel is started.
        state = &load_module("panel_state");
        panel.start();
    }
};

TEST_F(PanelStateTest, DrawsOnlyItsBackgroundAndHasNoMouseArea) {
    expect_elements(*state, {{0, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {state->width(), state->height()}}});
    EXPECT_EQ(state->elements().size(), 1u);
    expect_areas(*state, {});
}

TEST_F(PanelStateTest, RegistersTheTwentyInOrderAndWithdrawsThemAtKill) {
    std::vector<std::string> names;
    for (const host::SharedVariable& v : panel.shared()) {
        names.push_back(v.name);
        // Ownership is compared by address, so a variable registered by another gauge fails here
        // even if its name is right.
        EXPECT_EQ(v.owner, state) << v.name;
        EXPECT_EQ(*v.storage, 0) << v.name;
    }
    // Comparing whole vectors checks the count, the names and their order at once.
    EXPECT_EQ(names, panel_variables());
    EXPECT_TRUE(panel.warnings().empty());

    panel.stop();
    EXPECT_TRUE(panel.shared().empty());
}

TEST_F(PanelStateTest, IsOneStaticImageWithNoMouseAreas) {
    ASSERT_EQ(state->elements().size(), 1u);
    EXPECT_EQ(state->elements()[0]->kind, frame::KIND_STATIC_IMAGE);
    EXPECT_EQ(state->elements()[0]->resource_id, 0x100u);
    EXPECT_TRUE(state->areas().empty());
}

TEST_F(PanelStateTest, FirstDrawZeroesAllButPowerAndSendsBothValveEvents) {
    // The value 9 is one that zeroing cannot leave behind, so any variable the first draw misses
    // still shows it.
    for (const std::string& name : panel_variables()) panel.set_shared(name, 9);
    panel.draw(*state);

    for (const std::string& name : panel_variables()) EXPECT_EQ(shared(name), name == "power" ? 9 : 0) << name;
    ASSERT_EQ(panel.events().size(), 2u);
    EXPECT_EQ(events(panel), (Events{{0x103BE, 0}, {0x103BF, 0}}));
    EXPECT_EQ(panel.events()[0].gauge, state);

    // Seeding again and drawing a second time shows that the reset happens once: the nines stay,
    // and the event count is still the two from the first draw.
    for (const std::string& name : panel_variables()) panel.set_shared(name, 9);
    panel.draw(*state);
    for (const std::string& name : panel_variables()) EXPECT_EQ(shared(name), 9) << name;
    EXPECT_EQ(panel.events().size(), 2u);
}

// One row of the power rule: two token values and the shared avail go in, and the power expected
// after one cycle comes out.
struct PowerCase {
    const char* what;
    double voltage;
    double battery;
    std::int32_t avail;
    std::int32_t power;
};

TEST_F(PanelStateTest, PowerRule) {
    // Together the rows say that power is 1 when the battery switch is exactly 1 and either the
    // voltage is above 17 or avail is 2. A voltage that is not a number fails the comparison with
    // 17, so that row gives 0 with avail 0 but 1 with avail 2.
    const PowerCase cases[] = {
        {"voltage exactly 17 is not enough", 17.0, 1, 0, 0},
        {"voltage above 17", 17.1, 1, 0, 1},
        {"battery switch at 0.5", 24, 0.5, 0, 0},
        {"battery switch at 2", 24, 2, 0, 0},
        {"battery switch off", 24, 0, 0, 0},
        {"battery switch just under 1", 24, 0.9999, 0, 0},
        {"APU available without voltage", 0, 1, 2, 1},
        {"APU available but switch off", 0, 0, 2, 0},
        {"APU switched on but not available", 0, 1, 1, 0},
        {"APU available and voltage", 24, 1, 2, 1},
        {"voltage not a number", NaN, 1, 0, 0},
        {"voltage not a number, APU available", NaN, 1, 2, 1},
        {"battery switch not a number", 24, NaN, 2, 0},
        {"voltage infinite", inf, 1, 0, 1},
    };
    panel.cycle();  // past the first draw, which zeroes avail
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.what);
        tokens.set_number(frame::tok::BATTERY_VOLTAGE, c.voltage);
        tokens.set_number(frame::tok::MASTER_BATTERY, c.battery);
        panel.set_shared("avail", c.avail);
        // Seeding the opposite of the expected value means a skipped write cannot pass: a row
        // expecting 1 starts from 0.
        panel.set_shared("power", 1 - c.power);  // written on every update, changed or not
        panel.cycle();
        EXPECT_EQ(shared("power"), c.power);
        // avail is an input of the rule, so the update must leave it as the row set it.
        EXPECT_EQ(shared("avail"), c.avail);
    }
}

// A display links power and writes 0 to it at its own first draw; panel state puts the
// computed value back at its next update, and the display's cover follows.
TEST_F(PanelStateTest, ADisplaysFirstDrawDarkensItUntilTheNextUpdate) {
    // The display joins after panel_state has been loaded and started by the fixture, so the panel
    // is started again with both present.
    host::Gauge& display = load_probe();
    panel.start();
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);

    // The inputs already satisfy the rule here, yet power reads 0 afterwards, because the
    // display's first draw writes its 0 after panel_state has computed 1.
    panel.cycle();
    EXPECT_EQ(shared("power"), 0);
    EXPECT_FALSE(hidden(display, probe::ICON)) << "the cover shows while power is 0";

    panel.cycle();
    EXPECT_EQ(shared("power"), 1);
    EXPECT_TRUE(hidden(display, probe::ICON)) << "the cover hides on the same draw";
}

}  // namespace
