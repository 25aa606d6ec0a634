// The electrical panel: its declaration, the knobs and lights read back from the
// simulator, the three knob clicks, and its pictures.
#include <cstdint>
#include <limits>
#include <string>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using panel_test::checked;

using namespace electrical_panel;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "electrical_panel";

using element::GEN1_KNOB, element::GEN2_KNOB, element::GEN1_LAMP, element::GEN2_LAMP;
// BATTERY_KNOB is also the image number 0x1300 in geometry.h, so the element number, 3, gets a
// name of its own here.
constexpr std::size_t M_BAT_KNOB = element::BATTERY_KNOB;

// The tests count on starting with all three tokens off: Pictures compares off.png before it
// writes any token, and the knob test expects the untouched knobs at their off pictures.
struct ElectricalPanel : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        // The click tests assert exact event counts, so nothing sent during start-up may still be
        // waiting when a test begins.
        panel.cycle();  // past the first draws and their events
        panel.cycle();
    }
    host::Gauge& electrical() { return gauge(GAUGE); }
    void click(const frame::Rect& area) { click_middle(GAUGE, area); }
};

TEST_F(ElectricalPanel, DeclaresTheElementTable) {
    namespace el = electrical_panel::element;
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    EXPECT_EQ(electrical().width(), 112);
    EXPECT_EQ(electrical().height(), 146);
    const auto& elements = electrical().elements();
    // ASSERT, not EXPECT: the loops below index elements by number, up to GEN2_LAMP at 15, and a
    // shorter table would be read past its end.
    ASSERT_EQ(elements.size(), el::COUNT);
    // Every caption box ends at x = 114, two past the panel's width of 112: the title has 36 + 78,
    // the GEN2 ON legend 98 + 16. A caption moved right therefore needs its width cut by the same
    // amount.
    panel_test::expect_elements(electrical(), {
                                                  {el::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {112, 146}},
                                                  {el::GEN1_KNOB, KIND_ICON, 0x1100, {14, 89}, {27, 26}, 2},
                                                  {el::GEN2_KNOB, KIND_ICON, 0x1100, {77, 89}, {27, 26}, 2},
                                                  {el::BATTERY_KNOB, KIND_ICON, 0x1300, {10, 121}, {27, 24}, 2},
                                                  {el::TITLE, "ELECTRICAL", {36, 0}, {78, 11}},
                                                  {el::GEN1_CAPTION, "GEN1", {20, 79}, {94, 11}},
                                                  {el::GEN2_CAPTION, "GEN2", {82, 80}, {32, 11}},
                                                  {el::GEN1_OFF, "OFF", {10, 85}, {104, 10}},
                                                  {el::GEN1_ON, "ON", {39, 85}, {75, 10}},
                                                  {el::GEN2_OFF, "OFF", {72, 85}, {42, 10}},
                                                  {el::GEN2_ON, "ON", {98, 85}, {16, 10}},
                                                  {el::BATTERY_CAPTION, "M. BAT.", {37, 135}, {77, 11}},
                                                  {el::BATTERY_OFF, "OFF", {1, 123}, {113, 10}},
                                                  {el::BATTERY_ON, "ON", {37, 123}, {77, 10}},
                                                  {el::GEN1_LAMP, KIND_ICON, 0x1400, {16, 23}, {16, 9}, 2},
                                                  {el::GEN2_LAMP, KIND_ICON, 0x1400, {85, 23}, {16, 9}, 2},
                                              });

    // What the rows leave out: the declared flags, the knobs' tokens and the label styles.
    panel_test::expect_declared_flags(electrical());
    // The lamps carry no token because they take their state from the records the update
    // refreshes. The knobs' numbers are literals, so the test does not lean on the names in
    // frame::tok.
    const std::pair<std::size_t, std::uint32_t> tokens_read[] = {{el::GEN1_KNOB, 0x236},
                                                                 {el::GEN2_KNOB, 0x240},
                                                                 {el::BATTERY_KNOB, 0x16C},
                                                                 {el::GEN1_LAMP, frame::TOKEN_NONE},
                                                                 {el::GEN2_LAMP, frame::TOKEN_NONE}};
    for (const auto& [i, token] : tokens_read) EXPECT_EQ(checked<frame::Icon>(elements[i])->var.id, token) << i;
    // Fields not named here keep the defaults of TextStyle, so narrow_on differs from narrow in
    // its background alone.
    const panel_test::TextStyle plain{}, narrow{.font = "Arial Narrow"},
        narrow_on{.font = "Arial Narrow", .background = 0x80FFFF};
    const std::pair<std::size_t, panel_test::TextStyle> styles[] = {
        {el::TITLE, plain},        {el::GEN1_CAPTION, plain},   {el::GEN2_CAPTION, plain}, {el::GEN1_OFF, narrow},
        {el::GEN1_ON, narrow_on},  {el::GEN2_OFF, narrow},      {el::GEN2_ON, narrow_on},  {el::BATTERY_CAPTION, plain},
        {el::BATTERY_OFF, narrow}, {el::BATTERY_ON, narrow_on},
    };
    for (const auto& [i, style] : styles) panel_test::expect_text_style(electrical(), {i}, style);
}

TEST_F(ElectricalPanel, DeclaresThreeHandClickAreas) {
    // GEN1, GEN2 and battery in that order, each as x, y, width and height. The first covers x 12
    // to 41 and y 87 to 114, which takes in the whole GEN1 knob picture at x 14 to 40 and y 89 to
    // 114.
    panel_test::expect_areas(electrical(), {{12, 87, 30, 28}, {76, 85, 28, 29}, {11, 120, 26, 23}});
}

// Each knob shows its own token's value as its picture; the others stay put.
TEST_F(ElectricalPanel, KnobsShowTheirTokens) {
    struct Knob {
        const char* what;
        std::size_t element;
        std::uint32_t token;
        std::int64_t off;
    } const knobs[] = {
        {"GEN1", GEN1_KNOB, frame::tok::GENERATOR1, 0x1100},
        {"GEN2", GEN2_KNOB, frame::tok::GENERATOR2, 0x1100},
        {"M. BAT.", M_BAT_KNOB, frame::tok::MASTER_BATTERY, 0x1300},
    };
    // Fractions are dropped, not rounded: 0.999 stays on the off picture and 1.5 shows the on
    // picture. A knob has two pictures, so 2 is past the last one and shows none, and NaN shows
    // none either.
    struct Value {
        double value;
        std::int64_t offset;  // from the off picture; -1: no picture
    } const values[] = {{0, 0}, {1, 1}, {0.999, 0}, {1.5, 1}, {2, -1}, {NaN, -1}};
    for (const Knob& knob : knobs) {
        for (const Value& v : values) {
            SCOPED_TRACE(testing::Message() << knob.what << " at " << v.value);
            tokens.set_number(knob.token, v.value);
            panel.cycle();
            // GEN1 at 1.5 must give 0x1100 + 1 = 0x1101. The -1 stands for no picture and is not
            // added to the off number, which would wrongly expect 0x10FF.
            EXPECT_EQ(image(GAUGE, knob.element), v.offset < 0 ? -1 : knob.off + v.offset);
            // The other two tokens are 0 here, so a knob wired to a neighbour's token would leave
            // its off picture and fail.
            for (const Knob& other : knobs) {
                if (other.element != knob.element) {
                    EXPECT_EQ(image(GAUGE, other.element), other.off) << other.what;
                }
            }
        }
        // The last value tried is NaN. Left in place, it would leave this knob without a picture
        // and fail the check of the others in the next knob's round.
        tokens.set_number(knob.token, 0);
    }
}

// A GEN light shows only while its generator switch reads exactly 1, always bright.
TEST_F(ElectricalPanel, GenLightsLightOnlyAtExactlyOne) {
    struct Light {
        const char* what;
        std::size_t element;
        std::uint32_t token;
    } const lights[] = {{"GEN1", GEN1_LAMP, frame::tok::GENERATOR1}, {"GEN2", GEN2_LAMP, frame::tok::GENERATOR2}};
    // The lamp compares the number as it is, where the knob drops the fraction: at 1.0001 the lamp
    // is dark, though a knob at 1.5 already shows on. The lit case comes first, so the 0 after it
    // also proves that the lamp goes out again.
    struct Value {
        double value;
        bool lit;
    } const values[] = {{1, true}, {0, false}, {0.999, false}, {1.0001, false}, {2, false}, {-1, false}, {NaN, false}};
    for (const Light& light : lights) {
        for (const Value& v : values) {
            SCOPED_TRACE(testing::Message() << light.what << " at " << v.value);
            tokens.set_number(light.token, v.value);
            panel.cycle();
            EXPECT_EQ(!hidden(GAUGE, light.element), v.lit);
            // Only the hidden flag tells lit from dark. The bright flag and picture 0x1400 must
            // hold in the dark cases too.
            EXPECT_TRUE(bright(GAUGE, light.element));
            EXPECT_EQ(image(GAUGE, light.element), 0x1400);
            for (const Light& other : lights) {
                if (other.element != light.element) {
                    EXPECT_TRUE(hidden(GAUGE, other.element)) << other.what;
                }
            }
        }
        tokens.set_number(light.token, 0);
    }
}

// The lights read the records the update refreshes; the knobs their own slots, which
// the draw refreshes. A token change between the two shows on the knob first.
TEST_F(ElectricalPanel, LightsFollowTheUpdateKnobsTheDraw) {
    tokens.set_number(frame::tok::GENERATOR1, 1);
    // A draw without an update, because cycle() brings knob and lamp up to date together and would
    // not show the gap between them.
    panel.draw(electrical());
    EXPECT_EQ(image(GAUGE, GEN1_KNOB), 0x1101);
    EXPECT_TRUE(hidden(GAUGE, GEN1_LAMP));
    panel.service(electrical(), frame::GAUGE_SERVICE_UPDATE);
    panel.draw(electrical());
    EXPECT_FALSE(hidden(GAUGE, GEN1_LAMP));
}

// Every click sends its event with value 0 and plays the click, whatever the state;
// the panel itself changes only when the simulator's token does.
TEST_F(ElectricalPanel, ClicksSendTheirEventAndChangeNothingByThemselves) {
    struct Case {
        const char* what;
        frame::Rect area;
        std::uint32_t event;
        std::size_t knob;
        std::uint32_t token;
    } const cases[] = {
        {"GEN1", GEN1_AREA, 0x1033B, GEN1_KNOB, frame::tok::GENERATOR1},
        {"GEN2", GEN2_AREA, 0x1033C, GEN2_KNOB, frame::tok::GENERATOR2},
        {"M. BAT.", BATTERY_AREA, 0x102C1, M_BAT_KNOB, frame::tok::MASTER_BATTERY},
    };
    for (const Case& c : cases) {
        for (double state : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << state);
            tokens.set_number(c.token, state);
            panel.cycle();
            // Taken after the cycle, so it is the picture for this state: 0x1100 for GEN1 at 0,
            // 0x1101 at 1.
            const std::int64_t before = image(GAUGE, c.knob);
            click(c.area);
            // ASSERT guards the reads of entry 0 below. The count must be 1 on each of the six
            // passes, so events of earlier clicks must not pile up.
            ASSERT_EQ(panel.events().size(), 1u);
            EXPECT_EQ(panel.events()[0].id, c.event);
            EXPECT_EQ(panel.events()[0].value, 0u);
            ASSERT_EQ(panel.sounds().size(), 1u);
            EXPECT_EQ(panel.sounds()[0].call, host::SoundCall::Play);
            EXPECT_STREQ(panel.sounds()[0].file.data(), "sound\\CLICK.WAV");
            // Gives the gauge a full round in which a state kept by the click itself would show up
            // as a changed knob.
            panel.cycle();
            EXPECT_EQ(image(GAUGE, c.knob), before) << "the stand-in simulator does not act on the event";
        }
        tokens.set_number(c.token, 0);
    }
}

TEST_F(ElectricalPanel, ClicksOutsideTheKnobsDoNothing) {
    // The first point lies on the GEN1 lamp, which takes no clicks. The second is above all three
    // areas, and the third is below the GEN2 area and to the right of the battery's.
    for (frame::Point p : {frame::Point{20, 25}, frame::Point{56, 60}, frame::Point{100, 140}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(panel.press(electrical(), p));
        // Ends the press even though no area took it, so the next point starts with the button up.
        panel.release();
        EXPECT_TRUE(panel.events().empty());
        EXPECT_TRUE(panel.sounds().empty());
    }
}

TEST_F(ElectricalPanel, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(electrical(), MODULE_SOURCE_DIR "/golden/off.png"));
    // The tokens add up from picture to picture: GEN1 and the battery stay on when GEN2 joins them
    // for the last one. Each change needs a cycle before the comparison, or the lamps would still
    // show the old records.
    tokens.set_number(frame::tok::GENERATOR1, 1);
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(electrical(), MODULE_SOURCE_DIR "/golden/gen1_and_battery_on.png"));
    tokens.set_number(frame::tok::GENERATOR2, 1);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(electrical(), MODULE_SOURCE_DIR "/golden/all_on.png"));
}

}  // namespace
