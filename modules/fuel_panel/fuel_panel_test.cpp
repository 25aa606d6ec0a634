// The fuel panel: its declaration, the pump rule against power, the pump, valve and
// selector clicks, the first-draw reset and its pictures.
#include <cstdint>
#include <limits>
#include <string>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace fuel_panel;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "fuel_panel";

using element::PUMP_A, element::PUMP_B, element::VALVE_1, element::VALVE_2;
// The plain name SELECTOR is the image number 0x1300 from geometry.h, so the selector's element
// number, 21, needs a name of its own here.
constexpr std::size_t SELECTOR_ICON = element::SELECTOR;

// Starts the gauges but runs no cycle, so the fuel panel's first draw is still to come when a test
// begins. Tests of the first-draw reset use this fixture directly; the others use FuelPanel, which
// goes past it.
struct FuelPanelStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& fuel() { return gauge(GAUGE); }
    void click(const frame::Rect& area) { click_middle(GAUGE, area); }
    // Battery power through panel_state's rule (on or off).
    void powered(bool on) {
        // Only tokens change here: the shared power follows when a cycle runs panel_state's
        // update. The voltage is the same both ways, so the battery switch alone decides.
        tokens.set_number(frame::tok::MASTER_BATTERY, on ? 1 : 0);
        tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    }
    // A pump switch's position, as its picture shows it.
    std::int64_t pump_switch(std::size_t element) {
        // The draw comes first because the icon's image follows the switch only when drawn. The
        // position is the image's offset from the knob's first image: 0x1401 - 0x1400 = 1 is pump
        // A on. An element other than PUMP_A is taken for pump B.
        panel.draw(fuel());
        return image(GAUGE, element) - (element == PUMP_A ? 0x1400 : 0x1600);
    }
    // A click toggles, so the present position is read first and a switch already in place is left
    // alone. The click it may make is logged with its sound, so a test that counts sounds
    // afterwards must run a cycle first to clear the logs.
    void set_pump_switch(std::size_t element, std::int64_t on) {
        if (pump_switch(element) != on) click(element == PUMP_A ? PUMP_A_AREA : PUMP_B_AREA);
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_EQ(pump_switch(element), on);
    }
    std::size_t events_of(std::uint32_t id) {
        std::size_t n = 0;
        for (const host::SentEvent& e : panel.events()) n += e.id == id;
        return n;
    }
    // Expects the log to hold the sound of a single click, so the caller must have cleared it by a
    // cycle before clicking. The size is asserted first because the lines below index the first
    // entry.
    void expect_one_click_sound() {
        ASSERT_EQ(panel.sounds().size(), 1u);
        EXPECT_EQ(panel.sounds()[0].call, host::SoundCall::Play);
        EXPECT_STREQ(panel.sounds()[0].file.data(), "sound\\CLICK.WAV");
    }
};

struct FuelPanel : FuelPanelStarted {
    void SetUp() override {
        FuelPanelStarted::SetUp();
        // The fuel panel's first draw sets power to 0, so after one cycle it would still be 0; the
        // second lets panel_state's update write it again.
        panel.cycle(2);  // past the first draws and their events
    }
};

TEST_F(FuelPanel, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(fuel().elements().size(), element::COUNT);
    // The rows spell the numbers out instead of using geometry.h, so a changed constant there
    // fails here until the row is changed too. An icon's row ends with its number of images, as 3
    // for the selector; a caption's row has its text in place of the image.
    panel_test::expect_elements(fuel(), {
                                            {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {102, 117}},
                                            {element::PUMP_A, KIND_ICON, 0x1400, {7, 42}, {31, 30}, 2},
                                            {element::PUMP_B, KIND_ICON, 0x1600, {61, 42}, {31, 30}, 2},
                                            {element::VALVE_1, KIND_ICON, 0x1200, {6, 79}, {36, 34}, 2},
                                            {element::VALVE_2, KIND_ICON, 0x1200, {60, 79}, {36, 34}, 2},
                                            {element::TITLE, "FUEL", {39, 1}, {65, 11}},
                                            {element::ALL_CAPTION, "ALL", {42, 9}, {62, 11}},
                                            {element::PUMP_A_OFF, "OFF", {19, 37}, {85, 10}},
                                            {element::PUMP_B_OFF, "OFF", {71, 37}, {33, 10}},
                                            {element::PUMP_A_ON, "ON", {38, 49}, {66, 10}},
                                            {element::PUMP_B_ON, "ON", {90, 49}, {14, 10}},
                                            {element::PUMP_A_CAPTION, "PUMP A", {13, 71}, {91, 11}},
                                            {element::PUMP_B_CAPTION, "PUMP B", {70, 71}, {34, 11}},
                                            {element::VALVE_1_OFF, "OFF", {6, 79}, {98, 10}},
                                            {element::VALVE_1_ON, "ON", {40, 79}, {64, 10}},
                                            {element::VALVE_2_OFF, "OFF", {54, 79}, {50, 10}},
                                            {element::VALVE_2_ON, "ON", {93, 79}, {11, 10}},
                                            {element::VALVE_1_CAPTION, "VALVE 1", {12, 108}, {92, 11}},
                                            {element::VALVE_2_CAPTION, "VALVE 2", {64, 108}, {40, 11}},
                                            {element::RIGHT_CAPTION, "R", {63, 17}, {41, 11}},
                                            {element::LEFT_CAPTION, "L", {26, 17}, {78, 11}},
                                            {element::SELECTOR, KIND_ICON, 0x1300, {32, 14}, {31, 30}, 3},
                                        });

    // What the rows leave out: the declared flags, the valve knobs' tokens, every image
    // an icon can show, and the caption style (one caption on a pale background).
    panel_test::expect_declared_flags(fuel());
    // Each valve knob is bound to its own engine's token, so swapping the two would show valve 1's
    // state on valve 2's knob.
    EXPECT_EQ(panel_test::element<frame::Icon>(fuel(), VALVE_1).var.id, frame::tok::FUEL_VALVE_ENG1);
    EXPECT_EQ(panel_test::element<frame::Icon>(fuel(), VALVE_2).var.id, frame::tok::FUEL_VALVE_ENG2);
    const std::size_t icons[] = {PUMP_A, PUMP_B, VALVE_1, VALVE_2, SELECTOR_ICON};
    for (std::size_t i : icons) {
        const auto& icon = panel_test::element<frame::Icon>(fuel(), i);
        // Image numbers run on from the icon's first: a valve knob with count 2 needs 0x1200 and
        // 0x1201, the selector with count 3 needs 0x1300 to 0x1302.
        for (std::uint32_t k = 0; k < icon.count; ++k) EXPECT_TRUE(fuel().images().holds(icon.header.resource_id + k));
    }
    // This relies on the captions standing together in the chain, elements 5 to 20. An element of
    // another kind put between them would be checked as text.
    for (std::size_t i = element::TITLE; i <= element::LEFT_CAPTION; ++i)
        panel_test::expect_text_style(fuel(), {i}, {.background = i == element::VALVE_2_OFF ? 0x80FFFFu : 0xFFFFFFu});
}

TEST_F(FuelPanel, DeclaresSevenHandClickAreas) {
    // Each row is left, top, width and height, in declaration order: pump A, pump B, valve 1,
    // valve 2, then the selector's L, ALL and R.
    panel_test::expect_areas(fuel(), {{9, 43, 28, 26},
                                      {62, 43, 28, 26},
                                      {9, 81, 30, 28},
                                      {64, 81, 29, 27},
                                      {22, 15, 12, 14},
                                      {40, 5, 15, 11},
                                      {62, 17, 14, 14}});
}

// A pump runs while its switch is on and power is exactly 1; the two are independent.
TEST_F(FuelPanel, PumpRule) {
    // The last two cases hold the rule to power == 1: with both switches on and power 2, a plain
    // test for non-zero would run the pumps, while the comparison gives 0 for both.
    struct Case {
        const char* what;
        std::int64_t a_switch, b_switch;
        std::int32_t power;
        std::int32_t pumpa, pumpb;
    } const cases[] = {
        {"both on, powered", 1, 1, 1, 1, 1},
        {"both on, unpowered", 1, 1, 0, 0, 0},
        {"A on only", 1, 0, 1, 1, 0},
        {"B on only", 0, 1, 1, 0, 1},
        {"both off, powered", 0, 0, 1, 0, 0},
        {"power 2 is not power", 1, 1, 2, 0, 0},
        {"power -1 is not power", 1, 1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_pump_switch(PUMP_A, c.a_switch);
        set_pump_switch(PUMP_B, c.b_switch);
        // The update writes only 0 or 1, so a 7 still there afterwards shows that the write was
        // skipped.
        panel.set_shared("pumpa", 7);  // written on every update
        panel.set_shared("pumpb", 7);
        panel.set_shared("power", c.power);
        // Only the fuel panel's update runs. A whole cycle would also run panel_state's, which
        // writes power itself and would replace the value under test.
        panel.service(fuel(), frame::GAUGE_SERVICE_UPDATE);
        EXPECT_EQ(shared("pumpa"), c.pumpa);
        EXPECT_EQ(shared("pumpb"), c.pumpb);
    }
}

// The pumps stop while the panel is unpowered and run again, without a click, when
// power returns with the switch still on.
TEST_F(FuelPanel, PumpsFollowPowerWithoutAClick) {
    powered(false);
    set_pump_switch(PUMP_A, 1);
    panel.cycle();
    EXPECT_EQ(shared("power"), 0);
    EXPECT_EQ(shared("pumpa"), 0);

    // Nothing but tokens changes from here on. The update leaves pump_a_switch at 1, so pumpa
    // follows power alone; pumpb stays 0 because its switch was never turned on.
    powered(true);
    panel.cycle();  // panel_state sets power, then the fuel panel's update sees it
    EXPECT_EQ(shared("power"), 1);
    EXPECT_EQ(shared("pumpa"), 1);
    EXPECT_EQ(shared("pumpb"), 0);

    powered(false);
    panel.cycle();
    EXPECT_EQ(shared("pumpa"), 0);
    EXPECT_EQ(pump_switch(PUMP_A), 1) << "the switch stays on";
}

TEST_F(FuelPanel, PumpClicksToggleTheSwitchOnly) {
    powered(true);
    panel.cycle();
    for (std::size_t element : {PUMP_A, PUMP_B}) {
        const frame::Rect& area = element == PUMP_A ? PUMP_A_AREA : PUMP_B_AREA;
        const char* variable = element == PUMP_A ? "pumpa" : "pumpb";
        // The switch is 0 after the first draw, so three clicks give 1, 0, 1, and the last turn
        // shows that it can be switched on again.
        for (std::int64_t expected : {1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << variable << " switched to " << expected);
            panel.cycle();  // clear the logs
            const std::int32_t before = shared(variable);
            click(area);
            // Reading the switch draws the gauge but runs no update, so the shared variable must
            // still hold its earlier value below. On the first turn the switch is 1 while the
            // variable is 0, until the cycle makes it 1.
            EXPECT_EQ(pump_switch(element), expected);
            EXPECT_TRUE(panel.events().empty());
            expect_one_click_sound();
            EXPECT_EQ(shared(variable), before) << "the shared variable follows at the next update";
            panel.cycle();
            EXPECT_EQ(shared(variable), expected);
        }
    }
}

// Either engine above 40 % N2, or either pump running, lets a valve click send its
// event; the click sounds in any case.
TEST_F(FuelPanel, ValveCondition) {
    // The comparison is strict: 40 sends nothing and 40.1 sends. A comparison with NaN is false,
    // so a NaN engine neither opens the way nor blocks the other one: NaN with 60 still sends.
    struct Case {
        const char* what;
        double n2_engine1, n2_engine2;
        std::int64_t a_switch, b_switch;
        bool power;
        bool sends;
    } const cases[] = {
        {"both engines at exactly 40", 40, 40, 0, 0, true, false},
        {"engine 1 at 40.1", 40.1, 40, 0, 0, true, true},
        {"engine 2 at 40.1", 40, 40.1, 0, 0, true, true},
        {"both stopped", 0, 0, 0, 0, true, false},
        {"pump A running", 0, 0, 1, 0, true, true},
        {"pump B running", 0, 0, 0, 1, true, true},
        {"pump switches on, unpowered: no pump runs", 0, 0, 1, 1, false, false},
        {"N2 not a number", NaN, NaN, 0, 0, true, false},
        {"engine 2 running, engine 1 not a number", NaN, 60, 0, 0, true, true},
        {"engine 1 negative", -50, 0, 0, 0, true, false},
    };
    struct Valve {
        const char* what;
        frame::Rect area;
        std::uint32_t event;
    } const valves[] = {{"VALVE 1", VALVE_1_AREA, 0x103BE}, {"VALVE 2", VALVE_2_AREA, 0x103BF}};
    // The gauge keeps its state from one turn to the next, so every input is set anew each time,
    // even when it should be zero.
    for (const Case& c : cases) {
        for (const Valve& valve : valves) {
            SCOPED_TRACE(testing::Message() << valve.what << ": " << c.what);
            powered(c.power);
            set_pump_switch(PUMP_A, c.a_switch);
            set_pump_switch(PUMP_B, c.b_switch);
            tokens.set_number(frame::tok::N2_ENG1, c.n2_engine1);
            tokens.set_number(frame::tok::N2_ENG2, c.n2_engine2);
            // The cycles also clear the sounds logged by the pump clicks above; without that the
            // count of one sound below would fail.
            panel.cycle(2);  // the records refresh and the pumps follow
            click(valve.area);
            ASSERT_EQ(panel.events().size(), c.sends ? 1u : 0u);
            if (c.sends) {
                EXPECT_EQ(panel.events()[0].id, valve.event);
                EXPECT_EQ(panel.events()[0].value, 0u);
            }
            // Checked outside the branch because a valve click that sends nothing sounds as well.
            expect_one_click_sound();
        }
    }
}

// The condition reads the pumps' shared variables, not the switches: a pump variable
// set to 1 by anyone opens the way, and only exactly 1 counts.
TEST_F(FuelPanel, ValveConditionReadsThePumpVariables) {
    for (std::int32_t value : {1, 2, -1}) {
        SCOPED_TRACE(value);
        // The cycle clears the events of the turn before, which events_of would otherwise count,
        // and writes pumpb back to 0. The value set next is seen by the click because no update
        // comes between them.
        panel.cycle();
        panel.set_shared("pumpb", value);
        click(VALVE_1_AREA);
        EXPECT_EQ(events_of(0x103BE), value == 1 ? 1u : 0u);
    }
}

// The N2s are read from the records refreshed at update: a change reaches the valve
// clicks at the next update.
TEST_F(FuelPanel, ValveConditionSeesN2AtTheNextUpdate) {
    tokens.set_number(frame::tok::N2_ENG1, 80);
    // The token is already 80, but the record still holds the value of the last refresh, so the
    // condition fails. After the cycle it reads 80, above 40, and the same click sends.
    click(VALVE_1_AREA);
    EXPECT_EQ(events_of(0x103BE), 0u);
    panel.cycle();
    click(VALVE_1_AREA);
    EXPECT_EQ(events_of(0x103BE), 1u);
}

// The knobs show the simulator's valve states, never the clicks.
TEST_F(FuelPanel, ValveKnobsShowTheSimulatorsValves) {
    // The image is the first one plus the token with its fraction dropped: 0.5 gives 0x1200 and
    // 1.9 gives 0x1201. With two images, 2 is out of range, and like NaN it is expected as -1.
    struct Case {
        double valve_1, valve_2;
        std::int64_t image_1, image_2;
    } const cases[] = {{0, 0, 0x1200, 0x1200},
                       {1, 0, 0x1201, 0x1200},
                       {0, 1, 0x1200, 0x1201},
                       {0.5, 1.9, 0x1200, 0x1201},
                       {2, NaN, -1, -1}};
    // With N2 above 40 both clicks really send their events, so an unmoved knob shows that even a
    // sent event leaves it to the token.
    tokens.set_number(frame::tok::N2_ENG1, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.valve_1 << ", " << c.valve_2);
        tokens.set_number(frame::tok::FUEL_VALVE_ENG1, c.valve_1);
        tokens.set_number(frame::tok::FUEL_VALVE_ENG2, c.valve_2);
        panel.cycle();
        click(VALVE_1_AREA);
        click(VALVE_2_AREA);
        EXPECT_EQ(panel.events().size(), 2u);
        panel.cycle();
        EXPECT_EQ(image(GAUGE, VALVE_1), c.image_1);
        EXPECT_EQ(image(GAUGE, VALVE_2), c.image_2);
    }
}

// Each position sets the selector and sends its event, the current one included.
TEST_F(FuelPanel, SelectorClicks) {
    // The event numbers don't follow the positions: L, ALL, R are positions 0, 1, 2 and images
    // 0x1300 to 0x1302, but their events are 0x101A5, 0x101A4 and 0x101A6.
    struct Case {
        const char* what;
        frame::Rect area;
        std::uint32_t event;
        std::int64_t image;
    } const cases[] = {
        {"ALL", SELECTOR_ALL_AREA, 0x101A4, 0x1301},       {"R", SELECTOR_RIGHT_AREA, 0x101A6, 0x1302},
        {"R again", SELECTOR_RIGHT_AREA, 0x101A6, 0x1302}, {"L", SELECTOR_LEFT_AREA, 0x101A5, 0x1300},
        {"L again", SELECTOR_LEFT_AREA, 0x101A5, 0x1300},  {"ALL from L", SELECTOR_ALL_AREA, 0x101A4, 0x1301},
    };
    EXPECT_EQ(image(GAUGE, SELECTOR_ICON), 0x1300) << "L after the first draw";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the logs, so that the single event and sound counted below belong to this click.
        // That matters for the repeated positions, whose event would look the same as the one
        // before.
        panel.cycle();
        click(c.area);
        ASSERT_EQ(panel.events().size(), 1u);
        EXPECT_EQ(panel.events()[0].id, c.event);
        EXPECT_EQ(panel.events()[0].value, 0u);
        expect_one_click_sound();
        panel.draw(fuel());
        EXPECT_EQ(image(GAUGE, SELECTOR_ICON), c.image);
    }
}

// The first draw stops the pumps, returns the switches and the selector and clears
// power, once per load.
TEST_F(FuelPanelStarted, FirstDrawResetsOnce) {
    // These clicks come before the first draw and do move the switches and the selector, which
    // gives the reset something to undo.
    click(PUMP_A_AREA);
    click(PUMP_B_AREA);
    click(SELECTOR_RIGHT_AREA);
    for (const char* name : {"pumpa", "pumpb", "power"}) panel.set_shared(name, 1);
    panel.draw(fuel());
    for (const char* name : {"pumpa", "pumpb", "power"}) EXPECT_EQ(shared(name), 0) << name;
    EXPECT_EQ(image(GAUGE, PUMP_A), 0x1400);
    EXPECT_EQ(image(GAUGE, PUMP_B), 0x1600);
    EXPECT_EQ(image(GAUGE, SELECTOR_ICON), 0x1300);

    click(PUMP_A_AREA);
    click(SELECTOR_ALL_AREA);
    for (const char* name : {"pumpa", "pumpb", "power"}) panel.set_shared(name, 1);
    // A draw alone, not a cycle: an update would write pumpb back to 0, its switch being off, and
    // hide whether the second draw had left the variables alone.
    panel.draw(fuel());
    for (const char* name : {"pumpa", "pumpb", "power"}) EXPECT_EQ(shared(name), 1) << name;
    EXPECT_EQ(image(GAUGE, PUMP_A), 0x1401);
    EXPECT_EQ(image(GAUGE, SELECTOR_ICON), 0x1301);
}

// The fuel panel's first draw darkens the displays until panel_state's next update.
TEST_F(FuelPanelStarted, FirstDrawClearsPowerUntilTheNextUpdate) {
    powered(true);
    panel.cycle();
    // Whatever panel_state's update wrote in this cycle, the fuel panel's first draw has set power
    // to 0 by its end. That draw happens once, so the next cycle's value stays.
    EXPECT_EQ(shared("power"), 0);
    panel.cycle();
    EXPECT_EQ(shared("power"), 1);
}

TEST_F(FuelPanel, Pictures) {
    // Taken in the state the first draw leaves: both pump switches off and the selector at L.
    EXPECT_TRUE(panel_test::matches_golden(fuel(), MODULE_SOURCE_DIR "/golden/off.png"));
    powered(true);
    set_pump_switch(PUMP_A, 1);
    set_pump_switch(PUMP_B, 1);
    click(SELECTOR_ALL_AREA);
    tokens.set_number(frame::tok::FUEL_VALVE_ENG1, 1);
    tokens.set_number(frame::tok::FUEL_VALVE_ENG2, 1);
    // The valve tokens reach the picture through this cycle. The pump knobs are drawn from their
    // switches, not from the running pumps, so power doesn't move them.
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(fuel(), MODULE_SOURCE_DIR "/golden/pumps_on_valves_open_all.png"));
    set_pump_switch(PUMP_B, 0);
    click(SELECTOR_RIGHT_AREA);
    // Valve 2's token stays at 1 and pump A's switch stays on from the picture before, so this one
    // mixes the states of the pairs and would show two knobs exchanged.
    tokens.set_number(frame::tok::FUEL_VALVE_ENG1, 0);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(fuel(), MODULE_SOURCE_DIR "/golden/pump_a_valve_2_right.png"));
}

}  // namespace
