// The FlightGear link's flap surface read on the panel's real displays: every detent of
// our aircraft reads as that detent on the engine display and the flap lever alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "eicas_display/elements.h"
#include "flap_lever/elements.h"
#include "flightgear_link/link.h"
#include "panel_test.h"
#include "records.h"

namespace {

class Silent final : public flightgear_link::Transport {
public:
    std::optional<std::vector<std::uint8_t>> receive() override { return std::nullopt; }
    void send(std::string_view) override {}
};

class FlightGearFlaps : public panel_test::PanelFixture {
protected:
    flightgear_link::FlightGearLink link{tokens, std::make_unique<Silent>()};
};

TEST_F(FlightGearFlaps, EveryDetentReadsAsItselfOnTheEngineDisplayAndTheLever) {
    start({"eicas_display", "flap_lever"});
    struct Case {
        double degrees;      // the surface, as our aircraft's flaps run 0 to 45
        const char* shown;   // the engine display's readout
        std::int64_t frame;  // the lever's picture, image 0x1100 + frame
    } cases[] = {
        {0, " 0", 0},  {8, " 8", 1},  {20, "20", 2},
        {45, "40", 3}, {-1, " 0", 0}, {50, "40", 3},  // beyond the surface's travel
    };
    for (const Case& c : cases) {
        link.take(flightgear_link::testing::record({{"/surface-positions/flap-pos-norm", c.degrees / 45}}));
        panel.cycle(1);
        EXPECT_EQ(text("eicas_display", eicas::element::FLAP_DETENT), c.shown) << c.degrees << " degrees";
        EXPECT_EQ(image("flap_lever", flap_lever::element::LEVER), 0x1100 + c.frame) << c.degrees << " degrees";
    }
}

}  // namespace
