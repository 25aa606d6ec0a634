// The ADF/VOR selector: its transparent declaration, the toggle of adfvor from any
// value, the area's edges and the first-draw reset.
#include <cstdint>
#include <string>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace adf_vor_selector;
using frame::var::ADFVOR;

constexpr const char* GAUGE = "adf_vor_selector";

struct AdfVorSelectorStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& selector() { return gauge(GAUGE); }
};

struct AdfVorSelector : AdfVorSelectorStarted {
    void SetUp() override {
        AdfVorSelectorStarted::SetUp();
        panel.cycle();  // past the first draws
    }
};

TEST_F(AdfVorSelector, DeclaresOneTransparentImageAndOneArea) {
    ASSERT_EQ(selector().elements().size(), element::COUNT);
    panel_test::expect_elements(selector(), {{element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {60, 56}}});
    panel_test::expect_declared_flags(selector());
    EXPECT_EQ(panel_test::visible_pixels(selector()), 0);
    panel_test::expect_areas(selector(), {{1, 0, 59, 55}});
}

// 0 becomes 1 and every other value 0; each click sounds and sends nothing.
TEST_F(AdfVorSelector, ClickTogglesAdfvorFromAnyValue) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 1}, {1, 0}, {2, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        panel.cycle();  // clear the logs
        panel.set_shared(ADFVOR, before);
        click_middle(GAUGE, AREA);
        EXPECT_EQ(shared(ADFVOR), after);
        EXPECT_TRUE(panel.events().empty());
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
    }
}

// Two clicks return to the first value; from a stray 2 the second click gives 1.
TEST_F(AdfVorSelector, TwoClicksReturnToTheFirstPointer) {
    for (std::int32_t start : {0, 1, 2}) {
        SCOPED_TRACE(start);
        panel.set_shared(ADFVOR, start);
        click_middle(GAUGE, AREA);
        click_middle(GAUGE, AREA);
        EXPECT_EQ(shared(ADFVOR), start == 2 ? 1 : start);
    }
}

// The area leaves the gauge's first column and last row out.
TEST_F(AdfVorSelector, AreaEdges) {
    const std::pair<frame::Point, bool> cases[] = {
        {{1, 0}, true}, {{59, 54}, true}, {{0, 20}, false}, {{30, 55}, false}, {{0, 55}, false},
    };
    for (const auto& [at, inside] : cases) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        panel.set_shared(ADFVOR, 0);
        EXPECT_EQ(panel.press(selector(), at), inside);
        panel.release();
        EXPECT_EQ(shared(ADFVOR), inside ? 1 : 0);
    }
}

// The first draw links adfvor and writes it 0, once per load: the primary display
// comes up with its VOR2 pointer.
TEST_F(AdfVorSelectorStarted, FirstDrawClearsAdfvorOnce) {
    panel.set_shared(ADFVOR, 1);
    panel.draw(selector());
    EXPECT_EQ(shared(ADFVOR), 0);
    panel.set_shared(ADFVOR, 1);
    panel.draw(selector());
    EXPECT_EQ(shared(ADFVOR), 1);
}

}  // namespace
