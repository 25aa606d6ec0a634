// The magnetic compass: its declaration, the card following the compass heading with
// no power dependence, the card's marks standing where the host moves them, and its
// pictures.
#include <algorithm>
#include <cmath>
#include <limits>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace magnetic_compass;
using panel_test::Row;
namespace tok = frame::tok;

constexpr const char* GAUGE = "magnetic_compass";

struct MagneticCompass : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle(2);
    }
    host::Gauge& compass() { return gauge(GAUGE); }
    void heading(double degrees) {
        tokens.set_number(tok::COMPASS_HEADING, degrees);
        panel.cycle();
    }
};

TEST_F(MagneticCompass, DeclaresTheElementTable) {
    EXPECT_EQ(compass().width(), WIDTH);
    EXPECT_EQ(compass().height(), HEIGHT);
    ASSERT_EQ(compass().elements().size(), element::COUNT);
    panel_test::expect_elements(compass(),
                                {
                                    Row{element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x1400, {0, 0}, {51, 18}},
                                    Row{element::CARD, frame::KIND_MOVING_IMAGE, 0x100, {0, 0}, {266, 18}},
                                });
    ASSERT_TRUE(compass().images().holds(0x101));
    EXPECT_EQ(compass().images().find(0x101)->width(), 51);
    EXPECT_EQ(compass().images().find(0x101)->height(), 18);
    panel_test::expect_travels(compass(), {{element::CARD, 0, 359, 0, 0, tok::COMPASS_HEADING, frame::TOKEN_NONE}});
    for (const frame::ElementHeader* e : compass().elements())
        EXPECT_EQ(e->image_flags & ~frame::IMAGE_FLAG_BRIGHT, 0x83u);
    EXPECT_TRUE(compass().areas().empty());
}

// The host receives the heading as it stands, beyond the card's declared range too, and
// clamps it itself; the card is bright and does not depend on power.
TEST_F(MagneticCompass, CardFollowsTheCompassHeading) {
    for (double degrees : {0.0, 90.0, 271.25, 359.0, 359.5, 360.0, -3.0}) {
        for (std::int32_t power : {0, 1}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, power " << power);
            panel.set_shared(frame::var::POWER, power);
            tokens.set_number(tok::COMPASS_HEADING, degrees);
            panel.draw(compass());
            EXPECT_EQ(value(GAUGE, element::CARD, 0), degrees);
            EXPECT_EQ(value(GAUGE, element::CARD, 1), 0);
            EXPECT_TRUE(bright(GAUGE, element::CARD));
            EXPECT_FALSE(hidden(GAUGE, element::CARD));
        }
    }
    tokens.set_number(tok::COMPASS_HEADING, std::numeric_limits<double>::quiet_NaN());
    panel.draw(compass());
    EXPECT_TRUE(std::isnan(value(GAUGE, element::CARD, 0)));
}

// Ten degrees right of the lubber line the card shows its long ten-degree mark, five
// degrees right only a short one: the card is graduated at the host's travel.
TEST_F(MagneticCompass, CardMarksStandWhereTheHostMovesThem) {
    for (double degrees : {0.0, 40.0, 90.0, 180.0, 270.0, 340.0}) {
        SCOPED_TRACE(degrees);
        heading(degrees);
        const panel_test::Picture picture(compass());
        // The mark's middle on the gauge: drawn on a whole card pixel, seen through the
        // card's travel, which moves it by a fraction of a pixel.
        auto mark = [&](double offset) {
            return std::round(card_column(degrees + offset)) + 0.5 - (card_column(degrees) - LUBBER_X);
        };
        auto brightest = [&](double x, int row) {
            const int left = static_cast<int>(std::floor(x - 0.5));
            return std::max(picture.green(left, row), picture.green(left + 1, row));
        };
        constexpr int LONG_MARK_ROW = 12;  // above the short marks
        EXPECT_GT(brightest(mark(10), LONG_MARK_ROW), 150) << "at x " << mark(10);
        EXPECT_GT(brightest(mark(-10), LONG_MARK_ROW), 150) << "at x " << mark(-10);
        EXPECT_LT(brightest(mark(5), LONG_MARK_ROW), 80) << "at x " << mark(5);
        EXPECT_GT(brightest(mark(5), HEIGHT - 2), 150) << "the short mark at x " << mark(5);
    }
}

TEST_F(MagneticCompass, Pictures) {
    struct Case {
        const char* name;
        double heading;
    } const cases[] = {{"north", 0}, {"south_east", 135}, {"north_west", 318}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heading(c.heading);
        EXPECT_TRUE(panel_test::matches_golden(compass(), MODULE_SOURCE_DIR "/golden/" + std::string(c.name) + ".png"));
    }
}

}  // namespace
