// The tanks burn down by the engines' fuel flows, from the tanks the selector feeds.
#include "rig.h"

namespace model_test {
namespace {

struct BurnCase {
    const char* name;
    std::uint32_t selector;
    double centre;
    // Which share of the burn each tank gives: left, right, centre.
    double left_share, right_share, centre_share;
};

class FuelBurn : public ::testing::TestWithParam<BurnCase> {};

TEST_P(FuelBurn, TanksGiveWhatTheEnginesFlow) {
    const BurnCase& c = GetParam();
    Rig rig;
    rig.start_engines();
    rig.write(tok::FUEL_CENTRE, c.centre);
    rig.press(c.selector);
    const double left = rig.number(tok::FUEL_LEFT), right = rig.number(tok::FUEL_RIGHT),
                 centre = rig.number(tok::FUEL_CENTRE);
    double burnt = 0;  // gallons, from the flows the engine display shows
    for (int i = 0; i < 60 * TICKS_PER_SECOND; ++i) {
        rig.tick();
        burnt += (rig.number(tok::FUEL_FLOW_ENG1) + rig.number(tok::FUEL_FLOW_ENG2)) / 6.7 / 3600 / TICKS_PER_SECOND;
    }
    EXPECT_NEAR(burnt, 2 * 450 / 6.7 / 60, 0.05);  // a minute of two engines at idle
    EXPECT_NEAR(left - rig.number(tok::FUEL_LEFT), burnt * c.left_share, 1e-9);
    EXPECT_NEAR(right - rig.number(tok::FUEL_RIGHT), burnt * c.right_share, 1e-9);
    EXPECT_NEAR(centre - rig.number(tok::FUEL_CENTRE), burnt * c.centre_share, 1e-9);
    EXPECT_NEAR(rig.number(tok::FUEL_TOTAL_WEIGHT),
                (rig.number(tok::FUEL_LEFT) + rig.number(tok::FUEL_RIGHT) + rig.number(tok::FUEL_CENTRE)) * 6.7, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Selector, FuelBurn,
                         ::testing::Values(BurnCase{"all_centre_first", evt::FUEL_SELECTOR_ALL, 150, 0, 0, 1},
                                           BurnCase{"all_each_side", evt::FUEL_SELECTOR_ALL, 0, 0.5, 0.5, 0},
                                           BurnCase{"left", evt::FUEL_SELECTOR_LEFT, 150, 1, 0, 0},
                                           BurnCase{"right", evt::FUEL_SELECTOR_RIGHT, 150, 0, 1, 0}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(FuelBurn, CruiseFlowsEmptyTheTanksAtTheirRate) {
    Rig rig("cruise");
    const double total = rig.number(tok::FUEL_TOTAL_WEIGHT);
    const double flow = rig.number(tok::FUEL_FLOW_ENG1) + rig.number(tok::FUEL_FLOW_ENG2);  // pounds per hour
    EXPECT_GT(flow, 2500);
    EXPECT_LT(flow, 4000);
    rig.seconds(600);
    EXPECT_NEAR(total - rig.number(tok::FUEL_TOTAL_WEIGHT), flow / 6, flow / 6 * 0.02);
}

}  // namespace
}  // namespace model_test
