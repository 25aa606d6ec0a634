// The warning light: its declaration, the light on each of its four causes at exactly 1
// and on none of the near values, and its pictures.
#include <cstdint>
#include <limits>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace warning_panel;
using namespace frame::tok;

constexpr const char* GAUGE = "warning_panel";
constexpr std::uint32_t CAUSES[] = {WARNING_1, WARNING_2, WARNING_3, WARNING_4};

struct WarningPanel : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        panel.cycle();
    }
    host::Gauge& warning() { return gauge(GAUGE); }
    bool lit() const { return !hidden(GAUGE, element::LIGHT); }
    void set_all(double value) {
        for (std::uint32_t t : CAUSES) tokens.set_number(t, value);
    }
};

TEST_F(WarningPanel, DeclaresTheDarkLightUnderTheRedOne) {
    ASSERT_EQ(warning().elements().size(), element::COUNT);
    panel_test::expect_elements(warning(),
                                {
                                    {element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x1100, {0, 0}, {20, 18}},
                                    {element::LIGHT, frame::KIND_ICON, 0x100, {0, 0}, {20, 18}, 2},
                                });
    panel_test::expect_declared_flags(warning());
    EXPECT_EQ(panel_test::element<frame::Icon>(warning(), element::LIGHT).var.id, frame::TOKEN_NONE);
    EXPECT_FALSE(warning().images().holds(0x101));
    EXPECT_TRUE(warning().areas().empty());
}

TEST(WarningPanelRecords, RefreshesItsFiveRecordsInOrder) {
    EXPECT_EQ(panel_test::refresh_order(panel_test::module_file(GAUGE)),
              (std::vector<std::uint32_t>{0x177, 0x17A, 0x17D, 0x17E, 0x268}));
}

// Each cause alone at exactly 1 lights it; 0, 2, 0.5, 0.9999, -1 and not-a-number on
// all four leave it dark, and so does the fifth record at 1. Lit or dark, the light is
// bright and draws its one image.
TEST_F(WarningPanel, LitWhileAnyCauseIsExactlyOne) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    for (double near : {0.0, 2.0, 0.5, 0.9999, 1.0001, -1.0, NaN}) {
        SCOPED_TRACE(near);
        set_all(near);
        tokens.set_number(REFRESHED_0x268, 1);
        panel.cycle();
        EXPECT_FALSE(lit());
        EXPECT_TRUE(bright(GAUGE, element::LIGHT));
        for (std::uint32_t cause : CAUSES) {
            SCOPED_TRACE(testing::Message() << std::hex << "cause 0x" << cause);
            tokens.set_number(cause, 1);
            panel.cycle();
            EXPECT_TRUE(lit());
            EXPECT_TRUE(bright(GAUGE, element::LIGHT));
            EXPECT_EQ(image(GAUGE, element::LIGHT), 0x100);
            tokens.set_number(cause, near);
        }
    }
    set_all(1);
    panel.cycle();
    EXPECT_TRUE(lit()) << "all four at once";
}

// The light reads the records refreshed at update: a draw alone shows the last update's.
TEST_F(WarningPanel, TheLightFollowsAtTheNextUpdate) {
    tokens.set_number(WARNING_3, 1);
    panel.draw(warning());
    EXPECT_FALSE(lit());
    panel.cycle();
    EXPECT_TRUE(lit());
    EXPECT_TRUE(panel.sounds().empty());
    EXPECT_TRUE(panel.events().empty());
}

TEST_F(WarningPanel, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(warning(), MODULE_SOURCE_DIR "/golden/dark.png"));
    tokens.set_number(WARNING_2, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(warning(), MODULE_SOURCE_DIR "/golden/lit.png"));
}

}  // namespace
