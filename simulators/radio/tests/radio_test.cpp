// The radios' rules: packed-decimal words, band edges, the tuning steps with their carries
// and wraps both ways, the ADF's limits and the transponder's octal digits.
#include "radio/radio.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

using Word = std::optional<std::uint32_t>;
// One nullopt_t compares with an optional of any type, so the same name serves the word, frequency
// and ADF expectations.
constexpr std::nullopt_t NONE = std::nullopt;

// Each row with a number is checked in both directions. Rows expecting none stop after unpacking,
// since there is no number to pack again.
TEST(PackedDecimal, RoundTripsAndRefusesWhatIsNoDecimalDigit) {
    struct Case {
        const char* name;
        std::uint32_t word;
        int digits;
        Word number;
    };
    for (const Case& c : {
             Case{"four digits", 0x1810, 4, 1810},
             Case{"zero", 0x0000, 4, 0},
             Case{"all nines", 0x9999, 4, 9999},
             Case{"one digit", 0x7, 1, 7},
             Case{"eight digits", 0x12345678, 8, 12345678},
             Case{"a nibble above 9", 0x18A0, 4, NONE},
             Case{"the top nibble above 9", 0xF810, 4, NONE},
             Case{"the lowest nibble above 9", 0x181F, 4, NONE},
             Case{"a fifth digit", 0x11810, 4, NONE},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpacked(c.word, c.digits), c.number);
        if (c.number) {
            // Streams the packed word in hex on failure, where its nibbles read as the decimal
            // digits.
            EXPECT_EQ(packed(*c.number, c.digits), c.word) << std::hex << packed(*c.number, c.digits);
        }
    }
}

// Each in-band row goes to a word and back, and the rows just outside a band pin its edges from
// the other side. 118000 appears under both bands: it is the lowest COM frequency and the first
// one past NAV.
TEST(Frequencies, WordsHoldTheDigitsAfterTheLeadingOneWithinTheBand) {
    struct Case {
        int kilohertz;
        Band band;
        Word word;
    };
    for (const Case& c : {
             Case{118'100, Band::Com, 0x1810},
             Case{123'450, Band::Com, 0x2345},
             Case{118'000, Band::Com, 0x1800},  // the COM band's edges
             Case{136'990, Band::Com, 0x3699},
             Case{136'975, Band::Com, 0x3697},  // a 25 kHz channel shows its first two decimals
             Case{117'990, Band::Com, NONE},
             Case{137'000, Band::Com, NONE},
             Case{108'000, Band::Nav, 0x0800},  // the NAV band's edges
             Case{117'990, Band::Nav, 0x1799},
             Case{111'700, Band::Nav, 0x1170},
             Case{107'990, Band::Nav, NONE},
             Case{118'000, Band::Nav, NONE},
             Case{0, Band::Nav, NONE},
         }) {
        SCOPED_TRACE(testing::Message() << c.kilohertz << (c.band == Band::Com ? " COM" : " NAV"));
        EXPECT_EQ(frequency_word(c.kilohertz, c.band), c.word);
        if (c.word) {
            // The word has no room for the last kilohertz digit, so the way back gives the
            // frequency rounded down to 10 kHz: 136975 becomes 0x3697, which reads as 136970.
            EXPECT_EQ(frequency(*c.word, c.band), c.kilohertz / 10 * 10);
        }
    }
    // The digits are valid and the same word is accepted for COM above, so only the band check can
    // refuse it here.
    EXPECT_EQ(frequency(0x2345, Band::Nav), NONE) << "123.45 is no NAV frequency";
    // Nines are good decimal digits and unpack to 199990 kHz, so this too is refused by the range
    // and not by the digits.
    EXPECT_EQ(frequency(0x9999, Band::Com), NONE);
    EXPECT_EQ(frequency(0x18A0, Band::Com), NONE) << "no decimal digit";
    EXPECT_EQ(frequency(0x11810, Band::Com), NONE) << "a fifth digit";
}

// One table drives both knobs, with the enum picking the function. Nineteen steps bring COM back
// to where it began because 118 to 136 is nineteen whole megahertz. Off the 50 kHz grid the
// remainder survives the wrap: 970 + 50 is 1020, which leaves 20.
TEST(Frequencies, KnobsStepMegahertzAndFiftyKilohertzWrappingBothWays) {
    enum Knob { Megahertz, Fraction };
    struct Case {
        const char* name;
        Band band;
        Knob knob;
        int kilohertz, steps, tuned;
    };
    for (const Case& c : {
             Case{"megahertz up", Band::Com, Megahertz, 118'100, 1, 119'100},
             Case{"megahertz up past a nine", Band::Com, Megahertz, 119'950, 1, 120'950},
             Case{"COM top wraps to the bottom", Band::Com, Megahertz, 136'500, 1, 118'500},
             Case{"COM bottom wraps to the top", Band::Com, Megahertz, 118'050, -1, 136'050},
             Case{"NAV top wraps to the bottom", Band::Nav, Megahertz, 117'950, 1, 108'950},
             Case{"NAV bottom wraps to the top", Band::Nav, Megahertz, 108'000, -1, 117'000},
             Case{"a whole band round", Band::Com, Megahertz, 120'000, 19, 120'000},
             Case{"a 25 kHz channel keeps its last digit", Band::Com, Megahertz, 118'025, 1, 119'025},
             Case{"fraction up with a carry into the tenths", Band::Com, Fraction, 118'450, 1, 118'500},
             Case{"fraction down with a borrow", Band::Com, Fraction, 118'500, -1, 118'450},
             Case{"fraction wraps within the megahertz", Band::Com, Fraction, 118'950, 1, 118'000},
             Case{"fraction wraps back", Band::Nav, Fraction, 110'000, -1, 110'950},
             Case{"fraction on NAV", Band::Nav, Fraction, 110'300, 1, 110'350},
             Case{"fraction off the 50 kHz grid", Band::Com, Fraction, 118'970, 1, 118'020},
             Case{"fraction of a 25 kHz channel", Band::Com, Fraction, 118'975, 1, 118'025},
             Case{"outside the band: unchanged", Band::Com, Megahertz, 199'990, 1, 199'990},
             Case{"outside the band: fraction unchanged", Band::Nav, Fraction, 118'000, 1, 118'000},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.knob == Megahertz ? step_megahertz(c.kilohertz, c.band, c.steps)
                                      : step_fraction(c.kilohertz, c.band, c.steps),
                  c.tuned);
    }
}

TEST(Adf, TwoWordsWithinItsLimits) {
    struct Case {
        int tenths;
        std::optional<AdfWords> words;
    };
    for (const Case& c : {
             Case{13455, AdfWords{0x345, 0x105}},
             Case{3755, AdfWords{0x375, 0x005}},
             Case{1995, AdfWords{0x199, 0x005}},
             Case{9995, AdfWords{0x999, 0x005}},
             Case{10000, AdfWords{0x000, 0x100}},  // the leading digit
             Case{ADF_LOWEST, AdfWords{0x190, 0x000}},
             Case{ADF_HIGHEST, AdfWords{0x799, 0x109}},
             Case{1899, NONE},
             Case{18000, NONE},
             Case{0, NONE},
         }) {
        SCOPED_TRACE(c.tenths);
        const auto words = adf_words(c.tenths);
        // Must be an ASSERT: the lines below dereference both optionals, which is undefined if
        // only one holds a value. It also ends the whole test, so later rows don't run after a
        // mismatch.
        ASSERT_EQ(words.has_value(), c.words.has_value());
        if (!words) continue;
        // AdfWords has no equality operator, so its two fields are compared one at a time.
        EXPECT_EQ(words->middle, c.words->middle) << std::hex << words->middle;
        EXPECT_EQ(words->extra, c.words->extra) << std::hex << words->extra;
        // Exact, unlike the COM and NAV round trip, because the two words together hold every
        // digit of the tenths value.
        EXPECT_EQ(adf_tenths(*words), c.tenths);
    }
    struct Bad {
        const char* name;
        AdfWords words;
    };
    // The first row has good digits but reads as 1000 tenths, under the lower limit. Each of the
    // others breaks the layout in one place, such as 0x115, whose middle nibble belongs to neither
    // digit, or 0x1105, whose upper part 0x11 is two digits.
    for (const Bad& b : {
             Bad{"below the band", {0x100, 0x000}},
             Bad{"a middle nibble above 9", {0x3A5, 0x105}},
             Bad{"a middle fourth digit", {0x1345, 0x005}},
             Bad{"a leading nibble above 9", {0x345, 0xA05}},
             Bad{"a tenths nibble above 9", {0x345, 0x10A}},
             Bad{"bits between the leading digit and the tenths", {0x345, 0x115}},
             Bad{"bits above the leading digit", {0x345, 0x1105}},
         }) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(adf_tenths(b.words), NONE);
    }
}

// Steps are in tenths of a kilohertz, so 5 is half a kilohertz and 100 is ten. The dial has 16100
// positions, 1900 to 17999: 17955 + 100 is 18055, and taking off 16100 gives 1955. Going down,
// 1950 - 100 is 1850, and adding 16100 gives 17950.
TEST(Adf, StripsStepHalfAndTenKilohertzRoundTheDial) {
    struct Case {
        const char* name;
        int tenths, step, tuned;
    };
    for (const Case& c : {
             Case{"half a kilohertz up", 3750, 5, 3755},
             Case{"into the units", 3755, 5, 3760},
             Case{"into the leading digit", 9995, 5, 10000},
             Case{"back out of it", 10000, -5, 9995},
             Case{"ten kilohertz", 13450, 100, 13550},
             Case{"ten kilohertz down", 3500, -100, 3400},
             Case{"top of the dial wraps to the bottom", 17995, 5, ADF_LOWEST},
             Case{"bottom wraps to the top", ADF_LOWEST, -5, 17995},
             Case{"ten kilohertz past the top keeps the half", 17955, 100, 1955},
             Case{"ten kilohertz past the bottom", 1950, -100, 17950},
             Case{"the highest tenth", ADF_HIGHEST, 1, ADF_LOWEST},
             Case{"below the band: unchanged", 1000, 5, 1000},
             Case{"above it: unchanged", 18000, -5, 18000},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(step_adf(c.tenths, c.step), c.tuned);
    }
}

TEST(Transponder, FourOctalDigitsEachSteppedOnItsOwn) {
    for (std::uint32_t code : {0x0000u, 0x1200u, 0x7777u}) EXPECT_TRUE(valid_transponder(code)) << std::hex << code;
    // The 8 is tried in the tens, units and hundreds places, then a nibble above 9, and last a
    // fifth digit whose lower four are all valid.
    for (std::uint32_t code : {0x1280u, 0x0008u, 0x800u, 0x000Au, 0x10000u})
        EXPECT_FALSE(valid_transponder(code)) << std::hex << code;

    // Each digit runs 0 to 7 and round again, carrying into no other digit.
    constexpr std::uint32_t START = 0x1234;
    // Every digit starts afresh from the same code, whose four digits differ, so a step that hit
    // the wrong place would show.
    for (int digit = 0; digit < 4; ++digit) {
        const int shift = 4 * (3 - digit);
        const std::uint32_t others = ~(0xFu << shift);
        std::uint32_t code = START;
        // Eight steps are one full turn, so the last must bring the digit back to its start. For
        // the 3 in the tens place, the fifth step is the one that wraps to 0.
        for (std::uint32_t n = 1; n <= 8; ++n) {
            code = step_transponder(code, digit);
            // Placed after the step so that a failure shows the code it produced.
            SCOPED_TRACE(testing::Message() << "digit " << digit << ", step " << n << std::hex << ": " << code);
            EXPECT_EQ(code >> shift & 0xF, ((START >> shift & 0xF) + n) % 8);
            // Masks out the stepped digit and compares the rest, which catches a carry when 7
            // wraps to 0.
            EXPECT_EQ(code & others, START & others);
        }
    }

    // What is no code, or no digit, stays as it is.
    EXPECT_EQ(step_transponder(0x1280, 1), 0x1280u);
    // Digits 4 and -1 lie just outside 0 to 3; unchecked, they would mean shifts of -4 and 16, the
    // first undefined and the second beyond the code's four digits.
    EXPECT_EQ(step_transponder(0x1200, 4), 0x1200u);
    EXPECT_EQ(step_transponder(0x1200, -1), 0x1200u);
}

}  // namespace
}  // namespace radio
