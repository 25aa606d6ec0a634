#include "convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace flightgear_link {
namespace {

TEST(Conversions, RadioFrequenciesPackTheDigitsAfterTheLeadingOne) {
    struct Case {
        double megahertz;
        Band band;
        std::optional<std::uint32_t> word;
    } cases[] = {
        {118.10, Band::Com, 0x1810},     {123.45, Band::Com, 0x2345},    {136.975, Band::Com, 0x3697},
        {118.09999, Band::Com, 0x1810},  // stored in single precision
        {117.99, Band::Com, std::nullopt}, {137.0, Band::Com, std::nullopt},
        {108.00, Band::Nav, 0x0800},     {111.70, Band::Nav, 0x1170},    {117.95, Band::Nav, 0x1795},
        {118.00, Band::Nav, std::nullopt}, {0, Band::Nav, std::nullopt},
        {std::nan(""), Band::Com, std::nullopt}, {std::numeric_limits<double>::infinity(), Band::Nav, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(radio_word(c.megahertz, c.band), c.word) << c.megahertz;
}

TEST(Conversions, AdfFrequencyIsTwoWords) {
    auto w = adf_words(1345.5);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->middle, 0x345u);
    EXPECT_EQ(w->extra, 0x105u);
    w = adf_words(190);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->middle, 0x190u);
    EXPECT_EQ(w->extra, 0x000u);
    EXPECT_FALSE(adf_words(189.9));
    EXPECT_FALSE(adf_words(1800));
    EXPECT_FALSE(adf_words(std::nan("")));
}

TEST(Conversions, SquawkKeepsOctalDigitsOnly) {
    EXPECT_EQ(squawk_word(1200), 0x1200u);
    EXPECT_EQ(squawk_word(7777), 0x7777u);
    EXPECT_EQ(squawk_word(0), 0x0u);
    EXPECT_FALSE(squawk_word(1280));
    EXPECT_FALSE(squawk_word(-1));
    EXPECT_FALSE(squawk_word(12.5));
    EXPECT_FALSE(squawk_word(10000));
}

TEST(Conversions, TextRoundTripsAndRefusesGarbage) {
    for (const char* ident : {"ISFO", "SFO", "OAK", "ALCTZ", "A"}) EXPECT_EQ(packed_text(text_value(ident)), ident);
    EXPECT_EQ(packed_text(0), "");
    EXPECT_FALSE(packed_text(-1));
    EXPECT_FALSE(packed_text(0.5));
    EXPECT_FALSE(packed_text(std::nan("")));
    EXPECT_FALSE(packed_text(1e300));
    EXPECT_FALSE(packed_text(7));  // a control character
}

TEST(Conversions, TuningWrapsAsTheKnobsDo) {
    EXPECT_NEAR(step_megahertz(136.50, Band::Com, 1), 118.50, 1e-9);
    EXPECT_NEAR(step_megahertz(118.05, Band::Com, -1), 136.05, 1e-9);
    EXPECT_NEAR(step_megahertz(117.90, Band::Nav, 1), 108.90, 1e-9);
    EXPECT_NEAR(step_fraction(118.95, Band::Com, 1), 118.00, 1e-9);
    EXPECT_NEAR(step_fraction(118.00, Band::Com, -1), 118.95, 1e-9);
    EXPECT_NEAR(step_fraction(110.30, Band::Nav, 1), 110.35, 1e-9);
    EXPECT_NEAR(step_adf(1799.5, 5), 190.0, 1e-9);
    EXPECT_NEAR(step_adf(350.0, -100), 340.0, 1e-9);
    EXPECT_EQ(step_squawk(1200, 0), 2200);
    EXPECT_EQ(step_squawk(7777, 3), 7770);
    EXPECT_EQ(step_squawk(1273, 2), 1203);
    EXPECT_EQ(step_squawk(1200, 4), 1200);
}

}  // namespace
}  // namespace flightgear_link
