// The secondary engine and systems page: cabin figures, trims, APU line, power cover,
// and the trim pointers standing on their drawn scales.
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using panel_test::checked;

using namespace eicas_secondary;
namespace tok = frame::tok;

// Sets tokens and shared words, cycles the test panel and reads back what the page's elements
// show: text, visibility, value, brightness or drawn pixels. EicasSecondaryStarted stops before
// the first cycle, so its tests can watch the first draw; EicasSecondaryTest adds two cycles and
// starts from a powered page. The figures are checked against literal texts, while the pointer
// tests compare pixels with positions computed from geometry.h, and golden images cover whole
// pages. A token keeps its value between cases, so the case tables set what they depend on.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const char* const PAGE = "eicas_secondary";

// Element indexes.
enum : std::size_t {
    // These repeat the numbers in elements.h by hand, leaving out the background and the fixed
    // labels. When the chain changes, both lists have to change, or the tests read the wrong
    // element.
    SYMBOLOGY = 1,
    CAB_ALT = 6,
    CAB_DP = 7,
    CAB_RATE = 11,
    ROLL = 12,
    YAW = 16,
    PITCH = 17,
    PITCH_UP_UNITS = 18,
    UP = 19,
    DN = 20,
    PITCH_DOWN_UNITS = 21,
    ON = 22,
    AVAIL = 23,
    COVER = 24,
};

struct EicasSecondaryStarted : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", PAGE});
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    }
};

struct EicasSecondaryTest : EicasSecondaryStarted {
    void SetUp() override {
        // gtest calls just the overriding SetUp, so the base one has to be called here, and before
        // the cycles, which need the page started.
        EicasSecondaryStarted::SetUp();
        // A single cycle would leave the cover up, since the first draw zeroes power after the
        // updates have run.
        panel.cycle(2);  // past the first draws; power back on
    }
};

// The expected strings include the padding of the readouts' formats, four columns for the altitude
// and three for the rate. In the 300000 case the cabin is at 58171, which takes 58171 / 46.63 =
// 1247.5 off 1012, so the pressure is negative and shows 0.0; 16192 * 0.0625 is exactly 1012 and
// gives a true 0.
TEST_F(EicasSecondaryTest, CabinFigures) {
    struct Case {
        const char* what;
        double altitude, pressure_input, vertical_speed, rate_zero;
        const char *cab_alt, *cab_dp, *cab_rate;
    } const cases[] = {
        {"on the ground", 0, 0, 0, 0, "   0", "14.8", "  0"},
        {"cruise", 25786, 0, 0, 0, "5000", "13.2", "  0"},
        {"pressure input", 0, 8096, 0, 0, "   0", "7.4", "  0"},
        {"pressure input takes it exactly to 0", 0, 16192, 0, 0, "   0", "0.0", "  0"},
        {"negative pressure shows 0", 0, 20000, 0, 0, "   0", "0.0", "  0"},
        {"cabin too high: negative pressure shows 0", 300000, 0, 0, 0, "58171", "0.0", "  0"},
        {"climbing", 0, 0, 10, 0, "   0", "14.8", "116"},
        {"descending", 0, 0, -10, 0, "   0", "14.8", "-116"},
        {"rate held at 0 by the flag", 0, 0, 10, 1, "   0", "14.8", "  0"},
        {"flag just under 1 leaves the rate", 0, 0, 10, 0.9999, "   0", "14.8", "116"},
        {"flag at 2 leaves the rate", 0, 0, 10, 2, "   0", "14.8", "116"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tokens.set_number(tok::ALTITUDE, c.altitude);
        tokens.set_number(tok::CABIN_PRESSURE_INPUT, c.pressure_input);
        tokens.set_number(tok::VERTICAL_SPEED, c.vertical_speed);
        tokens.set_number(tok::CABIN_RATE_AUTO_FLAP_FLAG, c.rate_zero);
        panel.cycle();
        EXPECT_EQ(text(PAGE, CAB_ALT), c.cab_alt);
        EXPECT_EQ(text(PAGE, CAB_DP), c.cab_dp);
        EXPECT_EQ(text(PAGE, CAB_RATE), c.cab_rate);
    }
}

// Values beyond single precision become infinities, as the conversion rounds them,
// without an out-of-range conversion; a missing value prints as nan.
TEST_F(EicasSecondaryTest, HugeAndMissingValuesStayPrintable) {
    // 1e39 is above the float maximum of about 3.4e38. An infinite cabin altitude drives the
    // pressure to minus infinity, which the lower limit turns into 0.0, while minus infinity
    // drives it to plus infinity, which no limit holds. cabin_rate() returns a plain double, so
    // -1e39 becomes -inf only on its way into the text.
    struct Case {
        double altitude, vertical_speed;
        const char *cab_alt, *cab_dp, *cab_rate;
    } const cases[] = {
        {1e39 * 5.1572, -1e39 * 5.1572 / 60.0, " inf", "0.0", "-inf"},
        {1e300, -1e300, " inf", "0.0", "-inf"},
        {-1e300, 1e300, "-inf", "inf", "inf"},
        {NaN, 0, " nan", "nan", "  0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        tokens.set_number(tok::ALTITUDE, c.altitude);
        tokens.set_number(tok::VERTICAL_SPEED, c.vertical_speed);
        panel.cycle();
        EXPECT_EQ(text(PAGE, CAB_ALT), c.cab_alt);
        EXPECT_EQ(text(PAGE, CAB_DP), c.cab_dp);
        EXPECT_EQ(text(PAGE, CAB_RATE), c.cab_rate);
    }
}

TEST_F(EicasSecondaryTest, PitchTrimReadout) {
    struct Case {
        double v;
        const char* up_units;    // nullptr: hidden
        const char* down_units;  // nullptr: hidden
        bool up, dn;
    } const cases[] = {
        {0.0, " 0", nullptr, false, false},    {0.005, " 0", nullptr, false, false},
        {-0.005, nullptr, " 0", false, false}, {0.01, " 0", nullptr, false, false},
        {-0.01, nullptr, " 0", false, false},  {0.0101, " 0", nullptr, true, false},
        {-0.0101, nullptr, " 0", false, true}, {0.42, "10", nullptr, true, false},
        {-0.42, nullptr, "10", false, true},   {0.21, " 5", nullptr, true, false},
        {-0.1, nullptr, " 2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        tokens.set_number(tok::PITCH_TRIM, c.v);
        panel.cycle();
        EXPECT_EQ(hidden(PAGE, PITCH_UP_UNITS), c.up_units == nullptr);
        if (c.up_units) {
            EXPECT_EQ(text(PAGE, PITCH_UP_UNITS), c.up_units);
        }
        EXPECT_EQ(hidden(PAGE, PITCH_DOWN_UNITS), c.down_units == nullptr);
        if (c.down_units) {
            EXPECT_EQ(text(PAGE, PITCH_DOWN_UNITS), c.down_units);
        }
        EXPECT_EQ(!hidden(PAGE, UP), c.up);
        EXPECT_EQ(!hidden(PAGE, DN), c.dn);
        EXPECT_EQ(text(PAGE, UP), "UP");
        EXPECT_EQ(text(PAGE, DN), "DN");
        EXPECT_DOUBLE_EQ(value(PAGE, PITCH, 1), c.v);
    }
}

TEST_F(EicasSecondaryTest, TrimPointersFollowTheirTokens) {
    tokens.set_number(tok::ROLL_TRIM, -0.05);
    tokens.set_number(tok::YAW_TRIM, 0.12);
    panel.cycle();
    // Both pointers come to 0.12, the roll by adding the offset to -0.05 and the yaw from its raw
    // token.
    EXPECT_DOUBLE_EQ(value(PAGE, ROLL), -0.05 + 0.17);
    EXPECT_DOUBLE_EQ(value(PAGE, YAW, 0), 0.12);
    EXPECT_DOUBLE_EQ(value(PAGE, YAW, 1), 0.0);
}

// The words are chosen by equality with 1 and 2, so 3 and -1 must show neither.
TEST_F(EicasSecondaryTest, ApuLine) {
    struct Case {
        std::int32_t avail;
        bool on, available;
    } const cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avail);
        panel.set_shared("avail", c.avail);
        panel.cycle();
        EXPECT_EQ(!hidden(PAGE, ON), c.on);
        EXPECT_EQ(!hidden(PAGE, AVAIL), c.available);
        EXPECT_FALSE(hidden(PAGE, 5)) << "the APU label always shows";
    }
    EXPECT_EQ(text(PAGE, ON), "ON");
    EXPECT_EQ(text(PAGE, AVAIL), "AVAIL");
}

// Checks the declaration against numbers written out here instead of the geometry.h constants, so
// moving or resizing an element in either place fails until both agree.
TEST_F(EicasSecondaryTest, DeclaresTheElementTable) {
    namespace el = eicas_secondary::element;
    using frame::KIND_ICON, frame::KIND_MOVING_IMAGE, frame::KIND_NEEDLE, frame::KIND_STATIC_IMAGE;
    const auto& elements = gauge(PAGE).elements();
    ASSERT_EQ(elements.size(), el::COUNT);
    // A null label marks a readout, whose text changes with its value. The text boxes all end at x
    // = 218: 3 + 215, 62 + 156 or 94 + 124, for example.
    panel_test::expect_elements(gauge(PAGE), {
                                                 {el::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {216, 48}},
                                                 {el::SYMBOLOGY, KIND_ICON, 0x1100, {0, 0}, {216, 48}, 2},
                                                 {el::CAB_ALT_LABEL, "CAB  ALT", {3, 2}, {215, 13}},
                                                 {el::CAB_DP_LABEL, "CAB DP", {3, 12}, {215, 13}},
                                                 {el::CAB_RATE_LABEL, "CAB RATE", {3, 22}, {215, 13}},
                                                 {el::APU_LABEL, "APU", {3, 32}, {215, 13}},
                                                 {el::CAB_ALT, nullptr, {62, 2}, {156, 13}},
                                                 {el::CAB_DP, nullptr, {62, 12}, {156, 13}},
                                                 {el::FT_LABEL, "FT", {94, 2}, {124, 13}},
                                                 {el::PSI_LABEL, "PSI", {94, 12}, {124, 13}},
                                                 {el::FPM_LABEL, "FPM", {94, 22}, {124, 13}},
                                                 {el::CAB_RATE, nullptr, {62, 22}, {156, 13}},
                                                 {el::ROLL, KIND_NEEDLE, 0x1200, {149, 29}, {20, 9}},
                                                 {el::ROLL_LABEL, "ROLL", {140, 1}, {78, 12}},
                                                 {el::YAW_LABEL, "YAW", {144, 27}, {74, 12}},
                                                 {el::PITCH_LABEL, "PITCH", {189, 1}, {29, 12}},
                                                 {el::YAW, KIND_MOVING_IMAGE, 0x1600, {128, 38}, {7, 5}},
                                                 {el::PITCH, KIND_MOVING_IMAGE, 0x1400, {177, 2}, {5, 7}},
                                                 {el::PITCH_UP_READOUT, nullptr, {198, 19}, {20, 15}},
                                                 {el::UP_LABEL, "UP", {197, 7}, {21, 13}},
                                                 {el::DN_LABEL, "DN", {197, 34}, {21, 13}},
                                                 {el::PITCH_DOWN_READOUT, nullptr, {198, 19}, {20, 15}},
                                                 {el::ON_LABEL, "ON", {62, 32}, {156, 13}},
                                                 {el::AVAIL_LABEL, "AVAIL", {62, 32}, {156, 13}},
                                                 {el::COVER, KIND_ICON, 0x100, {0, 0}, {216, 48}, 2},
                                             });
    panel_test::expect_declared_flags(gauge(PAGE));
    for (std::size_t i : {SYMBOLOGY, COVER}) EXPECT_EQ(checked<frame::Icon>(elements[i])->var.id, frame::TOKEN_NONE);

    // The labels white on pale, the readouts and the APU words green.
    panel_test::expect_text_style(gauge(PAGE),
                                  {el::CAB_ALT_LABEL, el::CAB_DP_LABEL, el::CAB_RATE_LABEL, el::APU_LABEL, el::FT_LABEL,
                                   el::PSI_LABEL, el::FPM_LABEL, el::ROLL_LABEL, el::YAW_LABEL, el::PITCH_LABEL},
                                  {.background = 0x80FFFF});
    panel_test::expect_text_style(gauge(PAGE),
                                  {el::CAB_ALT, el::CAB_DP, el::CAB_RATE, el::PITCH_UP_READOUT, el::UP_LABEL,
                                   el::DN_LABEL, el::PITCH_DOWN_READOUT, el::ON_LABEL, el::AVAIL_LABEL},
                                  {.colour = 0x00FF00, .background = 0x00FF00});

    // The needle is bound to no token, because roll_needle() supplies its value with the offset
    // added.
    panel_test::expect_needles(
        gauge(PAGE), {{ROLL, {0, 4}, frame::TOKEN_NONE, {{133, 22, 0.0, 0}, {149, 13, 0.17, 0}, {165, 24, 0.34, 0}}}});
    panel_test::expect_travels(gauge(PAGE), {
                                                {YAW, -0.17, 0.17, 0, 0, 0x313, frame::TOKEN_NONE},
                                                {PITCH, 0, 0, 0.42, -0.42, frame::TOKEN_NONE, 0x30F},
                                            });
}

TEST_F(EicasSecondaryTest, LabelsAndBrightness) {
    const std::pair<std::size_t, const char*> labels[] = {{2, "CAB  ALT"}, {3, "CAB DP"}, {4, "CAB RATE"}, {5, "APU"},
                                                          {8, "FT"},       {9, "PSI"},    {10, "FPM"},     {13, "ROLL"},
                                                          {14, "YAW"},     {15, "PITCH"}};
    ASSERT_EQ(gauge(PAGE).elements().size(), 25u);
    EXPECT_TRUE(gauge(PAGE).areas().empty());
    for (const auto& [index, label] : labels) EXPECT_EQ(text(PAGE, index), label) << index;
    // Runs over the elements between background and cover; the cover must not be bright, as the
    // power test checks.
    for (std::size_t i = 1; i < COVER; ++i) EXPECT_TRUE(bright(PAGE, i)) << i;
    EXPECT_FALSE(hidden(PAGE, SYMBOLOGY));
    EXPECT_EQ(image(PAGE, SYMBOLOGY), SYMBOLS);
}

TEST_F(EicasSecondaryTest, PowerCoverHidesEverythingWhileUnpowered) {
    EXPECT_TRUE(hidden(PAGE, COVER));
    tokens.set_number(tok::MASTER_BATTERY, 0);
    panel.cycle();
    EXPECT_EQ(shared("power"), 0);
    EXPECT_FALSE(hidden(PAGE, COVER));
    EXPECT_EQ(image(PAGE, COVER), BACKGROUND);
    EXPECT_FALSE(bright(PAGE, COVER)) << "the cover dims with the panel";
    EXPECT_TRUE(panel_test::matches_golden(gauge(PAGE), MODULE_SOURCE_DIR "/golden/unpowered.png"));

    // Any power word but 0 takes the cover away.
    panel.set_shared("power", 2);
    // Draws without a cycle, which would work out power from the dead battery again and overwrite
    // the 2.
    panel.draw(gauge(PAGE));
    EXPECT_TRUE(hidden(PAGE, COVER));
}

// On the first cycle the first draw clears the cabin altitude computed by the update
// just before it; the next update brings it back.
TEST_F(EicasSecondaryStarted, FirstDrawClearsCabinAltitudeAvailAndPowerOnce) {
    tokens.set_number(tok::ALTITUDE, 25786);
    // The update computes 25786 / 5.1572 = 5000, then the first draw sets it back to 0 before the
    // text is made.
    panel.cycle();
    EXPECT_EQ(text(PAGE, CAB_ALT), "   0");
    panel.cycle();
    EXPECT_EQ(text(PAGE, CAB_ALT), "5000");

    // Values set after the first draw must survive a later one, which shows that the zeroing
    // happens once.
    panel.set_shared("avail", 2);
    panel.set_shared("power", 1);
    panel.draw(gauge(PAGE));
    EXPECT_EQ(shared("avail"), 2);
    EXPECT_EQ(text(PAGE, CAB_ALT), "5000");
}

TEST_F(EicasSecondaryStarted, FirstDrawWritesAvailAndPowerZero) {
    panel.set_shared("avail", 2);
    panel.set_shared("power", 1);
    // No cycle comes before this, so it is the first draw, and no update follows that could write
    // the words again.
    panel.draw(gauge(PAGE));
    EXPECT_EQ(shared("avail"), 0);
    EXPECT_EQ(shared("power"), 0);
}

// ---------------------------------------------------------------------------
// The drawn page: the pointers stand on the scale marks of their values.

using panel_test::Picture;

// Wants red and blue below 90, while scale_white() wants them above 110, so one pixel can't count
// as both pointer and scale. Green text can pass this test too, which is why the callers search
// just the pointer's own area.
bool pointer_green(const Picture& p, int x, int y) {
    return p.green(x, y) > 160 && p.red(x, y) < 90 && p.blue(x, y) < 90;
}
bool scale_white(const Picture& p, int x, int y) {
    return p.red(x, y) > 110 && p.green(x, y) > 110 && p.blue(x, y) > 110;
}

// Mean position of the pointer-green pixels in a box.
struct Centroid {
    double x = 0, y = 0;
    int count = 0;
};
// The far edges x1 and y1 are left out. Pixels count by their centres, hence the 0.5: seven
// columns from 128 to 134 average 131.5, the middle of a 7 pixel marker at 128.
Centroid green_centroid(const Picture& p, int x0, int y0, int x1, int y1) {
    Centroid c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pointer_green(p, x, y)) {
                c.x += x + 0.5;
                c.y += y + 0.5;
                ++c.count;
            }
    // With no green pixel the position stays 0, 0 and nothing is divided by zero; callers check
    // count before they use it.
    if (c.count) {
        c.x /= c.count;
        c.y /= c.count;
    }
    return c;
}

TEST_F(EicasSecondaryTest, RollNeedlePointsAtItsScaleTicks) {
    // With the offset these are 0, 0.085, 0.17, 0.255 and 0.34: the three table points and the
    // middles between them.
    for (double trim : {-0.17, -0.085, 0.0, 0.085, 0.17}) {
        SCOPED_TRACE(trim);
        tokens.set_number(tok::ROLL_TRIM, trim);
        panel.cycle();
        const Picture picture(gauge(PAGE));
        // The needle's shaft, 5 to 12 pixels out from the pivot (no green text there).
        double sx = 0, sy = 0;
        int n = 0;
        // The table points lie above the pivot, so the box reaches 13 pixels up but barely below.
        for (int y = ROLL_PIVOT.y - 13; y <= ROLL_PIVOT.y + 1; ++y)
            for (int x = ROLL_PIVOT.x - 13; x <= ROLL_PIVOT.x + 13; ++x) {
                const double r = std::hypot(x + 0.5 - ROLL_PIVOT.x, y + 0.5 - ROLL_PIVOT.y);
                if (r < 5 || r > 12 || !pointer_green(picture, x, y)) continue;
                sx += x + 0.5 - ROLL_PIVOT.x;
                sy += y + 0.5 - ROLL_PIVOT.y;
                ++n;
            }
        // Without pixels both sums are 0 and atan2 would return a plausible 0 degrees, so the
        // count is checked first.
        ASSERT_GT(n, 5);
        // The summed offsets point along the shaft. Rows count downward, so the angle grows
        // clockwise from +x, as roll_polar() gives it; a centred needle comes out at -90.
        const double drawn = std::atan2(sy, sx) * 180.0 / M_PI;
        const Polar mark = roll_polar(trim + ROLL_OFFSET);
        EXPECT_NEAR(drawn, mark.degrees, 4.0);
        // The scale's tick is drawn at that mark.
        const double a = mark.degrees * M_PI / 180.0, d = mark.distance - 1.0;
        // Looks one pixel inside the mark. At centre the table point (149, 13) is 16 from the
        // pivot, so d is 15 and the pixel is (149, 14).
        EXPECT_TRUE(scale_white(picture, static_cast<int>(ROLL_PIVOT.x + std::cos(a) * d),
                                static_cast<int>(ROLL_PIVOT.y + std::sin(a) * d)));
    }
}

TEST_F(EicasSecondaryTest, YawAndPitchMarkersStandOnTheirScaleTicks) {
    struct Case {
        double yaw, pitch;
    } const cases[] = {{YAW_MIN, PITCH_TOP},
                       {0.0, 0.0},
                       {YAW_MAX, PITCH_BOTTOM},
                       {YAW_MAX / 2, PITCH_TOP / 2},
                       {1.0, -1.0}};  // beyond the ranges: held at the ends
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch);
        tokens.set_number(tok::YAW_TRIM, c.yaw);
        tokens.set_number(tok::PITCH_TRIM, c.pitch);
        panel.cycle();
        const Picture picture(gauge(PAGE));

        const Centroid yaw =
            green_centroid(picture, YAW_AT.x, YAW_AT.y, YAW_AT.x + YAW_WINDOW_WIDTH, YAW_AT.y + YAW_WINDOW_HEIGHT);
        ASSERT_GT(yaw.count, 4);
        // The marker is held at the ends of its travel, so the expected position takes the limited
        // value: 1.0 counts as 0.17.
        const double yaw_x = yaw_marker_x(std::clamp(c.yaw, YAW_MIN, YAW_MAX));
        EXPECT_NEAR(yaw.x, yaw_x, 0.75);
        EXPECT_TRUE(scale_white(picture, static_cast<int>(yaw_x), YAW_AT.y + YAW_WINDOW_HEIGHT + 2)) << "tick";

        // The window is 47 high from y = 2 and would end at 49, past the 48 rows of the page, so
        // the box stops at HEIGHT.
        const Centroid pitch = green_centroid(picture, PITCH_AT.x, PITCH_AT.y, PITCH_AT.x + PITCH_WINDOW_WIDTH, HEIGHT);
        ASSERT_GT(pitch.count, 4);
        // std::clamp needs the smaller limit first, and here that is the bottom, -0.42.
        const double pitch_y = pitch_marker_y(std::clamp(c.pitch, PITCH_BOTTOM, PITCH_TOP));
        EXPECT_NEAR(pitch.y, pitch_y, 0.75);
        EXPECT_TRUE(scale_white(picture, PITCH_AT.x + PITCH_WINDOW_WIDTH + 2, static_cast<int>(pitch_y))) << "tick";
    }
}

TEST_F(EicasSecondaryTest, Pictures) {
    struct Case {
        // Also the stem of the golden file, so a renamed case needs its image renamed.
        const char* name;
        double altitude, vertical_speed, pitch, roll, yaw;
        std::int32_t avail;
    } const cases[] = {
        {"apu_available_nose_up", 25786, 10, 0.42, 0.0, 0.0, 2},
        {"apu_on_nose_down", 12000, -25, -0.25, -0.1, 0.1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tokens.set_number(tok::ALTITUDE, c.altitude);
        tokens.set_number(tok::VERTICAL_SPEED, c.vertical_speed);
        tokens.set_number(tok::PITCH_TRIM, c.pitch);
        tokens.set_number(tok::ROLL_TRIM, c.roll);
        tokens.set_number(tok::YAW_TRIM, c.yaw);
        panel.set_shared("avail", c.avail);
        panel.cycle();
        EXPECT_EQ(gauge(PAGE).width(), WIDTH);
        EXPECT_EQ(gauge(PAGE).height(), HEIGHT);
        EXPECT_TRUE(
            panel_test::matches_golden(gauge(PAGE), MODULE_SOURCE_DIR "/golden/" + std::string(c.name) + ".png"));
    }
}

}  // namespace
