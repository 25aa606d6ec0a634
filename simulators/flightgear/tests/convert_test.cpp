/*
 * Checks the conversions between FlightGear's numbers and the packed digits or text the panel
 * shows, and the tuning steps made on FlightGear's values. A conversion answers with an empty
 * optional when the panel has no form for the number, while a tuning step gives back its input
 * unchanged. The tests share no state; several inputs lie slightly off a round value, as numbers
 * stored in single precision do.
 */
#include "convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace flightgear_link {
namespace {

// FlightGear's numbers into the radio rules' forms; the rules themselves, their bands and
// limits, are simulators/radio's to test.
TEST(Conversions, RadioFrequenciesPackTheDigitsAfterTheLeadingOne) {
    // The word has four decimal digits, one to each half byte: 118.10 loses its leading 1 and
    // becomes 0x1810. The third decimal is cut, not rounded, so 136.975 gives 0x3697, yet
    // 118.09999 must still come out as 118.10.
    struct Case {
        double megahertz;
        Band band;
        std::optional<std::uint32_t> word;
    } cases[] = {
        {118.10, Band::Com, 0x1810},
        {136.975, Band::Com, 0x3697},    // a 25 kHz channel
        {118.09999, Band::Com, 0x1810},  // stored in single precision
        {117.95, Band::Nav, 0x1795},
        {117.99, Band::Com, std::nullopt},
        {0, Band::Nav, std::nullopt},
        {1e300, Band::Com, std::nullopt},
        {std::nan(""), Band::Com, std::nullopt},
        {std::numeric_limits<double>::infinity(), Band::Nav, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(radio_word(c.megahertz, c.band), c.word) << c.megahertz;
}

TEST(Conversions, AdfFrequencyIsTwoWords) {
    // The middle word holds the hundreds, tens and units, 345. The extra word holds the thousands
    // in its high byte and the tenths in its low one, so 1 and 5 give 0x105.
    auto w = adf_words(1345.5);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->middle, 0x345u);
    EXPECT_EQ(w->extra, 0x105u);
    w = adf_words(189.99999);  // stored in single precision
    ASSERT_TRUE(w);
    EXPECT_EQ(w->middle, 0x190u);
    EXPECT_EQ(w->extra, 0x000u);
    // The range begins at 190: 189.99999 above counts as 190, but 189.9 is a real tenth below it.
    EXPECT_FALSE(adf_words(189.9));
    EXPECT_FALSE(adf_words(1800));
    EXPECT_FALSE(adf_words(1e300));
    EXPECT_FALSE(adf_words(std::nan("")));
}

TEST(Conversions, SquawkKeepsOctalDigitsOnly) {
    EXPECT_EQ(squawk_word(1200), 0x1200u);
    EXPECT_EQ(squawk_word(7777), 0x7777u);
    EXPECT_EQ(squawk_word(0), 0x0u);
    // The code is a decimal number whose digits are read as octal, so the 8 in 1280 refuses it.
    EXPECT_FALSE(squawk_word(1280));
    EXPECT_FALSE(squawk_word(-1));
    EXPECT_FALSE(squawk_word(12.5));
    EXPECT_FALSE(squawk_word(10000));
    EXPECT_FALSE(squawk_word(std::nan("")));
}

TEST(Conversions, TextRoundTripsAndRefusesGarbage) {
    // The text travels as one number, since a record's chunks are numeric, and must come back with
    // its length intact.
    for (const char* ident : {"ISFO", "SFO", "OAK", "ALCTZ", "A"}) EXPECT_EQ(packed_text(text_value(ident)), ident);
    EXPECT_EQ(packed_text(0), "");
    EXPECT_FALSE(packed_text(-1));
    EXPECT_FALSE(packed_text(0.5));
    EXPECT_FALSE(packed_text(std::nan("")));
    EXPECT_FALSE(packed_text(1e300));
    EXPECT_FALSE(packed_text(7));  // a control character
}

// One step of each kind through the radio rules, in FlightGear's units.
TEST(Conversions, TuningStepsFlightGearsValuesByTheRadioRules) {
    // Whole megahertz wrap inside the band and keep the fraction: 136.50 goes on to 118.50. The
    // fraction wraps without a carry, so 118.95 goes to 118.00 and not to 119.00.
    EXPECT_NEAR(step_megahertz(136.50, Band::Com, 1), 118.50, 1e-9);
    EXPECT_NEAR(step_megahertz(117.90, Band::Nav, 1), 108.90, 1e-9);
    EXPECT_NEAR(step_fraction(118.95, Band::Com, 1), 118.00, 1e-9);
    EXPECT_NEAR(step_fraction(110.30, Band::Nav, -1), 110.25, 1e-9);
    EXPECT_NEAR(step_fraction(118.025, Band::Com, 1), 118.075, 1e-9) << "a 25 kHz channel stays one";
    EXPECT_NEAR(step_megahertz(118.30000305, Band::Com, 1), 119.30, 1e-9) << "single precision";
    // The step is in tenths of a kilohertz: 5 takes 1799.5 past the top and round to 190.0, and
    // -100 takes 350.0 down to 340.0.
    EXPECT_NEAR(step_adf(1799.5, 5), 190.0, 1e-9);
    EXPECT_NEAR(step_adf(350.0, -100), 340.0, 1e-9);
    // Digit 0 is the leftmost. Each digit wraps from 7 to 0 without a carry, so 1273 stepped at
    // digit 2 gives 1203.
    EXPECT_EQ(step_squawk(1200, 0), 2200);
    EXPECT_EQ(step_squawk(1273, 2), 1203);

    // What the panel cannot show stays exactly as FlightGear has it: no command goes out.
    for (double megahertz : {0.0, 99.0, 150.0}) {
        EXPECT_EQ(step_megahertz(megahertz, Band::Com, 1), megahertz);
        EXPECT_EQ(step_fraction(megahertz, Band::Nav, 1), megahertz);
    }
    // NaN is not equal to itself, so it cannot join the comparisons above.
    EXPECT_TRUE(std::isnan(step_megahertz(std::nan(""), Band::Com, 1)));
    EXPECT_EQ(step_adf(0, 5), 0);
    EXPECT_EQ(step_adf(1e300, 5), 1e300);
    EXPECT_EQ(step_squawk(1280, 0), 1280);
    // The digits are numbered 0 to 3, so digit 4 changes nothing.
    EXPECT_EQ(step_squawk(1200, 4), 1200);
}

}  // namespace
}  // namespace flightgear_link
