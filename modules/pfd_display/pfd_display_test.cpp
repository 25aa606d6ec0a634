// Primary flight display: the drum counters and their patches, the clamped markers and
// bars, the roll pointer's low-voltage hold, the relative-angle rule, height above
// ground, the "ILS 1" tag, the bearing pointer selection, the flag rules, the readouts,
// the power cover, and pictures of four flight states.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/catalogue.h"
#include "module_test.h"

namespace {

using namespace frame;

// Places in the element chain.
enum Element : std::size_t {
    SPHERE = 1,
    ROSE = 2,
    SPEED_TAPE = 3,
    ROLL_POINTER = 4,
    ALTITUDE_TAPE = 5,
    SPEED_UNITS = 6,
    SPEED_TENS = 7,
    SPEED_HUNDREDS = 8,
    SPEED_PATCH_HUNDREDS = 9,
    SPEED_PATCH_TENS = 10,
    SPEED_PATCH_UNITS = 11,
    GROUND_BAND = 12,
    ALTITUDE_LAST_TWO = 13,
    ALTITUDE_TEN_THOUSANDS = 14,
    ALTITUDE_THOUSANDS = 15,
    ALTITUDE_HUNDREDS = 16,
    ALTITUDE_PATCH_TEN_THOUSANDS = 17,
    ALTITUDE_PATCH_THOUSANDS = 18,
    ALTITUDE_PATCH_HUNDREDS = 19,
    ALTITUDE_PATCH_LAST_TWO = 20,
    HEADING_MARKER = 21,
    COURSE_POINTER = 22,
    DEVIATION_BAR = 23,
    VOR2_POINTER = 24,
    ADF_POINTER = 25,
    VERTICAL_SPEED_NEEDLE = 27,
    HEIGHT = 28,
    GS_SCALE = 29,
    GS_POINTER = 30,
    GS_LABEL = 31,
    LEGEND = 32,
    ADF_LABEL = 33,
    VOR2_LABEL = 34,
    BAROMETRIC = 35,
    HG_LABEL = 36,
    SPEED_RATIO = 37,
    COURSE = 38,
    CRS_LABEL = 39,
    ILS_TAG = 40,
    HDG_LABEL = 41,
    SELECTED_HEADING = 42,
    FD_PITCH_BAR = 43,
    FD_ROLL_BAR = 44,
    SPEED_MARKER = 45,
    ALTITUDE_MARKER = 46,
    DISTANCE = 47,
    NM_LABEL = 48,
    SELECTED_ALTITUDE_HUNDREDS = 49,
    SELECTED_ALTITUDE_LAST_TWO = 50,
    SELECTED_SPEED = 51,
    SELECTED_MACH = 52,
    NAV_ANNUNCIATION = 53,
    HDG_ANNUNCIATION = 54,
    BC_ANNUNCIATION = 55,
    APPR_ANNUNCIATION = 56,
    ATH_ANNUNCIATION = 57,
    AP_ANNUNCIATION = 58,
    SELECTED_VERTICAL_SPEED = 59,
    STATION = 60,
    GSPD_LABEL = 61,
    KTS_LABEL = 62,
    GROUND_SPEED = 63,
    COVER = 64,
};
constexpr std::size_t ELEMENT_COUNT = 65;
constexpr std::size_t X = 0, Y = 1, ROTATION = 2;

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

// A powered display: battery switch on, 28 volts, past the first-draw reset.
class PfdDisplay : public panel_test::PanelFixture {
protected:
    void SetUp() override {
        start({"panel_state", "pfd_display"});
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 28);
        panel.cycle(2);
    }
    // Sets the tokens and draws once more.
    void show(const Tokens& values) {
        for (const auto& [token, value] : values) tokens.set_number(token, value);
        panel.cycle();
    }
    bool hidden(std::size_t i) { return PanelFixture::hidden("pfd_display", i); }
    bool shown(std::size_t i) { return !hidden(i); }
    double value(std::size_t i, std::size_t axis = X) { return PanelFixture::value("pfd_display", i, axis); }
    std::string text(std::size_t i) { return PanelFixture::text("pfd_display", i); }
};

TEST_F(PfdDisplay, AirspeedDrumsShowTheDigitsAndPatchesCoverLeadingZeros) {
    struct Case {
        double knots;
        double hundreds, tens, units;
        bool units_drawn, hundreds_patch, tens_patch, units_patch;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, true, true, true},
        {1.5, 0, 0, 1.5, true, true, true, true},  // the units patch still covers 1.5
        {2, 0, 0, 2, true, true, true, false},
        {57, 0, 5, 7, true, true, false, false},
        {99.5, 0, 9, 9.5, true, true, false, false},
        {100, 1, 0, 0, true, false, false, false},
        {257.25, 2, 5, 7.25, true, false, false, false},
        {1234, 12, 3, 4, true, false, false, false},  // whole hundreds, not reduced modulo 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knots);
        show({{tok::AIRSPEED, c.knots}});
        EXPECT_DOUBLE_EQ(value(SPEED_HUNDREDS, Y), c.hundreds);
        EXPECT_DOUBLE_EQ(value(SPEED_TENS, Y), c.tens);
        EXPECT_DOUBLE_EQ(value(SPEED_UNITS, Y), c.units);
        EXPECT_DOUBLE_EQ(value(SPEED_TAPE, Y), c.knots);
        EXPECT_EQ(shown(SPEED_UNITS), c.units_drawn);
        EXPECT_EQ(shown(SPEED_PATCH_HUNDREDS), c.hundreds_patch);
        EXPECT_EQ(shown(SPEED_PATCH_TENS), c.tens_patch);
        EXPECT_EQ(shown(SPEED_PATCH_UNITS), c.units_patch);
    }
}

TEST_F(PfdDisplay, AltitudeDrumsShowTheDigitsAndPatchesCoverLeadingZeros) {
    struct Case {
        double feet;
        double ten_thousands, thousands, hundreds, last_two;
        bool patches[4];  // ten-thousands, thousands, hundreds, last two
    };
    const Case cases[] = {
        {15, 0, 0, 0, 15, {true, true, true, true}},
        {19.5, 0, 0, 0, 19.5, {true, true, true, true}},
        {20, 0, 0, 0, 20, {true, true, true, false}},
        {100, 0, 0, 1, 0, {true, true, false, false}},
        {1000, 0, 1, 0, 0, {true, false, false, false}},
        {12345, 1, 2, 3, 45, {false, false, false, false}},
        {45678.5, 4, 5, 6, 78.5, {false, false, false, false}},
    };
    const std::size_t patch_elements[] = {ALTITUDE_PATCH_TEN_THOUSANDS, ALTITUDE_PATCH_THOUSANDS,
                                          ALTITUDE_PATCH_HUNDREDS, ALTITUDE_PATCH_LAST_TWO};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        show({{tok::ALTITUDE, c.feet}});
        EXPECT_DOUBLE_EQ(value(ALTITUDE_TEN_THOUSANDS, Y), c.ten_thousands);
        EXPECT_DOUBLE_EQ(value(ALTITUDE_THOUSANDS, Y), c.thousands);
        EXPECT_DOUBLE_EQ(value(ALTITUDE_HUNDREDS, Y), c.hundreds);
        EXPECT_DOUBLE_EQ(value(ALTITUDE_LAST_TWO, Y), c.last_two);
        EXPECT_DOUBLE_EQ(value(ALTITUDE_TAPE, Y), c.feet);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(patch_elements[i]), c.patches[i]) << "patch " << i;
    }
}

TEST_F(PfdDisplay, MarkersAndFlightDirectorBarsStopAtTheirLimits) {
    struct Case {
        const char* what;
        Tokens tokens;
        std::size_t element;
        std::size_t axis;
        double expected;
    };
    const Case cases[] = {
        {"speed target 60 above", {{tok::AIRSPEED, 200}, {tok::SELECTED_SPEED, 260}}, SPEED_MARKER, Y, 42},
        {"speed target 60 below", {{tok::AIRSPEED, 200}, {tok::SELECTED_SPEED, 140}}, SPEED_MARKER, Y, -42},
        {"speed target 10 above", {{tok::AIRSPEED, 200}, {tok::SELECTED_SPEED, 210}}, SPEED_MARKER, Y, 10},
        {"altitude target far above", {{tok::ALTITUDE, 5000}, {tok::SELECTED_ALTITUDE, 15000}}, ALTITUDE_MARKER, Y,
         580},
        {"altitude target far below", {{tok::ALTITUDE, 5000}, {tok::SELECTED_ALTITUDE, 0}}, ALTITUDE_MARKER, Y, -580},
        {"altitude target near", {{tok::ALTITUDE, 5000}, {tok::SELECTED_ALTITUDE, 5200}}, ALTITUDE_MARKER, Y, 200},
        {"pitch command far up", {{tok::PITCH, 5}, {tok::FD_PITCH, 25}}, FD_PITCH_BAR, Y, 15},
        {"pitch command far down", {{tok::PITCH, 5}, {tok::FD_PITCH, -15}}, FD_PITCH_BAR, Y, -15},
        {"pitch command near", {{tok::PITCH, 5}, {tok::FD_PITCH, 2}}, FD_PITCH_BAR, Y, -3},
        {"bank command far", {{tok::BANK, -10}, {tok::FD_BANK, 30}}, FD_ROLL_BAR, X, 30},
        {"bank command far other way", {{tok::BANK, 10}, {tok::FD_BANK, -30}}, FD_ROLL_BAR, X, -30},
        {"bank command near", {{tok::BANK, 10}, {tok::FD_BANK, 25}}, FD_ROLL_BAR, X, 15},
    };
    show({{tok::SPD_MODE, 1}, {tok::FLIGHT_DIRECTOR, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.tokens);
        EXPECT_DOUBLE_EQ(value(c.element, c.axis), c.expected);
        EXPECT_TRUE(shown(c.element));
    }
}

TEST_F(PfdDisplay, SpeedMarkerAndFlightDirectorShowOnlyWhileTheirFlagIsExactlyOne) {
    struct Case {
        std::uint32_t flag;
        std::vector<std::size_t> elements;
    };
    const Case cases[] = {
        {tok::SPD_MODE, {SPEED_MARKER, SELECTED_SPEED}},
        {tok::MACH_MODE, {SELECTED_MACH}},
        {tok::FLIGHT_DIRECTOR, {FD_PITCH_BAR, FD_ROLL_BAR}},
        {tok::GLIDESLOPE_AVAILABLE, {GS_SCALE, GS_POINTER}},
        {tok::NAV_MODE, {NAV_ANNUNCIATION}},
        {tok::HDG_MODE, {HDG_ANNUNCIATION}},
        {tok::BC_MODE, {BC_ANNUNCIATION}},
        {tok::APP_MODE, {APPR_ANNUNCIATION}},
        {tok::AUTOTHROTTLE, {ATH_ANNUNCIATION}},
        {tok::AP_ENGAGED, {AP_ANNUNCIATION}},
    };
    for (const Case& c : cases) {
        for (double flag : {1.0, 0.999, 2.0, 0.0}) {
            SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << c.flag << " = " << flag);
            show({{c.flag, flag}});
            for (std::size_t e : c.elements) {
                EXPECT_EQ(shown(e), flag == 1.0) << "element " << e;
                EXPECT_TRUE(bright("pfd_display", e)) << "element " << e;
            }
        }
        show({{c.flag, 0}});
    }
    EXPECT_TRUE(shown(GS_LABEL));  // "GS" stays without a glideslope
}

TEST_F(PfdDisplay, RollPointerFollowsBankUntilTheBatteryIsLow) {
    struct Case {
        double bank, volts, expected;
    };
    const Case cases[] = {
        {0, 28, 60}, {20, 28, 80}, {-20, 28, 40}, {75, 28, 120}, {-75, 28, 0},
        {-30, 24, 30},  // 24 volts is not low
        {75, 23.9, 60}, {-75, 23.9, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << ", " << c.volts << " V");
        show({{tok::BANK, c.bank}, {tok::BATTERY_VOLTAGE, c.volts}});
        EXPECT_DOUBLE_EQ(value(ROLL_POINTER), c.expected);
    }
}

TEST_F(PfdDisplay, SymbolsOnTheRoseTurnByTheRelativeAngle) {
    struct Case {
        double heading, target, expected;
    };
    const Case cases[] = {
        {350, 10, 20}, {10, 350, 340}, {0, 90, 90}, {90, 0, 270}, {0, 0, 0},
        {100, 99.5, -0.5},  // 359.5 is above 359
        {100, 99, 359},     // 359 is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", target " << c.target);
        show({{tok::HEADING, c.heading}, {tok::SELECTED_HEADING, c.target}, {tok::SELECTED_COURSE, c.target}});
        EXPECT_DOUBLE_EQ(value(HEADING_MARKER), c.expected);
        EXPECT_DOUBLE_EQ(value(COURSE_POINTER, ROTATION), c.expected);
        EXPECT_DOUBLE_EQ(value(DEVIATION_BAR, ROTATION), c.expected);
        EXPECT_DOUBLE_EQ(value(ROSE, ROTATION), c.heading);
    }
}

TEST_F(PfdDisplay, AttitudeSphereAndDeviationBarPassTheirTokensThrough) {
    show({{tok::PITCH, -7.5}, {tok::BANK, 12}, {tok::COURSE_DEVIATION, -64}, {tok::GLIDESLOPE_DEVIATION, 30}});
    EXPECT_DOUBLE_EQ(value(SPHERE, Y), -7.5);
    EXPECT_DOUBLE_EQ(value(SPHERE, ROTATION), 12);
    EXPECT_DOUBLE_EQ(value(DEVIATION_BAR, X), -64);
    EXPECT_DOUBLE_EQ(value(GS_POINTER, Y), 30);
}

TEST_F(PfdDisplay, HeightReadoutShowsBelow2501FeetAndTheGroundBandStopsAt2300) {
    struct Case {
        double metres, elevation;  // elevation in 1/256 metre
        bool shown;
        const char* text;
        double band;
    };
    const Case cases[] = {
        {2500.9 / 3.28, 0, true, "2501", 2300},
        {2501 / 3.28, 0, false, "2501", 2300},
        {2500.9999 / 3.28, 0, false, "2501", 2300},  // below 2501 only before single precision
        {3000, 0, false, "9840", 2300},
        {1100, 256 * 800.0, true, " 984", 984},
        {100, 256 * 100.0, true, "   0", 0},
        {99, 256 * 100.0, true, "  -3", 0},  // below the ground data: the band stays at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        show({{tok::ALTITUDE_METRES, c.metres}, {tok::GROUND_ELEVATION, c.elevation}});
        EXPECT_EQ(shown(HEIGHT), c.shown);
        EXPECT_EQ(text(HEIGHT), c.text);
        EXPECT_NEAR(value(GROUND_BAND, Y), c.band, 1e-9);
    }
}

TEST_F(PfdDisplay, IlsTagMarksFrequenciesBelow112) {
    struct Case {
        std::uint32_t packed;
        bool shown;
    };
    const Case cases[] = {
        {0x0800, true},   // 108.00
        {0x1095, true},   // 110.95
        {0x1195, true},   // 111.95
        {0x1200, false},  // 112.00
        {0x1795, false},  // 117.95
        {0xFFFF, false},  // not decimal digits: "11515.1515"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << c.packed);
        tokens.set_packed(tok::NAV1_FREQUENCY, c.packed);
        panel.cycle();
        EXPECT_EQ(shown(ILS_TAG), c.shown);
        EXPECT_EQ(text(ILS_TAG), "ILS 1");
    }
}

TEST_F(PfdDisplay, AdfvorSelectsOneBearingPointer) {
    struct Case {
        std::int32_t adfvor;
        bool vor2, adf;
    };
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    show({{tok::VOR2_BEARING, 35}, {tok::ADF_BEARING, 290}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adfvor);
        ASSERT_TRUE(panel.set_shared("adfvor", c.adfvor));
        panel.cycle();
        EXPECT_EQ(shown(VOR2_POINTER), c.vor2);
        EXPECT_EQ(shown(ADF_POINTER), c.adf);
        EXPECT_DOUBLE_EQ(value(VOR2_POINTER, ROTATION), 35);
        EXPECT_DOUBLE_EQ(value(ADF_POINTER, ROTATION), 290);
        EXPECT_TRUE(shown(LEGEND) && shown(ADF_LABEL) && shown(VOR2_LABEL));
    }
}

TEST_F(PfdDisplay, VerticalSpeedNeedleIsClampedToFourThousandEitherWay) {
    struct Case {
        double feet_per_second, expected;
    };
    const Case cases[] = {{0, 4000}, {10, 4600}, {-25, 2500}, {100, 8000}, {-100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet_per_second);
        show({{tok::VERTICAL_SPEED, c.feet_per_second}});
        EXPECT_DOUBLE_EQ(value(VERTICAL_SPEED_NEEDLE), c.expected);
    }
}

TEST_F(PfdDisplay, ReadoutsFormatTheirValues) {
    struct Case {
        std::uint32_t token;
        double value;
        std::size_t element;
        const char* text;
    };
    const Case cases[] = {
        {tok::RADIO_DISTANCE, -1, DISTANCE, " 0.0"},
        {tok::RADIO_DISTANCE, 0, DISTANCE, " 0.0"},
        {tok::RADIO_DISTANCE, 12.34, DISTANCE, "12.3"},
        {tok::RADIO_DISTANCE, NAN, DISTANCE, " 0.0"},
        {tok::GROUND_SPEED_MPS, 128.6, GROUND_SPEED, " 250"},
        {tok::SELECTED_ALTITUDE, 15000, SELECTED_ALTITUDE_HUNDREDS, "150"},
        {tok::SELECTED_ALTITUDE, 15000, SELECTED_ALTITUDE_LAST_TWO, "00"},
        {tok::SELECTED_ALTITUDE, 12345, SELECTED_ALTITUDE_HUNDREDS, "123"},
        {tok::SELECTED_ALTITUDE, 12345, SELECTED_ALTITUDE_LAST_TWO, "45"},
        {tok::BARO_INHG, 29.92, BAROMETRIC, "29.92"},
        {tok::SELECTED_HEADING, 5, SELECTED_HEADING, "005"},
        {tok::SELECTED_COURSE, 90, COURSE, "090"},
        {tok::SPEED_RATIO, 9216, SPEED_RATIO, "0.45"},
        {tok::SELECTED_VERTICAL_SPEED, -700, SELECTED_VERTICAL_SPEED, "-700"},
        {tok::SELECTED_SPEED, 250, SELECTED_SPEED, "250"},
        {tok::SELECTED_MACH, 0.78, SELECTED_MACH, "0.78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " at " << c.value);
        show({{c.token, c.value}});
        EXPECT_EQ(text(c.element), c.text);
    }
}

TEST_F(PfdDisplay, LabelsAndStationIdentifierShowTheirText) {
    tokens.set_text(tok::NAV1_IDENT, "IKL");
    panel.cycle();
    const std::pair<std::size_t, const char*> cases[] = {
        {GS_LABEL, "GS"},        {ADF_LABEL, "ADF"},        {VOR2_LABEL, "VOR2"},
        {HG_LABEL, "HG"},        {CRS_LABEL, "CRS"},        {HDG_LABEL, "HDG"},
        {NM_LABEL, "NM"},        {GSPD_LABEL, "GSPD"},      {KTS_LABEL, "KTS"},
        {NAV_ANNUNCIATION, "NAV"}, {HDG_ANNUNCIATION, "HDG"}, {BC_ANNUNCIATION, "BC"},
        {APPR_ANNUNCIATION, "APPR"}, {ATH_ANNUNCIATION, "A/TH"}, {AP_ANNUNCIATION, "AP"},
        {STATION, "IKL"},
    };
    for (const auto& [element, label] : cases) EXPECT_EQ(text(element), label) << "element " << element;
}

TEST_F(PfdDisplay, EveryElementButPatchesAndCoverIsDrawnBright) {
    const std::size_t dimmed[] = {0,  // the background has no callback
                                  SPEED_PATCH_HUNDREDS, SPEED_PATCH_TENS, SPEED_PATCH_UNITS,
                                  ALTITUDE_PATCH_TEN_THOUSANDS, ALTITUDE_PATCH_THOUSANDS,
                                  ALTITUDE_PATCH_HUNDREDS, ALTITUDE_PATCH_LAST_TWO, COVER};
    ASSERT_EQ(gauge("pfd_display").elements().size(), ELEMENT_COUNT);
    for (std::size_t i = 0; i < ELEMENT_COUNT; ++i) {
        const bool expected = std::find(std::begin(dimmed), std::end(dimmed), i) == std::end(dimmed);
        EXPECT_EQ(bright("pfd_display", i), expected) << "element " << i;
    }
}

TEST_F(PfdDisplay, CoverHidesTheDisplayWhilePowerIsZero) {
    EXPECT_TRUE(hidden(COVER));
    EXPECT_TRUE(panel.warnings().empty()) << panel.warnings().front();  // adfvor and power linked
    for (std::int32_t power : {0, 1, 2, -1}) {
        SCOPED_TRACE(power);
        ASSERT_TRUE(panel.set_shared("power", power));
        panel.draw(gauge("pfd_display"));
        EXPECT_EQ(shown(COVER), power == 0);
    }
}

// A fresh panel: the first draw writes power 0, so the display starts covered and the
// panel-state module's next update uncovers it.
class PfdDisplayStart : public panel_test::PanelFixture {};

TEST_F(PfdDisplayStart, FirstDrawCoversTheDisplayUntilPowerIsRecomputed) {
    start({"panel_state", "pfd_display"});
    tokens.set_number(tok::MASTER_BATTERY, 1);
    tokens.set_number(tok::BATTERY_VOLTAGE, 28);
    panel.cycle();
    EXPECT_EQ(shared("power"), 0);
    EXPECT_FALSE(hidden("pfd_display", COVER));
    panel.cycle();
    EXPECT_EQ(shared("power"), 1);
    EXPECT_TRUE(hidden("pfd_display", COVER));
}

// ---------------------------------------------------------------------------
// Pictures

const Tokens LEVEL_CRUISE = {
    {tok::AIRSPEED, 257},          {tok::ALTITUDE, 12345},         {tok::PITCH, -2.5},
    {tok::BANK, 0},                {tok::HEADING, 75},             {tok::SELECTED_HEADING, 90},
    {tok::SELECTED_COURSE, 60},    {tok::SELECTED_ALTITUDE, 15000}, {tok::SELECTED_SPEED, 270},
    {tok::SPD_MODE, 1},            {tok::ALTITUDE_METRES, 3763},   {tok::BARO_INHG, 29.92},
    {tok::SPEED_RATIO, 9216},      {tok::GROUND_SPEED_MPS, 140},   {tok::RADIO_DISTANCE, 23.4},
    {tok::VOR2_BEARING, 30},       {tok::ADF_BEARING, 300},        {tok::SELECTED_VERTICAL_SPEED, 0},
    {tok::AP_ENGAGED, 1},          {tok::AUTOTHROTTLE, 1},         {tok::HDG_MODE, 1},
};

const Tokens CLIMBING_RIGHT_TURN = {
    {tok::AIRSPEED, 212.5},        {tok::ALTITUDE, 5430},          {tok::PITCH, -8},
    {tok::BANK, -25},              {tok::FLIGHT_DIRECTOR, 1},      {tok::FD_PITCH, -10},
    {tok::FD_BANK, -30},           {tok::HEADING, 120},            {tok::SELECTED_HEADING, 180},
    {tok::SELECTED_COURSE, 150},   {tok::SELECTED_ALTITUDE, 10000}, {tok::SELECTED_SPEED, 250},
    {tok::SPD_MODE, 1},            {tok::ALTITUDE_METRES, 1700},   {tok::GROUND_ELEVATION, 25600},
    {tok::BARO_INHG, 29.92},       {tok::SPEED_RATIO, 7000},       {tok::GROUND_SPEED_MPS, 118},
    {tok::RADIO_DISTANCE, 41.7},   {tok::VOR2_BEARING, 75},        {tok::SELECTED_VERTICAL_SPEED, 1800},
    {tok::VERTICAL_SPEED, 30},     {tok::AUTOTHROTTLE, 1},         {tok::HDG_MODE, 1},
};

const Tokens ILS_APPROACH = {
    {tok::AIRSPEED, 138},          {tok::ALTITUDE, 1430},          {tok::PITCH, -2},
    {tok::BANK, 3},                {tok::HEADING, 268},            {tok::SELECTED_HEADING, 265},
    {tok::SELECTED_COURSE, 265},   {tok::COURSE_DEVIATION, 40},    {tok::GLIDESLOPE_AVAILABLE, 1},
    {tok::GLIDESLOPE_DEVIATION, -60}, {tok::SELECTED_ALTITUDE, 1200}, {tok::SELECTED_SPEED, 135},
    {tok::SPD_MODE, 1},            {tok::ALTITUDE_METRES, 400},    {tok::GROUND_ELEVATION, 40960},
    {tok::BARO_INHG, 30.12},       {tok::SPEED_RATIO, 4300},       {tok::GROUND_SPEED_MPS, 70},
    {tok::RADIO_DISTANCE, 4.6},    {tok::ADF_BEARING, 355},        {tok::SELECTED_VERTICAL_SPEED, -700},
    {tok::VERTICAL_SPEED, -12},    {tok::AP_ENGAGED, 1},           {tok::APP_MODE, 1},
    {tok::NAV_MODE, 0},
};

TEST_F(PfdDisplay, PictureOfLevelCruise) {
    tokens.set_text(tok::NAV1_IDENT, "ABC");
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1130);
    show(LEVEL_CRUISE);
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/level_cruise.png"));
}

TEST_F(PfdDisplay, PictureOfClimbingRightTurnWithFlightDirector) {
    tokens.set_text(tok::NAV1_IDENT, "KLO");
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1480);
    show(CLIMBING_RIGHT_TURN);
    EXPECT_TRUE(
        panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/climbing_right_turn.png"));
}

TEST_F(PfdDisplay, PictureOfIlsApproach) {
    tokens.set_text(tok::NAV1_IDENT, "IKL");
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1095);
    ASSERT_TRUE(panel.set_shared("adfvor", 1));
    show(ILS_APPROACH);
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/ils_approach.png"));
}

TEST_F(PfdDisplay, PictureOfPoweredOff) {
    show(LEVEL_CRUISE);
    show({{tok::MASTER_BATTERY, 0}});
    ASSERT_EQ(shared("power"), 0);
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/powered_off.png"));
}

}  // namespace
