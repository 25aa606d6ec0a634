// An engine starter knob (built once per side; STARTER_ENGINE picks it): its click
// areas, the starter rule and the first-draw reset.
#include <cstdint>
#include <limits>
#include <string>

#include "panel_test.h"
#include "starter_elements.h"
#include "starter_geometry.h"

namespace {

using panel_test::checked;

using namespace starter;

// Every ordered comparison with NaN is false, so it tests that the starter rule neither cranks nor
// returns the knob on such an N2.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Leaves the gauge loaded but not yet drawn, so a test can still see the first-draw reset.
// panel_state is loaded too because its update derives the shared power value from the battery
// tokens.
struct Started : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", SIDE.module}); }
    host::Gauge& starter() { return gauge(SIDE.module); }
    void click(const frame::Rect& area) { click_middle(SIDE.module, area); }
    // The knob state, as the knob picture shows it.
    std::int64_t state() { return image(SIDE.module, 1) - static_cast<std::int64_t>(KNOB_LIT); }
    // Brings the knob to a state by clicks, from whatever state it is in.
    void turn_to(State s) {
        // The state is read back from the picture, so a draw must come first to bring the picture
        // up to date.
        panel.draw(starter());
        if (s == LIT && state() != LIT) click(SIDE.bar_area);
        // LIT has no single click to START: the bar takes it to DARK, then the knob takes DARK to
        // START. This step must therefore stay ahead of the knob clicks below.
        if (s != LIT && state() == LIT) click(SIDE.bar_area);
        if (s == DARK && state() == START) click(SIDE.knob_area);
        if (s == START && state() != START) click(SIDE.knob_area);
        panel.draw(starter());
        ASSERT_EQ(state(), s);
    }
    // Counts by event id only, over whatever the log holds since it was last cleared; each match
    // adds 1.
    std::size_t starter_events() {
        std::size_t n = 0;
        for (const host::SentEvent& e : panel.events()) n += e.id == SIDE.starter_event;
        return n;
    }
    // Powers the panel from the battery.
    void powered() {
        tokens.set_number(frame::tok::MASTER_BATTERY, 1);
        tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    }
};

// Clicks made before the first draw are undone by it, so tests that set the knob or the power
// start from here.
struct Cycled : Started {
    void SetUp() override {
        Started::SetUp();
        panel.cycle();  // past the first draws
    }
};

// The suites carry the side's name, so the two test programs stay apart in CTest.
#if STARTER_ENGINE == 1
using LeftStarter = Cycled;
using LeftStarterStarted = Started;
// The macro expands to the alias before the test framework turns it into a suite name. One suite
// can have only one fixture class, hence a second name for the tests on Started.
#define STARTER_TEST LeftStarter
#define STARTER_STARTED LeftStarterStarted
#else
using RightStarter = Cycled;
using RightStarterStarted = Started;
#define STARTER_TEST RightStarter
#define STARTER_STARTED RightStarterStarted
#endif

// The two sides as the panel lays them out.
TEST_F(STARTER_TEST, DeclaresItsSide) {
    struct Expected {
        int width, height;
        frame::Rect bar, knob;
        std::uint32_t token, event;
    } const sides[] = {{50, 39, {2, 28, 47, 15}, {12, 3, 27, 25}, 0x271, 0x102FC},
                       {46, 39, {2, 26, 40, 12}, {12, 2, 24, 23}, 0x284, 0x102FD}};
    // STARTER_ENGINE must be 1 or 2: engine 1 reads row 0 (token 0x271), engine 2 reads row 1
    // (token 0x284).
    const Expected& e = sides[STARTER_ENGINE - 1];
    EXPECT_EQ(starter().width(), e.width);
    EXPECT_EQ(starter().height(), e.height);
    panel_test::expect_areas(starter(), {e.bar, e.knob});
    EXPECT_EQ(SIDE.n2_token, e.token);
    EXPECT_EQ(SIDE.starter_event, e.event);
    const auto& elements = starter().elements();
    // Stops here on a wrong count, before the elements are indexed below.
    ASSERT_EQ(elements.size(), starter::element::COUNT);
    panel_test::expect_elements(
        starter(), {
                       {starter::element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {e.width, e.height}},
                       {starter::element::KNOB_ICON, frame::KIND_ICON, 0x100, {0, 0}, {e.width, e.height}, 3},
                   });
    EXPECT_EQ(checked<frame::Icon>(elements[starter::element::KNOB_ICON])->switch_type, 3u);
    // One picture per knob state, 0x100 to 0x102; the background shares 0x100 with the first of
    // them.
    for (std::uint32_t k = 0; k < 3; ++k) EXPECT_TRUE(starter().images().holds(0x100 + k)) << k;
    for (const frame::ElementHeader* h : elements)
        EXPECT_EQ(h->image_flags & ~frame::IMAGE_FLAG_HIDDEN, 0x83u) << "no label, nothing bright";
}

// The bar switches LIT to DARK and either other state to LIT, with a click sound. The knob
// switches DARK to START and either other state to DARK, silently.
TEST_F(STARTER_TEST, ClicksTurnTheKnob) {
    struct Case {
        State from;
        bool bar;  // else the knob
        State to;
        bool click_sound;
    } const cases[] = {
        {LIT, true, DARK, true},   {DARK, true, LIT, true},     {START, true, LIT, true},
        {LIT, false, DARK, false}, {DARK, false, START, false}, {START, false, DARK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bar ? "bar" : "knob") << " from " << c.from);
        turn_to(c.from);
        panel.cycle();  // clear the logs
        click(c.bar ? SIDE.bar_area : SIDE.knob_area);
        panel.draw(starter());
        EXPECT_EQ(state(), c.to);
        // Even a click into START sends nothing by itself: the starter event comes from the
        // gauge's update.
        EXPECT_TRUE(panel.events().empty());
        ASSERT_EQ(panel.sounds().size(), c.click_sound ? 1u : 0u);
        if (c.click_sound) {
            EXPECT_EQ(panel.sounds()[0].call, host::SoundCall::Play);
            EXPECT_STREQ(panel.sounds()[0].file.data(), "sound\\CLICK.WAV");
        }
    }
}

// In START, N2 below 24 with power sends one event per update, and N2 above 24 returns the knob to
// DARK with or without power. Both comparisons are strict, so 24.0 does neither and the knob waits
// in START.
TEST_F(STARTER_TEST, StarterRuleInStart) {
    struct Case {
        const char* what;
        double n2;
        bool battery;  // the panel has power
        std::size_t events;
        State after;
    } const cases[] = {
        {"cranking from rest", 0, true, 1, START},
        {"just below the cutout", 23.99, true, 1, START},
        {"exactly at the cutout: neither step", 24.0, true, 0, START},
        {"just past the cutout", 24.01, true, 0, DARK},
        {"running", 60, true, 0, DARK},
        {"unpowered: no event", 10, false, 0, START},
        {"unpowered, past the cutout: still returns", 30, false, 0, DARK},
        {"N2 not a number", NaN, true, 0, START},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powered();
        tokens.set_number(frame::tok::MASTER_BATTERY, c.battery ? 1 : 0);
        turn_to(START);
        // Until here the token holds the previous row's N2. After the row with 60 the knob still
        // reaches START, because turn_to only clicks and draws and the rule runs in the update.
        tokens.set_number(SIDE.n2_token, c.n2);
        panel.cycle();  // panel_state's update sets power, then the starter's runs
        EXPECT_EQ(shared("power"), c.battery ? 1 : 0);
        EXPECT_EQ(starter_events(), c.events);
        for (const host::SentEvent& e : panel.events()) EXPECT_EQ(e.value, 0u);
        EXPECT_EQ(state(), c.after);
    }
}

// Only exactly 1 counts as power.
TEST_F(STARTER_TEST, PowerOtherThanOneSendsNothing) {
    turn_to(START);
    tokens.set_number(SIDE.n2_token, 5);
    for (std::int32_t power : {0, 2, -1}) {
        SCOPED_TRACE(power);
        panel.set_shared("power", power);
        // Runs the starter's update alone; a full cycle would let panel_state overwrite the power
        // value just set.
        panel.service(starter(), frame::GAUGE_SERVICE_UPDATE);
        EXPECT_EQ(starter_events(), 0u);
    }
    // The same knob and N2 now send the event, which shows that the power value alone held it back
    // above.
    panel.set_shared("power", 1);
    panel.service(starter(), frame::GAUGE_SERVICE_UPDATE);
    EXPECT_EQ(starter_events(), 1u);
}

TEST_F(STARTER_TEST, CranksEveryCycleUntilN2PassesTheCutout) {
    powered();
    turn_to(START);
    for (double n2 : {0.0, 5.0, 12.0, 20.0, 23.9, 24.0}) {
        SCOPED_TRACE(n2);
        tokens.set_number(SIDE.n2_token, n2);
        panel.cycle();
        // The count stays at 1 instead of growing, since each cycle starts a fresh log.
        EXPECT_EQ(starter_events(), n2 < 24.0 ? 1u : 0u);
        EXPECT_EQ(state(), START);
    }
    tokens.set_number(SIDE.n2_token, 24.5);
    panel.cycle();
    EXPECT_EQ(state(), DARK);
    // N2 is below the cutout again, but the rule acts only in START and the knob is already DARK.
    tokens.set_number(SIDE.n2_token, 10);  // the engine spools down: no restart by itself
    panel.cycle(3);
    EXPECT_EQ(starter_events(), 0u);
    EXPECT_EQ(state(), DARK);
}

// Power on and N2 at 0 would crank in START, so the knob state is the only thing holding the event
// back.
TEST_F(STARTER_TEST, OutOfStartSendsNothing) {
    powered();
    tokens.set_number(SIDE.n2_token, 0);
    for (State s : {LIT, DARK}) {
        SCOPED_TRACE(s);
        turn_to(s);
        panel.cycle(3);
        EXPECT_EQ(starter_events(), 0u);
        EXPECT_EQ(state(), s);
    }
}

TEST_F(STARTER_STARTED, FirstDrawReturnsTheKnobAndClearsPowerOnce) {
    click(SIDE.bar_area);
    click(SIDE.knob_area);  // START before the first draw
    panel.set_shared("power", 1);
    // Draws the starter alone, so panel_state cannot rewrite power and the 0 below comes from the
    // first draw.
    panel.draw(starter());
    EXPECT_EQ(state(), LIT);
    EXPECT_EQ(shared("power"), 0);

    // The second draw keeps both the click, LIT to DARK, and the power value of 1, so the reset
    // happens once.
    click(SIDE.bar_area);
    panel.set_shared("power", 1);
    panel.draw(starter());
    EXPECT_EQ(state(), DARK);
    EXPECT_EQ(shared("power"), 1);
}

TEST_F(STARTER_TEST, Pictures) {
    // Indexed by State, so the order must follow LIT, DARK, START.
    const char* names[] = {"lit", "dark", "start"};
    for (State s : {LIT, DARK, START}) {
        SCOPED_TRACE(names[s]);
        turn_to(s);
        EXPECT_TRUE(
            panel_test::matches_golden(starter(), MODULE_SOURCE_DIR "/golden/" + std::string(names[s]) + ".png"));
    }
}

}  // namespace
