// The range selector: its declaration, the six range areas and their edges, the knob
// against any value of range, the first-draw reset and its pictures.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "elements.h"
#include "geometry.h"
#include "host/layout.h"
#include "panel_test.h"

namespace {

using namespace range_selector;
using frame::var::RANGE;

constexpr const char* GAUGE = "range_selector";

// Started, before any cycle.
struct RangeSelectorStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", GAUGE}); }
    host::Gauge& selector() { return gauge(GAUGE); }
    // The knob image the selector draws for the present value of range (-1: none).
    std::int64_t knob_image() {
        panel.draw(selector());
        return image(GAUGE, element::KNOB);
    }
};

struct RangeSelector : RangeSelectorStarted {
    void SetUp() override {
        RangeSelectorStarted::SetUp();
        panel.cycle();  // past the first draws
    }
};

TEST_F(RangeSelector, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    ASSERT_EQ(selector().elements().size(), element::COUNT);
    EXPECT_EQ(selector().width(), 42);
    EXPECT_EQ(selector().height(), 36);
    panel_test::expect_elements(selector(), {
                                                {element::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {42, 36}},
                                                {element::KNOB, KIND_ICON, 0x1200, {0, 0}, {42, 36}, 6},
                                                {element::LABEL_400, "400", {33, 16}, {11, 10}},
                                                {element::LABEL_200, "200", {30, 6}, {14, 10}},
                                                {element::LABEL_100, "100", {16, 0}, {28, 10}},
                                                {element::LABEL_50, "50", {3, 5}, {41, 10}},
                                                {element::LABEL_25, "25", {0, 16}, {44, 10}},
                                                {element::LABEL_10, "10", {2, 28}, {42, 10}},
                                                {element::CAPTION, "RANGE", {11, 31}, {33, 10}},
                                            });
    panel_test::expect_declared_flags(selector());
    panel_test::expect_text_style(selector(), {element::LABEL_400, element::LABEL_200, element::LABEL_100,
                                               element::LABEL_50, element::LABEL_25, element::LABEL_10});
    panel_test::expect_text_style(selector(), {element::CAPTION}, {.background = 0x80FFFF});

    // The knob has no token of its own, and every position has its picture.
    const auto& knob = panel_test::element<frame::Icon>(selector(), element::KNOB);
    EXPECT_EQ(knob.var.id, frame::TOKEN_NONE);
    EXPECT_EQ(knob.switch_type, 3u);
    for (std::uint32_t k = 0; k < 6; ++k) {
        const host::Image* picture = selector().images().find(0x1200 + k);
        ASSERT_NE(picture, nullptr) << k;
        EXPECT_EQ(picture->width(), 42);
        EXPECT_EQ(picture->height(), 36);
    }
}

TEST_F(RangeSelector, DeclaresSixHandClickAreas) {
    panel_test::expect_areas(
        selector(),
        {{1, 23, 13, 12}, {1, 12, 11, 11}, {0, 0, 14, 12}, {14, 0, 12, 11}, {30, 0, 11, 11}, {29, 14, 12, 10}});
}

// Each area writes its code whatever range held, the code already there included, and
// clicks; the knob turns at the next draw.
TEST_F(RangeSelector, EachAreaWritesItsRangeAndClicks) {
    struct Case {
        const char* what;
        std::int32_t before;
        int code;  // the area's, and what it writes
    } const cases[] = {
        {"10 from 400", 5, 0}, {"25 from 10", 0, 1},        {"50 from 25", 1, 2},
        {"100 from 50", 2, 3}, {"200 from 100", 3, 4},      {"400 from 200", 4, 5},
        {"400 again", 5, 5},   {"10 from a stray 9", 9, 0}, {"100 from a stray -1", -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.cycle();  // clear the logs
        panel.set_shared(RANGE, c.before);
        click_middle(GAUGE, AREA[c.code]);
        EXPECT_EQ(shared(RANGE), c.code);
        EXPECT_TRUE(panel.events().empty());
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
        EXPECT_EQ(knob_image(), 0x1200 + c.code);
    }
}

// The host's half-open rule: an area holds its left and top edges, not its right and
// bottom ones; where two areas touch, the pixel belongs to the one it starts. A point
// in no area writes nothing and stays silent.
TEST_F(RangeSelector, AreaEdgesAreHalfOpen) {
    struct Case {
        frame::Point at;
        std::optional<std::int32_t> writes;
    } const cases[] = {
        {{0, 0}, 2},
        {{13, 11}, 2},
        {{14, 0}, 3},
        {{25, 10}, 3},
        {{26, 5}, std::nullopt},
        {{25, 11}, std::nullopt},
        {{30, 0}, 4},
        {{40, 10}, 4},
        {{41, 5}, std::nullopt},
        {{29, 14}, 5},
        {{40, 23}, 5},
        {{41, 20}, std::nullopt},
        {{35, 24}, std::nullopt},
        {{5, 11}, 2},
        {{5, 12}, 1},
        {{11, 22}, 1},
        {{12, 15}, std::nullopt},
        {{5, 22}, 1},
        {{5, 23}, 0},
        {{13, 34}, 0},
        {{14, 30}, std::nullopt},
        {{5, 35}, std::nullopt},
        {{0, 30}, std::nullopt},
    };
    constexpr std::int32_t UNTOUCHED = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
        panel.cycle();
        panel.set_shared(RANGE, UNTOUCHED);
        EXPECT_EQ(panel.press(selector(), c.at), c.writes.has_value());
        panel.release();
        EXPECT_EQ(shared(RANGE), c.writes.value_or(UNTOUCHED));
        EXPECT_EQ(panel.sounds().size(), c.writes ? 1u : 0u);
    }
}

// The knob shows image 0x1200 + range, range read as an unsigned word: a value another
// module left outside 0 to 5, negative ones included, shows no knob. The callback
// leaves the flags alone.
TEST_F(RangeSelector, KnobShowsWhateverRangeHolds) {
    const std::pair<std::int32_t, std::int64_t> cases[] = {
        {0, 0x1200}, {1, 0x1201}, {2, 0x1202}, {3, 0x1203},     {4, 0x1204},
        {5, 0x1205}, {6, -1},     {-1, -1},    {INT32_MIN, -1}, {INT32_MAX, -1},
    };
    for (const auto& [range, expected] : cases) {
        SCOPED_TRACE(range);
        panel.set_shared(RANGE, range);
        EXPECT_EQ(knob_image(), expected);
        EXPECT_FALSE(hidden(GAUGE, element::KNOB));
        EXPECT_FALSE(bright(GAUGE, element::KNOB));
    }
}

// The first draw links range and writes it 0, once per load: the knob stands at 10.
TEST_F(RangeSelectorStarted, FirstDrawClearsRangeOnce) {
    panel.set_shared(RANGE, 4);
    EXPECT_EQ(knob_image(), 0x1200);
    EXPECT_EQ(shared(RANGE), 0);
    panel.set_shared(RANGE, 4);
    EXPECT_EQ(knob_image(), 0x1204);
    EXPECT_EQ(shared(RANGE), 4);
}

// The 400 and 200 label boxes reach 2 pixels beyond the gauge's right edge, and "400"
// runs past it even at the host's smallest text size; in the cockpit it is cut at the
// gauge's edge, not drawn on the panel.
TEST_F(RangeSelector, LabelsAreCutAtTheGaugesRightEdge) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("range_selector_layout." + std::to_string(getpid()) + ".toml");
    std::ofstream(file) << "[panel]\nwidth = 60\nheight = 40\nbackground = 0x102030\n"
                           "[[gauge]]\nmodule = \"range_selector\"\nx = 0\ny = 0\n";
    std::ostringstream err;
    static const host::Renderer renderer;
    host::PanelView view(panel, renderer, PANEL_MODULE_DIR, err);
    view.load(file);
    std::filesystem::remove(file);
    panel.cycle();
    cairo_surface_t* picture = view.draw();
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int label_pixels = 0, spilt = 0;
    for (int y = 0; y < 36; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 36; x < 42; ++x) label_pixels += (row[x] & 0xFFFFFF) > 0x808080;  // white text inside
        for (int x = 42; x < 48; ++x) spilt += (row[x] & 0xFFFFFF) != 0x102030;
    }
    cairo_surface_destroy(picture);
    EXPECT_GT(label_pixels, 0) << "the labels reach the edge";
    EXPECT_EQ(spilt, 0);
}

TEST_F(RangeSelector, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(selector(), MODULE_SOURCE_DIR "/golden/range_10.png"));
    click_middle(GAUGE, AREA[3]);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(selector(), MODULE_SOURCE_DIR "/golden/range_100.png"));
    click_middle(GAUGE, AREA[5]);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(selector(), MODULE_SOURCE_DIR "/golden/range_400.png"));
}

}  // namespace
