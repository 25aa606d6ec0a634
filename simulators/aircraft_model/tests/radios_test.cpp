// Tuning arithmetic on the packed-decimal words, with its carries and wraps, and the
// strips and exchange keys acting on the radios.
#include "radios.h"
#include "rig.h"

namespace model_test {
namespace {

namespace radios = aircraft_model::radios;
using radios::Band;

struct Tuning {
    const char* name;
    std::uint32_t word;
    Band band;
    bool megahertz;
    int steps;
    std::uint32_t tuned;
};

TEST(Tuning, ComAndNavStepMegahertzAndFractions) {
    for (const Tuning& t : {
             Tuning{"megahertz up", 0x1810, Band::Com, true, 1, 0x1910},
             Tuning{"megahertz up past a nine", 0x1995, Band::Com, true, 1, 0x2095},
             Tuning{"megahertz wrap at the top of the COM band", 0x3610, Band::Com, true, 1, 0x1810},
             Tuning{"megahertz wrap at the bottom", 0x1810, Band::Com, true, -1, 0x3610},
             Tuning{"NAV band top to bottom", 0x1795, Band::Nav, true, 1, 0x0895},
             Tuning{"NAV band bottom to top", 0x0800, Band::Nav, true, -1, 0x1700},
             Tuning{"fraction up with a carry into the tenths", 0x1845, Band::Com, false, 1, 0x1850},
             Tuning{"fraction down with a borrow", 0x1850, Band::Com, false, -1, 0x1845},
             Tuning{"fraction wraps within the megahertz", 0x1895, Band::Com, false, 1, 0x1800},
             Tuning{"fraction wraps back", 0x1000, Band::Nav, false, -1, 0x1095},
             Tuning{"outside the band: unchanged", 0x9999, Band::Com, true, 1, 0x9999},
             Tuning{"no decimal digit: unchanged", 0x18A0, Band::Com, false, 1, 0x18A0},
         }) {
        SCOPED_TRACE(t.name);
        const std::uint32_t tuned = t.megahertz ? radios::step_megahertz(t.word, t.band, t.steps)
                                                : radios::step_fraction(t.word, t.band, t.steps);
        EXPECT_EQ(tuned, t.tuned) << std::hex << tuned;
    }
}

TEST(Tuning, AdfCarriesAcrossItsTwoWords) {
    struct Case {
        const char* name;
        radios::AdfWords words;
        int tenths;
        radios::AdfWords tuned;
    };
    for (const Case& c : {
             Case{"half a kilohertz up", {0x375, 0x000}, 5, {0x375, 0x005}},
             Case{"into the units", {0x375, 0x005}, 5, {0x376, 0x000}},
             Case{"through every middle digit", {0x199, 0x005}, 5, {0x200, 0x000}},
             Case{"into the leading digit", {0x999, 0x005}, 5, {0x000, 0x100}},
             Case{"back out of it", {0x000, 0x100}, -5, {0x999, 0x005}},
             Case{"ten kilohertz", {0x345, 0x105}, 100, {0x355, 0x105}},
             Case{"top of the band wraps to the bottom", {0x799, 0x105}, 5, {0x190, 0x000}},
             Case{"bottom wraps to the top", {0x190, 0x000}, -5, {0x799, 0x105}},
             Case{"ten kilohertz past the top", {0x795, 0x100}, 100, {0x195, 0x000}},
             Case{"outside the band: unchanged", {0x100, 0x000}, 5, {0x100, 0x000}},
         }) {
        SCOPED_TRACE(c.name);
        const radios::AdfWords tuned = radios::step_adf(c.words, c.tenths);
        EXPECT_EQ(tuned.middle, c.tuned.middle) << std::hex << tuned.middle;
        EXPECT_EQ(tuned.extra, c.tuned.extra) << std::hex << tuned.extra;
    }
}

TEST(Tuning, TransponderDigitsWrapOnTheirOwn) {
    EXPECT_EQ(radios::step_transponder(0x1200, 0), 0x2200u);
    EXPECT_EQ(radios::step_transponder(0x7000, 0), 0x0000u);
    EXPECT_EQ(radios::step_transponder(0x1277, 3), 0x1270u);  // no carry into the tens
    EXPECT_EQ(radios::step_transponder(0x1277, 2), 0x1207u);
    EXPECT_EQ(radios::step_transponder(0x1280, 1), 0x1280u);  // not a code
}

// The strips from left to right: megahertz down, fraction down, fraction up, megahertz up,
// on the lower row; the exchange key swaps the rows.
TEST(Radios, StripsTuneTheLowerRowAndTheKeySwapsTheRows) {
    struct Case {
        std::uint32_t strip, lower, tuned;
    };
    for (const Case& c : {Case{evt::COM1_TUNE_STRIP1, tok::COM1_FREQUENCY_LOWER, 0x2050},
                          Case{evt::COM1_TUNE_STRIP2, tok::COM1_FREQUENCY_LOWER, 0x2145},
                          Case{evt::COM1_TUNE_STRIP3, tok::COM1_FREQUENCY_LOWER, 0x2155},
                          Case{evt::COM1_TUNE_STRIP4, tok::COM1_FREQUENCY_LOWER, 0x2250},
                          Case{evt::COM2_TUNE_STRIP4, tok::COM2_FREQUENCY_LOWER, 0x2275},
                          Case{evt::NAV1_TUNE_STRIP1, tok::NAV1_FREQUENCY_LOWER, 0x1240},
                          Case{evt::NAV2_TUNE_STRIP3, tok::NAV2_FREQUENCY_LOWER, 0x1345},
                          Case{evt::XPDR_TUNE_STRIP2, tok::TRANSPONDER_CODE, 0x1300},
                          Case{evt::ADF_TUNE_STRIP4, tok::ADF_FREQUENCY, 0x385}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.strip);
        Rig rig;
        rig.press(c.strip);
        EXPECT_EQ(rig.packed(c.lower), c.tuned) << std::hex << rig.packed(c.lower);
    }
    Rig rig;
    rig.press(evt::NAV1_EXCHANGE);
    EXPECT_EQ(rig.packed(tok::NAV1_FREQUENCY), 0x1340u);
    EXPECT_EQ(rig.packed(tok::NAV1_FREQUENCY_LOWER), 0x1030u);
    rig.press(evt::COM2_EXCHANGE);
    EXPECT_EQ(rig.packed(tok::COM2_FREQUENCY), 0x2175u);
    EXPECT_EQ(rig.packed(tok::COM2_FREQUENCY_LOWER), 0x1990u);
}

}  // namespace
}  // namespace model_test
