// The fuel panel: its declaration, the pump rule against power, the pump, valve and
// selector clicks, the first-draw reset and its pictures.
#include <cstdint>
#include <limits>
#include <string>

#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace fuel_panel;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "fuel_panel";

// Places in the chain.
enum Element : std::size_t { PUMP_A = 1, PUMP_B = 2, VALVE_1 = 3, VALVE_2 = 4, SELECTOR_ICON = 21 };

struct FuelPanelStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& fuel() { return gauge(GAUGE); }
    void click(const frame::Rect& area) {
        click_middle(GAUGE, area);
    }
    // Battery power through panel_state's rule (on or off).
    void powered(bool on) {
        tokens.set_number(frame::tok::MASTER_BATTERY, on ? 1 : 0);
        tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    }
    // A pump switch's position, as its picture shows it.
    std::int64_t pump_switch(std::size_t element) {
        panel.draw(fuel());
        return image(GAUGE, element) - (element == PUMP_A ? 0x1400 : 0x1600);
    }
    void set_pump_switch(std::size_t element, std::int64_t on) {
        if (pump_switch(element) != on) click(element == PUMP_A ? PUMP_A_AREA : PUMP_B_AREA);
        ASSERT_EQ(pump_switch(element), on);
    }
    std::size_t events_of(std::uint32_t id) {
        std::size_t n = 0;
        for (const host::SentEvent& e : panel.events()) n += e.id == id;
        return n;
    }
    void expect_one_click_sound() {
        ASSERT_EQ(panel.sounds().size(), 1u);
        EXPECT_EQ(panel.sounds()[0].call, host::SoundCall::Play);
        EXPECT_STREQ(panel.sounds()[0].file.data(), "sound\\CLICK.WAV");
    }
};

struct FuelPanel : FuelPanelStarted {
    void SetUp() override {
        FuelPanelStarted::SetUp();
        panel.cycle(2);  // past the first draws and their events
    }
};

TEST_F(FuelPanel, DeclaresTheElementTable) {
    EXPECT_EQ(fuel().width(), 102);
    EXPECT_EQ(fuel().height(), 117);
    const auto& elements = fuel().elements();
    ASSERT_EQ(elements.size(), 22u);
    for (const frame::ElementHeader* e : elements)
        EXPECT_EQ(e->image_flags & ~(frame::IMAGE_FLAG_BRIGHT | frame::IMAGE_FLAG_HIDDEN), 0x83u);
    EXPECT_EQ(elements[0]->kind, frame::KIND_STATIC_IMAGE);
    EXPECT_EQ(elements[0]->resource_id, 0x100u);

    struct IconRow {
        std::size_t index;
        std::uint32_t image;
        frame::Point at;
        std::uint32_t count;
        std::uint32_t token;
    } const icons[] = {
        {1, 0x1400, {7, 42}, 2, frame::TOKEN_NONE}, {2, 0x1600, {61, 42}, 2, frame::TOKEN_NONE},
        {3, 0x1200, {6, 79}, 2, 0x37F},             {4, 0x1200, {60, 79}, 2, 0x380},
        {21, 0x1300, {32, 14}, 3, frame::TOKEN_NONE},
    };
    for (const IconRow& row : icons) {
        SCOPED_TRACE(row.index);
        ASSERT_EQ(elements[row.index]->kind, frame::KIND_ICON);
        const auto& icon = *reinterpret_cast<const frame::Icon*>(elements[row.index]);
        EXPECT_EQ(icon.header.resource_id, row.image);
        EXPECT_EQ(icon.header.position.x, row.at.x);
        EXPECT_EQ(icon.header.position.y, row.at.y);
        EXPECT_EQ(icon.count, row.count);
        EXPECT_EQ(icon.var.id, row.token);
        EXPECT_EQ(icon.switch_type, 3u);
        for (std::uint32_t k = 0; k < row.count; ++k) EXPECT_TRUE(fuel().images().holds(row.image + k)) << k;
    }

    struct LabelRow {
        std::size_t index;
        const char* text;
        frame::Point at, box;
        std::uint32_t background = 0xFFFFFF;
    } const labels[] = {
        {5, "FUEL", {39, 1}, {65, 11}},      {6, "ALL", {42, 9}, {62, 11}},
        {7, "OFF", {19, 37}, {85, 10}},      {8, "OFF", {71, 37}, {33, 10}},
        {9, "ON", {38, 49}, {66, 10}},       {10, "ON", {90, 49}, {14, 10}},
        {11, "PUMP A", {13, 71}, {91, 11}},  {12, "PUMP B", {70, 71}, {34, 11}},
        {13, "OFF", {6, 79}, {98, 10}},      {14, "ON", {40, 79}, {64, 10}},
        {15, "OFF", {54, 79}, {50, 10}, 0x80FFFF},
        {16, "ON", {93, 79}, {11, 10}},      {17, "VALVE 1", {12, 108}, {92, 11}},
        {18, "VALVE 2", {64, 108}, {40, 11}}, {19, "R", {63, 17}, {41, 11}},
        {20, "L", {26, 17}, {78, 11}},
    };
    for (const LabelRow& row : labels) {
        SCOPED_TRACE(row.index);
        ASSERT_EQ(elements[row.index]->kind, frame::KIND_STRING);
        const auto& s = *reinterpret_cast<const frame::String*>(elements[row.index]);
        EXPECT_EQ(text(GAUGE, row.index), row.text);
        EXPECT_TRUE(bright(GAUGE, row.index));
        EXPECT_EQ(s.header.position.x, row.at.x);
        EXPECT_EQ(s.header.position.y, row.at.y);
        EXPECT_EQ(s.width, row.box.x);
        EXPECT_EQ(s.height, row.box.y);
        EXPECT_STREQ(s.font, "Arial");
        EXPECT_EQ(s.weight, 500);
        EXPECT_EQ(s.text_colour, 0xFFFFFFu);
        EXPECT_EQ(s.background_colour, row.background);
        EXPECT_EQ(s.size, 0);
        EXPECT_EQ(s.text_flags, 0x4240u);
    }
}

TEST_F(FuelPanel, DeclaresSevenHandClickAreas) {
    panel_test::expect_areas(fuel(), {{9, 43, 28, 26}, {62, 43, 28, 26}, {9, 81, 30, 28}, {64, 81, 29, 27},
                                      {22, 15, 12, 14}, {40, 5, 15, 11}, {62, 17, 14, 14}});
}

// A pump runs while its switch is on and power is exactly 1; the two are independent.
TEST_F(FuelPanel, PumpRule) {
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
        panel.set_shared("pumpa", 7);  // written on every update
        panel.set_shared("pumpb", 7);
        panel.set_shared("power", c.power);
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
        for (std::int64_t expected : {1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << variable << " switched to " << expected);
            panel.cycle();  // clear the logs
            const std::int32_t before = shared(variable);
            click(area);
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
    for (const Case& c : cases) {
        for (const Valve& valve : valves) {
            SCOPED_TRACE(testing::Message() << valve.what << ": " << c.what);
            powered(c.power);
            set_pump_switch(PUMP_A, c.a_switch);
            set_pump_switch(PUMP_B, c.b_switch);
            tokens.set_number(frame::tok::N2_ENG1, c.n2_engine1);
            tokens.set_number(frame::tok::N2_ENG2, c.n2_engine2);
            panel.cycle(2);  // the records refresh and the pumps follow
            click(valve.area);
            ASSERT_EQ(panel.events().size(), c.sends ? 1u : 0u);
            if (c.sends) {
                EXPECT_EQ(panel.events()[0].id, valve.event);
                EXPECT_EQ(panel.events()[0].value, 0u);
            }
            expect_one_click_sound();
        }
    }
}

// The condition reads the pumps' shared variables, not the switches: a pump variable
// set to 1 by anyone opens the way, and only exactly 1 counts.
TEST_F(FuelPanel, ValveConditionReadsThePumpVariables) {
    for (std::int32_t value : {1, 2, -1}) {
        SCOPED_TRACE(value);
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
    click(VALVE_1_AREA);
    EXPECT_EQ(events_of(0x103BE), 0u);
    panel.cycle();
    click(VALVE_1_AREA);
    EXPECT_EQ(events_of(0x103BE), 1u);
}

// The knobs show the simulator's valve states, never the clicks.
TEST_F(FuelPanel, ValveKnobsShowTheSimulatorsValves) {
    struct Case {
        double valve_1, valve_2;
        std::int64_t image_1, image_2;
    } const cases[] = {{0, 0, 0x1200, 0x1200}, {1, 0, 0x1201, 0x1200}, {0, 1, 0x1200, 0x1201},
                       {0.5, 1.9, 0x1200, 0x1201}, {2, NaN, -1, -1}};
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
    struct Case {
        const char* what;
        frame::Rect area;
        std::uint32_t event;
        std::int64_t image;
    } const cases[] = {
        {"ALL", SELECTOR_ALL_AREA, 0x101A4, 0x1301}, {"R", SELECTOR_RIGHT_AREA, 0x101A6, 0x1302},
        {"R again", SELECTOR_RIGHT_AREA, 0x101A6, 0x1302}, {"L", SELECTOR_LEFT_AREA, 0x101A5, 0x1300},
        {"L again", SELECTOR_LEFT_AREA, 0x101A5, 0x1300},  {"ALL from L", SELECTOR_ALL_AREA, 0x101A4, 0x1301},
    };
    EXPECT_EQ(image(GAUGE, SELECTOR_ICON), 0x1300) << "L after the first draw";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
    panel.draw(fuel());
    for (const char* name : {"pumpa", "pumpb", "power"}) EXPECT_EQ(shared(name), 1) << name;
    EXPECT_EQ(image(GAUGE, PUMP_A), 0x1401);
    EXPECT_EQ(image(GAUGE, SELECTOR_ICON), 0x1301);
}

// The fuel panel's first draw darkens the displays until panel_state's next update.
TEST_F(FuelPanelStarted, FirstDrawClearsPowerUntilTheNextUpdate) {
    powered(true);
    panel.cycle();
    EXPECT_EQ(shared("power"), 0);
    panel.cycle();
    EXPECT_EQ(shared("power"), 1);
}

TEST_F(FuelPanel, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(fuel(), MODULE_SOURCE_DIR "/golden/off.png"));
    powered(true);
    set_pump_switch(PUMP_A, 1);
    set_pump_switch(PUMP_B, 1);
    click(SELECTOR_ALL_AREA);
    tokens.set_number(frame::tok::FUEL_VALVE_ENG1, 1);
    tokens.set_number(frame::tok::FUEL_VALVE_ENG2, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(fuel(), MODULE_SOURCE_DIR "/golden/pumps_on_valves_open_all.png"));
    set_pump_switch(PUMP_B, 0);
    click(SELECTOR_RIGHT_AREA);
    tokens.set_number(frame::tok::FUEL_VALVE_ENG1, 0);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(fuel(), MODULE_SOURCE_DIR "/golden/pump_a_valve_2_right.png"));
}

}  // namespace
