// The strips and exchange keys acting on the radios, one step of each kind through the
// radios' rules (whose carries and wraps simulators/radio/tests check).
#include "rig.h"

namespace model_test {
namespace {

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
