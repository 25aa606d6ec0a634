// A radio management unit (built once per unit; RADIO_UNIT picks it): its declaration,
// the frequency and code formats with their odd digits, the selection and its frames,
// the tuning strips and exchange keys of each unit, the first-draw reset, the cover and
// the pictures.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "elements.h"
#include "geometry.h"
#include "panel_test.h"

namespace {

using namespace radio_unit;
namespace tok = frame::tok;
namespace evt = frame::evt;
using panel_test::Events;

// What differs between the units, as the panel's table of differences gives it.
struct Unit {
    const char* module;
    const char *com_label, *nav_label;
    std::uint32_t com_upper, com_lower, nav_upper, nav_lower;
    std::uint32_t com_exchange, nav_exchange;
    std::uint32_t com_strips[4], nav_strips[4];
};
constexpr Unit UNITS[] = {
    {"radio_unit_1",
     "COM1",
     "NAV1",
     0x17,
     0x269,
     0x18,
     0x368,
     0x10344,
     0x10390,
     {0x10066, 0x10064, 0x10065, 0x10067},
     {0x1006a, 0x10068, 0x10069, 0x1006b}},
    {"radio_unit_2",
     "COM2",
     "NAV2",
     0x366,
     0x367,
     0x1b,
     0x369,
     0x1038c,
     0x10394,
     {0x10386, 0x10384, 0x10385, 0x10388},
     {0x1006e, 0x1006c, 0x1006d, 0x1006f}},
};
constexpr const Unit& UNIT = UNITS[RADIO_UNIT - 1];

constexpr frame::Rect STRIPS[] = {STRIP_1_AREA, STRIP_2_AREA, STRIP_3_AREA, STRIP_4_AREA};

struct RadioUnitStarted : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", UNIT.module});
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    }
    host::Gauge& rmu() { return gauge(UNIT.module); }
    // A click in the middle of an area: what it sent, and its one click sound.
    Events click_events(const frame::Rect& area) {
        panel.cycle();  // clear the logs
        click_middle(UNIT.module, area);
        EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
        return panel_test::events(panel);
    }
    // The frames shown after a draw, as the selection they mark (0 for none).
    int frame_shown() {
        panel.draw(rmu());
        const std::pair<std::size_t, int> frames[] = {
            {element::COM_FRAME, 1}, {element::NAV_FRAME, 2}, {element::XPDR_FRAME, 4}, {element::ADF_FRAME, 3}};
        int shown = 0;
        for (const auto& [e, selection] : frames) {
            EXPECT_TRUE(bright(UNIT.module, e));
            if (!hidden(UNIT.module, e)) {
                EXPECT_EQ(shown, 0) << "two frames show";
                shown = selection;
            }
        }
        return shown;
    }
    std::string shown(std::size_t e) {
        panel.cycle();
        EXPECT_TRUE(bright(UNIT.module, e));
        return text(UNIT.module, e);
    }
};

struct RadioUnit : RadioUnitStarted {
    void SetUp() override {
        RadioUnitStarted::SetUp();
        panel.cycle(2);  // past the first draws; power back on
    }
};

TEST_F(RadioUnit, DeclaresTheElementTable) {
    using frame::KIND_ICON, frame::KIND_STATIC_IMAGE;
    namespace e = element;
    EXPECT_EQ(rmu().width(), 154);
    EXPECT_EQ(rmu().height(), 176);
    ASSERT_EQ(rmu().elements().size(), e::COUNT);
    panel_test::expect_elements(rmu(), {
                                           {e::BACKGROUND, KIND_STATIC_IMAGE, 0x100, {0, 0}, {154, 176}},
                                           {e::SCREEN, KIND_ICON, 0x1100, {28, 15}, {102, 127}, 2},
                                           {e::COM_FRAME, KIND_ICON, 0x1200, {34, 37}, {43, 17}, 2},
                                           {e::NAV_FRAME, KIND_ICON, 0x1200, {82, 37}, {43, 17}, 2},
                                           {e::XPDR_FRAME, KIND_ICON, 0x1200, {34, 62}, {43, 17}, 2},
                                           {e::ADF_FRAME, KIND_ICON, 0x1200, {82, 62}, {43, 17}, 2},
                                           {e::COM_LOWER, "100.00", {37, 38}, {119, 16}},
                                           {e::COM_UPPER, "100.00", {37, 22}, {119, 16}},
                                           {e::NAV_LOWER, "100.00", {86, 38}, {70, 16}},
                                           {e::NAV_UPPER, "100.00", {86, 22}, {70, 16}},
                                           {e::XPDR_CODE, "0", {38, 63}, {118, 16}},
                                           {e::ADF, "0.00", {86, 65}, {70, 14}},
                                           {e::COM_LABEL, UNIT.com_label, {37, 14}, {119, 12}},
                                           {e::NAV_LABEL, UNIT.nav_label, {85, 14}, {71, 12}},
                                           {e::ATC_LABEL, "ATC/TCAS", {37, 54}, {119, 12}},
                                           {e::ADF_LABEL, "ADF", {86, 54}, {70, 12}},
                                           {e::STNDBY_LABEL, "STNDBY", {38, 80}, {118, 13}},
                                           {e::STNDBY_ADF_LABEL, "ADF", {94, 80}, {62, 14}},
                                           {e::TCAS_LABEL, "TCAS  DSPY1", {36, 94}, {120, 11}},
                                           {e::RANGE_LABEL, "RANGE:", {35, 105}, {121, 13}},
                                           {e::RANGE_VALUE_LABEL, "12", {63, 106}, {93, 16}},
                                           {e::ABOVE_LABEL, "ABOVE", {35, 121}, {121, 16}},
                                           {e::COVER, KIND_ICON, 0x1400, {29, 14}, {102, 127}, 2},
                                       });

    // What the rows leave out: the declared flags, the tokens, the icons' unset slots
    // and the text styles.
    panel_test::expect_declared_flags(rmu());
    for (std::size_t i : {e::SCREEN, e::COM_FRAME, e::NAV_FRAME, e::XPDR_FRAME, e::ADF_FRAME, e::COVER})
        EXPECT_EQ(panel_test::element<frame::Icon>(rmu(), i).var.id, frame::TOKEN_NONE) << i;
    constexpr const char* ARIAL = "Arial";
    constexpr const char* NARROW = "Arial Narrow";
    struct Style {
        std::size_t element;
        std::uint32_t token, colour, background;
        const char* font;
    } const styles[] = {
        {e::COM_LOWER, UNIT.com_lower, 0x00FF00, 0x00FF00, ARIAL},
        {e::COM_UPPER, UNIT.com_upper, 0xFFFFFF, 0x80FFFF, ARIAL},
        {e::NAV_LOWER, UNIT.nav_lower, 0x00FF00, 0x80FFFF, ARIAL},
        {e::NAV_UPPER, UNIT.nav_upper, 0xFFFFFF, 0x80FF80, ARIAL},
        {e::XPDR_CODE, tok::TRANSPONDER_CODE, 0x80FFFF, 0x80FFFF, ARIAL},
        {e::ADF, tok::ADF_FREQUENCY, 0x00FFFF, 0x00FFFF, ARIAL},
        {e::COM_LABEL, frame::TOKEN_NONE, 0x80FFFF, 0x80FFFF, NARROW},
        {e::NAV_LABEL, frame::TOKEN_NONE, 0x80FFFF, 0x80FFFF, NARROW},
        {e::ATC_LABEL, frame::TOKEN_NONE, 0x80FFFF, 0x80FFFF, NARROW},
        {e::ADF_LABEL, frame::TOKEN_NONE, 0x80FFFF, 0x80FFFF, NARROW},
        {e::STNDBY_LABEL, frame::TOKEN_NONE, 0x00FFFF, 0x00FFFF, NARROW},
        {e::STNDBY_ADF_LABEL, frame::TOKEN_NONE, 0x00FF00, 0x00FF00, ARIAL},
        {e::TCAS_LABEL, frame::TOKEN_NONE, 0x80FFFF, 0x80FFFF, NARROW},
        {e::RANGE_LABEL, frame::TOKEN_NONE, 0x00FF00, 0x00FF00, NARROW},
        {e::RANGE_VALUE_LABEL, frame::TOKEN_NONE, 0x00FF00, 0x00FF00, ARIAL},
        {e::ABOVE_LABEL, frame::TOKEN_NONE, 0x00FF00, 0x00FF00, NARROW},
    };
    for (const Style& st : styles)
        panel_test::expect_text_style(
            rmu(), {st.element},
            {.font = st.font, .colour = st.colour, .background = st.background, .token = st.token});
}

TEST_F(RadioUnit, DeclaresTenHandAreas) {
    using frame::CURSOR_HAND;
    constexpr std::uint32_t CLICK = frame::TRIGGER_LEFT_SINGLE, HELD = frame::TRIGGER_LEFT_REPEAT;
    panel_test::expect_area_rows(rmu(), {
                                            {{9, 42, 14, 9}, CURSOR_HAND, CLICK},
                                            {{9, 26, 13, 8}, CURSOR_HAND, CLICK},
                                            {{135, 26, 13, 8}, CURSOR_HAND, CLICK},
                                            {{135, 42, 13, 9}, CURSOR_HAND, CLICK},
                                            {{9, 64, 14, 9}, CURSOR_HAND, CLICK},
                                            {{135, 64, 14, 10}, CURSOR_HAND, CLICK},
                                            {{97, 148, 11, 28}, CURSOR_HAND, HELD},
                                            {{110, 148, 10, 27}, CURSOR_HAND, HELD},
                                            {{122, 147, 10, 30}, CURSOR_HAND, HELD},
                                            {{134, 146, 12, 29}, CURSOR_HAND, HELD},
                                        });
    EXPECT_EQ(panel_test::refresh_order(panel_test::module_file(UNIT.module)),
              std::vector<std::uint32_t>{tok::ADF_FREQUENCY_EXTRA});
}

// COM and NAV rows: "1%d%d.%d%d" of the four nibbles, read back through single
// precision and shown with two decimals. A nibble above 9 prints two digits.
TEST_F(RadioUnit, ComAndNavFrequencies) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x2345, "123.45"},
        {0x0800, "108.00"},
        {0x1890, "118.90"},
        {0x3697, "136.97"},
        {0x0000, "100.00"},
        {0x00A0, "100.10"},
        {0x000F, "100.01"} /* 100.015 in single precision */,
        {0xA000, "1100.00"},
        {0xFFFF, "11515.15"},  // from "11515.1515"
        {0x12345, "123.45"},
        {0xFFFF0000, "100.00"},  // only the low four nibbles count
    };
    for (std::uint32_t token : {UNIT.com_upper, UNIT.com_lower, UNIT.nav_upper, UNIT.nav_lower}) {
        const std::size_t e = token == UNIT.com_upper   ? element::COM_UPPER
                              : token == UNIT.com_lower ? element::COM_LOWER
                              : token == UNIT.nav_upper ? element::NAV_UPPER
                                                        : element::NAV_LOWER;
        for (const auto& [packed, expected] : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << "token 0x" << token << " = 0x" << packed);
            ASSERT_TRUE(tokens.set_packed(token, packed));
            EXPECT_EQ(shown(e), expected);
        }
        tokens.set_packed(token, 0);
    }
}

// The four radio rows read their own tokens: the other unit's tokens leave them.
TEST_F(RadioUnit, EachRowReadsItsOwnRadio) {
    const Unit& other = UNITS[2 - RADIO_UNIT];
    for (std::uint32_t t : {other.com_upper, other.com_lower, other.nav_upper, other.nav_lower})
        tokens.set_packed(t, 0x2222);
    tokens.set_packed(UNIT.com_upper, 0x1111);
    tokens.set_packed(UNIT.com_lower, 0x2345);
    tokens.set_packed(UNIT.nav_upper, 0x0800);
    tokens.set_packed(UNIT.nav_lower, 0x1795);
    panel.cycle();
    EXPECT_EQ(text(UNIT.module, element::COM_UPPER), "111.11");
    EXPECT_EQ(text(UNIT.module, element::COM_LOWER), "123.45");
    EXPECT_EQ(text(UNIT.module, element::NAV_UPPER), "108.00");
    EXPECT_EQ(text(UNIT.module, element::NAV_LOWER), "117.95");
}

// The transponder code loses its leading zeros in the reading.
TEST_F(RadioUnit, TransponderCode) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x1200, "1200"}, {0x7700, "7700"},  {0x0200, "200"},      {0x0020, "20"}, {0x0007, "7"},
        {0x0000, "0"},    {0x7A00, "71000"}, {0xFFFF, "15151515"}, {0xF0000, "0"},  // above the four digits: ignored
    };
    for (const auto& [packed, expected] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << packed);
        ASSERT_TRUE(tokens.set_packed(tok::TRANSPONDER_CODE, packed));
        EXPECT_EQ(shown(element::XPDR_CODE), expected);
    }
}

// The ADF frequency: thousands digit from nibble 2 of token 0x12, the middle digits
// from token 0x10, the tenths from nibble 0 of token 0x12.
TEST_F(RadioUnit, AdfFrequency) {
    struct Case {
        std::uint32_t middle, extra;
        const char* shown;
    } const cases[] = {
        {0x0345, 0x0105, "1345.50"},     {0x0345, 0x0005, "345.50"},  // the leading zero is lost
        {0x0190, 0x0000, "190.00"},      {0x0000, 0x0000, "0.00"},   {0x0999, 0x0109, "1999.90"},
        {0xF345, 0xF0F5, "345.50"},       // nibble 3 of the middle and nibble 1 of the extra are not shown
        {0x0345, 0x0A05, "10345.50"},     // a nibble above 9 prints two digits
        {0x0FFF, 0x0F0F, "15151515.00"},  // the longest text, 11 characters; single precision loses the tenths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.middle << " 0x" << c.extra);
        ASSERT_TRUE(tokens.set_packed(tok::ADF_FREQUENCY, c.middle));
        ASSERT_TRUE(tokens.set_packed(tok::ADF_FREQUENCY_EXTRA, c.extra));
        EXPECT_EQ(shown(element::ADF), c.shown);
    }
}

// A select key stores its selection; one frame marks it. The exchange keys leave it.
TEST_F(RadioUnit, SelectKeysMoveTheFrame) {
    EXPECT_EQ(frame_shown(), 0) << "no selection after load";
    const std::pair<frame::Rect, int> keys[] = {
        {COM_SELECT_AREA, 1}, {NAV_SELECT_AREA, 2}, {ADF_SELECT_AREA, 3}, {XPDR_SELECT_AREA, 4}, {COM_SELECT_AREA, 1}};
    for (const auto& [key, selection] : keys) {
        SCOPED_TRACE(selection);
        EXPECT_EQ(click_events(key), Events{});
        EXPECT_EQ(frame_shown(), selection);
        EXPECT_EQ(click_events(COM_EXCHANGE_AREA), (Events{{UNIT.com_exchange, 0}}));
        EXPECT_EQ(click_events(NAV_EXCHANGE_AREA), (Events{{UNIT.nav_exchange, 0}}));
        EXPECT_EQ(frame_shown(), selection);
    }
}

// Each strip sends the event of the selected field; with no selection it only clicks.
TEST_F(RadioUnit, TuningStripsSendTheSelectedFieldsEvent) {
    struct Row {
        const char* field;
        frame::Rect key;
        std::uint32_t strips[4];
    } const rows[] = {
        {"transponder", XPDR_SELECT_AREA, {0x10073, 0x10074, 0x10075, 0x10076}},
        {"ADF", ADF_SELECT_AREA, {0x10070, 0x10071, 0x10072, 0x1039e}},
        {"COM", COM_SELECT_AREA, {UNIT.com_strips[0], UNIT.com_strips[1], UNIT.com_strips[2], UNIT.com_strips[3]}},
        {"NAV", NAV_SELECT_AREA, {UNIT.nav_strips[0], UNIT.nav_strips[1], UNIT.nav_strips[2], UNIT.nav_strips[3]}},
    };
    for (int strip = 0; strip < 4; ++strip) EXPECT_EQ(click_events(STRIPS[strip]), Events{}) << "strip " << strip + 1;
    for (const Row& row : rows) {
        click_events(row.key);
        for (int strip = 0; strip < 4; ++strip) {
            SCOPED_TRACE(testing::Message() << row.field << ", strip " << strip + 1);
            EXPECT_EQ(click_events(STRIPS[strip]), (Events{{row.strips[strip], 0}}));
        }
    }
}

// The strips do not overlap, so the host's first-in-list rule never has to choose: the
// last column of one strip and the first of the next send their own events, the gaps
// between them nothing.
TEST_F(RadioUnit, NeighbouringStripsMeetWithoutOverlap) {
    click_events(XPDR_SELECT_AREA);
    const std::pair<int, std::uint32_t> columns[] = {
        {96, 0},  {97, 0x10073},  {107, 0x10073}, {108, 0}, {109, 0},       {110, 0x10074}, {119, 0x10074},
        {120, 0}, {122, 0x10075}, {131, 0x10075}, {133, 0}, {134, 0x10076}, {145, 0x10076}, {146, 0},
    };
    for (const auto& [x, event] : columns) {
        SCOPED_TRACE(x);
        panel.cycle();
        EXPECT_EQ(panel.press(rmu(), {x, 160}), event != 0);
        panel.release();
        EXPECT_EQ(panel_test::events(panel), (event ? Events{{event, 0}} : Events{}));
    }
}

// Strips repeat while held; the keys act once per click.
TEST_F(RadioUnit, StripsRepeatWhileHeldKeysDoNot) {
    click_events(COM_SELECT_AREA);
    struct Case {
        frame::Rect area;
        std::size_t events, clicks;  // over a press held for 12 cycles
    } const cases[] = {
        {STRIP_1_AREA, 5, 5},
        {STRIP_4_AREA, 5, 5},
        {COM_EXCHANGE_AREA, 1, 1},
        {NAV_SELECT_AREA, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y);
        panel.cycle();
        ASSERT_TRUE(panel.press(rmu(), {c.area.x + c.area.width / 2, c.area.y + c.area.height / 2}));
        std::size_t events = 0, clicks = 0;
        for (int cycle = 0; cycle <= 12; ++cycle) {
            if (cycle > 0) panel.cycle();
            events += panel.events().size();
            clicks += panel_test::sounds(panel, host::SoundCall::Play).size();
        }
        panel.release();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// The cover hides the screen while power reads 0; any other value uncovers it.
TEST_F(RadioUnit, CoverWhileUnpowered) {
    const std::pair<std::int32_t, bool> cases[] = {{1, false}, {0, true}, {2, false}, {-1, false}};
    for (const auto& [power, covered] : cases) {
        SCOPED_TRACE(power);
        panel.set_shared(frame::var::POWER, power);
        panel.draw(rmu());
        EXPECT_EQ(hidden(UNIT.module, element::COVER), !covered);
        EXPECT_FALSE(bright(UNIT.module, element::COVER)) << "the cover dims with the panel";
        EXPECT_TRUE(bright(UNIT.module, element::SCREEN));
        EXPECT_FALSE(hidden(UNIT.module, element::SCREEN));
    }
}

// The first draw clears the selection and writes 0 to power, once per load; power
// comes back at panel_state's next update.
TEST_F(RadioUnitStarted, FirstDrawResetsOnce) {
    click_middle(UNIT.module, ADF_SELECT_AREA);
    panel.set_shared(frame::var::POWER, 1);
    panel.draw(rmu());
    EXPECT_EQ(shared(frame::var::POWER), 0);
    EXPECT_EQ(frame_shown(), 0) << "the selection made before the first draw is cleared";

    click_middle(UNIT.module, ADF_SELECT_AREA);
    panel.set_shared(frame::var::POWER, 1);
    panel.draw(rmu());
    EXPECT_EQ(shared(frame::var::POWER), 1) << "later draws leave power";
    EXPECT_EQ(frame_shown(), 3);
    panel.cycle();
    EXPECT_EQ(shared(frame::var::POWER), 1);
}

TEST_F(RadioUnit, Pictures) {
    tokens.set_packed(UNIT.com_upper, 0x2345);
    tokens.set_packed(UNIT.com_lower, 0x1890);
    tokens.set_packed(UNIT.nav_upper, 0x1030);
    tokens.set_packed(UNIT.nav_lower, 0x0800);
    tokens.set_packed(tok::TRANSPONDER_CODE, 0x7000);
    tokens.set_packed(tok::ADF_FREQUENCY, 0x0345);
    tokens.set_packed(tok::ADF_FREQUENCY_EXTRA, 0x0105);
    click_middle(UNIT.module, COM_SELECT_AREA);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(rmu(), MODULE_SOURCE_DIR "/golden/com_selected.png"));
    tokens.set_packed(tok::TRANSPONDER_CODE, 0x0200);
    click_middle(UNIT.module, XPDR_SELECT_AREA);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(rmu(), MODULE_SOURCE_DIR "/golden/transponder_selected.png"));
    tokens.set_number(tok::MASTER_BATTERY, 0);
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(rmu(), MODULE_SOURCE_DIR "/golden/unpowered.png"));
}

}  // namespace
