// Primary flight display: the drum counters and their patches, the clamped markers and
// bars, the roll pointer's low-voltage hold, the relative-angle rule, height above
// ground, the "ILS 1" tag, the bearing pointer selection, the flag rules, the readouts,
// the power cover, the declaration as the host reads it (elements, mapping data, text
// boxes, images), the order of its links and refreshes, and pictures of four flight
// states.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "elements.h"
#include "frame/catalogue.h"
#include "panel_test.h"

namespace {

using panel_test::checked;

using namespace frame;

namespace el = pfd::element;

// Indices for value(), in the slot order that declared_tokens() also uses: x, y, rotation. Moving
// images are read on Y and sprites mostly on ROTATION. A needle has a single value, which sits in
// slot 0, so it is read with the default X although it doesn't move along x.
constexpr std::size_t X = 0, Y = 1, ROTATION = 2;

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

// A powered display: battery switch on, 28 volts, past the first-draw reset.
class PfdDisplay : public panel_test::PanelFixture {
protected:
    // The tokens are set before any draw, and the order counts: the first cycle leaves power at 0
    // and the second works it out from the battery tokens, so after one cycle the cover would
    // still be up. 28 volts also keeps the roll pointer out of its low-voltage hold, which starts
    // below 24.
    void SetUp() override {
        start({"panel_state", "pfd_display"});
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 28);
        panel.cycle(2);
    }
    // Sets the tokens and draws once more.
    void show(const Tokens& values) {
        // A token keeps its value until it is set again, so a call changes just the tokens it
        // lists and the others carry over from earlier calls. Tests rely on this to switch a mode
        // on once and then vary one or two inputs.
        for (const auto& [token, value] : values) tokens.set_number(token, value);
        panel.cycle();
    }
    // The qualified call is needed: this one-argument hidden() hides the two-argument one of the
    // base class, so an unqualified call with the gauge name wouldn't compile. The same holds for
    // value() and text() below.
    bool hidden(std::size_t i) { return PanelFixture::hidden("pfd_display", i); }
    bool shown(std::size_t i) { return !hidden(i); }
    double value(std::size_t i, std::size_t axis = X) { return PanelFixture::value("pfd_display", i, axis); }
    std::string text(std::size_t i) { return PanelFixture::text("pfd_display", i); }
};

// One speed token drives the tape and the three drums. 257.25 splits into 2 whole hundreds, 5
// whole tens and 7.25 units: the units drum alone keeps the fraction and so rolls smoothly, while
// the other two step. A patch is drawn while its digit would be a leading zero, with limits at
// 100, 10 and 2 knots.
TEST_F(PfdDisplay, AirspeedDrumsShowTheDigitsAndPatchesCoverLeadingZeros) {
    struct Case {
        double knots;
        double hundreds, tens, units;
        // Whether the units drum itself is drawn is separate from its patch: at 0 knots the drum
        // is hidden and the patch shown, at 1.5 both are drawn, and from 2 the drum stands alone.
        bool units_drawn, hundreds_patch, tens_patch, units_patch;
    };
    // The rows sit on both sides of each limit, so a change from "at" to "above" fails: 1.5 and 2
    // for the units patch, 10 for the tens, 99.5 and 100 for the hundreds. The fractions used are
    // exact in binary.
    const Case cases[] = {
        {0, 0, 0, 0, false, true, true, true},
        {1.5, 0, 0, 1.5, true, true, true, true},  // the units patch still covers 1.5
        {2, 0, 0, 2, true, true, true, false},
        {10, 0, 1, 0, true, true, false, false},  // the tens patch goes at 10, not above it
        {57, 0, 5, 7, true, true, false, false},
        {99.5, 0, 9, 9.5, true, true, false, false},
        {100, 1, 0, 0, true, false, false, false},
        {257.25, 2, 5, 7.25, true, false, false, false},
        {1234, 12, 3, 4, true, false, false, false},  // whole hundreds, not reduced modulo 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knots);
        show({{tok::AIRSPEED, c.knots}});
        // At 1234 knots this is 12, outside the range of 9 to 0 that the drum declares, so the
        // value read here is the callback's result and isn't held to that range.
        EXPECT_DOUBLE_EQ(value(el::SPEED_HUNDREDS_DRUM, Y), c.hundreds);
        EXPECT_DOUBLE_EQ(value(el::SPEED_TENS_DRUM, Y), c.tens);
        EXPECT_DOUBLE_EQ(value(el::SPEED_UNITS_DRUM, Y), c.units);
        EXPECT_DOUBLE_EQ(value(el::AIRSPEED_TAPE, Y), c.knots);
        EXPECT_EQ(shown(el::SPEED_UNITS_DRUM), c.units_drawn);
        EXPECT_EQ(shown(el::SPEED_HUNDREDS_PATCH), c.hundreds_patch);
        EXPECT_EQ(shown(el::SPEED_TENS_PATCH), c.tens_patch);
        EXPECT_EQ(shown(el::SPEED_UNITS_PATCH), c.units_patch);
    }
}

// Same scheme as the speed drums with four parts: 45678.5 gives 4, 5, 6 and 78.5. The last two
// digits share one drum, which keeps the fraction. Its patch goes at 20 feet, the others at 100,
// 1000 and 10000.
TEST_F(PfdDisplay, AltitudeDrumsShowTheDigitsAndPatchesCoverLeadingZeros) {
    struct Case {
        double feet;
        double ten_thousands, thousands, hundreds, last_two;
        // A patch that is true at some height implies that the patches to its left are true too,
        // since a covered digit can't have an uncovered zero before it.
        bool patches[4];  // ten-thousands, thousands, hundreds, last two
    };
    const Case cases[] = {
        {15, 0, 0, 0, 15, {true, true, true, true}},
        {19.5, 0, 0, 0, 19.5, {true, true, true, true}},
        {20, 0, 0, 0, 20, {true, true, true, false}},
        {100, 0, 0, 1, 0, {true, true, false, false}},
        {1000, 0, 1, 0, 0, {true, false, false, false}},
        {10000, 1, 0, 0, 0, {false, false, false, false}},  // at 10000, not above it
        {12345, 1, 2, 3, 45, {false, false, false, false}},
        {45678.5, 4, 5, 6, 78.5, {false, false, false, false}},
    };
    // Must stay in the order of Case::patches, because one index walks both arrays in the loop
    // below. A swap would compare the limit of one digit with the patch of another.
    const std::size_t patch_elements[] = {el::ALTITUDE_TEN_THOUSANDS_PATCH, el::ALTITUDE_THOUSANDS_PATCH,
                                          el::ALTITUDE_HUNDREDS_PATCH, el::ALTITUDE_LAST_TWO_PATCH};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        show({{tok::ALTITUDE, c.feet}});
        EXPECT_DOUBLE_EQ(value(el::ALTITUDE_TEN_THOUSANDS_DRUM, Y), c.ten_thousands);
        EXPECT_DOUBLE_EQ(value(el::ALTITUDE_THOUSANDS_DRUM, Y), c.thousands);
        EXPECT_DOUBLE_EQ(value(el::ALTITUDE_HUNDREDS_DRUM, Y), c.hundreds);
        EXPECT_DOUBLE_EQ(value(el::ALTITUDE_LAST_TWO_DRUM, Y), c.last_two);
        EXPECT_DOUBLE_EQ(value(el::ALTITUDE_TAPE, Y), c.feet);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(patch_elements[i]), c.patches[i]) << "patch " << i;
    }
}

// Each of these elements shows a difference, target minus present value, held within a limit
// either way: 42 for speed, 580 for altitude, 15 for pitch and 30 for bank. For example a
// commanded pitch of 2 at a pitch of 5 gives -3, and 25 at 5 gives 20, which is cut to 15.
TEST_F(PfdDisplay, MarkersAndFlightDirectorBarsStopAtTheirLimits) {
    struct Case {
        const char* what;
        // A row sets both sides of its difference, so the result doesn't depend on what an earlier
        // row left in the tokens.
        Tokens tokens;
        std::size_t element;
        std::size_t axis;
        double expected;
    };
    const Case cases[] = {
        {"speed target 60 above", {{tok::AIRSPEED, 200}, {tok::SELECTED_SPEED, 260}}, el::SPEED_MARKER, Y, 42},
        {"speed target 60 below", {{tok::AIRSPEED, 200}, {tok::SELECTED_SPEED, 140}}, el::SPEED_MARKER, Y, -42},
        {"speed target 10 above", {{tok::AIRSPEED, 200}, {tok::SELECTED_SPEED, 210}}, el::SPEED_MARKER, Y, 10},
        {"altitude target far above",
         {{tok::ALTITUDE, 5000}, {tok::SELECTED_ALTITUDE, 15000}},
         el::ALTITUDE_MARKER,
         Y,
         580},
        {"altitude target far below",
         {{tok::ALTITUDE, 5000}, {tok::SELECTED_ALTITUDE, 0}},
         el::ALTITUDE_MARKER,
         Y,
         -580},
        {"altitude target near", {{tok::ALTITUDE, 5000}, {tok::SELECTED_ALTITUDE, 5200}}, el::ALTITUDE_MARKER, Y, 200},
        {"pitch command far up", {{tok::PITCH, 5}, {tok::FD_PITCH, 25}}, el::FD_PITCH_BAR, Y, 15},
        {"pitch command far down", {{tok::PITCH, 5}, {tok::FD_PITCH, -15}}, el::FD_PITCH_BAR, Y, -15},
        {"pitch command near", {{tok::PITCH, 5}, {tok::FD_PITCH, 2}}, el::FD_PITCH_BAR, Y, -3},
        {"bank command far", {{tok::BANK, -10}, {tok::FD_BANK, 30}}, el::FD_ROLL_BAR, X, 30},
        {"bank command far other way", {{tok::BANK, 10}, {tok::FD_BANK, -30}}, el::FD_ROLL_BAR, X, -30},
        {"bank command near", {{tok::BANK, 10}, {tok::FD_BANK, 25}}, el::FD_ROLL_BAR, X, 15},
    };
    // Set once for the whole loop, since the rows leave these flags alone. Without them the speed
    // marker and the two flight director bars would be hidden and the shown() check below would
    // fail; the altitude marker doesn't depend on either.
    show({{tok::SPD_MODE, 1}, {tok::FLIGHT_DIRECTOR, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.tokens);
        EXPECT_DOUBLE_EQ(value(c.element, c.axis), c.expected);
        EXPECT_TRUE(shown(c.element));
    }
}

// The flags are numbers and are compared for equality with 1, not for being nonzero: 0.999 and 2
// hide the elements just as 0 does. A callback rewritten with a truth test or a rounding would
// fail here.
TEST_F(PfdDisplay, SpeedMarkerAndFlightDirectorShowOnlyWhileTheirFlagIsExactlyOne) {
    struct Case {
        std::uint32_t flag;
        std::vector<std::size_t> elements;
    };
    const Case cases[] = {
        {tok::SPD_MODE, {el::SPEED_MARKER, el::SELECTED_SPEED_READOUT}},
        {tok::MACH_MODE, {el::SELECTED_MACH_READOUT}},
        {tok::FLIGHT_DIRECTOR, {el::FD_PITCH_BAR, el::FD_ROLL_BAR}},
        {tok::GLIDESLOPE_AVAILABLE, {el::GS_SCALE, el::GS_POINTER}},
        {tok::NAV_MODE, {el::NAV}},
        {tok::HDG_MODE, {el::HDG_MODE_LABEL}},
        {tok::BC_MODE, {el::BC}},
        {tok::APP_MODE, {el::APPR}},
        {tok::AUTOTHROTTLE, {el::ATH}},
        {tok::AP_ENGAGED, {el::AP}},
    };
    for (const Case& c : cases) {
        for (double flag : {1.0, 0.999, 2.0, 0.0}) {
            SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << c.flag << " = " << flag);
            show({{c.flag, flag}});
            for (std::size_t e : c.elements) {
                EXPECT_EQ(shown(e), flag == 1.0) << "element " << e;
                // Checked for the hidden states as well: brightness doesn't depend on the flag, so
                // an element must ask for bright drawing whether or not it is shown.
                EXPECT_TRUE(bright("pfd_display", e)) << "element " << e;
            }
        }
        show({{c.flag, 0}});
    }
    EXPECT_TRUE(shown(el::GS));  // "GS" stays without a glideslope
}

// The pointer's value is the bank held to 60 degrees either way, plus 60, which puts it in the 0
// to 120 of the needle's point table. A bank of -20 gives 40, and 75 is cut to 60 and gives 120.
// Below 24 volts the value is 60, the wings-level position, whatever the bank.
TEST_F(PfdDisplay, RollPointerFollowsBankUntilTheBatteryIsLow) {
    struct Case {
        double bank, volts, expected;
    };
    const Case cases[] = {
        {0, 28, 60},    {20, 28, 80},    {-20, 28, 40},
        {75, 28, 120},  {-75, 28, 0},    {-30, 24, 30},  // 24 volts is not low
        {75, 23.9, 60}, {-75, 23.9, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << ", " << c.volts << " V");
        show({{tok::BANK, c.bank}, {tok::BATTERY_VOLTAGE, c.volts}});
        EXPECT_DOUBLE_EQ(value(el::ROLL), c.expected);
    }
}

// The angle is target minus heading, with 360 added when it is negative and 360 taken off again
// when the result is above 359. From 350 to 10: -340, then 20. From 100 to 99.5: -0.5, then 359.5,
// then -0.5. From 100 to 99: -1, then 359, which stays. The range is therefore above -1 and up to
// 359, not 0 to 360.
TEST_F(PfdDisplay, SymbolsOnTheRoseTurnByTheRelativeAngle) {
    struct Case {
        double heading, target, expected;
    };
    const Case cases[] = {
        {350, 10, 20},  {10, 350, 340}, {0, 90, 90}, {90, 0, 270}, {0, 0, 0}, {100, 99.5, -0.5},  // 359.5 is above 359
        {100, 99, 359},                                                                           // 359 is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", target " << c.target);
        // Heading and course get the same target so that the bug, the course pointer and the
        // deviation bar can be checked against one expected angle. The rose takes the heading
        // itself, not a relative angle.
        show({{tok::HEADING, c.heading}, {tok::SELECTED_HEADING, c.target}, {tok::SELECTED_COURSE, c.target}});
        EXPECT_DOUBLE_EQ(value(el::HEADING_BUG), c.expected);
        EXPECT_DOUBLE_EQ(value(el::COURSE_POINTER, ROTATION), c.expected);
        EXPECT_DOUBLE_EQ(value(el::DEVIATION_BAR, ROTATION), c.expected);
        EXPECT_DOUBLE_EQ(value(el::COMPASS_ROSE, ROTATION), c.heading);
    }
}

// The sign and size of these tokens must arrive unchanged, because the declared scales do the
// conversion. The sphere's y scale of 4 turns a pitch of -7.5 into -30, and its rotation scale of
// -1 reverses the bank, so a callback that also scaled or negated would do it twice.
TEST_F(PfdDisplay, AttitudeSphereAndDeviationBarPassTheirTokensThrough) {
    show({{tok::PITCH, -7.5}, {tok::BANK, 12}, {tok::COURSE_DEVIATION, -64}, {tok::GLIDESLOPE_DEVIATION, 30}});
    EXPECT_DOUBLE_EQ(value(el::ATTITUDE_SPHERE, Y), -7.5);
    EXPECT_DOUBLE_EQ(value(el::ATTITUDE_SPHERE, ROTATION), 12);
    EXPECT_DOUBLE_EQ(value(el::DEVIATION_BAR, X), -64);
    EXPECT_DOUBLE_EQ(value(el::GS_POINTER, Y), 30);
}

// Height in feet is (metres - elevation / 256) * 3.28: 1100 metres over ground at 800 gives 300 *
// 3.28 = 984. The readout is shown while this is below 2501, and the ground band is the same
// height held between 0 and 2300.
TEST_F(PfdDisplay, HeightReadoutShowsBelow2501FeetAndTheGroundBandStopsAt2300) {
    struct Case {
        // The elevation is written as 256 * metres in the rows, so 256 * 800.0 stands for ground
        // at 800 metres.
        double metres, elevation;  // elevation in 1/256 metre
        bool shown;
        const char* text;
        double band;
    };
    // The text is rounded to whole feet but the limit is tested before that, so 2500.9 reads
    // "2501" and is still shown. In single precision values near 2500 are about 0.00024 apart, so
    // 2500.9999 becomes exactly 2501 and is hidden; a comparison in double precision would show
    // it.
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
        EXPECT_EQ(shown(el::HEIGHT), c.shown);
        // The text is compared for hidden rows as well: the string is still formatted when the
        // readout isn't drawn, as "9840" shows.
        EXPECT_EQ(text(el::HEIGHT), c.text);
        // A tolerance is used because 3.28 has no exact binary form, so a product such as 300 *
        // 3.28 may miss 984 in its last bits.
        EXPECT_NEAR(value(el::GROUND, Y), c.band, 1e-9);
    }
}

// The frequency is packed one decimal digit to four bits, with the leading 1 left out: 0x1095 is
// 110.95. The tag is shown below 112, so 0x1195 has it and 0x1200 doesn't. Digits above 9 are
// printed as two characters, which makes 0xFFFF a number far above the limit.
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
        // show() writes numbers, so a packed token needs its own setter and then a cycle to draw.
        tokens.set_packed(tok::NAV1_FREQUENCY, c.packed);
        panel.cycle();
        EXPECT_EQ(shown(el::ILS), c.shown);
        // The wording doesn't depend on the frequency, which decides visibility alone.
        EXPECT_EQ(text(el::ILS), "ILS 1");
    }
}

// adfvor is a variable shared between modules, not a simulator token. 0 picks the VOR2 pointer, 1
// the ADF pointer, and a value such as 2 or -1 hides both instead of falling back to one of them.
// The legend and the two labels stay in every case.
TEST_F(PfdDisplay, AdfvorSelectsOneBearingPointer) {
    struct Case {
        std::int32_t adfvor;
        bool vor2, adf;
    };
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    show({{tok::VOR2_BEARING, 35}, {tok::ADF_BEARING, 290}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adfvor);
        // Fatal on failure, because the checks below would otherwise run against the selection of
        // the previous row.
        ASSERT_TRUE(panel.set_shared("adfvor", c.adfvor));
        panel.cycle();
        EXPECT_EQ(shown(el::VOR2_POINTER), c.vor2);
        EXPECT_EQ(shown(el::ADF_POINTER), c.adf);
        // Both bearings are read whichever pointer is shown. They go to the rotation unchanged,
        // without the subtraction of the heading that the course pointer gets.
        EXPECT_DOUBLE_EQ(value(el::VOR2_POINTER, ROTATION), 35);
        EXPECT_DOUBLE_EQ(value(el::ADF_POINTER, ROTATION), 290);
        EXPECT_TRUE(shown(el::BEARING_LEGEND) && shown(el::ADF) && shown(el::VOR2));
    }
}

// Feet per second times 60 gives feet per minute, which is held to 4000 either way and then moved
// up by 4000 to fit the needle's points at 0 and 8000. -25 gives -1500 and so 2500; 100 gives
// 6000, which is cut to 4000 and ends at 8000.
TEST_F(PfdDisplay, VerticalSpeedNeedleIsClampedToFourThousandEitherWay) {
    struct Case {
        double feet_per_second, expected;
    };
    const Case cases[] = {{0, 4000}, {10, 4600}, {-25, 2500}, {100, 8000}, {-100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet_per_second);
        show({{tok::VERTICAL_SPEED, c.feet_per_second}});
        EXPECT_DOUBLE_EQ(value(el::VERTICAL_SPEED_POINTER), c.expected);
    }
}

// One token is set per row and the string read back, with its padding: distance and ground speed
// fill four characters with spaces, heading and course fill three with zeros. Visibility plays no
// part, since the speed and Mach texts are read here with their mode flags off.
TEST_F(PfdDisplay, ReadoutsFormatTheirValues) {
    struct Case {
        std::uint32_t token;
        double value;
        std::size_t element;
        const char* text;
    };
    // A negative distance and NAN both have to end as " 0.0". NAN needs its own row because every
    // ordered comparison with it is false, so a plain "below zero" test lets it through. The
    // selected altitude is split between two strings at the hundreds: 12345 gives "123" and "45".
    // 128.6 metres per second is 250 knots.
    const Case cases[] = {
        {tok::RADIO_DISTANCE, -1, el::DISTANCE, " 0.0"},
        {tok::RADIO_DISTANCE, 0, el::DISTANCE, " 0.0"},
        {tok::RADIO_DISTANCE, 12.34, el::DISTANCE, "12.3"},
        {tok::RADIO_DISTANCE, NAN, el::DISTANCE, " 0.0"},
        {tok::GROUND_SPEED_MPS, 128.6, el::GROUND_SPEED_READOUT, " 250"},
        {tok::SELECTED_ALTITUDE, 15000, el::SELECTED_ALTITUDE_HIGH, "150"},
        {tok::SELECTED_ALTITUDE, 15000, el::SELECTED_ALTITUDE_LOW, "00"},
        {tok::SELECTED_ALTITUDE, 12345, el::SELECTED_ALTITUDE_HIGH, "123"},
        {tok::SELECTED_ALTITUDE, 12345, el::SELECTED_ALTITUDE_LOW, "45"},
        {tok::BARO_INHG, 29.92, el::BAROMETRIC, "29.92"},
        {tok::SELECTED_HEADING, 5, el::SELECTED_HEADING_READOUT, "005"},
        {tok::SELECTED_COURSE, 90, el::COURSE, "090"},
        {tok::SPEED_RATIO, 9216, el::SPEED_RATIO_READOUT, "0.45"},
        {tok::SELECTED_VERTICAL_SPEED, -700, el::SELECTED_VERTICAL_SPEED, "-700"},
        {tok::SELECTED_SPEED, 250, el::SELECTED_SPEED_READOUT, "250"},
        {tok::SELECTED_MACH, 0.78, el::SELECTED_MACH_READOUT, "0.78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << " at " << c.value);
        show({{c.token, c.value}});
        EXPECT_EQ(text(c.element), c.text);
    }
}

TEST_F(PfdDisplay, LabelsAndStationIdentifierShowTheirText) {
    // The identifier comes from a text token, so show() can't set it. The cycle below is what
    // brings the new text into the string element.
    tokens.set_text(tok::NAV1_IDENT, "IKL");
    panel.cycle();
    const std::pair<std::size_t, const char*> cases[] = {
        {el::GS, "GS"},
        {el::ADF, "ADF"},
        {el::VOR2, "VOR2"},
        {el::HG, "HG"},
        {el::CRS, "CRS"},
        {el::HDG, "HDG"},
        {el::NM, "NM"},
        {el::GSPD, "GSPD"},
        {el::KTS, "KTS"},
        {el::NAV, "NAV"},
        {el::HDG_MODE_LABEL, "HDG"},
        {el::BC, "BC"},
        {el::APPR, "APPR"},
        {el::ATH, "A/TH"},
        {el::AP, "AP"},
        {el::STATION, "IKL"},
    };
    // Several of these labels, such as NAV and BC, are hidden at this point because no mode flag
    // is set; their text must be there regardless.
    for (const auto& [element, label] : cases) EXPECT_EQ(text(element), label) << "element " << element;
}

TEST_F(PfdDisplay, EveryElementButPatchesAndCoverIsDrawnBright) {
    // The exceptions are listed and the rest is tested by default, so a newly added element must
    // be bright or be named here.
    const std::size_t dimmed[] = {0,  // the background has no callback
                                  el::SPEED_HUNDREDS_PATCH,
                                  el::SPEED_TENS_PATCH,
                                  el::SPEED_UNITS_PATCH,
                                  el::ALTITUDE_TEN_THOUSANDS_PATCH,
                                  el::ALTITUDE_THOUSANDS_PATCH,
                                  el::ALTITUDE_HUNDREDS_PATCH,
                                  el::ALTITUDE_LAST_TWO_PATCH,
                                  el::COVER};
    // Fatal, since the loop below uses every index up to COUNT. It also catches an element added
    // to the chain without a name in the enumeration.
    ASSERT_EQ(gauge("pfd_display").elements().size(), el::COUNT);
    for (std::size_t i = 0; i < el::COUNT; ++i) {
        const bool expected = std::find(std::begin(dimmed), std::end(dimmed), i) == std::end(dimmed);
        EXPECT_EQ(bright("pfd_display", i), expected) << "element " << i;
    }
}

// Just 0 puts the cover up. 2 and -1 leave the display visible as 1 does, so the test is "equal to
// zero" and not "other than one".
TEST_F(PfdDisplay, CoverHidesTheDisplayWhilePowerIsZero) {
    EXPECT_TRUE(hidden(el::COVER));
    // The front() after the stream operator runs only when the check fails, and then the list
    // isn't empty, so a passing test doesn't read from an empty list.
    EXPECT_TRUE(panel.warnings().empty()) << panel.warnings().front();  // adfvor and power linked
    for (std::int32_t power : {0, 1, 2, -1}) {
        SCOPED_TRACE(power);
        ASSERT_TRUE(panel.set_shared("power", power));
        // Draws the gauge directly instead of running a cycle: a cycle would also run the
        // panel-state module, which works out power from the battery again and would overwrite the
        // value just set.
        panel.draw(gauge("pfd_display"));
        EXPECT_EQ(shown(el::COVER), power == 0);
    }
}

// A fresh panel: the first draw writes power 0, so the display starts covered and the
// panel-state module's next update uncovers it.
class PfdDisplayStart : public panel_test::PanelFixture {};

// The battery tokens are good from the start, so the 0 after the first cycle comes from the
// start-up reset and not from a missing supply. The second cycle changes nothing but the moment at
// which power is computed.
TEST_F(PfdDisplayStart, FirstDrawCoversTheDisplayUntilPowerIsRecomputed) {
    start({"panel_state", "pfd_display"});
    tokens.set_number(tok::MASTER_BATTERY, 1);
    tokens.set_number(tok::BATTERY_VOLTAGE, 28);
    panel.cycle();
    EXPECT_EQ(shared("power"), 0);
    EXPECT_FALSE(hidden("pfd_display", el::COVER));
    panel.cycle();
    EXPECT_EQ(shared("power"), 1);
    EXPECT_TRUE(hidden("pfd_display", el::COVER));
}

// ---------------------------------------------------------------------------
// The declaration as the host reads it

constexpr std::uint32_t N = TOKEN_NONE;

// The token ids of an element's own slots: x, y, rotation for the kinds with axes, the
// one slot first for the others, the three slots of a string.
std::array<std::uint32_t, 3> declared_tokens(const ElementHeader* e) {
    // The kind tells which structure the common header belongs to, and each kind keeps its token
    // slots under other names. Unused places are filled with N so that the results can be compared
    // whole. A new kind with slots needs its own case, or it would pass as having no tokens.
    switch (e->kind) {
        case KIND_NEEDLE: return {checked<Needle>(e)->var.id, N, N};
        case KIND_STRING: {
            const auto* s = checked<String>(e);
            return {s->vars[0].id, s->vars[1].id, s->vars[2].id};
        }
        case KIND_SLIDER: {
            const auto* s = checked<Slider>(e);
            return {s->x_var.id, s->y_var.id, N};
        }
        case KIND_ICON: return {checked<Icon>(e)->var.id, N, N};
        case KIND_MOVING_IMAGE: {
            const auto* m = checked<MovingImage>(e);
            return {m->x_var.id, m->y_var.id, N};
        }
        case KIND_SPRITE: {
            const auto* s = checked<Sprite>(e);
            return {s->x_var.id, s->y_var.id, s->rotation_var.id};
        }
        // Static images end here: they have no slot to report.
        default: return {N, N, N};
    }
}

// One table of the chain, as the display's tables give it: each element's row (kind,
// image or box, position, size, icon count) and the tokens of its own slots.
struct Declared {
    panel_test::Row row;
    // Rows that leave this out still make a claim: the default says that none of the element's own
    // slots names a token, and the comparison in the test enforces it.
    std::array<std::uint32_t, 3> tokens = {N, N, N};
};

TEST_F(PfdDisplay, DeclaresItsElementTable) {
    panel.cycle();  // the labels print at the draws
    // Rows with nullptr in place of a kind are the strings; their last pair is the box, so HEIGHT
    // at x 158 and 239 wide ends at 397. One token feeds several images: 0x3D stands in the speed
    // tape and its three drums, 0x4A in the altitude tape and its four. A patch follows the drum
    // it covers, and the cover comes last.
    const Declared table[] = {
        {{el::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {395, 455}}},
        {{el::ATTITUDE_SPHERE, KIND_SPRITE, 0x1500, {173, 142}, {360, 360}}, {N, 0x4E, 0x50}},
        {{el::COMPASS_ROSE, KIND_SPRITE, 0x1200, {173, 354}, {182, 182}}, {N, N, 0x51}},
        {{el::AIRSPEED_TAPE, KIND_MOVING_IMAGE, 0x6000, {6, 8}, {49, 1129}}, {N, 0x3D, N}},
        {{el::ROLL, KIND_NEEDLE, 0x1600, {173, 142}, {98, 17}}},
        {{el::ALTITUDE_TAPE, KIND_MOVING_IMAGE, 0x5300, {297, 4}, {63, 8825}}, {N, 0x4A, N}},
        {{el::SPEED_UNITS_DRUM, KIND_MOVING_IMAGE, 0x2400, {32, 124}, {12, 247}}, {N, 0x3D, N}},
        {{el::SPEED_TENS_DRUM, KIND_MOVING_IMAGE, 0x1400, {20, 134}, {12, 209}}, {N, 0x3D, N}},
        {{el::SPEED_HUNDREDS_DRUM, KIND_MOVING_IMAGE, 0x2000, {8, 134}, {12, 209}}, {N, 0x3D, N}},
        {{el::SPEED_HUNDREDS_PATCH, KIND_ICON, 0x2200, {8, 134}, {12, 20}, 2}},
        {{el::SPEED_TENS_PATCH, KIND_ICON, 0x1800, {20, 134}, {12, 20}, 2}},
        {{el::SPEED_UNITS_PATCH, KIND_ICON, 0x2100, {32, 124}, {12, 39}, 2}},
        {{el::GROUND, KIND_MOVING_IMAGE, 0x3800, {299, 142}, {61, 250}}},
        {{el::ALTITUDE_LAST_TWO_DRUM, KIND_MOVING_IMAGE, 0x5800, {339, 117}, {19, 240}}, {N, 0x4A, N}},
        {{el::ALTITUDE_TEN_THOUSANDS_DRUM, KIND_MOVING_IMAGE, 0x2800, {309, 130}, {10, 220}}, {N, 0x4A, N}},
        {{el::ALTITUDE_THOUSANDS_DRUM, KIND_MOVING_IMAGE, 0x3000, {319, 130}, {10, 220}}, {N, 0x4A, N}},
        {{el::ALTITUDE_HUNDREDS_DRUM, KIND_MOVING_IMAGE, 0x2600, {329, 130}, {10, 220}}, {N, 0x4A, N}},
        {{el::ALTITUDE_TEN_THOUSANDS_PATCH, KIND_ICON, 0x3200, {308, 130}, {10, 22}, 2}},
        {{el::ALTITUDE_THOUSANDS_PATCH, KIND_ICON, 0x3300, {318, 130}, {10, 22}, 2}},
        {{el::ALTITUDE_HUNDREDS_PATCH, KIND_ICON, 0x3400, {328, 130}, {10, 22}, 2}},
        {{el::ALTITUDE_LAST_TWO_PATCH, KIND_ICON, 0x3600, {339, 117}, {19, 48}, 2}},
        {{el::HEADING_BUG, KIND_NEEDLE, 0x4000, {172, 354}, {102, 22}}},
        {{el::COURSE_POINTER, KIND_SPRITE, 0x4600, {173, 354}, {182, 182}}},
        {{el::DEVIATION_BAR, KIND_SPRITE, 0x4200, {173, 354}, {182, 182}}, {0x28, N, N}},
        {{el::VOR2_POINTER, KIND_SPRITE, 0x4500, {172, 354}, {182, 182}}, {N, N, 0x3B}},
        {{el::ADF_POINTER, KIND_SPRITE, 0x4400, {172, 354}, {182, 182}}, {N, N, 0x27}},
        {{el::VERTICAL_SPEED_SCALE, KIND_ICON, 0x4800, {278, 272}, {115, 168}, 2}},
        {{el::VERTICAL_SPEED_POINTER, KIND_NEEDLE, 0x4900, {391, 353}, {87, 5}}},
        {{el::HEIGHT, nullptr, {158, 213}, {239, 25}}},
        {{el::GS_SCALE, KIND_ICON, 0x5000, {263, 91}, {16, 103}, 2}},
        {{el::GS_POINTER, KIND_SLIDER, 0x5100, {264, 133}, {13, 20}}, {N, 0x29, N}},
        {{el::GS, nullptr, {262, 60}, {135, 24}}},
        {{el::BEARING_LEGEND, KIND_ICON, 0x5200, {2, 357}, {26, 52}, 2}},
        {{el::ADF, nullptr, {26, 358}, {371, 24}}},
        {{el::VOR2, nullptr, {26, 383}, {371, 24}}},
        {{el::BAROMETRIC, nullptr, {297, 245}, {100, 24}}, {0x4C, N, N}},
        {{el::HG, nullptr, {341, 245}, {56, 24}}},
        {{el::SPEED_RATIO_READOUT, nullptr, {11, 250}, {386, 24}}},
        {{el::COURSE, nullptr, {5, 271}, {392, 25}}, {0x356, N, N}},
        {{el::CRS, nullptr, {41, 274}, {356, 22}}},
        {{el::ILS, nullptr, {3, 292}, {394, 23}}, {0x18, N, N}},
        {{el::HDG, nullptr, {9, 411}, {388, 23}}},
        {{el::SELECTED_HEADING_READOUT, nullptr, {9, 432}, {388, 25}}, {0x6B, N, N}},
        {{el::FD_PITCH_BAR, KIND_SLIDER, 0x5400, {114, 141}, {117, 3}}},
        {{el::FD_ROLL_BAR, KIND_SLIDER, 0x5500, {173, 82}, {3, 117}}},
        {{el::SPEED_MARKER, KIND_SLIDER, 0x5600, {47, 131}, {12, 26}}},
        {{el::ALTITUDE_MARKER, KIND_SLIDER, 0x5700, {292, 127}, {12, 26}}},
        {{el::DISTANCE, nullptr, {3, 329}, {394, 25}}, {0x1F, N, N}},
        {{el::NM, nullptr, {52, 329}, {345, 25}}},
        {{el::SELECTED_ALTITUDE_HIGH, nullptr, {301, 1}, {96, 30}}, {0x6D, N, N}},
        {{el::SELECTED_ALTITUDE_LOW, nullptr, {338, 4}, {59, 26}}, {0x6D, N, N}},
        {{el::SELECTED_SPEED_READOUT, nullptr, {10, 2}, {387, 30}}, {0x74, N, N}},
        {{el::SELECTED_MACH_READOUT, nullptr, {3, 2}, {394, 30}}, {0x76, N, N}},
        {{el::NAV, nullptr, {57, 2}, {340, 30}}},
        {{el::HDG_MODE_LABEL, nullptr, {57, 2}, {340, 30}}},
        {{el::BC, nullptr, {122, 2}, {275, 30}}},
        {{el::APPR, nullptr, {57, 2}, {340, 30}}},
        {{el::ATH, nullptr, {170, 2}, {227, 30}}},
        {{el::AP, nullptr, {228, 2}, {169, 30}}},
        {{el::SELECTED_VERTICAL_SPEED, nullptr, {234, 245}, {163, 24}}, {0x78, N, N}},
        {{el::STATION, nullptr, {3, 311}, {394, 23}}, {0x2F, N, N}},
        {{el::GSPD, nullptr, {268, 411}, {129, 23}}},
        {{el::KTS, nullptr, {275, 432}, {122, 23}}},
        {{el::GROUND_SPEED_READOUT, nullptr, {234, 432}, {163, 24}}},
        {{el::COVER, KIND_ICON, 0x100, {0, 0}, {395, 455}, 2}},
    };
    const host::Gauge& pfd = gauge("pfd_display");
    // Both sizes are checked before the loop, since it indexes the chain and the table together
    // and would otherwise run past the shorter one.
    ASSERT_EQ(pfd.elements().size(), el::COUNT);
    ASSERT_EQ(std::size(table), el::COUNT);
    for (std::size_t i = 0; i < el::COUNT; ++i) {
        const Declared& d = table[i];
        // The enumerator, the row number and the place in the chain must be the same number,
        // because the other tests reach elements by enumerator. A row in the wrong place stops the
        // test here, before it produces misleading differences for what follows.
        ASSERT_EQ(d.row.element, i) << "the table runs in chain order";
        panel_test::expect_elements(pfd, {d.row});
        SCOPED_TRACE(testing::Message() << "element " << i);
        const ElementHeader* e = pfd.elements()[i];
        EXPECT_EQ(declared_tokens(e), d.tokens);
        // Details that the row can't express. A string has no image, an icon has switch type 3,
        // and a sprite keeps its header position at 0, 0 although its row gives a place such as
        // 173, 142.
        switch (d.row.kind) {
            case KIND_STRING: EXPECT_EQ(e->resource_id, NO_RESOURCE); break;
            case KIND_SPRITE: EXPECT_TRUE(e->position.x == 0 && e->position.y == 0); break;
            case KIND_ICON: EXPECT_EQ(checked<Icon>(e)->switch_type, 3u); break;
            default: break;
        }
    }
    panel_test::expect_areas(pfd, {});  // no click area
}

TEST_F(PfdDisplay, DeclaresItsTapesScalesAndPointTables) {
    const auto& elements = gauge("pfd_display").elements();
    // Checks the kind before the caller treats the header as a certain structure. The check is
    // non-fatal because GoogleTest's fatal assertions can't be used in a function that returns a
    // value; at() throws if the index is out of range.
    auto as = [&](std::size_t i, std::uint32_t kind) -> const ElementHeader* {
        EXPECT_EQ(elements.at(i)->kind, kind) << "element " << i;
        return elements.at(i);
    };

    // The pairs are y_min and y_max, and the larger number comes first: these ranges run
    // downwards. The units drum ends at 9.9 and the last-two drum at 99, the other drums at 9.
    // GROUND reaches to 2500 although its callback stops at 2300, so its end isn't reached.
    const std::pair<std::size_t, std::pair<double, double>> tapes[] = {
        {el::AIRSPEED_TAPE, {363, 0}},         {el::ALTITUDE_TAPE, {42950, 0}},
        {el::SPEED_HUNDREDS_DRUM, {9, 0}},     {el::SPEED_TENS_DRUM, {9, 0}},
        {el::SPEED_UNITS_DRUM, {9.9, 0}},      {el::ALTITUDE_TEN_THOUSANDS_DRUM, {9, 0}},
        {el::ALTITUDE_THOUSANDS_DRUM, {9, 0}}, {el::ALTITUDE_HUNDREDS_DRUM, {9, 0}},
        {el::ALTITUDE_LAST_TWO_DRUM, {99, 0}}, {el::GROUND, {2500, 0}},
    };
    for (const auto& [i, y] : tapes) {
        SCOPED_TRACE(testing::Message() << "moving image " << i);
        const auto* m = checked<MovingImage>(as(i, KIND_MOVING_IMAGE));
        EXPECT_EQ(m->x_min, 0);
        EXPECT_EQ(m->x_max, 0);
        EXPECT_EQ(m->y_min, y.first);
        EXPECT_EQ(m->y_max, y.second);
    }

    // Scales for x and y, to be read together with the limits of the callbacks: speed 42 * 31 / 14
    // and altitude 580 * 93 / 580 both come to a travel of 93, pitch 15 * 121 / 30 to 60.5 and
    // bank 30 * 29 / 15 to 58. Changing a limit without its scale changes how far the marker runs.
    const std::pair<std::size_t, std::pair<double, double>> sliders[] = {
        {el::GS_POINTER, {0, 89.0 / 240}},       {el::FD_PITCH_BAR, {0, 121.0 / 30}},
        {el::FD_ROLL_BAR, {-29.0 / 15, 0}},      {el::SPEED_MARKER, {0, -31.0 / 14}},
        {el::ALTITUDE_MARKER, {0, -93.0 / 580}},
    };
    for (const auto& [i, scale] : sliders) {
        SCOPED_TRACE(testing::Message() << "slider " << i);
        const auto* s = checked<Slider>(as(i, KIND_SLIDER));
        // These scales are quotients without an exact binary form, so they are compared with a
        // tiny tolerance; the whole-number ranges above are compared exactly.
        EXPECT_NEAR(s->x_scale, scale.first, 1e-14);
        EXPECT_NEAR(s->y_scale, scale.second, 1e-14);
    }

    struct SpriteRow {
        std::size_t i;
        double x, y, rotation;
    };
    // The rose turns with scale 1 and the sphere and pointers with -1, so the same angle turns
    // them in opposite senses. The deviation bar's x scale maps a deviation of 127 to 35, with the
    // sign reversed.
    const SpriteRow sprites[] = {
        {el::ATTITUDE_SPHERE, 0, 4, -1},         {el::COMPASS_ROSE, 0, 0, 1},  {el::COURSE_POINTER, 0, 0, -1},
        {el::DEVIATION_BAR, -35.0 / 127, 0, -1}, {el::VOR2_POINTER, 0, 0, -1}, {el::ADF_POINTER, 0, 0, -1},
    };
    for (const SpriteRow& row : sprites) {
        SCOPED_TRACE(testing::Message() << "sprite " << row.i);
        const auto* s = checked<Sprite>(as(row.i, KIND_SPRITE));
        EXPECT_NEAR(s->x_scale, row.x, 1e-14);
        EXPECT_EQ(s->y_scale, row.y);
        EXPECT_EQ(s->rotation_scale, row.rotation);
        EXPECT_EQ(s->texture_scale_x, 1.0f);
        EXPECT_EQ(s->texture_scale_y, 1.0f);
    }

    struct NeedleRow {
        std::size_t i;
        Point image_pivot;
        std::vector<std::tuple<int, int, double>> points;
    };
    // Points are x, y and the value at which the needle aims there. The roll needle has its middle
    // point at 60, a level bank, and its ends match the held range of 0 to 120. The vertical speed
    // needle runs from 0 to 8000, with zero climb halfway at 4000.
    const NeedleRow needles[] = {
        {el::ROLL, {2, 8}, {{88, 93, 0}, {173, 44, 60}, {257, 94, 120}}},
        {el::HEADING_BUG, {3, 10}, {{173, 265, 0}, {257, 354, 90}}},
        {el::VERTICAL_SPEED_POINTER, {2, 4}, {{352, 429, 0}, {351, 277, 8000}}},
    };
    for (const NeedleRow& row : needles) {
        SCOPED_TRACE(testing::Message() << "needle " << row.i);
        const auto* n = checked<Needle>(as(row.i, KIND_NEEDLE));
        EXPECT_EQ(n->header.image_offset.x, row.image_pivot.x);
        EXPECT_EQ(n->header.image_offset.y, row.image_pivot.y);
        EXPECT_EQ(n->max_turn, 0);
        // Fatal, so that the loop below doesn't read points the needle doesn't have.
        ASSERT_EQ(n->point_count, row.points.size());
        for (std::size_t k = 0; k < row.points.size(); ++k) {
            const auto& [x, y, v] = row.points[k];
            EXPECT_EQ(n->points[k].x, x) << "point " << k;
            EXPECT_EQ(n->points[k].y, y) << "point " << k;
            EXPECT_EQ(n->points[k].value, v) << "point " << k;
        }
    }
}

// Every box reaches from its element's x to x = 397; all in Arial 500.
TEST_F(PfdDisplay, DeclaresItsTextBoxesAndColours) {
    // The colours hold blue, green and red from the high byte down: ORANGE, 0x4080FF, is red FF,
    // green 80 and blue 40. Read the other way round it would be a blue.
    constexpr std::uint32_t WHITE = 0xFFFFFF, CYAN = 0xFDF0A6, PALE = 0x80FFFF, ORANGE = 0x4080FF,
                            LIGHT_GREEN = 0x00FF80, GREEN = 0x00FF00;
    struct Row {
        std::size_t i;
        int height;
        std::uint32_t colour, background;
    };
    const Row rows[] = {
        {el::HEIGHT, 25, WHITE, PALE},
        {el::GS, 24, WHITE, PALE},
        {el::ADF, 24, CYAN, PALE},
        {el::VOR2, 24, WHITE, PALE},
        {el::BAROMETRIC, 24, CYAN, PALE},
        {el::HG, 24, WHITE, PALE},
        {el::SPEED_RATIO_READOUT, 24, CYAN, PALE},
        {el::COURSE, 25, LIGHT_GREEN, PALE},
        {el::CRS, 22, LIGHT_GREEN, ORANGE},
        {el::ILS, 23, LIGHT_GREEN, PALE},
        {el::HDG, 23, WHITE, PALE},
        {el::SELECTED_HEADING_READOUT, 25, CYAN, PALE},
        {el::DISTANCE, 25, LIGHT_GREEN, PALE},
        {el::NM, 25, WHITE, ORANGE},
        {el::SELECTED_ALTITUDE_HIGH, 30, CYAN, PALE},
        {el::SELECTED_ALTITUDE_LOW, 26, CYAN, ORANGE},
        {el::SELECTED_SPEED_READOUT, 30, CYAN, PALE},
        {el::SELECTED_MACH_READOUT, 30, CYAN, ORANGE},
        {el::NAV, 30, WHITE, PALE},
        {el::HDG_MODE_LABEL, 30, WHITE, ORANGE},
        {el::BC, 30, WHITE, PALE},
        {el::APPR, 30, WHITE, ORANGE},
        {el::ATH, 30, WHITE, PALE},
        {el::AP, 30, WHITE, PALE},
        {el::SELECTED_VERTICAL_SPEED, 24, CYAN, CYAN},
        {el::STATION, 23, LIGHT_GREEN, LIGHT_GREEN},
        {el::GSPD, 23, WHITE, WHITE},
        {el::KTS, 23, WHITE, WHITE},
        {el::GROUND_SPEED_READOUT, 24, GREEN, GREEN},
    };
    const auto& elements = gauge("pfd_display").elements();
    std::size_t strings = 0;
    // The comparison yields 0 or 1, so the sum is the number of strings in the chain. A string
    // added without a row below makes the next check fail.
    for (const ElementHeader* e : elements) strings += e->kind == KIND_STRING;
    ASSERT_EQ(strings, std::size(rows));  // every string of the chain has its row
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "element " << row.i);
        ASSERT_EQ(elements.at(row.i)->kind, KIND_STRING);
        const auto& s = *checked<String>(elements[row.i]);
        // With a fixed right edge the width follows from the position, so an element moved in x
        // must have its width changed by the same amount. The edge lies 2 beyond the 395 of the
        // background.
        EXPECT_EQ(s.header.position.x + s.width, 397);
        EXPECT_EQ(s.height, row.height);
        // The element chain test checks their tokens.
        panel_test::expect_text_style(gauge("pfd_display"), {row.i},
                                      {.colour = row.colour, .background = row.background, .token = std::nullopt});
    }
}

// The images the elements name, at their sizes; an icon's second image is never there.
TEST_F(PfdDisplay, HoldsItsImagesAtTheirSizes) {
    struct Row {
        std::uint32_t id;
        int w, h;
    };
    // The list holds more than the images the element table names: 0x1501 and 0x2001, for
    // instance, appear in no element row, but sit one above the 0x1500 and 0x2000 that do.
    const Row rows[] = {
        {0x100, 395, 455},  {0x1500, 360, 360}, {0x1501, 274, 242}, {0x1200, 182, 182}, {0x1201, 280, 455},
        {0x1600, 98, 17},   {0x6000, 49, 1129}, {0x6001, 49, 240},  {0x2000, 12, 209},  {0x1400, 12, 209},
        {0x2001, 12, 20},   {0x1401, 12, 20},   {0x2400, 12, 247},  {0x2401, 12, 39},   {0x2200, 12, 20},
        {0x1800, 12, 20},   {0x2100, 12, 39},   {0x5300, 63, 8825}, {0x5301, 63, 240},  {0x2800, 10, 220},
        {0x3000, 10, 220},  {0x2600, 10, 220},  {0x2801, 10, 22},   {0x3001, 10, 22},   {0x2601, 10, 22},
        {0x5800, 19, 240},  {0x5801, 19, 48},   {0x3200, 10, 22},   {0x3300, 10, 22},   {0x3400, 10, 22},
        {0x3600, 19, 48},   {0x3800, 61, 250},  {0x3801, 61, 100},  {0x4000, 102, 22},  {0x4800, 115, 168},
        {0x4900, 87, 5},    {0x5400, 117, 3},   {0x5500, 3, 117},   {0x5600, 12, 26},   {0x5700, 12, 26},
        {0x4200, 182, 182}, {0x4400, 182, 182}, {0x4500, 182, 182}, {0x4600, 182, 182}, {0x4201, 280, 455},
        {0x4401, 280, 455}, {0x4501, 280, 455}, {0x4601, 280, 455}, {0x5000, 16, 103},  {0x5100, 13, 20},
        {0x5200, 26, 52},
    };
    const host::ImageStore& images = gauge("pfd_display").images();
    // Together with the lookups below this makes the list exact: a missing image fails its lookup,
    // and an extra one fails the count.
    EXPECT_EQ(images.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "image 0x" << std::hex << row.id);
        const host::Image* image = images.find(row.id);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), row.w);
        EXPECT_EQ(image->height(), row.h);
    }
    for (const ElementHeader* e : gauge("pfd_display").elements()) {
        if (e->kind == KIND_ICON) {
            // Icons are declared with two images, the second one id up. For the hundreds patch
            // that is 0x2200 and then 0x2201, which the store must not hold.
            EXPECT_FALSE(images.holds(e->resource_id + 1)) << std::hex << e->resource_id;
        }
    }
}

// Alone (no panel-state module), the display warns about each link it makes, in the
// order it makes them.
TEST(PfdDisplayLifecycle, LinksAdfvorThenPowerAndRefreshesItsThirtyRecordsInOrder) {
    // Records the token ids it is asked for, in order. It is declared before the panel because the
    // panel goes on asking it, so it has to outlive the panel.
    panel_test::AskedTokens simulator;
    host::Panel panel{simulator};
    host::Gauge& pfd = panel.load(panel_test::module_file("pfd_display"));
    panel.start();
    // Exactly two: adfvor and power have no owner when the display is loaded alone. With the
    // panel-state module present the same links give no warning.
    ASSERT_EQ(panel.warnings().size(), 2u);
    EXPECT_NE(panel.warnings()[0].find("'adfvor'"), std::string::npos) << panel.warnings()[0];
    EXPECT_NE(panel.warnings()[1].find("'power'"), std::string::npos) << panel.warnings()[1];

    // Starting the panel must not read a token; the first requests come from the update service
    // below.
    EXPECT_TRUE(simulator.asked.empty());
    panel.service(pfd, GAUGE_SERVICE_UPDATE);
    // Comparing whole lists checks the number of requests and their order at once, and a token
    // asked for twice would show up as an extra entry.
    const std::vector<std::uint32_t> order = {
        0x50, 0x2F0, 0x3D,  0x4A, 0x0,  0x266, 0x33D, 0x2,  0x6B, 0x51, 0x356, 0x41, 0x2C, 0x40,  0x319,
        0x4E, 0x318, 0x31A, 0x74, 0x73, 0x6D,  0x75,  0x69, 0x6A, 0x71, 0x70,  0x7B, 0x67, 0x22C, 0x340,
    };
    EXPECT_EQ(simulator.asked, order);
    // Emptied so that the last check sees just what the draw service asks for.
    simulator.asked.clear();
    panel.service(pfd, GAUGE_SERVICE_DRAW);  // the draw service refreshes nothing itself
    EXPECT_TRUE(simulator.asked.empty());
}

// ---------------------------------------------------------------------------
// Pictures

const Tokens LEVEL_CRUISE = {
    {tok::AIRSPEED, 257},         {tok::ALTITUDE, 12345},
    {tok::PITCH, -2.5},           {tok::BANK, 0},
    {tok::HEADING, 75},           {tok::SELECTED_HEADING, 90},
    {tok::SELECTED_COURSE, 60},   {tok::SELECTED_ALTITUDE, 15000},
    {tok::SELECTED_SPEED, 270},   {tok::SPD_MODE, 1},
    {tok::ALTITUDE_METRES, 3763}, {tok::BARO_INHG, 29.92},
    {tok::SPEED_RATIO, 9216},     {tok::GROUND_SPEED_MPS, 140},
    {tok::RADIO_DISTANCE, 23.4},  {tok::VOR2_BEARING, 30},
    {tok::ADF_BEARING, 300},      {tok::SELECTED_VERTICAL_SPEED, 0},
    {tok::AP_ENGAGED, 1},         {tok::AUTOTHROTTLE, 1},
    {tok::HDG_MODE, 1},
};

// Worked out from the rules above: speed target 37.5 ahead and within its limit, altitude target
// 4570 ahead and cut to 580, flight director -2 in pitch and -5 in bank, roll pointer at 35,
// vertical speed needle at 5800. The ground is at 100 metres, so the height is 1600 * 3.28 = 5248
// feet and its readout is hidden.
const Tokens CLIMBING_RIGHT_TURN = {
    {tok::AIRSPEED, 212.5},
    {tok::ALTITUDE, 5430},
    {tok::PITCH, -8},
    {tok::BANK, -25},
    {tok::FLIGHT_DIRECTOR, 1},
    {tok::FD_PITCH, -10},
    {tok::FD_BANK, -30},
    {tok::HEADING, 120},
    {tok::SELECTED_HEADING, 180},
    {tok::SELECTED_COURSE, 150},
    {tok::SELECTED_ALTITUDE, 10000},
    {tok::SELECTED_SPEED, 250},
    {tok::SPD_MODE, 1},
    {tok::ALTITUDE_METRES, 1700},
    {tok::GROUND_ELEVATION, 25600},
    {tok::BARO_INHG, 29.92},
    {tok::SPEED_RATIO, 7000},
    {tok::GROUND_SPEED_MPS, 118},
    {tok::RADIO_DISTANCE, 41.7},
    {tok::VOR2_BEARING, 75},
    {tok::SELECTED_VERTICAL_SPEED, 1800},
    {tok::VERTICAL_SPEED, 30},
    {tok::AUTOTHROTTLE, 1},
    {tok::HDG_MODE, 1},
};

// The ground is at 40960 / 256 = 160 metres, so the height is 240 * 3.28 = 787.2 feet: the readout
// is shown and the ground band is in view. The bug and the course pointer are 3 degrees left of
// the heading, which gives 357. APP_MODE is on with NAV_MODE off, as the two labels share the
// place 57, 2.
const Tokens ILS_APPROACH = {
    {tok::AIRSPEED, 138},
    {tok::ALTITUDE, 1430},
    {tok::PITCH, -2},
    {tok::BANK, 3},
    {tok::HEADING, 268},
    {tok::SELECTED_HEADING, 265},
    {tok::SELECTED_COURSE, 265},
    {tok::COURSE_DEVIATION, 40},
    {tok::GLIDESLOPE_AVAILABLE, 1},
    {tok::GLIDESLOPE_DEVIATION, -60},
    {tok::SELECTED_ALTITUDE, 1200},
    {tok::SELECTED_SPEED, 135},
    {tok::SPD_MODE, 1},
    {tok::ALTITUDE_METRES, 400},
    {tok::GROUND_ELEVATION, 40960},
    {tok::BARO_INHG, 30.12},
    {tok::SPEED_RATIO, 4300},
    {tok::GROUND_SPEED_MPS, 70},
    {tok::RADIO_DISTANCE, 4.6},
    {tok::ADF_BEARING, 355},
    {tok::SELECTED_VERTICAL_SPEED, -700},
    {tok::VERTICAL_SPEED, -12},
    {tok::AP_ENGAGED, 1},
    {tok::APP_MODE, 1},
    {tok::NAV_MODE, 0},
};

// 0x1130 is 111.30, below 112, so the ILS tag is in this picture. The text and packed tokens are
// set before show(), because it is show() that draws.
TEST_F(PfdDisplay, PictureOfLevelCruise) {
    tokens.set_text(tok::NAV1_IDENT, "ABC");
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1130);
    show(LEVEL_CRUISE);
    // MODULE_SOURCE_DIR has to be a macro for a string literal, since it is joined to the path by
    // placing the two side by side.
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/level_cruise.png"));
}

// 0x1480 is 114.80, so this picture has no ILS tag, unlike the other two flight states.
TEST_F(PfdDisplay, PictureOfClimbingRightTurnWithFlightDirector) {
    tokens.set_text(tok::NAV1_IDENT, "KLO");
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1480);
    show(CLIMBING_RIGHT_TURN);
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/climbing_right_turn.png"));
}

TEST_F(PfdDisplay, PictureOfIlsApproach) {
    tokens.set_text(tok::NAV1_IDENT, "IKL");
    tokens.set_packed(tok::NAV1_FREQUENCY, 0x1095);
    // Selects the ADF pointer, which takes the bearing of 355 from the state; the VOR2 pointer is
    // hidden.
    ASSERT_TRUE(panel.set_shared("adfvor", 1));
    show(ILS_APPROACH);
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/ils_approach.png"));
}

TEST_F(PfdDisplay, PictureOfPoweredOff) {
    show(LEVEL_CRUISE);
    // The flight state stays in the tokens and just the battery goes off, so the picture shows
    // that the cover hides a display that was in full use.
    show({{tok::MASTER_BATTERY, 0}});
    // Fatal, so that a fault in working out power is reported as such and not as a difference
    // between pictures.
    ASSERT_EQ(shared("power"), 0);
    EXPECT_TRUE(panel_test::matches_golden(gauge("pfd_display"), MODULE_SOURCE_DIR "/golden/powered_off.png"));
}

}  // namespace
