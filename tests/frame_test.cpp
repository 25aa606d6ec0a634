// What the frame does for every module, seen through the probe: the text idioms, the
// number conversions, the refresh of token records, and how the host evaluates the
// elements the frame declares.
#include <cmath>
#include <limits>

#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

// A value goes in through the token store, the probe is drawn or updated, and the outcome is read
// back as the host sees it: an element's text, its state or a shared variable. The fixture loads
// the probe and runs one full cycle before each of its tests, so they start at tick 1 with the
// first draw already done. The refresh order is checked without that fixture, from module files
// given to a helper.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct FrameTest : PanelFixture {
    host::Gauge* probe = nullptr;
    void SetUp() override {
        probe = &load_probe();
        panel.start();
        panel.cycle();
    }
    // Sets a token and draws the probe: element slots are refreshed on the draw itself.
    void draw_with(std::uint32_t token, double value) {
        // A failed ASSERT returns from this helper only: the draw is skipped and the calling test
        // goes on to its own checks. The macro also needs the helper to return void.
        ASSERT_TRUE(tokens.set_number(token, value));
        panel.draw(*probe);
    }
    const host::ElementState& state(std::size_t element) const { return probe->states()[element]; }
};

TEST_F(FrameTest, ALabelWithAVeryWideFieldShowsTheLabelAlone) {
    for (const double value : {0.0, 87.6, -12.0, 1e300, -1e300, NaN, inf}) {
        SCOPED_TRACE(value);
        draw_with(probe::LABEL_TOKEN, value);
        EXPECT_EQ(text(*probe, probe::N1_LABEL), "N1");
        EXPECT_EQ(text(*probe, probe::OPN_LABEL), "OPN");
    }
}

TEST_F(FrameTest, AnOrdinaryFormatPrintsTheValue) {
    // -3.25 is exact in binary and so a true tie at one decimal, which goes to the even digit:
    // -3.2, not -3.3.
    const std::pair<double, const char*> cases[] = {
        {12.34, "12.3"}, {0.0, "0.0"}, {7.0, "7.0"}, {1234.56, "1234.6"}, {-3.25, "-3.2"}, {NaN, "nan"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        draw_with(probe::LABEL_TOKEN, value);
        EXPECT_EQ(text(*probe, probe::DECIMAL), expected);
    }
}

// Integers are cut toward zero and held at the limits of their type, because a plain C++ cast of
// an out-of-range double is undefined. So -12.9 gives -12 signed but 0 unsigned, and 3e9 stops at
// 2147483647 signed while it fits unsigned. NaN becomes 0 in both.
TEST_F(FrameTest, ConversionsTruncateAndSaturateWithoutOverflow) {
    // to_int32, to_uint32, single
    const std::pair<double, const char*> cases[] = {
        {12.9, "12 12 12.8999996"},
        {-12.9, "-12 0 -12.8999996"},
        {-0.5, "0 0 -0.5"},
        {3e9, "2147483647 3000000000 3e+09"},
        {2147483647.5, "2147483647 2147483647 2.14748365e+09"},
        {5e9, "2147483647 4294967295 5e+09"},
        // Single precision rounds to nearest: up to half a step above the largest float
        // the value rounds to it, from there on to infinity.
        {3.4028234663852886e38, "2147483647 4294967295 3.40282347e+38"},
        {3.4028235677973362e38, "2147483647 4294967295 3.40282347e+38"},
        {3.4028235677973366e38, "2147483647 4294967295 inf"},
        {1e39, "2147483647 4294967295 inf"},
        {1e300, "2147483647 4294967295 inf"},
        {-1e300, "-2147483648 0 -inf"},
        {inf, "2147483647 4294967295 inf"},
        {-inf, "-2147483648 0 -inf"},
        {NaN, "0 0 nan"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        draw_with(probe::CONVERSION_TOKEN, value);
        EXPECT_EQ(text(*probe, probe::CONVERSIONS), expected);
    }
}

TEST_F(FrameTest, TextLongerThanTheHostsBufferIsCutToFit) {
    ASSERT_TRUE(tokens.set_text(probe::TEXT_TOKEN, std::string(1000, 'x')));
    panel.draw(*probe);
    EXPECT_EQ(text(*probe, probe::LONG_TEXT), std::string(255, 'x'));

    // A short text after the long one shows that nothing of the 255 characters stays behind.
    ASSERT_TRUE(tokens.set_text(probe::TEXT_TOKEN, "ABC"));
    panel.draw(*probe);
    EXPECT_EQ(text(*probe, probe::LONG_TEXT), "ABC");
}

TEST_F(FrameTest, ElementSlotsAreRefreshedBeforeTheirCallbacksOnEveryDraw) {
    tokens.set_number(probe::NEEDLE_TOKEN, 123.5);
    tokens.set_number(probe::X_TOKEN, -4.0);
    tokens.set_number(probe::Y_TOKEN, 60.0);
    tokens.set_number(probe::ROTATION_TOKEN, 270.0);
    panel.draw(*probe);  // no update in between: the draw refreshes the elements' own slots

    EXPECT_EQ(state(probe::NEEDLE).values[0], 123.5);
    EXPECT_TRUE(probe->elements()[probe::NEEDLE]->image_flags & frame::IMAGE_FLAG_BRIGHT);
    EXPECT_EQ(state(probe::SLIDER).values, (std::array<double, 3>{0.0, 60.0, 0.0})) << "an unset slot reads 0";
    EXPECT_EQ(state(probe::MOVING).values, (std::array<double, 3>{-4.0, 60.0, 0.0}));
    EXPECT_EQ(state(probe::SPRITE).values, (std::array<double, 3>{-4.0, 60.0, 270.0}));

    // A second value, again without an update, catches a slot that is filled only on the first
    // draw.
    tokens.set_number(probe::NEEDLE_TOKEN, 10.0);
    panel.draw(*probe);
    EXPECT_EQ(state(probe::NEEDLE).values[0], 10.0);
}

TEST_F(FrameTest, AnIconDrawsTheImageOfItsTruncatedIndexOrNothing) {
    const std::pair<double, std::int64_t> cases[] = {
        {0.0, probe::ICON_IMAGE},
        {1.0, probe::ICON_IMAGE + 1},
        {1.9, probe::ICON_IMAGE + 1},
        {2.0, -1 /* declared, but the module holds no such image */},
        {3.0, -1},
        {-1.0, -1},
        {-7.5, -1},
        {NaN, -1},
        {1e300, -1},
        {-inf, -1},
    };
    // NaN must draw nothing, although the integer conversions turn it into 0, which would pick the
    // first image; 1.9 is cut to 1 and draws the second.
    for (const auto& [index, image] : cases) {
        SCOPED_TRACE(index);
        draw_with(probe::ICON_TOKEN, index);
        EXPECT_EQ(state(probe::ICON).image, image);
    }
}

TEST(TokenRefresh, AnUpdateRefreshesTheModulesRecordsInDeclarationOrder) {
    const std::pair<fs::path, std::vector<std::uint32_t>> cases[] = {
        {test_module_file("probe"), {std::begin(probe::REFRESHED), std::end(probe::REFRESHED)}},
        {module_file("panel_state"), {frame::tok::BATTERY_VOLTAGE, frame::tok::MASTER_BATTERY}},
    };
    // Comparing whole vectors fails on a missing, extra or swapped token alike, so reordering
    // panel_state's records means changing its list here too.
    for (const auto& [file, order] : cases) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(refresh_order(file), order);
    }
}

TEST_F(FrameTest, EveryUpdateSeesTheCurrentTokenValues) {
    // The fixture's cycle was tick 1, so the first cycle here is tick 2.
    for (int n = 2; n <= 4; ++n) {
        panel.cycle();
        EXPECT_EQ(shared(probe::SEEN_TICK), n);
    }
    tokens.set_number(frame::tok::TICK, 1e12);
    // The update is called by itself, as a full cycle would also advance the tick; 1e12 then
    // saturates at 2147483647.
    panel.service(*probe, frame::GAUGE_SERVICE_UPDATE);
    EXPECT_EQ(shared(probe::SEEN_TICK), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
