// Change detection on a real gauge: a click that changes the picture moves the gauge's
// fingerprint; cycles that change nothing leave it alone.
#include "server/change.h"

#include "panel_test.h"

namespace {

class ChangeTest : public panel_test::PanelFixture {};

TEST_F(ChangeTest, TheFingerprintMovesWithThePictureOnly) {
    start({"panel_state", "electrical_panel"});
    host::Gauge& gauge = this->gauge("electrical_panel");
    panel.cycle(2);
    const std::uint64_t before = server::fingerprint(gauge);
    panel.cycle(5);
    EXPECT_EQ(server::fingerprint(gauge), before) << "nothing changed";

    tokens.set_number(frame::tok::MASTER_BATTERY, 1);  // the battery knob turns to ON
    panel.cycle();
    const std::uint64_t on = server::fingerprint(gauge);
    EXPECT_NE(on, before);
    tokens.set_number(frame::tok::MASTER_BATTERY, 0);
    panel.cycle();
    EXPECT_EQ(server::fingerprint(gauge), before) << "back to the same picture";
}

}  // namespace
