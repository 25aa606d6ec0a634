// The navigation computer: its declaration, the present and waypoint positions with
// their formats and precision (out-of-range tokens included), the altitudes and the
// waypoint readouts, the chronometer on its tick deadlines, the keys and their sounds,
// the power cover, the first-draw reset and its pictures.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace nav_computer;
using panel_test::Picture;
using panel_test::Row;
namespace tok = frame::tok;

// Every ordered comparison with it is false, which is how PresentPosition expects both hemisphere
// labels of a pair hidden at once.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "nav_computer";

// Starts the modules and sets the battery tokens but runs no cycle, so a test built directly on
// this fixture can still observe the gauge's first draw. NavComputer, below, has already spent it.
struct NavComputerStarted : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        // The gauge under test refreshes the battery switch without reading it. Both tokens are in
        // place before any cycle runs, and the tests find power at 1 from the second cycle on.
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    }
    host::Gauge& nav() { return gauge(GAUGE); }
};

// Runs two cycles before each test. The first draw writes 0 to power, and the second cycle brings
// it back to 1, so tests start with the cover hidden and the chronometer never restarted.
struct NavComputer : NavComputerStarted {
    void SetUp() override {
        NavComputerStarted::SetUp();
        panel.cycle(2);
    }
    // Writes the tokens, then runs one cycle so that the gauge's update and texts follow them.
    // That cycle also moves the tick on by one. A refused token fails the test but returns only
    // from this helper, before the cycle, and the test body goes on.
    void set(std::initializer_list<std::pair<std::uint32_t, double>> values) {
        for (const auto& [token, value] : values) ASSERT_TRUE(tokens.set_number(token, value));
        panel.cycle();
    }
    // Folds visibility and text into one string, so one comparison covers both. A hidden label
    // keeps its text, so text() alone would not tell whether it shows.
    std::string shown(std::size_t e) { return hidden(GAUGE, e) ? "(hidden)" : text(GAUGE, e); }
    // The next cycle's update sees this tick.
    void next_tick(double t) { tokens.set_number(tok::TICK, t - 1); }
    // Steps one cycle per tick, so the gauge sees each tick on the way, unlike the jump next_tick
    // makes. The target must not lie behind the present tick: from 700, run_to(717) runs 17
    // cycles.
    void run_to(double t) { panel.cycle(static_cast<int>(t - tokens.number(tok::TICK))); }
    // Clicks without running a cycle. The deadlines are taken from the tick the gauge last
    // refreshed, so a test that needs a known starting tick calls next_tick and cycles once first.
    void restart() { click_middle(GAUGE, RESTART_AREA); }
    // Joins the three separate counter texts with spaces, giving for example "TIME 00 : 01 : 05".
    std::string chrono() {
        return text(GAUGE, element::CHRONO_HOURS) + " " + text(GAUGE, element::CHRONO_MINUTES) + " " +
               text(GAUGE, element::CHRONO_SECONDS);
    }
};

// Latitude 5279000 comes to about 285016.1 hundredths of a minute: 47 degrees take 282000, 30
// minutes take 3000 and 16 remain. The longitude comes to about 733536.75, which truncates to 122,
// 15 and 36; rounding would give 37. The rows list both labels of each hemisphere pair, although
// the signs chosen here hide one of the two.
TEST_F(NavComputer, DeclaresTheElementTable) {
    EXPECT_EQ(nav().width(), 400);
    EXPECT_EQ(nav().height(), 250);
    ASSERT_EQ(nav().elements().size(), element::COUNT);
    set({{tok::LATITUDE, 5279000},
         {tok::LONGITUDE, -95589000000000},
         {tok::NEXT_WAYPOINT_LATITUDE, -33.9},
         {tok::NEXT_WAYPOINT_LONGITUDE, 151.18}});
    // Text tokens do not go through set(), so this one needs a cycle of its own before the
    // identifier reaches the screen.
    tokens.set_text(tok::NEXT_WAYPOINT_IDENT, "SYD");
    panel.cycle();
    panel_test::expect_elements(nav(),
                                {
                                    Row{element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x2300, {0, 0}, {400, 250}},
                                    Row{element::POS_LT_N, "POS LT N", {237, 32}, {165, 16}},
                                    Row{element::POS_LT_S, "POS LT S", {237, 32}, {165, 16}},
                                    Row{element::LAT_DEGREES, "47", {310, 32}, {92, 16}},
                                    Row{element::LAT_MINUTES, "30", {328, 32}, {74, 16}},
                                    Row{element::LAT_HUNDREDTHS, ".16'", {343, 32}, {59, 16}},
                                    Row{element::POS_LN_E, "POS LN E", {237, 46}, {165, 16}},
                                    Row{element::POS_LN_W, "POS LN W", {237, 46}, {165, 16}},
                                    Row{element::LON_DEGREES, "122", {310, 46}, {92, 16}},
                                    Row{element::LON_MINUTES, "15", {328, 46}, {74, 16}},
                                    Row{element::LON_HUNDREDTHS, ".36'", {343, 46}, {59, 16}},
                                    Row{element::WP_LT_N, "N WP LT N", {237, 60}, {165, 16}},
                                    Row{element::WP_LT_S, "N WP LT S", {237, 60}, {165, 16}},
                                    Row{element::WP_LAT_DEGREES, "33", {310, 60}, {92, 16}},
                                    Row{element::WP_LAT_MINUTES, "54.00'", {328, 60}, {74, 16}},
                                    Row{element::WP_LN_E, "N WP LN E", {237, 74}, {165, 16}},
                                    Row{element::WP_LN_W, "N WP LN W", {237, 74}, {165, 16}},
                                    Row{element::WP_LON_DEGREES, "151", {310, 74}, {92, 16}},
                                    Row{element::WP_LON_MINUTES, "10.80'", {328, 74}, {74, 16}},
                                    Row{element::HEIGHT_ABOVE_GROUND, "ALT F. GD   0 Ft", {237, 88}, {165, 16}},
                                    Row{element::CHRONO_HOURS, "TIME 00", {38, 32}, {364, 16}},
                                    Row{element::CHRONO_MINUTES, ": 00", {95, 32}, {307, 16}},
                                    Row{element::CHRONO_SECONDS, ": 00", {127, 32}, {275, 16}},
                                    Row{element::ALTITUDE_FEET, "POS ALT 0 FT", {38, 46}, {364, 16}},
                                    Row{element::ALTITUDE_METRES, "POS ALT 0 M", {38, 60}, {364, 16}},
                                    Row{element::GROUND_SPEED, "GD SPD 0", {38, 74}, {364, 16}},
                                    Row{element::BEARING, "BRG TO WP 000", {38, 88}, {364, 16}},
                                    Row{element::DISTANCE, "D. TO WP 0 NM", {38, 102}, {364, 16}},
                                    Row{element::WAYPOINT_ID, "SYD", {310, 102}, {92, 16}},
                                    Row{element::WP_ID_LABEL, "N. WP ID", {237, 102}, {165, 16}},
                                    Row{element::COVER, frame::KIND_ICON, 0x2500, {33, 29}, {338, 87}, 2},
                                });
    EXPECT_FALSE(nav().images().holds(0x2501)) << "the cover's second image does not exist";
    panel_test::expect_declared_flags(nav());
    // The cover is driven by the shared power variable through its callback, so the icon itself is
    // bound to no token.
    EXPECT_EQ(panel_test::element<frame::Icon>(nav(), element::COVER).var.id, frame::TOKEN_NONE);
}

TEST_F(NavComputer, TextsAreGreenBoldArialOnTheirDeclaredBackgrounds) {
    constexpr std::uint32_t PALE = 0x80FFFF, ORANGE = 0x4080FF, GREEN = 0x00FF00;
    // Indexed by element number less POS_LT_N, so the first entry belongs to element 1. The 29
    // entries must stay in drawing order; an element inserted in the chain needs its colour at the
    // same place here.
    const std::uint32_t backgrounds[] = {PALE,  ORANGE, PALE,  ORANGE, PALE,  PALE,   ORANGE, PALE,   ORANGE, PALE,
                                         PALE,  ORANGE, PALE,  ORANGE, PALE,  ORANGE, PALE,   ORANGE, PALE,   GREEN,
                                         GREEN, GREEN,  GREEN, GREEN,  GREEN, GREEN,  GREEN,  GREEN,  GREEN};
    // Relies on the texts being one unbroken run of element numbers, between the background at 0
    // and the cover at 30.
    for (std::size_t e = element::POS_LT_N; e <= element::WP_ID_LABEL; ++e) {
        // Four texts are bound directly to a token. The others are fixed labels or get their value
        // from a callback, and so declare none.
        const std::uint32_t token = e == element::GROUND_SPEED  ? tok::GROUND_SPEED
                                    : e == element::BEARING     ? tok::WAYPOINT_BEARING
                                    : e == element::DISTANCE    ? tok::WAYPOINT_DISTANCE
                                    : e == element::WAYPOINT_ID ? tok::NEXT_WAYPOINT_IDENT
                                                                : frame::TOKEN_NONE;
        panel_test::expect_text_style(nav(), {e},
                                      {.colour = GREEN,
                                       .background = backgrounds[e - element::POS_LT_N],
                                       .highlight = e == element::GROUND_SPEED ? GREEN : 0,
                                       .weight = 600,
                                       .token = token});
    }
}

TEST_F(NavComputer, DeclaresFourHandKeys) {
    // The rectangles are written out instead of taken from geometry.h, so a changed constant there
    // fails here. Their order matters too: the first and third overlap, and the first one takes
    // the click.
    panel_test::expect_areas(nav(), {{42, 6, 16, 9}, {10, 45, 14, 9}, {42, 7, 17, 8}, {240, 6, 17, 9}});
}

// Magnitudes in degrees, minutes and hundredths of a minute; the hemisphere by the labels
// alone. Tokens beyond the 32-bit range of the hundredths hold at the largest value.
TEST_F(NavComputer, PresentPosition) {
    struct Case {
        const char* what;
        double latitude, longitude;
        // A null label means that it must be hidden. H is an empty Case whose pointers are all
        // null, so H.south in a row reads as "south is hidden". The largest value, 2147483647,
        // splits into 357913 degrees (2147478000), 56 minutes and 47 hundredths.
        const char *north, *south, *lat_degrees, *lat_minutes, *lat_hundredths;
        const char *east, *west, *lon_degrees, *lon_minutes, *lon_hundredths;
    } const H = {},
            cases[] = {
                {"Seattle", 5279000, -95589000000000, "POS LT N", H.south, "47", "30", ".16'", H.east, "POS LN W",
                 "122", "15", ".36'"},
                {"mirrored", -5279000, 95589000000000, H.north, "POS LT S", "47", "30", ".16'", "POS LN E", H.west,
                 "122", "15", ".36'"},
                {"on the equator and the meridian", 0, 0, H.north, H.south, "0", "00", ".00'", H.east, H.west, "0",
                 "00", ".00'"},
                {"beyond 32 bits", 1e30, -1e30, "POS LT N", H.south, "357913", "56", ".47'", H.east, "POS LN W",
                 "357913", "56", ".47'"},
                {"far beyond", -1e300, 1e300, H.north, "POS LT S", "357913", "56", ".47'", "POS LN E", H.west, "357913",
                 "56", ".47'"},
                {"not a number", NaN, NaN, H.north, H.south, "0", "00", ".00'", H.east, H.west, "0", "00", ".00'"},
            };
    // Turns a null expectation into the same "(hidden)" string that shown() returns, so the two
    // can be compared directly.
    auto or_hidden = [](const char* label) { return std::string(label ? label : "(hidden)"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set({{tok::LATITUDE, c.latitude}, {tok::LONGITUDE, c.longitude}});
        EXPECT_EQ(shown(element::POS_LT_N), or_hidden(c.north));
        EXPECT_EQ(shown(element::POS_LT_S), or_hidden(c.south));
        EXPECT_EQ(text(GAUGE, element::LAT_DEGREES), c.lat_degrees);
        EXPECT_EQ(text(GAUGE, element::LAT_MINUTES), c.lat_minutes);
        EXPECT_EQ(text(GAUGE, element::LAT_HUNDREDTHS), c.lat_hundredths);
        EXPECT_EQ(shown(element::POS_LN_E), or_hidden(c.east));
        EXPECT_EQ(shown(element::POS_LN_W), or_hidden(c.west));
        EXPECT_EQ(text(GAUGE, element::LON_DEGREES), c.lon_degrees);
        EXPECT_EQ(text(GAUGE, element::LON_MINUTES), c.lon_minutes);
        EXPECT_EQ(text(GAUGE, element::LON_HUNDREDTHS), c.lon_hundredths);
    }
}

// The waypoint's magnitude passes through single precision; its minutes never pad.
TEST_F(NavComputer, WaypointPosition) {
    // Each value serves as latitude and, negated, as longitude, so 151.18 also stands as a
    // latitude; the gauge applies no range limit. Near 90 single-precision values lie about
    // 0.0000076 apart, so 89.999999 becomes exactly 90 and its minutes read 0.00. For 5.0916667
    // the degrees pad to "05", but the minutes stay "5.50'", because the two in the format is a
    // total width that four characters already exceed.
    struct Case {
        double degrees;
        // Of the first two only null or not null is checked; the letters are there for the reader.
        // Zero leaves both null, since neither label shows at 0, and negating it changes nothing.
        const char *positive, *negative, *whole, *minutes;
    } const cases[] = {
        {-33.9, nullptr, "S", "33", "54.00'"}, {151.18, "N", nullptr, "151", "10.80'"},
        {0, nullptr, nullptr, "00", "0.00'"},  {5.0916667, "N", nullptr, "05", "5.50'"},
        {-0.25, nullptr, "S", "00", "15.00'"}, {89.999999, "N", nullptr, "90", "0.00'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        set({{tok::NEXT_WAYPOINT_LATITUDE, c.degrees}, {tok::NEXT_WAYPOINT_LONGITUDE, -c.degrees}});
        EXPECT_EQ(hidden(GAUGE, element::WP_LT_N), c.positive == nullptr);
        EXPECT_EQ(hidden(GAUGE, element::WP_LT_S), c.negative == nullptr);
        // The longitude carries the opposite sign, so the east label follows the negative column
        // and the west label the positive one.
        EXPECT_EQ(hidden(GAUGE, element::WP_LN_E), c.negative == nullptr) << "the longitude is the opposite";
        EXPECT_EQ(hidden(GAUGE, element::WP_LN_W), c.positive == nullptr);
        EXPECT_EQ(text(GAUGE, element::WP_LAT_DEGREES), c.whole);
        EXPECT_EQ(text(GAUGE, element::WP_LAT_MINUTES), c.minutes);
        EXPECT_EQ(text(GAUGE, element::WP_LON_DEGREES), c.whole);
        EXPECT_EQ(text(GAUGE, element::WP_LON_MINUTES), c.minutes);
    }
}

TEST_F(NavComputer, AltitudesAndWaypointReadouts) {
    // Ground elevation is in 1/256 metre: 25600 is 100 m, so 1000 m gives 3280 - 328 = 2952 ft
    // above ground. A position below ground stays negative: -40.67 - 32.8 prints as -73. A bearing
    // of 359.7 rounds to 360 and does not wrap to 000. The 1e39 values exceed single precision and
    // print as inf.
    struct Case {
        double metres, ground, speed, bearing, distance;
        const char *feet, *metres_text, *above_ground, *speed_text, *bearing_text, *distance_text;
    } const cases[] = {
        {1000, 25600, 245.4, 45, 123.4, "POS ALT 3280 FT", "POS ALT 1000 M", "ALT F. GD   2952 Ft", "GD SPD 245",
         "BRG TO WP 045", "D. TO WP 123 NM"},
        {-12.4, 2560, 0, 359.7, 0.4, "POS ALT -41 FT", "POS ALT -12 M", "ALT F. GD   -73 Ft", "GD SPD 0",
         "BRG TO WP 360", "D. TO WP 0 NM"},
        {11000.7, 0, 480.6, 7, 1999.6, "POS ALT 36082 FT", "POS ALT 11001 M", "ALT F. GD   36082 Ft", "GD SPD 481",
         "BRG TO WP 007", "D. TO WP 2000 NM"},
        {1e39, 0, 1e39, -1e39, 1e39, "POS ALT inf FT", "POS ALT inf M", "ALT F. GD   inf Ft", "GD SPD inf",
         "BRG TO WP -inf", "D. TO WP inf NM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        set({{tok::ALTITUDE_METRES, c.metres},
             {tok::GROUND_ELEVATION, c.ground},
             {tok::GROUND_SPEED, c.speed},
             {tok::WAYPOINT_BEARING, c.bearing},
             {tok::WAYPOINT_DISTANCE, c.distance}});
        EXPECT_EQ(text(GAUGE, element::ALTITUDE_FEET), c.feet);
        EXPECT_EQ(text(GAUGE, element::ALTITUDE_METRES), c.metres_text);
        EXPECT_EQ(text(GAUGE, element::HEIGHT_ABOVE_GROUND), c.above_ground);
        EXPECT_EQ(text(GAUGE, element::GROUND_SPEED), c.speed_text);
        EXPECT_EQ(text(GAUGE, element::BEARING), c.bearing_text);
        EXPECT_EQ(text(GAUGE, element::DISTANCE), c.distance_text);
    }
    // Single precision before printing: 2^24 + 1 metres is not a single-precision value.
    set({{tok::ALTITUDE_METRES, 16777217}, {tok::GROUND_ELEVATION, 0}});
    EXPECT_EQ(text(GAUGE, element::ALTITUDE_METRES), "POS ALT 16777216 M");
    for (const char* ident : {"SYD", "KSEA", ""}) {
        tokens.set_text(tok::NEXT_WAYPOINT_IDENT, ident);
        panel.cycle();
        EXPECT_EQ(text(GAUGE, element::WAYPOINT_ID), ident);
    }
}

TEST_F(NavComputer, ChronometerStandsUntilTheFirstRestart) {
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 00");
    // 1100 ticks is longer than a minute's 1080, so a chronometer that was running would have
    // changed both its seconds and its minutes.
    panel.cycle(1100);
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 00");
    // An update that sees tick 0 meets the zero deadlines of a chronometer never
    // restarted; it still stands.
    next_tick(0);
    panel.cycle();
    // Guards the premise of this part: the update must really have seen tick 0, equal to the
    // deadlines the first draw left at 0. What keeps the counters still is the restart flag, not
    // the deadlines.
    ASSERT_EQ(tokens.number(tok::TICK), 0);
    panel.cycle(1100);
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 00");
}

// After a restart at tick T: seconds 01 at T + 18, and at T + 1080 seconds 00, minutes 01.
TEST_F(NavComputer, ChronometerCountsFromTheRestart) {
    // The restart happens at tick 700, which puts the first deadlines at 718 for the seconds and
    // 1780 for the minutes.
    next_tick(700);
    panel.cycle();
    restart();
    // The restart key sends no event to the simulator; its effects are the counters and one click
    // sound.
    EXPECT_TRUE(panel.events().empty());
    EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
    struct Step {
        // Ticks must rise from step to step, as run_to only goes forward. At 1779 the chronometer
        // is 1079 ticks in, or 59 full seconds; one tick later the seconds wrap to 00 as the
        // minute counts.
        double tick;
        const char* shown;
    } const steps[] = {
        {717, "TIME 00 : 00 : 00"},  {718, "TIME 00 : 00 : 01"},  {736, "TIME 00 : 00 : 02"},
        {1779, "TIME 00 : 00 : 59"}, {1780, "TIME 00 : 01 : 00"}, {1798, "TIME 00 : 01 : 01"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tick);
        run_to(s.tick);
        EXPECT_EQ(chrono(), s.shown);
    }
    // A restart sets it back to zero and counts from the new tick.
    restart();
    // Draws without running a cycle, so the zeros come from the click itself and not from a later
    // update.
    panel.draw(nav());
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 00");
    const double t = tokens.number(tok::TICK);
    run_to(t + 18);
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 01");
}

// The hours count to 12 and return to 0 at the thirteenth hour, each on its deadline.
TEST_F(NavComputer, ChronometerHoursWrapAfterTwelve) {
    next_tick(100);
    panel.cycle();
    restart();
    auto hours = [](int h) { return std::string(h < 10 ? "TIME 0" : "TIME ") + std::to_string(h); };
    for (int hour = 1; hour <= 13; ++hour) {
        SCOPED_TRACE(hour);
        // Jumps to one tick before the hour's deadline instead of running 64800 cycles, so it
        // depends on the counters catching up on skipped periods. The cycle after it lands exactly
        // on the deadline, showing that the hour changes there and not sooner.
        next_tick(100 + hour * 64800.0 - 1);
        panel.cycle();
        EXPECT_EQ(text(GAUGE, element::CHRONO_HOURS), hours(hour - 1));
        panel.cycle();
        // The hour counter has thirteen values, 0 to 12, so hour 12 still shows as 12 and the
        // thirteenth deadline brings 0.
        EXPECT_EQ(text(GAUGE, element::CHRONO_HOURS), hours(hour == 13 ? 0 : hour));
        // An hour is a whole number of minutes and seconds, so after a correct catch-up both lower
        // counters stand at 00 on each hour's deadline.
        EXPECT_EQ(text(GAUGE, element::CHRONO_MINUTES), ": 00");
        EXPECT_EQ(text(GAUGE, element::CHRONO_SECONDS), ": 00");
    }
}

// An update that does not see a counter's exact tick counts the periods that passed; a
// tick counter gone back re-arms the deadlines from there.
TEST_F(NavComputer, SkippedTicksAreCaughtUpAndATickGoneBackReArms) {
    next_tick(1000);
    panel.cycle();
    restart();
    run_to(1017);
    next_tick(1019);  // 1018 never seen
    panel.cycle();
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 01");
    // 1036 is 1018 + 18. Had the late update at 1019 moved the schedule, the next second would
    // fall at 1037 and this would still read 01.
    run_to(1036);
    EXPECT_EQ(chrono(), "TIME 00 : 00 : 02") << "the next second on its old schedule";
    // Two minutes, five seconds and three ticks after the restart, reached in one jump: 2253 ticks
    // hold 125 whole seconds, which wrap to 05 while the minutes reach 02.
    next_tick(1000 + 2 * 1080 + 5 * 18 + 3);
    panel.cycle();
    EXPECT_EQ(chrono(), "TIME 00 : 02 : 05");
    // The tick falls from 3253 to 40. The counts are kept and the seconds deadline becomes 40 + 18
    // = 58; on the old schedule the next second would have waited until 3268.
    next_tick(40);
    panel.cycle();
    EXPECT_EQ(chrono(), "TIME 00 : 02 : 05");
    run_to(58);
    EXPECT_EQ(chrono(), "TIME 00 : 02 : 06");
}

TEST_F(NavComputer, KeysAndTheirSounds) {
    // The first area covers x 42 to 57 and the third x 42 to 58, so x = 58 is the one column where
    // the third area alone gets the click.
    struct Case {
        const char* what;
        frame::Point at;
        host::SoundCall call;
    } const cases[] = {
        {"top left key, where areas 1 and 3 overlap: the first area's system click", {45, 10}, host::SoundCall::System},
        {"top left key, area 3 alone", {58, 10}, host::SoundCall::Play},
        {"right unit's top left key", {248, 10}, host::SoundCall::Play},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.cycle();
        ASSERT_TRUE(panel.press(nav(), c.at));
        panel.release();
        EXPECT_TRUE(panel.events().empty());
        ASSERT_EQ(panel.sounds().size(), 1u);
        // Both kinds of click name the same sound file, so the call is what tells the system click
        // from the ordinary one.
        EXPECT_EQ(panel.sounds()[0].call, c.call);
        EXPECT_STREQ(panel.sounds()[0].file.data(), "sound\\CLICK.WAV");
        EXPECT_EQ(chrono(), "TIME 00 : 00 : 00") << "no key but the restart touches the chronometer";
    }
}

TEST_F(NavComputer, PowerCoverBlanksBothScreensOnly) {
    set({{tok::LATITUDE, 5279000}, {tok::ALTITUDE_METRES, 1000}});
    EXPECT_TRUE(hidden(GAUGE, element::COVER));
    // Taken before power changes, as the reference for the comparisons below.
    const Picture powered(nav());
    // Power is set directly and followed by a draw, not a cycle: a cycle could bring it back to 1,
    // as FirstDrawWritesPowerZeroOnce shows.
    panel.set_shared(frame::var::POWER, 0);
    panel.draw(nav());
    EXPECT_FALSE(hidden(GAUGE, element::COVER));
    // The cover is one image from x 33 to 370, so it also spans the strip between the screens, x
    // 171 to 232. The point {200, 70} below checks that this strip looks the same with the cover
    // on.
    EXPECT_EQ(image(GAUGE, element::COVER), 0x2500);
    const Picture unpowered(nav());
    // Looser than the exact text colour, so that pixels near pure green count as well.
    auto green = [](Picture::Rgba c) { return c.g > 150 && c.r < 80; };
    auto any_green = [&](const Picture& p, const frame::Rect& screen) {
        for (int y = screen.y; y < screen.y + screen.height; ++y)
            for (int x = screen.x; x < screen.x + screen.width; ++x)
                if (green(p.at(x, y))) return true;
        return false;
    };
    // Finding green while powered gives the unpowered checks their meaning; without it a screen
    // that never drew any text would pass them.
    EXPECT_TRUE(any_green(powered, LEFT_SCREEN));
    EXPECT_TRUE(any_green(powered, RIGHT_SCREEN));
    EXPECT_FALSE(any_green(unpowered, LEFT_SCREEN));
    EXPECT_FALSE(any_green(unpowered, RIGHT_SCREEN));
    // Keys and bezel between and round the screens stay as they were.
    for (auto [x, y] : {std::pair{17, 49}, {50, 10}, {200, 70}, {100, 200}, {300, 140}})
        EXPECT_EQ(powered.at(x, y), unpowered.at(x, y)) << x << "," << y;
}

// The first draw writes 0 to power after the panel-state module set it, once.
TEST_F(NavComputerStarted, FirstDrawWritesPowerZeroOnce) {
    // The gauge's first draw falls in this cycle and leaves power at 0, so the cover shows even
    // though the battery is on.
    panel.cycle();
    EXPECT_EQ(shared(frame::var::POWER), 0);
    EXPECT_FALSE(hidden(GAUGE, element::COVER));
    // From the second cycle power is 1 again. The extra draw that follows shows that the zero
    // belongs to the first draw alone and is not repeated.
    panel.cycle();
    EXPECT_EQ(shared(frame::var::POWER), 1);
    panel.draw(nav());
    EXPECT_EQ(shared(frame::var::POWER), 1);
    EXPECT_TRUE(hidden(GAUGE, element::COVER));
}

TEST_F(NavComputer, Pictures) {
    struct Case {
        const char* name;
        // Both pictures share one set of tokens and one chronometer reading, so power is the only
        // input that differs between them.
        std::int32_t power;
    } const cases[] = {{"en_route", 1}, {"unpowered", 0}};
    set({{tok::LATITUDE, 5279000},
         {tok::LONGITUDE, -95589000000000},
         {tok::NEXT_WAYPOINT_LATITUDE, 47.45},
         {tok::NEXT_WAYPOINT_LONGITUDE, -122.31},
         {tok::ALTITUDE_METRES, 1000},
         {tok::GROUND_ELEVATION, 25600},
         {tok::GROUND_SPEED, 245},
         {tok::WAYPOINT_BEARING, 45},
         {tok::WAYPOINT_DISTANCE, 123}});
    tokens.set_text(tok::NEXT_WAYPOINT_IDENT, "KSEA");
    next_tick(100);
    panel.cycle();
    restart();
    // 1170 ticks after the restart are 65 seconds, so the picture holds a chronometer at 00 : 01 :
    // 05 with both lower counters away from zero.
    panel.cycle(1080 + 5 * 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.set_shared(frame::var::POWER, c.power);
        panel.draw(nav());
        // The directory is joined to "/golden/" as adjacent string literals, so the build must
        // define MODULE_SOURCE_DIR as a quoted string. The case name is also the picture's file
        // name.
        EXPECT_TRUE(panel_test::matches_golden(nav(), MODULE_SOURCE_DIR "/golden/" + std::string(c.name) + ".png"));
    }
}

}  // namespace
