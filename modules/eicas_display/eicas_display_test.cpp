// The engine display: its oil bands, flap and gear steps, the declutter latches, the
// power-off cover, its pictures, and the artwork's agreement with the host's mapping.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using panel_test::checked;

using namespace frame::tok;

// Comparisons with NaN are false, so the rows that use it show which branch each indication falls
// into when no comparison holds.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Name the fixture's lookups take to find the gauge; it is the same string that start() loads the
// module by.
const std::string EICAS = "eicas_display";

// Element indexes.
enum : std::size_t {
    // Indexes are the positions in the gauge's element table, counted from the background at 0. A
    // written-out value restarts the count after elements that no behaviour test names, so
    // inserting an element in the module shifts every later number here.
    SYMBOLOGY = 1,
    N1_NEEDLE_1 = 2,
    N1_NEEDLE_2,
    ITT_NEEDLE_1,
    ITT_NEEDLE_2,
    N1_READOUT_1 = 6,
    N1_READOUT_2,
    ITT_READOUT_1,
    ITT_READOUT_2,
    N2_READOUT_1,
    N2_UNIT_1,
    N2_READOUT_2,
    FF_READOUT_1 = 17,
    FF_READOUT_2 = 20,
    FQ_LEFT = 22,
    FQ_RIGHT = 25,
    // Oil pressure, engine 1 and engine 2.
    P1_LOW = 34,
    P1_GREEN,
    P1_AMBER,
    P1_HIGH,
    P1_RED_BOX,
    P1_AMBER_BOX,
    P1_RED_TEXT,
    P1_AMBER_TEXT,
    P1_GREEN_TEXT,
    // Engine 2 does not repeat engine 1's order: its amber box comes before the red one, and its
    // readouts sit apart at 63 to 65 as red, green, amber. An index cannot be had by adding a
    // fixed offset to engine 1's.
    P2_LOW = 43,
    P2_GREEN,
    P2_AMBER,
    P2_HIGH,
    P2_AMBER_BOX,
    P2_RED_BOX,
    P2_RED_TEXT = 63,
    P2_GREEN_TEXT,
    P2_AMBER_TEXT,
    // Oil temperature.
    T1_COLD_BOX = 49,
    T1_WARM_BOX,
    T1_COLD,
    T1_GREEN,
    T1_WARM,
    T1_RED,
    T1_RED_BOX,
    // The three boxes of engine 2 come first, in the order red, warm, cold, while engine 1 has two
    // boxes before its markers and the red one after them.
    T2_RED_BOX = 56,
    T2_WARM_BOX,
    T2_COLD_BOX,
    T2_COLD,
    T2_GREEN,
    T2_WARM,
    T2_RED,
    T1_COLD_TEXT = 66,
    T1_GREEN_TEXT,
    T1_WARM_TEXT,
    T1_RED_TEXT,
    T2_COLD_TEXT = 70,
    T2_GREEN_TEXT,
    T2_WARM_TEXT,
    T2_RED_TEXT,
    VIB_LP_1 = 74,
    VIB_LP_2,
    VIB_HP_1,
    VIB_HP_2,
    GEAR = 78,
    FLAP_READOUT,
    FLAPS_LABEL,
    CLD,
    OPN,
    SPLRS_LABEL,
    ENG1_SHUTOFF,
    ENG2_SHUTOFF,
    // The covers are the last three elements. EverythingButTheCoversIsBright relies on that when
    // it splits the table at this index.
    FLAP_COVER = 86,
    SPOILER_COVER,
    POWER_COVER,
    ELEMENT_COUNT = 89,
};

// Loaded and started, no cycle run yet; battery power available.
struct EicasStarted : panel_test::PanelFixture {
    // Starts both modules but runs no cycle, so a test can still set tokens that the very first
    // update will see. The battery tokens are set here because panel_state derives the shared
    // power value from them.
    void SetUp() override {
        start({"panel_state", "eicas_display"});
        tokens.set_number(MASTER_BATTERY, 1);
        tokens.set_number(BATTERY_VOLTAGE, 24);
    }
    // For a cover the sense turns round: shown(cover) being true means that the indication beneath
    // it cannot be seen.
    bool shown(std::size_t element) { return !hidden(EICAS, element); }
    // The next cycle's update sees `tick`.
    void cycle_at(double tick) {
        // A cycle advances the tick count by one before the modules update, so the token is set
        // one short: cycle_at(1740) stores 1739 and the update sees 1740.
        tokens.set_number(TICK, tick - 1);
        panel.cycle();
    }
};

// Past the first draw, which zeroes power: the display is lit from the second cycle.
struct Eicas : EicasStarted {
    // The base SetUp has to run first, because the cycles need the loaded modules and the battery
    // tokens.
    void SetUp() override {
        EicasStarted::SetUp();
        // The first cycle ends with power and the latches at zero. The second lets panel_state
        // raise power again, and no later draw clears it.
        panel.cycle(2);
    }
};

// ---------------------------------------------------------------------------
// Oil temperature

TEST_F(Eicas, OilTemperatureTruncatesClampsAndPicksItsBand) {
    // The enumerators double as indexes into the marker, text and box arrays of each engine, so
    // their order must match the order of those lists.
    enum Band { Cold, Green, Warm, Red };
    struct Case {
        // Whole degrees are (rankine - 492) * 5 / 9, cut toward zero and held between -20 and 100.
        // The band is chosen from the cut value: 510.0 gives 10 and is cold, 511.8 gives 11 and is
        // green, 584.0 gives 51.1, so 51, and is warm.
        double rankine;
        const char* text;  // "%2.0f" of the whole degrees
        Band band;
    } const cases[] = {
        {491.0, " 0", Cold},  // -0.56 truncates toward zero, not down to -1
        {509.99, " 9", Cold}, {510.0, "10", Cold},  {511.8, "11", Green}, {582.0, "50", Green}, {584.0, "51", Warm},
        {636.0, "80", Warm},  {638.0, "81", Red},   {455.0, "-20", Cold},  // -20.6 truncates to -20
        {400.0, "-20", Cold},                                              // clamped
        {672.0, "100", Red},  {2000.0, "100", Red},                        // clamped
        {NaN, " 0", Cold},                                                 // no number reads as 0
    };
    struct Engine {
        std::uint32_t token;
        // Zero can mean "no box" because index 0 is the background, which is no band's box. Only
        // the green band has none.
        std::size_t marker[4], text[4], box[4];  // by band; 0: the band has no box
    } const engines[] = {
        {OIL_TEMP_ENG1,
         {T1_COLD, T1_GREEN, T1_WARM, T1_RED},
         {T1_COLD_TEXT, T1_GREEN_TEXT, T1_WARM_TEXT, T1_RED_TEXT},
         {T1_COLD_BOX, 0, T1_WARM_BOX, T1_RED_BOX}},
        {OIL_TEMP_ENG2,
         {T2_COLD, T2_GREEN, T2_WARM, T2_RED},
         {T2_COLD_TEXT, T2_GREEN_TEXT, T2_WARM_TEXT, T2_RED_TEXT},
         {T2_COLD_BOX, 0, T2_WARM_BOX, T2_RED_BOX}},
    };
    for (const Engine& engine : engines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "token 0x" << std::hex << engine.token << std::dec << " at " << c.rankine << " R");
            tokens.set_number(engine.token, c.rankine);
            panel.cycle();
            for (int band = Cold; band <= Red; ++band) {
                // The other three bands must be hidden too, so a marker left on from the previous
                // row fails here as well as one that is missing.
                const bool in = band == c.band;
                EXPECT_EQ(shown(engine.marker[band]), in) << "marker of band " << band;
                EXPECT_EQ(shown(engine.text[band]), in) << "readout of band " << band;
                if (engine.box[band]) {
                    EXPECT_EQ(shown(engine.box[band]), in) << "box of band " << band;
                }
            }
            // Only the readout of the current band is compared; the text held by the hidden ones
            // is left open.
            EXPECT_EQ(text(EICAS, engine.text[c.band]), c.text);
            // The marker moves by the same whole degrees that the readout prints, so at 509.99 it
            // stands at 9 and not at 9.994. std::stod skips the leading blank of \" 9\".
            EXPECT_EQ(value(EICAS, engine.marker[c.band], 1), std::stod(c.text));
            // The first of the marker's two values stays 0 at every temperature; the second alone
            // carries the reading.
            EXPECT_EQ(value(EICAS, engine.marker[c.band], 0), 0.0);
        }
    }
}

// ---------------------------------------------------------------------------
// Oil pressure

TEST_F(Eicas, OilPressureBandsOverlapBetweenWholeNumbers) {
    // Unlike the temperature, the pressure is not cut to a whole number before the band is chosen.
    // The rows fit limits of below 1001 for low, above 1000 and below 9351 for green, above 9350
    // and below 9401 for amber, and above 9400 for high, so a fraction in between meets two bands.
    enum Band { Low, Green, Amber, High };
    struct Case {
        double pressure;
        // A set, since a pressure such as 1000.5 shows two markers at once and NaN shows none.
        std::set<int> bands;
        const char* text;  // "%2.0f" of pressure / 147
    } const cases[] = {
        {0.0, {Low}, " 0"},       {1000.0, {Low}, " 7"},       {1000.5, {Low, Green}, " 7"},
        {1001.0, {Green}, " 7"},  {9350.0, {Green}, "64"},     {9350.5, {Green, Amber}, "64"},
        {9351.0, {Amber}, "64"},  {9400.0, {Amber}, "64"},     {9400.5, {Amber, High}, "64"},
        {9401.0, {High}, "64"},   {1690.49998, {Green}, "12"},  // 11.4999999 is 11.5 in single precision
        {20000.0, {High}, "136"}, {NaN, {}, nullptr},           // in no band: the indicator shows nothing
    };
    struct Engine {
        std::uint32_t token;
        std::size_t marker[4];
        // Low and high share one red box and one red readout, and green has no box, so these are
        // named singly and not indexed by band as the markers are.
        std::size_t red_box, amber_box, red_text, amber_text, green_text;
    } const engines[] = {
        {OIL_PRESSURE_ENG1,
         {P1_LOW, P1_GREEN, P1_AMBER, P1_HIGH},
         P1_RED_BOX,
         P1_AMBER_BOX,
         P1_RED_TEXT,
         P1_AMBER_TEXT,
         P1_GREEN_TEXT},
        {OIL_PRESSURE_ENG2,
         {P2_LOW, P2_GREEN, P2_AMBER, P2_HIGH},
         P2_RED_BOX,
         P2_AMBER_BOX,
         P2_RED_TEXT,
         P2_AMBER_TEXT,
         P2_GREEN_TEXT},
    };
    for (const Engine& e : engines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << e.token << std::dec << " at " << c.pressure);
            tokens.set_number(e.token, c.pressure);
            panel.cycle();
            // Either end of the scale turns the box and readout red.
            const bool red = c.bands.count(Low) || c.bands.count(High);
            for (int band = Low; band <= High; ++band) {
                const bool in = c.bands.count(band) > 0;
                EXPECT_EQ(shown(e.marker[band]), in) << "marker of band " << band;
                // The position is compared for visible markers only. With NaN no band is in, which
                // also keeps the test from comparing NaN with itself, an equality that would fail.
                if (in) {
                    EXPECT_EQ(value(EICAS, e.marker[band], 0), 0.0);
                    // The marker takes the raw token value; the division by 147 applies to the
                    // readout alone. At 5000 the marker's value is 5000 while the text is 34.
                    EXPECT_EQ(value(EICAS, e.marker[band], 1), c.pressure);
                }
            }
            EXPECT_EQ(shown(e.red_box), red);
            EXPECT_EQ(shown(e.red_text), red);
            EXPECT_EQ(shown(e.amber_box), c.bands.count(Amber) > 0);
            EXPECT_EQ(shown(e.amber_text), c.bands.count(Amber) > 0);
            EXPECT_EQ(shown(e.green_text), c.bands.count(Green) > 0);
            // All three readouts hold the same text whether shown or hidden, so at 1000.5 the red
            // and green ones that are visible together agree. The NaN row has no text to compare.
            if (c.text) {
                for (std::size_t readout : {e.red_text, e.amber_text, e.green_text})
                    EXPECT_EQ(text(EICAS, readout), c.text);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Flaps, gear, spoilers, shutoff messages

TEST_F(Eicas, FlapReadoutStepsAtTheDetents) {
    // The readout takes one of four fixed texts and does not interpolate. A step is reached at its
    // own value: 8190.9 still reads 8 and 8191.0 reads 20. Anything below the first step, negative
    // values and NaN included, reads 0.
    struct Case {
        double flaps;
        const char* text;
    } const cases[] = {
        {0.0, " 0"},     {2729.9, " 0"},  {2730.0, " 8"}, {8190.9, " 8"}, {8191.0, "20"},    {13650.9, "20"},
        {13651.0, "40"}, {16383.0, "40"}, {-100.0, " 0"}, {NaN, " 0"},    {2729.9999, " 8"},  // 2730 in single
                                                                                              // precision
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flaps);
        tokens.set_number(FLAP_POSITION, c.flaps);
        panel.cycle();
        EXPECT_EQ(text(EICAS, FLAP_READOUT), c.text);
    }
}

// Up needs a value of 0 or less and down needs 16383 or more; the rest is transit. 16382.9 is not
// rounded up to down, and NaN, which meets neither limit, shows transit. The three ids are
// consecutive from the element's base image 0x4700.
TEST_F(Eicas, GearPictureShowsUpTransitAndDown) {
    struct Case {
        double gear;
        std::int64_t image;
    } const cases[] = {
        {0.0, 0x4700},     {1.0, 0x4701},   {8000.0, 0x4701},  {16382.0, 0x4701}, {16382.9, 0x4701},
        {16383.0, 0x4702}, {-50.0, 0x4700}, {20000.0, 0x4702}, {NaN, 0x4701},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gear);
        tokens.set_number(GEAR_POSITION, c.gear);
        panel.cycle();
        EXPECT_EQ(image(EICAS, GEAR), c.image);
    }
}

// CLD needs the spoilers at exactly 0 and OPN needs them above 0, so -1 and NaN show neither. A
// shutoff message needs N2 below 40: 39.99 shows it, 40.0 does not, and NaN fails the comparison
// and shows none.
TEST_F(Eicas, SpoilerStateAndShutoffMessages) {
    struct Case {
        double spoilers, n2_eng1, n2_eng2;
        bool cld, opn, eng1_shutoff, eng2_shutoff;
    } const cases[] = {
        {0.0, 0.0, 0.0, true, false, true, true},         {0.5, 39.99, 40.0, false, true, true, false},
        {16384.0, 40.0, 39.99, false, true, false, true}, {-1.0, 96.0, 96.0, false, false, false, false},
        {NaN, NaN, NaN, false, false, false, false},
    };
    // The rows give the two engines different N2 values on either side of 40, so a message wired
    // to the wrong engine fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spoilers << " " << c.n2_eng1 << " " << c.n2_eng2);
        tokens.set_number(SPOILER_POSITION, c.spoilers);
        tokens.set_number(N2_ENG1, c.n2_eng1);
        tokens.set_number(N2_ENG2, c.n2_eng2);
        panel.cycle();
        EXPECT_EQ(shown(CLD), c.cld);
        EXPECT_EQ(shown(OPN), c.opn);
        EXPECT_EQ(shown(ENG1_SHUTOFF), c.eng1_shutoff);
        EXPECT_EQ(shown(ENG2_SHUTOFF), c.eng2_shutoff);
    }
    // The last row hides all four elements, so these texts are read while hidden: their content
    // does not depend on visibility.
    EXPECT_EQ(text(EICAS, CLD), "CLD");
    EXPECT_EQ(text(EICAS, OPN), "OPN");
    EXPECT_EQ(text(EICAS, ENG1_SHUTOFF), "ENG 1 SHUTOFF");
    EXPECT_EQ(text(EICAS, ENG2_SHUTOFF), "ENG 2 SHUTOFF");
}

// ---------------------------------------------------------------------------
// Declutter latches

struct Surface {
    // Ties a surface's position token to the element that covers its indication. The latch tests
    // run the same steps for each entry, which holds flaps and spoilers to the same timing.
    const char* name;
    std::uint32_t token;
    // Shown while the indication is decluttered, hidden while the surface is out and through the
    // delay after its return.
    std::size_t cover;
};
const Surface surfaces[] = {{"flaps", FLAP_POSITION, FLAP_COVER}, {"spoilers", SPOILER_POSITION, SPOILER_COVER}};

// Neither surface has left zero since start, so a run of ticks alone must not uncover anything.
TEST_F(Eicas, IndicationsStayHiddenUntilTheSurfaceFirstMoves) {
    cycle_at(5000);  // well past the deadline armed at the first updates
    for (const Surface& s : surfaces) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(shown(s.cover));
    }
}

// Out at 1000, back at 1200: uncovered from the update at 1000 until the one at 1740.
TEST_F(Eicas, IndicationDeclutters540TicksAfterTheSurfaceReturnsToZero) {
    for (const Surface& s : surfaces) {
        SCOPED_TRACE(s.name);
        // The spoiler round begins after the flap round ended at tick 2541, so the tick count
        // jumps back to 999. That does no harm, because the spoiler latch has not been set yet and
        // no deadline is being waited for.
        tokens.set_number(s.token, 0);
        cycle_at(999);
        EXPECT_TRUE(shown(s.cover));
        tokens.set_number(s.token, 3000);
        cycle_at(1000);
        EXPECT_FALSE(shown(s.cover)) << "uncovered from the update that sees the surface out";
        // A surface that stays out keeps its indication with no time limit; the delay starts only
        // at the return to zero.
        cycle_at(1199);
        EXPECT_FALSE(shown(s.cover));
        tokens.set_number(s.token, 0);
        cycle_at(1200);  // deadline 1740
        EXPECT_FALSE(shown(s.cover));
        // 1200 + 540 = 1740, so one tick earlier the indication must still be visible.
        cycle_at(1739);
        EXPECT_FALSE(shown(s.cover));
        cycle_at(1740);
        EXPECT_TRUE(shown(s.cover)) << "covered at the update that sees the deadline";
        // Once covered it stays covered on the following ticks, not only on the one that met the
        // deadline.
        cycle_at(1741);
        EXPECT_TRUE(shown(s.cover));
        // A second return to zero arms a new deadline; the old one no longer counts.
        tokens.set_number(s.token, 3000);
        cycle_at(2000);
        tokens.set_number(s.token, 0);
        cycle_at(2001);  // deadline 2541
        cycle_at(2540);
        EXPECT_FALSE(shown(s.cover));
        // A plain cycle moves the tick count on by one, from 2540 to 2541, so here the deadline is
        // reached by normal counting and not by setting the token.
        panel.cycle();  // 2541
        EXPECT_TRUE(shown(s.cover));
    }
}

// Going out again before the deadline cancels it, and the next return to zero counts a full 540
// ticks anew: 1400 + 540 = 1940.
TEST_F(Eicas, SurfaceMovingAgainDuringTheDelayRestartsIt) {
    for (const Surface& s : surfaces) {
        SCOPED_TRACE(s.name);
        tokens.set_number(s.token, 3000);
        cycle_at(1000);
        tokens.set_number(s.token, 0);
        cycle_at(1100);  // deadline 1640
        // Any position other than zero counts as out; it need not be as far as the first movement.
        tokens.set_number(s.token, 500);
        cycle_at(1300);
        tokens.set_number(s.token, 0);
        cycle_at(1400);  // deadline 1940
        // Lands exactly on the tick of the first deadline, the one update at which a stale
        // deadline would cover the indication.
        cycle_at(1640);
        EXPECT_FALSE(shown(s.cover)) << "the first deadline no longer counts";
        cycle_at(1939);
        EXPECT_FALSE(shown(s.cover));
        cycle_at(1940);
        EXPECT_TRUE(shown(s.cover));
    }
}

// A deadline the tick count skips keeps the indication until the surface moves again.
TEST_F(Eicas, SkippedDeadlineKeepsTheIndication) {
    tokens.set_number(FLAP_POSITION, 3000);
    cycle_at(1000);
    tokens.set_number(FLAP_POSITION, 0);
    cycle_at(1200);  // deadline 1740
    // Jumps from 1200 past 1740. The cover returns only at an update that sees the deadline tick
    // itself, so a later tick leaves the indication in view.
    cycle_at(1800);
    EXPECT_FALSE(shown(FLAP_COVER));
    // Moving out and back arms a fresh deadline, 1802 + 540 = 2342, and this time the tick count
    // meets it.
    tokens.set_number(FLAP_POSITION, 100);
    cycle_at(1801);
    tokens.set_number(FLAP_POSITION, 0);
    cycle_at(1802);  // deadline 2342
    cycle_at(2342);
    EXPECT_TRUE(shown(FLAP_COVER));
}

// ---------------------------------------------------------------------------
// Power and the first draw

TEST_F(EicasStarted, FirstDrawZeroesPowerAndTheLatches) {
    // Uses the fixture without cycles, since Eicas would already have spent the first draw. The
    // flaps are put out beforehand so that the first update has a latch to set and the draw has
    // one to clear.
    tokens.set_number(FLAP_POSITION, 3000);
    panel.cycle();
    // panel_state's update had set power 1; this module's first draw wrote 0 after it,
    // and reset the flap latch its first update had set.
    EXPECT_EQ(shared("power"), 0);
    // Both covers are drawn from the values as the first draw left them, even though the battery
    // is on and the flaps stand at 3000.
    EXPECT_TRUE(shown(POWER_COVER));
    EXPECT_TRUE(shown(FLAP_COVER));
    // The flaps are still out, so the second update sets the latch again, and with no further
    // zeroing both covers disappear.
    panel.cycle();
    EXPECT_EQ(shared("power"), 1);
    EXPECT_FALSE(shown(POWER_COVER));
    EXPECT_FALSE(shown(FLAP_COVER));
    // Later draws leave power alone.
    panel.set_shared("power", 7);
    // Draws the gauge without an update, so panel_state gets no chance to overwrite the value.
    // Neither module writes 7, so finding it unchanged shows that the draw did not touch it.
    panel.draw(gauge(EICAS));
    EXPECT_EQ(shared("power"), 7);
}

// Power needs both the switch on and enough voltage: 24 V with the switch off is covered, and so
// is 17 V with it on. One cycle per row suffices because panel_state updates before this display
// draws, so the cover is not a cycle late.
TEST_F(Eicas, CoverFollowsPowerOnTheSameDraw) {
    struct Case {
        double voltage, battery;
        bool covered;
    } const cases[] = {{24, 1, false}, {24, 0, true}, {17, 1, true}, {28, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.voltage << " V, switch " << c.battery);
        tokens.set_number(BATTERY_VOLTAGE, c.voltage);
        tokens.set_number(MASTER_BATTERY, c.battery);
        panel.cycle();
        EXPECT_EQ(shown(POWER_COVER), c.covered);
        // The cover keeps image 0x100, the same one the background uses, whether it is shown or
        // hidden.
        EXPECT_EQ(image(EICAS, POWER_COVER), 0x100);
    }
}

// Every callback but the covers' draws its element bright; the covers never are.
TEST_F(Eicas, EverythingButTheCoversIsBright) {
    // With both surfaces out, their covers are hidden and the flap and spoiler indications are in
    // view.
    tokens.set_number(FLAP_POSITION, 3000);
    tokens.set_number(SPOILER_POSITION, 3000);
    panel.cycle();
    // Stops the test on a changed table size, because the loop below would otherwise check the
    // wrong elements or run past the end.
    ASSERT_EQ(gauge(EICAS).elements().size(), ELEMENT_COUNT);
    for (std::size_t i = SYMBOLOGY; i < ELEMENT_COUNT; ++i) {
        SCOPED_TRACE(i);
        // Indexes below the flap cover must be bright and the three from it on must not. The loop
        // starts at 1 and so leaves the background out.
        EXPECT_EQ(bright(EICAS, i), i < FLAP_COVER);
    }
}

// ---------------------------------------------------------------------------
// Readouts and dials

TEST_F(Eicas, ReadoutsConvertAndPassThroughSinglePrecision) {
    // Values are converted, narrowed to single precision and then rounded by the print format, an
    // exact half going to the even digit: 101.25 prints 101.2. ITT is (R - 492) * 5 / 9, fuel flow
    // is divided by 2.2 and fuel quantity is multiplied by 3.05, so 1800 prints 818 and 1500
    // prints 4575. Unlike the oil temperature, ITT is rounded and not cut.
    struct Case {
        std::uint32_t token;
        double value;
        std::size_t element;
        const char* text;
    } const cases[] = {
        {N1_ENG1, 0.15, N1_READOUT_1, "0.2"},  // as a double 0.15 would print 0.1
        {N1_ENG2, 101.25, N1_READOUT_2, "101.2"},
        {N2_ENG1, 62.06, N2_READOUT_1, "62.1"},
        {N2_ENG2, 0.0, N2_READOUT_2, "0.0"},
        {ITT_ENG1, 1860.0, ITT_READOUT_1, "760"},
        {ITT_ENG2, 492.0, ITT_READOUT_2, "  0"},
        {ITT_ENG2, 456.0, ITT_READOUT_2, "-20"},
        {FUEL_FLOW_ENG1, 1800.0, FF_READOUT_1, " 818"},
        {FUEL_FLOW_ENG2, 0.0, FF_READOUT_2, "   0"},
        {FUEL_LEFT, 1500.0, FQ_LEFT, "4575"},
        {FUEL_RIGHT, 1000.1, FQ_RIGHT, "3050"},
        // Just below a half in double precision, the half in single precision.
        {ITT_ENG1, 674.69999998, ITT_READOUT_1, "102"},       // 101.49999999
        {FUEL_FLOW_ENG2, 663.2999998, FF_READOUT_2, " 302"},  // 301.4999999
        {FUEL_LEFT, 328.3606525, FQ_LEFT, "1002"},            // 1001.49999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << c.token << std::dec << " = " << c.value);
        tokens.set_number(c.token, c.value);
        // Tokens from earlier rows keep their values, which is harmless because each row compares
        // only the readout fed by its own token.
        panel.cycle();
        EXPECT_EQ(text(EICAS, c.element), c.text);
    }
    EXPECT_EQ(text(EICAS, N2_UNIT_1), "o/o");
}

// Pins the whole table by the module's own element names, in table order. The other tests use the
// numbers at the top of this file, so a moved element has to be changed in both places.
TEST_F(Eicas, DeclaresTheElementTable) {
    namespace el = eicas::element;
    using frame::KIND_ICON, frame::KIND_MOVING_IMAGE, frame::KIND_NEEDLE, frame::KIND_SLIDER, frame::KIND_STATIC_IMAGE;
    // Comes first so that a missing or extra element is reported as a wrong count and not as a
    // long run of shifted rows.
    ASSERT_EQ(gauge(EICAS).elements().size(), el::COUNT);
    // Image rows give kind, first image id, position, size and, for icons, the number of pictures.
    // Text rows give the fixed text, or nullptr where tokens decide it, then position and size. In
    // each text row x and width add up to 218, as in 14 + 204 or 187 + 31, so moving a text means
    // changing both numbers.
    panel_test::expect_elements(gauge(EICAS),
                                {
                                    {el::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {216, 223}},
                                    {el::SYMBOLOGY, KIND_ICON, 0x1100, {0, 0}, {216, 223}, 2},
                                    {el::N1_ENG1, KIND_NEEDLE, 0x1200, {30, 33}, {29, 5}},
                                    {el::N1_ENG2, KIND_NEEDLE, 0x1300, {102, 33}, {29, 5}},
                                    {el::ITT_ENG1, KIND_NEEDLE, 0x1400, {31, 94}, {29, 5}},
                                    {el::ITT_ENG2, KIND_NEEDLE, 0x1500, {103, 94}, {29, 5}},
                                    {el::N1_ENG1_READOUT, nullptr, {14, 6}, {204, 18}},
                                    {el::N1_ENG2_READOUT, nullptr, {85, 6}, {133, 18}},
                                    {el::ITT_ENG1_READOUT, nullptr, {19, 67}, {199, 18}},
                                    {el::ITT_ENG2_READOUT, nullptr, {90, 67}, {128, 18}},
                                    {el::N2_ENG1_READOUT, nullptr, {6, 123}, {212, 15}},
                                    {el::N2_ENG1_UNIT, "o/o", {36, 123}, {182, 15}},
                                    {el::N2_ENG2_READOUT, nullptr, {82, 123}, {136, 15}},
                                    {el::N2_ENG2_UNIT, "o/o", {113, 123}, {105, 15}},
                                    {el::N2_CAPTION, "N2", {62, 123}, {156, 15}},
                                    {el::N1_CAPTION, "N1", {60, 7}, {158, 16}},
                                    {el::ITT_CAPTION, "ITT", {58, 68}, {160, 16}},
                                    {el::FF_ENG1_READOUT, nullptr, {6, 133}, {212, 15}},
                                    {el::FF_ENG1_UNIT, "KPH", {36, 133}, {182, 15}},
                                    {el::FF_CAPTION, "FF", {62, 133}, {156, 15}},
                                    {el::FF_ENG2_READOUT, nullptr, {82, 133}, {136, 15}},
                                    {el::FF_ENG2_UNIT, "KPH", {113, 133}, {105, 15}},
                                    {el::FQ_LEFT_READOUT, nullptr, {6, 143}, {212, 15}},
                                    {el::FQ_LEFT_UNIT, "KG", {36, 143}, {182, 15}},
                                    {el::FQ_CAPTION, "FQ", {62, 143}, {156, 15}},
                                    {el::FQ_RIGHT_READOUT, nullptr, {82, 143}, {136, 15}},
                                    {el::FQ_RIGHT_UNIT, "KG", {113, 143}, {105, 15}},
                                    {el::OIL_CAPTION, "OIL", {35, 153}, {183, 15}},
                                    {el::VIB_CAPTION, "VIB", {104, 153}, {114, 15}},
                                    {el::GEAR_CAPTION, "LDG GEAR", {155, 143}, {63, 15}},
                                    {el::PRESS_CAPTION, "PRESS", {6, 211}, {212, 13}},
                                    {el::TEMP_CAPTION, "TEMP", {56, 211}, {162, 13}},
                                    {el::LP_CAPTION, "LP", {93, 211}, {125, 13}},
                                    {el::HP_CAPTION, "HP", {117, 211}, {101, 13}},
                                    {el::PRESSURE1_LOW, KIND_SLIDER, 0x1700, {14, 189}, {6, 7}},
                                    {el::PRESSURE1_GREEN, KIND_SLIDER, 0x2100, {14, 185}, {6, 7}},
                                    {el::PRESSURE1_AMBER, KIND_MOVING_IMAGE, 0x2200, {14, 163}, {6, 7}},
                                    {el::PRESSURE1_HIGH, KIND_MOVING_IMAGE, 0x1600, {14, 159}, {6, 7}},
                                    {el::PRESSURE1_RED_BOX, KIND_ICON, 0x1900, {0, 196}, {23, 15}, 1},
                                    {el::PRESSURE1_AMBER_BOX, KIND_ICON, 0x2000, {0, 196}, {23, 15}, 1},
                                    {el::PRESSURE1_RED_READOUT, nullptr, {6, 198}, {212, 14}},
                                    {el::PRESSURE1_AMBER_READOUT, nullptr, {6, 198}, {212, 14}},
                                    {el::PRESSURE1_GREEN_READOUT, nullptr, {6, 198}, {212, 14}},
                                    {el::PRESSURE2_LOW, KIND_SLIDER, 0x1800, {25, 189}, {6, 7}},
                                    {el::PRESSURE2_GREEN, KIND_SLIDER, 0x2500, {25, 185}, {6, 7}},
                                    {el::PRESSURE2_AMBER, KIND_MOVING_IMAGE, 0x4600, {25, 163}, {6, 7}},
                                    {el::PRESSURE2_HIGH, KIND_MOVING_IMAGE, 0x2600, {25, 159}, {6, 7}},
                                    {el::PRESSURE2_AMBER_BOX, KIND_ICON, 0x2000, {22, 196}, {23, 15}, 1},
                                    {el::PRESSURE2_RED_BOX, KIND_ICON, 0x1900, {22, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE1_COLD_BOX, KIND_ICON, 0x2000, {46, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE1_WARM_BOX, KIND_ICON, 0x2000, {46, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE1_COLD, KIND_MOVING_IMAGE, 0x3200, {59, 183}, {6, 7}},
                                    {el::TEMPERATURE1_GREEN, KIND_MOVING_IMAGE, 0x2400, {59, 166}, {6, 7}},
                                    {el::TEMPERATURE1_WARM, KIND_MOVING_IMAGE, 0x3000, {59, 163}, {6, 7}},
                                    {el::TEMPERATURE1_RED, KIND_MOVING_IMAGE, 0x3100, {59, 160}, {6, 7}},
                                    {el::TEMPERATURE1_RED_BOX, KIND_ICON, 0x1900, {46, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE2_RED_BOX, KIND_ICON, 0x1900, {68, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE2_WARM_BOX, KIND_ICON, 0x2000, {68, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE2_COLD_BOX, KIND_ICON, 0x2000, {68, 196}, {23, 15}, 1},
                                    {el::TEMPERATURE2_COLD, KIND_MOVING_IMAGE, 0x3400, {72, 183}, {6, 7}},
                                    {el::TEMPERATURE2_GREEN, KIND_MOVING_IMAGE, 0x2800, {72, 166}, {6, 7}},
                                    {el::TEMPERATURE2_WARM, KIND_MOVING_IMAGE, 0x3400, {72, 163}, {6, 7}},
                                    {el::TEMPERATURE2_RED, KIND_MOVING_IMAGE, 0x3600, {72, 160}, {6, 7}},
                                    {el::PRESSURE2_RED_READOUT, nullptr, {28, 198}, {190, 14}},
                                    {el::PRESSURE2_GREEN_READOUT, nullptr, {28, 198}, {190, 14}},
                                    {el::PRESSURE2_AMBER_READOUT, nullptr, {28, 198}, {190, 14}},
                                    {el::TEMPERATURE1_COLD_READOUT, nullptr, {51, 198}, {167, 14}},
                                    {el::TEMPERATURE1_GREEN_READOUT, nullptr, {51, 198}, {167, 14}},
                                    {el::TEMPERATURE1_WARM_READOUT, nullptr, {52, 198}, {166, 14}},
                                    {el::TEMPERATURE1_RED_READOUT, nullptr, {52, 198}, {166, 14}},
                                    {el::TEMPERATURE2_COLD_READOUT, nullptr, {74, 198}, {144, 14}},
                                    {el::TEMPERATURE2_GREEN_READOUT, nullptr, {74, 198}, {144, 14}},
                                    {el::TEMPERATURE2_WARM_READOUT, nullptr, {74, 198}, {144, 14}},
                                    {el::TEMPERATURE2_RED_READOUT, nullptr, {74, 198}, {144, 14}},
                                    {el::VIBRATION_LP1, KIND_MOVING_IMAGE, 0x3800, {93, 180}, {6, 5}},
                                    {el::VIBRATION_LP2, KIND_MOVING_IMAGE, 0x4000, {106, 180}, {6, 5}},
                                    {el::VIBRATION_HP1, KIND_MOVING_IMAGE, 0x4400, {112, 189}, {6, 5}},
                                    {el::VIBRATION_HP2, KIND_MOVING_IMAGE, 0x4200, {124, 189}, {6, 5}},
                                    {el::GEAR_PICTURE, KIND_ICON, 0x4700, {145, 157}, {66, 18}, 3},
                                    {el::FLAP_DETENT, nullptr, {187, 181}, {31, 16}},
                                    {el::FLAPS_CAPTION, "FLAPS", {143, 182}, {75, 14}},
                                    {el::SPOILERS_CLD, "CLD", {182, 203}, {36, 14}},
                                    {el::SPOILERS_OPN, "OPN", {182, 203}, {36, 14}},
                                    {el::SPLRS_CAPTION, "SPLRS", {143, 204}, {75, 14}},
                                    {el::ENG1_SHUTOFF_MESSAGE, "ENG 1 SHUTOFF", {139, 6}, {79, 15}},
                                    {el::ENG2_SHUTOFF_MESSAGE, "ENG 2 SHUTOFF", {139, 19}, {79, 15}},
                                    {el::FLAP_COVER_IMAGE, KIND_ICON, 0x4800, {138, 175}, {73, 22}, 2},
                                    {el::SPOILER_COVER_IMAGE, KIND_ICON, 0x4900, {138, 198}, {73, 22}, 2},
                                    {el::POWER_OFF_COVER, KIND_ICON, 0x100, {0, 0}, {216, 223}, 2},
                                });
}

// The needle's angle comes from the module's table through the host, while the scale marks are
// drawn from the geometry constants. Changing one without the other leaves the needle pointing
// beside its mark, which is what this compares, mark by mark.
TEST_F(Eicas, NeedlesPointWhereTheScaleMarksStand) {
    struct Dial {
        std::size_t element;
        std::uint32_t token;
        // A reference to the geometry constants themselves, so the test follows any change made to
        // the artwork.
        const eicas::Dial& dial;
        double rankine_offset;  // ITT needles take Rankine and show Celsius
        // Given in the units printed on the dial, so the ITT marks are degrees Celsius and not
        // token values.
        std::vector<double> marks;
    } const dials[] = {
        {N1_NEEDLE_1, N1_ENG1, eicas::N1_ENG1, 0, {0, 20, 50, 96, 101, 114}},
        {N1_NEEDLE_2, N1_ENG2, eicas::N1_ENG2, 0, {0, 20, 50, 96, 101, 114}},
        {ITT_NEEDLE_1, ITT_ENG1, eicas::ITT_ENG1, 492, {-20, 0, 400, 790, 830, 852}},
        {ITT_NEEDLE_2, ITT_ENG2, eicas::ITT_ENG2, 492, {-20, 0, 400, 790, 830, 852}},
    };
    for (const Dial& d : dials) {
        const auto& needle = *checked<frame::Needle>(gauge(EICAS).elements().at(d.element));
        for (double mark : d.marks) {
            SCOPED_TRACE(testing::Message() << "element " << d.element << " at " << mark);
            const double host = host::Renderer::needle_angle(needle, mark);
            const double art = eicas::dial_angle(d.dial, mark);
            // The remainder drops whole turns, so 350 and -10 degrees count as the same direction.
            EXPECT_NEAR(std::remainder(host - art, 360.0), 0.0, 1e-9);
            // The needle's own value is the mark for the token value that stands for it.
            tokens.set_number(d.token, d.rankine_offset ? mark * 9.0 / 5.0 + d.rankine_offset : mark);
            panel.cycle();
            EXPECT_NEAR(value(EICAS, d.element), mark, 1e-9);
        }
    }
}

// ---------------------------------------------------------------------------
// Artwork against the host's mapping: the colour of the scale beside each marker.

enum class Paint { Red, Green, Amber, Other };

// Sorts a pixel into one of the scale's colours by loose limits, which leaves room for blended
// edges. Full red is Red, while red 255 with green 165 and no blue is Amber; with green 255 it
// would be Other. The caller must keep x and y inside the surface, as nothing here checks them.
Paint paint_at(cairo_surface_t* s, int x, int y) {
    // Rows are stride bytes apart, which cairo may make larger than four times the width.
    const unsigned char* p = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4;
    // ARGB32 pixels are 32-bit words in the machine's byte order, so blue, green, red is the order
    // on a little-endian machine.
    const int b = p[0], g = p[1], r = p[2];
    if (r > 200 && g < 90 && b < 90) return Paint::Red;
    if (g > 180 && r < 90) return Paint::Green;
    if (r > 200 && g > 120 && g < 210 && b < 80) return Paint::Amber;
    return Paint::Other;
}

// The middle row of what is drawn in a marker column between two rows: the
// brightness-weighted mean of the column.
double drawn_middle(cairo_surface_t* s, int x, int from, int to) {
    // Rows run from `from` up to but not including `to`. Three equally bright rows 170 to 172 give
    // 171.5, and cutting that to an integer yields the middle row 171. If nothing bright is found
    // the result is -1, which cannot be a row.
    double sum = 0, weight = 0;
    for (int y = from; y < to; ++y) {
        const unsigned char* p = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4;
        // Takes the strongest channel, so red, green and amber markers weigh alike and a faint
        // blended edge row pulls the mean less than a full one.
        const double w = std::max({p[0], p[1], p[2]}) / 255.0;
        if (w < 0.25) continue;  // the glass
        // The half puts the weight at the centre of the row and not at its upper edge.
        sum += (y + 0.5) * w;
        weight += w;
    }
    return weight > 0 ? sum / weight : -1;
}

// Draws the real gauge, finds the row where the marker stands, and requires the scale to have the
// marker's own colour in that row. This catches a scale and a marker mapping that have drifted
// apart, which the value checks above cannot see.
TEST_F(Eicas, MarkersPointAtTheirBandOnTheScale) {
    struct Case {
        std::uint32_t token;
        double value;
        // The marker column lies inside the marker's picture: column 15 for one at x 14 and 6
        // wide, column 29 for one at x 25. The scale column is taken one to the right of the
        // scale's x.
        int marker_column, scale_column;
        Paint band;
    } const cases[] = {
        // Oil pressure, both engines beside one scale.
        {OIL_PRESSURE_ENG1, 500, 15, eicas::PRESSURE_SCALE_X + 1, Paint::Red},
        {OIL_PRESSURE_ENG1, 5000, 15, eicas::PRESSURE_SCALE_X + 1, Paint::Green},
        {OIL_PRESSURE_ENG1, 9395, 15, eicas::PRESSURE_SCALE_X + 1, Paint::Amber},
        {OIL_PRESSURE_ENG1, 9480, 15, eicas::PRESSURE_SCALE_X + 1, Paint::Red},
        {OIL_PRESSURE_ENG2, 200, 29, eicas::PRESSURE_SCALE_X + 1, Paint::Red},
        {OIL_PRESSURE_ENG2, 2000, 29, eicas::PRESSURE_SCALE_X + 1, Paint::Green},
        {OIL_PRESSURE_ENG2, 8000, 29, eicas::PRESSURE_SCALE_X + 1, Paint::Green},
        {OIL_PRESSURE_ENG2, 9395, 29, eicas::PRESSURE_SCALE_X + 1, Paint::Amber},
        {OIL_PRESSURE_ENG2, 9999, 29, eicas::PRESSURE_SCALE_X + 1, Paint::Red},
        // Oil temperature in Rankine: -10, 30, 65, 95 degrees.
        {OIL_TEMP_ENG1, 474, 60, eicas::TEMPERATURE_SCALE_X + 1, Paint::Amber},
        {OIL_TEMP_ENG1, 546, 60, eicas::TEMPERATURE_SCALE_X + 1, Paint::Green},
        {OIL_TEMP_ENG1, 609, 60, eicas::TEMPERATURE_SCALE_X + 1, Paint::Amber},
        {OIL_TEMP_ENG1, 663, 60, eicas::TEMPERATURE_SCALE_X + 1, Paint::Red},
        {OIL_TEMP_ENG2, 474, 76, eicas::TEMPERATURE_SCALE_X + 1, Paint::Amber},
        {OIL_TEMP_ENG2, 546, 76, eicas::TEMPERATURE_SCALE_X + 1, Paint::Green},
        {OIL_TEMP_ENG2, 609, 76, eicas::TEMPERATURE_SCALE_X + 1, Paint::Amber},
        {OIL_TEMP_ENG2, 663, 76, eicas::TEMPERATURE_SCALE_X + 1, Paint::Red},
    };
    const host::Renderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << c.token << std::dec << " = " << c.value);
        // Puts all four markers back into the green, so each row is drawn with only its own marker
        // moved. The row's own value has to be set after these or it would be overwritten.
        tokens.set_number(OIL_PRESSURE_ENG1, 5000);
        tokens.set_number(OIL_PRESSURE_ENG2, 5000);
        tokens.set_number(OIL_TEMP_ENG1, 546);
        tokens.set_number(OIL_TEMP_ENG2, 546);
        tokens.set_number(c.token, c.value);
        panel.cycle();
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, eicas::WIDTH, eicas::HEIGHT);
        cairo_t* cr = cairo_create(s);
        renderer.draw(cr, gauge(EICAS));
        cairo_destroy(cr);
        // Cairo requires a flush before the pixels are read directly, or drawing still pending
        // could be missed.
        cairo_surface_flush(s);
        // The rows start just above the highest marker position, 159, and stop before 196, where
        // the boxes begin. Reading further down would mix the coloured box and readout into the
        // mean.
        const double middle = drawn_middle(s, c.marker_column, 158, 196);
        // The -1 for an empty column must not go on to paint_at as a row number.
        ASSERT_GT(middle, 0) << "no marker drawn";
        // Checked apart from the scale, so a failure tells whether the wrong marker was drawn or
        // the right one stands beside the wrong part of the scale.
        EXPECT_EQ(paint_at(s, c.marker_column, static_cast<int>(middle)), c.band) << "marker colour";
        EXPECT_EQ(paint_at(s, c.scale_column, static_cast<int>(middle)), c.band) << "scale at row " << middle;
        cairo_surface_destroy(s);
    }
}

// ---------------------------------------------------------------------------
// Pictures

struct EngineState {
    // Raw token values, not what the display prints; itt and oil_rankine are in Rankine.
    double n1, n2, itt, fuel_flow, oil_pressure, oil_rankine, vibration;
};

// Sets all seven tokens of one engine, so none keeps a reading from an earlier state. Any number
// other than 1 selects engine 2.
void set_engine(host::TokenStore& t, int engine, const EngineState& s) {
    const bool one = engine == 1;
    t.set_number(one ? N1_ENG1 : N1_ENG2, s.n1);
    t.set_number(one ? N2_ENG1 : N2_ENG2, s.n2);
    t.set_number(one ? ITT_ENG1 : ITT_ENG2, s.itt);
    t.set_number(one ? FUEL_FLOW_ENG1 : FUEL_FLOW_ENG2, s.fuel_flow);
    t.set_number(one ? OIL_PRESSURE_ENG1 : OIL_PRESSURE_ENG2, s.oil_pressure);
    t.set_number(one ? OIL_TEMP_ENG1 : OIL_TEMP_ENG2, s.oil_rankine);
    // The pictures are the only tests that set the vibration tokens, so a marker that follows them
    // wrongly shows up only there.
    t.set_number(one ? VIBRATION_ENG1 : VIBRATION_ENG2, s.vibration);
}

// Reads as ITT 477, fuel flow 300, oil pressure 34 and oil temperature 41, with both oil readings
// in the green.
constexpr EngineState IDLE_1{24.6, 62.1, 1350, 660, 5000, 566, 0.4};
// Slightly off engine 1, with ITT 471, fuel flow 295, oil pressure 33 and oil temperature 39, so
// swapping the two engines would change the picture.
constexpr EngineState IDLE_2{24.8, 61.9, 1340, 650, 4900, 563, 0.5};
// N2 at 0 brings up the shutoff message and pressure 0 the red low band. The shared 520 Rankine is
// 15.56 degrees: ITT rounds it to 16, while the oil temperature cuts it to 15 and stays green.
constexpr EngineState STOPPED{0, 0, 520, 0, 0, 520, 0};

// Sets the fuel and puts the gear down for every picture. It runs no cycle after that, so each
// test must run one before comparing, or it would draw the old values.
struct EicasPictures : Eicas {
    void SetUp() override {
        Eicas::SetUp();
        tokens.set_number(FUEL_LEFT, 1500);
        tokens.set_number(FUEL_RIGHT, 1480);
        tokens.set_number(GEAR_POSITION, 16383);
    }
    // Compares the gauge as it now stands with golden/<name>.png in the module's source directory.
    // MODULE_SOURCE_DIR has to be a string literal, since it is joined to the next one at compile
    // time. Returning the AssertionResult lets the comparison's own message reach the EXPECT_TRUE.
    testing::AssertionResult picture(const char* name) {
        return panel_test::matches_golden(gauge(EICAS), std::string(MODULE_SOURCE_DIR "/golden/") + name + ".png");
    }
};

// Engines and flaps have live readings, so anything the power cover fails to hide would appear in
// the picture.
TEST_F(EicasPictures, PoweredOff) {
    set_engine(tokens, 1, IDLE_1);
    set_engine(tokens, 2, IDLE_2);
    tokens.set_number(FLAP_POSITION, 9000);
    tokens.set_number(MASTER_BATTERY, 0);
    panel.cycle();
    EXPECT_TRUE(picture("powered_off"));
}

// The surfaces have not moved, so this picture has the flap and spoiler indications covered. Both
// N2 values are above 40, so neither shutoff message appears.
TEST_F(EicasPictures, EnginesAtIdle) {
    set_engine(tokens, 1, IDLE_1);
    set_engine(tokens, 2, IDLE_2);
    panel.cycle();
    EXPECT_TRUE(picture("idle"));
}

TEST_F(EicasPictures, TakeoffThrustFlaps20GearInTransit) {
    set_engine(tokens, 1, {92.4, 96.3, 1860, 1800, 8200, 578, 1.1});
    set_engine(tokens, 2, {92.1, 96.0, 1852, 1790, 8100, 576, 0.9});
    tokens.set_number(FUEL_LEFT, 1400);
    tokens.set_number(FUEL_RIGHT, 1390);
    // 9000 lies between the steps at 8191 and 13651, so the readout is 20, and being out of zero
    // it uncovers the flap indication.
    tokens.set_number(FLAP_POSITION, 9000);
    // Replaces the gear-down value from SetUp with one between the two end positions.
    tokens.set_number(GEAR_POSITION, 8000);
    panel.cycle();
    EXPECT_TRUE(picture("takeoff_flaps20_gear_transit"));
}

// One engine runs and the other stands still, so the picture fails if an indication of engine 2
// follows engine 1's tokens or the other way round.
TEST_F(EicasPictures, OneEngineShutDown) {
    set_engine(tokens, 1, IDLE_1);
    set_engine(tokens, 2, STOPPED);
    panel.cycle();
    EXPECT_TRUE(picture("engine2_shut_down"));
}

}  // namespace
