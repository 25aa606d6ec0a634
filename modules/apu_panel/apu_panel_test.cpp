// The APU master knob and its start sequence, through panel_state's shared variables.
#include <cstdint>
#include <limits>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using panel_test::checked;

using namespace apu_panel;
using frame::tok::TICK;

// Started, before any cycle.
struct ApuPanelStarted : panel_test::PanelFixture {
    // Nothing is drawn yet after this, so the reset of avail at the first draw is still pending
    // for tests on this fixture.
    void SetUp() override { start({"panel_state", "apu_panel"}); }
};

// Running one cycle in SetUp gets the first-draw reset of avail out of the way; otherwise it could
// wipe a value that a test had set.
struct ApuPanelTest : ApuPanelStarted {
    void SetUp() override {
        ApuPanelStarted::SetUp();
        panel.cycle();  // past the first draws
    }
    void click_at(frame::Point p) {
        panel.press(gauge("apu_panel"), p);
        panel.release();
    }
    // Clicks the middle of a box with integer division: OFF_AREA {0, 4, 11, 14} gives (5, 11), and
    // START_AREA {30, 11, 9, 13} gives (34, 17).
    void click(const frame::Rect& area) { click_at({area.x + area.width / 2, area.y + area.height / 2}); }
    // Runs cycles until the update sees `tick`.
    void run_to(double tick) {
        // The cycle advances the counter by one before the update reads it, hence the minus one:
        // run_to(1540) stores 1539 and the update sees 1540. It is a single jump, so a deadline
        // lying between the old and the new tick is passed over without being compared.
        tokens.set_number(TICK, tick - 1);
        panel.cycle();
    }
    // Reads the word as the module's deadline() does, so deadlines from 2^31 up compare as
    // positive numbers.
    std::uint32_t timer() { return static_cast<std::uint32_t>(shared("timer")); }
};

TEST_F(ApuPanelTest, ClicksWriteTheSelectorWordsWithoutEventOrSound) {
    struct Case {
        const char* what;
        frame::Rect area;
        std::int32_t apu, avail;
        std::uint32_t timer;  // expected; the START case arms tick + 540
    } const cases[] = {
        {"OFF clears all three", OFF_AREA, OFF, 0, 0},
        {"ON selects and leaves the timer", ON_AREA, ON, 1, 777},
        {"START arms and leaves avail", START_AREA, START, 5, 1000 + 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tick is set before the words are seeded, so the update in this cycle cannot act on
        // the seeds. 9, 5 and 777 differ from what the click under test writes, so a word that the
        // click leaves alone still shows its seed.
        run_to(1000);
        panel.set_shared("apu", 9);
        panel.set_shared("avail", 5);
        panel.set_shared("timer", 777);
        click(c.area);
        EXPECT_EQ(shared("apu"), c.apu);
        EXPECT_EQ(shared("avail"), c.avail);
        EXPECT_EQ(timer(), c.timer);
        EXPECT_TRUE(panel.events().empty());
        EXPECT_TRUE(panel.sounds().empty());
    }
}

// Each box takes clicks on its own pixels only: first and last pixel inside, one past.
TEST_F(ApuPanelTest, ClickBoxesEndWhereDeclared) {
    // A box is half open: ON_AREA {12, 1, 13, 8} covers x 12 to 24 and y 1 to 8, so (24, 8) hits
    // while (25, 5) and (18, 9) miss.
    struct Case {
        frame::Point at;
        std::int32_t apu;  // 9: nothing took the click
    } const cases[] = {
        {{0, 4}, OFF},     {{10, 17}, OFF},   {{11, 10}, 9}, {{5, 18}, 9},  {{5, 3}, 9},
        {{12, 1}, ON},     {{24, 8}, ON},     {{25, 5}, 9},  {{18, 9}, 9},  {{18, 0}, 9},
        {{30, 11}, START}, {{38, 23}, START}, {{29, 15}, 9}, {{39, 15}, 9}, {{34, 24}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        panel.set_shared("apu", 9);
        click_at(c.at);
        EXPECT_EQ(shared("apu"), c.apu);
    }
}

// START arms the whole part of tick + 540: a fractional tick is cut, never rounded up.
TEST_F(ApuPanelTest, StartArmsTheWholePartOfTickPlus540) {
    struct Case {
        double tick;
        std::uint32_t timer;
    } const cases[] = {{1000.0, 1540}, {1000.3, 1540}, {1000.5, 1540}, {1000.999, 1540}, {0.0, 540}};
    // For 1000.999 the sum is 1540.999 and the conversion to a whole word drops the fraction,
    // giving 1540.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        run_to(c.tick);
        click(START_AREA);
        EXPECT_EQ(timer(), c.timer);
    }
}

TEST_F(ApuPanelTest, StartCompletesOnTheExactTick) {
    run_to(1000);
    click(START_AREA);
    EXPECT_EQ(timer(), 1540u);

    run_to(1539);
    EXPECT_EQ(shared("apu"), START);
    EXPECT_EQ(shared("avail"), 0);

    panel.cycle();  // the update sees 1540
    EXPECT_EQ(shared("apu"), ON);
    EXPECT_EQ(shared("avail"), 2);
    // Element 1 is the knob. Its picture follows apu, so this holds only if the update writes apu
    // before the knob is drawn in that cycle.
    EXPECT_EQ(image("apu_panel", 1), KNOB_ON) << "the knob springs back on the same cycle";

    // Completion leaves 1540 in the timer. What stops a second firing is the counter moving on to
    // 1541 and beyond; a repeat would turn this 1 back into 2.
    panel.set_shared("avail", 1);
    panel.cycle(5);
    EXPECT_EQ(shared("avail"), 1) << "the deadline fires once";
}

// A tick that jumps past the deadline misses it: only exact equality counts.
TEST_F(ApuPanelTest, ATickThatSkipsTheDeadlineNeverCompletes) {
    run_to(1000);
    click(START_AREA);
    // The update last saw 1000 and now sees 1541, so 1540 is never compared.
    run_to(1541);
    panel.cycle(20);
    EXPECT_EQ(shared("apu"), START);
    EXPECT_EQ(shared("avail"), 0);
}

TEST_F(ApuPanelTest, StartAgainRearmsFromTheLaterClick) {
    run_to(1000);
    click(START_AREA);
    run_to(1100);
    click(START_AREA);
    EXPECT_EQ(timer(), 1640u);
    // This is the first click's deadline. The second click overwrote it in the one timer word, so
    // nothing may happen here.
    run_to(1540);
    EXPECT_EQ(shared("avail"), 0);
    run_to(1640);
    EXPECT_EQ(shared("avail"), 2);
}

TEST_F(ApuPanelTest, OffCancelsAndAnUnarmedTimerNeverFires) {
    run_to(1000);
    click(START_AREA);
    run_to(1200);
    click(OFF_AREA);
    // OFF wrote 0 to the timer, so the tick that would have completed the start finds nothing
    // armed.
    run_to(1540);
    EXPECT_EQ(shared("apu"), OFF);
    EXPECT_EQ(shared("avail"), 0);

    // With no start armed (timer 0) not even a tick counter reading 0 starts the APU.
    run_to(0);
    // Without the test for a nonzero deadline in update(), 0 would equal 0 here, and apu would
    // become ON and avail 2.
    EXPECT_EQ(shared("apu"), OFF);
    EXPECT_EQ(shared("avail"), 0);
}

TEST_F(ApuPanelTest, OnAloneNeverMakesTheApuAvailable) {
    run_to(1000);
    click(ON_AREA);
    // 600 cycles run past the 540 ticks a start takes, so a deadline wrongly armed by the ON click
    // would show as avail 2.
    panel.cycle(600);
    EXPECT_EQ(shared("apu"), ON);
    EXPECT_EQ(shared("avail"), 1);
}

// The comparison runs whatever the knob says: back to ON during the start, the start
// still completes.
TEST_F(ApuPanelTest, OnDuringTheStartLetsItComplete) {
    run_to(1000);
    click(START_AREA);
    run_to(1300);
    // The ON click writes apu and avail but not the timer, so 1540 stays armed and avail goes from
    // 0 through 1 to 2.
    click(ON_AREA);
    EXPECT_EQ(shared("avail"), 1);
    run_to(1540);
    EXPECT_EQ(shared("avail"), 2);
}

// The timer is a tick count compared as an unsigned word: deadlines above 2^31 work.
TEST_F(ApuPanelTest, DeadlinesBeyondTheSignedRangeStillComplete) {
    // Above the signed limit 2147483647, yet 3000000540 still fits an unsigned word. Stored signed
    // it reads -1294966756, and the cast in deadline() restores it.
    const double late = 3000000000.0;
    run_to(late);
    click(START_AREA);
    EXPECT_EQ(timer(), 3000000540u);
    EXPECT_LT(shared("timer"), 0) << "stored as the same 32 bits";
    run_to(late + 540);
    EXPECT_EQ(shared("avail"), 2);
}

TEST_F(ApuPanelTest, StartWithATickThatIsNotANumberArmsNothing) {
    // NaN plus 540 is still NaN, which converts to 0 here, the value that means no start is armed.
    // The knob therefore stays at START and avail at 0.
    tokens.set_number(TICK, std::numeric_limits<double>::quiet_NaN());
    panel.cycle();
    click(START_AREA);
    EXPECT_EQ(shared("apu"), START);
    EXPECT_EQ(timer(), 0u);
    panel.cycle(3);
    EXPECT_EQ(shared("avail"), 0);
}

TEST_F(ApuPanelTest, DeclaresTheElementTable) {
    const host::Gauge& g = gauge("apu_panel");
    const auto& elements = g.elements();
    ASSERT_EQ(elements.size(), element::COUNT);
    panel_test::expect_elements(g, {
                                       {element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {40, 44}},
                                       {element::KNOB, frame::KIND_ICON, 0x100, {0, 0}, {40, 44}, 3},
                                       {element::OFF_TEXT, "OFF", {0, 8}, {42, 10}},
                                       {element::ON_TEXT, "ON", {14, 1}, {28, 10}},
                                       {element::START_TEXT, "STR", {29, 8}, {13, 10}},
                                   });
    panel_test::expect_declared_flags(g);
    // The element table names only the first knob picture; the icon picks the others by the value
    // of apu, so all three must be loaded.
    for (std::uint32_t k = 0; k < 3; ++k) EXPECT_TRUE(g.images().holds(0x100 + k)) << k;

    panel_test::expect_text_style(g, {element::OFF_TEXT, element::ON_TEXT, element::START_TEXT},
                                  {.font = "Arial Narrow"});
    panel_test::expect_areas(g, {{0, 4, 11, 14}, {12, 1, 13, 8}, {30, 11, 9, 13}});
}

TEST_F(ApuPanelTest, KnobShowsTheApuWord) {
    struct Case {
        std::int32_t apu;
        std::int64_t image;  // -1: nothing drawn over the plate
        double value;        // what the knob's callback returns: apu read as an unsigned word
    } const cases[] = {
        {OFF, KNOB_OFF, 0}, {ON, KNOB_ON, 1}, {START, KNOB_START, 2}, {3, -1, 3}, {-1, -1, 4294967295.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apu);
        // No start is armed in this test, so the update leaves the value set here for the knob to
        // show.
        panel.set_shared("apu", c.apu);
        panel.cycle();
        EXPECT_EQ(image("apu_panel", 1), c.image);
        EXPECT_EQ(value("apu_panel", 1), c.value);
    }
    ASSERT_EQ(gauge("apu_panel").elements().size(), 5u);
    EXPECT_EQ(text("apu_panel", 2), "OFF");
    EXPECT_EQ(text("apu_panel", 3), "ON");
    EXPECT_EQ(text("apu_panel", 4), "STR");
    for (std::size_t label : {2u, 3u, 4u}) EXPECT_TRUE(bright("apu_panel", label)) << label;
    EXPECT_FALSE(bright("apu_panel", 1)) << "the knob dims with the panel";
}

// The first draw clears avail only, once per load.
TEST_F(ApuPanelStarted, FirstDrawClearsAvailOnce) {
    host::Gauge& apu_panel = gauge("apu_panel");
    for (const char* name : {"apu", "avail", "timer"}) panel.set_shared(name, 2);
    // Draws the gauge alone instead of running a cycle, which keeps the check to what the first
    // draw itself writes.
    panel.draw(apu_panel);
    EXPECT_EQ(shared("avail"), 0);
    EXPECT_EQ(shared("apu"), 2);
    EXPECT_EQ(shared("timer"), 2);

    // Sets avail again, since a reset repeated at the second draw would otherwise go unnoticed.
    panel.set_shared("avail", 2);
    panel.draw(apu_panel);
    EXPECT_EQ(shared("avail"), 2);
}

TEST_F(ApuPanelTest, Pictures) {
    struct Case {
        const char* name;
        frame::Rect area;
    } const cases[] = {{"off", OFF_AREA}, {"on", ON_AREA}, {"start", START_AREA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.area);
        // The click only writes the words; a cycle is needed for the knob to be drawn in its new
        // position. START still shows afterwards because its deadline is 540 ticks away.
        panel.cycle();
        EXPECT_EQ(gauge("apu_panel").width(), WIDTH);
        EXPECT_EQ(gauge("apu_panel").height(), HEIGHT);
        EXPECT_TRUE(panel_test::matches_golden(gauge("apu_panel"),
                                               MODULE_SOURCE_DIR "/golden/" + std::string(c.name) + ".png"));
    }
}

}  // namespace
