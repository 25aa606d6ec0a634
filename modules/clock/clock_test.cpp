// The clock: its declaration, the hands against the clock time (the hour hand's steps
// and its direction on the dial at every hour), the lower window, the chronometer on
// its tick deadlines (start, count, stop, skipped ticks, a tick counter gone back, tick
// 0 while stopped), the buttons and their sounds, the first-draw reset and pictures.
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "elements.h"
#include "geometry.h"
#include "host/layout.h"
#include "panel_test.h"

namespace {

using namespace clock_gauge;
using panel_test::Picture;
using panel_test::Row;
namespace tok = frame::tok;
namespace evt = frame::evt;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "clock";

struct ClockStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& clock() { return gauge(GAUGE); }
    void press_chrono() { click_middle(GAUGE, CHRONO_AREA); }
};

struct Clock : ClockStarted {
    void SetUp() override {
        ClockStarted::SetUp();
        panel.cycle(2);
    }
    // The next cycle's update sees this tick.
    void next_tick(double t) { tokens.set_number(tok::TICK, t - 1); }
    // Runs cycles until the update has seen tick t.
    void run_to(double t) {
        const double now = tokens.number(tok::TICK);
        ASSERT_GE(t, now);
        panel.cycle(static_cast<int>(t - now));
    }
    std::string chrono() { return text(GAUGE, element::CHRONO_MINUTES) + text(GAUGE, element::CHRONO_SECONDS); }
    // Starts the chronometer at tick t.
    void start_at(double t) {
        next_tick(t);
        panel.cycle();
        press_chrono();
        panel.draw(clock());
        ASSERT_EQ(image(GAUGE, element::CHRONO_BUTTON), CHRONO_BUTTON + 1);
    }
    void time(double hour, double minute, double second = 0) {
        tokens.set_number(tok::CLOCK_HOUR, hour);
        tokens.set_number(tok::CLOCK_MINUTE, minute);
        tokens.set_number(tok::CLOCK_SECOND, second);
        panel.cycle();
    }
};

TEST_F(Clock, DeclaresTheElementTable) {
    EXPECT_EQ(clock().width(), 142);
    EXPECT_EQ(clock().height(), 141);
    ASSERT_EQ(clock().elements().size(), element::COUNT);
    panel_test::expect_elements(clock(),
                                {
                                    Row{element::CASE, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {142, 141}},
                                    Row{element::DIAL, frame::KIND_ICON, 0x1200, {0, 0}, {142, 141}, 2},
                                    Row{element::LOWER_WINDOW, "00", {63, 86}, {81, 20}},
                                    Row{element::CHRONO_SECONDS, ": 00", {70, 42}, {74, 20}},
                                    Row{element::CHRONO_MINUTES, "00", {49, 42}, {95, 20}},
                                    Row{element::HOUR_HAND, frame::KIND_NEEDLE, 0x1300, {72, 72}, {60, 13}},
                                    Row{element::MINUTE_HAND, frame::KIND_NEEDLE, 0x1400, {72, 72}, {60, 13}},
                                    Row{element::SECOND_HAND, frame::KIND_NEEDLE, 0x1500, {72, 72}, {60, 13}},
                                    Row{element::CHRONO_BUTTON, frame::KIND_ICON, 0x1600, {1, 112}, {28, 26}, 2},
                                });
    EXPECT_FALSE(clock().images().holds(0x1201)) << "the dial's second image does not exist";
    ASSERT_TRUE(clock().images().holds(0x1601));
    EXPECT_EQ(clock().images().find(0x1601)->width(), 28);
    EXPECT_EQ(clock().images().find(0x1601)->height(), 26);
    for (std::size_t e = 0; e < element::COUNT; ++e)
        EXPECT_EQ(clock().elements()[e]->image_flags & ~frame::IMAGE_FLAG_BRIGHT,
                  e == element::HOUR_HAND ? 0x4083u : 0x83u)
            << e;

    const std::vector<panel_test::NeedleRow> hands = {
        {element::HOUR_HAND,
         {6, 8},
         tok::CLOCK_HOUR,
         {{73, 18, 0, 0},
          {129, 73, 3, 0},
          {18, 73, 9, 0},
          {72, 18, 12, 0},
          {72, 130, 18, 0},
          {18, 72, 21, 0},
          {45, 25, 23, 0}}},
        {element::MINUTE_HAND,
         {7, 8},
         tok::CLOCK_MINUTE,
         {{72, 19, 0, 0}, {129, 72, 15, 0}, {72, 129, 30, 0}, {17, 73, 45, 0}}},
        {element::SECOND_HAND,
         {6, 8},
         tok::CLOCK_SECOND,
         {{72, 18, 0, 0}, {127, 72, 15, 0}, {72, 130, 30, 0}, {17, 73, 45, 0}}},
    };
    panel_test::expect_needles(clock(), hands);

    struct Style {
        std::size_t element;
        std::uint32_t background, token;
    } const styles[] = {{element::LOWER_WINDOW, 0x80FFFF, tok::CLOCK_LOWER_WINDOW},
                        {element::CHRONO_SECONDS, 0x80FFFF, frame::TOKEN_NONE},
                        {element::CHRONO_MINUTES, 0x4080FF, frame::TOKEN_NONE}};
    for (const Style& s : styles) {
        panel_test::expect_text_style(clock(), {s.element}, {.background = s.background, .token = s.token});
        const auto& e = panel_test::element<frame::String>(clock(), s.element);
        EXPECT_EQ(e.header.position.x + e.width, 144) << "each box reaches to x = 144; element " << s.element;
    }
}

TEST_F(Clock, DeclaresThreeSingleClickAreas) {
    panel_test::expect_area_rows(clock(), {{{2, 110, 27, 28}, frame::CURSOR_HAND, frame::TRIGGER_LEFT_SINGLE},
                                           {{106, 116, 13, 19}, frame::CURSOR_DOWN_ARROW, frame::TRIGGER_LEFT_SINGLE},
                                           {{125, 115, 14, 21}, frame::CURSOR_UP_ARROW, frame::TRIGGER_LEFT_SINGLE}});
}

// Six steps an hour by ten-minute bands; a fraction of a minute between two bands gets
// the one step of its band, not both.
TEST_F(Clock, HourHandStepsAtTheTenMinuteBands) {
    struct Case {
        double hour, minute, value;
    } const cases[] = {
        {14, 0, 14},      {14, 1, 14.167},     {14, 9, 14.167},    {14, 9.5, 14.167}, {14, 10, 14.333},
        {14, 19, 14.333}, {14, 19.99, 14.333}, {14, 20, 14.5},     {14, 29, 14.5},    {14, 30, 14.667},
        {14, 35, 14.667}, {14, 39.5, 14.667},  {14, 40, 14.833},   {14, 49, 14.833},  {14, 49.5, 14.833},
        {14, 50, 14.917}, {14, 59, 14.917},    {14, 59.5, 14.917}, {14, 60, 14},      {14, 0.5, 14.167},
        {14, -1, 14},     {0, 30, 0.667},      {23, 55, 23.917},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        time(c.hour, c.minute);
        EXPECT_NEAR(value(GAUGE, element::HOUR_HAND), c.value, 1e-12);
        EXPECT_EQ(value(GAUGE, element::MINUTE_HAND), c.minute);
        EXPECT_TRUE(bright(GAUGE, element::HOUR_HAND));
    }
    time(NaN, 30);
    EXPECT_TRUE(std::isnan(value(GAUGE, element::HOUR_HAND)));
    time(10, NaN);
    EXPECT_EQ(value(GAUGE, element::HOUR_HAND), 10);
}

TEST_F(Clock, MinuteAndSecondHandsAndTheLowerWindowPassTheirTokens) {
    struct Case {
        double minute, second, lower;
        const char* shown;
    } const cases[] = {
        {0, 0, 0, "00"}, {15.5, 42.25, 7, "07"}, {59, 59.9, 42.4, "42"}, {30, 30, 99.6, "100"}, {45, 45, -3, "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        tokens.set_number(tok::CLOCK_LOWER_WINDOW, c.lower);
        time(10, c.minute, c.second);
        EXPECT_EQ(value(GAUGE, element::MINUTE_HAND), c.minute);
        EXPECT_EQ(value(GAUGE, element::SECOND_HAND), c.second);
        EXPECT_EQ(text(GAUGE, element::LOWER_WINDOW), c.shown);
        for (std::size_t e : {element::DIAL, element::LOWER_WINDOW, element::CHRONO_SECONDS, element::CHRONO_MINUTES,
                              element::MINUTE_HAND, element::SECOND_HAND})
            EXPECT_TRUE(bright(GAUGE, e)) << e;
        EXPECT_FALSE(bright(GAUGE, element::CHRONO_BUTTON)) << "the button leaves its flags alone";
    }
}

// The hands point at the numerals the host's mapping puts them on, round the whole day:
// from noon to six the hour hand turns through three o'clock, not back through nine.
TEST_F(Clock, HandsPointAtTheirHourOnTheDial) {
    auto red = [](Picture::Rgba c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        // Minute and second hands between one and two o'clock, out of the hour hand's way;
        // at minute 7.5 the hour hand stands a sixth of an hour past the hour.
        time(hour, 7.5, 7.5);
        const Picture p(clock());
        const double dial_deg = -90 + (hour % 12 + 0.167) * 30;
        const double a = dial_deg * M_PI / 180;
        const double r = 24;  // along the hour hand
        EXPECT_TRUE(red(p.at(static_cast<int>(std::floor(PIVOT.x + r * std::cos(a))),
                             static_cast<int>(std::floor(PIVOT.y + r * std::sin(a))))))
            << "no red toward " << dial_deg << " degrees";
        EXPECT_NEAR(std::remainder(hour_angle(hour + 0.167) - dial_deg, 360), 0, 1.5);
    }
}

TEST_F(Clock, LoadingShowsAStoppedChronometerAtZero) {
    EXPECT_EQ(chrono(), "00: 00");
    EXPECT_EQ(image(GAUGE, element::CHRONO_BUTTON), CHRONO_BUTTON);
    panel.cycle(2000);
    EXPECT_EQ(chrono(), "00: 00") << "a stopped chronometer does not count";
}

// Started at tick 1000: seconds at 1018, 1036 ..., minutes on their own at 2080, 3160 ...
TEST_F(Clock, ChronometerCountsOnItsTickDeadlines) {
    start_at(1000);
    EXPECT_EQ(chrono(), "00: 00");
    struct Step {
        double tick;
        const char* shown;
    } const steps[] = {
        {1017, "00: 00"}, {1018, "00: 01"}, {1035, "00: 01"}, {1036, "00: 02"}, {2062, "00: 59"},
        {2079, "00: 59"}, {2080, "01: 00"}, {2097, "01: 00"}, {2098, "01: 01"}, {3160, "02: 00"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tick);
        run_to(s.tick);
        EXPECT_EQ(chrono(), s.shown);
    }
    // 59 minutes on, the minutes wrap as the seconds do.
    next_tick(1000 + 60 * 1080 - 1);
    panel.cycle();
    EXPECT_EQ(text(GAUGE, element::CHRONO_MINUTES), "59");
    panel.cycle();
    EXPECT_EQ(text(GAUGE, element::CHRONO_MINUTES), "00");
}

TEST_F(Clock, SecondPressStopsAndClearsAndTheNextStartsFromZero) {
    start_at(500);
    run_to(500 + 1080 + 5 * 18);
    EXPECT_EQ(chrono(), "01: 05");
    press_chrono();
    panel.draw(clock());
    EXPECT_EQ(chrono(), "00: 00");
    EXPECT_EQ(image(GAUGE, element::CHRONO_BUTTON), CHRONO_BUTTON);
    panel.cycle(3000);
    EXPECT_EQ(chrono(), "00: 00");
    press_chrono();  // at the current tick
    const double t = tokens.number(tok::TICK);
    panel.cycle(18);
    EXPECT_EQ(chrono(), "00: 01");
    EXPECT_EQ(tokens.number(tok::TICK), t + 18);
}

// An update that does not see the exact tick counts the periods that passed instead of
// leaving the counter standing; the deadlines keep their schedule.
TEST_F(Clock, SkippedTicksAreCaughtUp) {
    start_at(1000);
    run_to(1017);
    next_tick(1019);  // 1018 never seen
    panel.cycle();
    EXPECT_EQ(chrono(), "00: 01");
    run_to(1035);
    EXPECT_EQ(chrono(), "00: 01");
    run_to(1036);
    EXPECT_EQ(chrono(), "00: 02") << "the next second on its old schedule";
    next_tick(1000 + 3 * 1080 + 100);  // three minutes and 100 ticks on
    panel.cycle();
    EXPECT_EQ(chrono(), "03: 05") << "180 + 5 seconds since the start, seconds wrapped";
}

// A tick counter that goes back (the simulation restarted) re-arms the deadlines one
// period on from the new tick; the counts keep their values.
TEST_F(Clock, ATickCounterGoneBackReArmsTheDeadlines) {
    start_at(5000);
    run_to(5000 + 1080 + 36);
    EXPECT_EQ(chrono(), "01: 02");
    next_tick(10);
    panel.cycle();
    EXPECT_EQ(chrono(), "01: 02");
    run_to(27);
    EXPECT_EQ(chrono(), "01: 02");
    run_to(28);
    EXPECT_EQ(chrono(), "01: 03");
    run_to(1090);
    EXPECT_EQ(text(GAUGE, element::CHRONO_MINUTES), "02");
}

// Tick 0 meets the stopped chronometer's zero deadlines; stopped, it does not count.
TEST_F(Clock, TickZeroWhileStoppedCountsNothing) {
    next_tick(0);
    panel.cycle();
    ASSERT_EQ(tokens.number(tok::TICK), 0);
    EXPECT_EQ(chrono(), "00: 00");
    panel.cycle(1080);
    EXPECT_EQ(chrono(), "00: 00");
    // Started at tick 0, it counts from there.
    next_tick(0);
    panel.cycle();
    press_chrono();
    panel.cycle(18);
    EXPECT_EQ(chrono(), "00: 01");
}

TEST_F(Clock, ButtonsAndTheirSounds) {
    // The chronometer button plays its click through the system's file sound, both ways.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        panel.cycle();
        press_chrono();
        EXPECT_TRUE(panel.events().empty());
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::System), std::vector<std::string>{"sound\\CLICK.WAV"});
        EXPECT_TRUE(panel_test::sounds(panel, host::SoundCall::Play).empty());
    }
    // The lower right button's halves send their events and play nothing.
    const struct {
        frame::Rect area;
        std::uint32_t event;
    } halves[] = {{DOWN_AREA, evt::CLOCK_BUTTON_DOWN}, {UP_AREA, evt::CLOCK_BUTTON_UP}};
    for (const auto& h : halves) {
        SCOPED_TRACE(h.event);
        panel.cycle();
        click_middle(GAUGE, h.area);
        EXPECT_EQ(panel_test::events(panel), (panel_test::Events{{h.event, 0}}));
        EXPECT_TRUE(panel.sounds().empty());
    }
}

// Without the sound library the chronometer button still clicks through the system.
TEST(ClockWithoutSoundLibrary, ChronometerButtonStillClicks) {
    host::TokenStore tokens;
    host::Panel panel{tokens};
    host::Gauge& clock = panel.load(panel_test::module_file(GAUGE));
    panel.start();
    panel.cycle();
    ASSERT_FALSE(panel.sound_library_attached());
    ASSERT_TRUE(panel.press(clock, {CHRONO_AREA.x + 10, CHRONO_AREA.y + 10}));
    panel.release();
    EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::System), std::vector<std::string>{"sound\\CLICK.WAV"});
    panel.cycle(18);
    EXPECT_EQ(clock.text(element::CHRONO_SECONDS), ": 01");
}

// The first draw stops and clears the chronometer once; later draws leave it running.
TEST_F(ClockStarted, FirstDrawResetsTheChronometerOnce) {
    panel.cycle();
    press_chrono();
    panel.cycle(18);
    EXPECT_EQ(text(GAUGE, element::CHRONO_SECONDS), ": 01");
    panel.draw(clock());
    panel.cycle(18);
    EXPECT_EQ(text(GAUGE, element::CHRONO_SECONDS), ": 02");
}

// The texts' boxes reach two pixels past the clock's right edge; on a panel the clock
// is clipped to itself, so a long reading never paints its neighbour.
TEST_F(Clock, TextsStopAtTheGaugesRightEdge) {
    const auto layout = std::filesystem::temp_directory_path() / ("clock_clip." + std::to_string(getpid()) + ".toml");
    std::ofstream(layout) << "[panel]\nwidth = 160\nheight = 141\nbackground = 0x102030\n"
                             "[[gauge]]\nmodule = \"clock\"\nx = 0\ny = 0\n";
    std::ostringstream err;
    const host::Renderer renderer;
    host::PanelView view(panel, renderer, PANEL_MODULE_DIR, err);
    view.load(layout);
    tokens.set_number(tok::CLOCK_LOWER_WINDOW, 8888888888);
    panel.cycle();
    ASSERT_EQ(text(GAUGE, element::LOWER_WINDOW), "8888889344") << "through single precision";
    cairo_surface_t* surface = view.draw();
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 86; y < 106; ++y)
        for (int x = 142; x < 146; ++x)
            EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x], 0xFF102030u) << x << "," << y;
    cairo_surface_destroy(surface);
    std::filesystem::remove(layout);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(Clock, Pictures) {
    struct Case {
        const char* name;
        double hour, minute, second, lower;
        int chrono_ticks;  // -1: stopped
    } const cases[] = {
        {"ten_past_ten", 10, 10, 35, 21, -1},
        {"afternoon_chronometer_running", 15, 42, 8, 7, 5 * 1080 + 7 * 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tokens.set_number(tok::CLOCK_LOWER_WINDOW, c.lower);
        time(c.hour, c.minute, c.second);
        if (c.chrono_ticks >= 0) {
            press_chrono();
            panel.cycle(c.chrono_ticks);
        }
        EXPECT_TRUE(panel_test::matches_golden(clock(), MODULE_SOURCE_DIR "/golden/" + std::string(c.name) + ".png"));
    }
}

}  // namespace
