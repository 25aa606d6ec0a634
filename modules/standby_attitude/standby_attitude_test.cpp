// The standby instrument: its declaration, the sphere, tapes, drum, heading strip and
// roll pointer against their tokens, the readouts, the power cover that leaves the knob
// in view, the knob's repeating clicks, the first-draw reset and its pictures.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "elements.h"
#include "geometry.h"
#include "host/conventions.h"
#include "panel_test.h"

namespace {

using namespace standby_attitude;
using panel_test::Picture;
using panel_test::Row;
namespace tok = frame::tok;
namespace evt = frame::evt;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GAUGE = "standby_attitude";

struct StandbyStarted : panel_test::PanelFixture {
    void SetUp() override {
        start({"panel_state", GAUGE});
        tokens.set_number(tok::MASTER_BATTERY, 1);
        tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    }
    host::Gauge& standby() { return gauge(GAUGE); }
};

struct Standby : StandbyStarted {
    void SetUp() override {
        StandbyStarted::SetUp();
        panel.cycle(2);  // past the first draw; power back on
    }
    struct Attitude {
        double pitch = 0, bank = 0, speed = 0, altitude = 0, heading = 0, baro = 1013;
    };
    void fly(const Attitude& a) {
        tokens.set_number(tok::PITCH, a.pitch);
        tokens.set_number(tok::BANK, a.bank);
        tokens.set_number(tok::AIRSPEED, a.speed);
        tokens.set_number(tok::ALTITUDE, a.altitude);
        tokens.set_number(tok::HEADING, a.heading);
        tokens.set_number(tok::BARO_HPA, a.baro);
        panel.cycle();
    }
};

TEST_F(Standby, DeclaresTheElementTable) {
    EXPECT_EQ(standby().width(), 132);
    EXPECT_EQ(standby().height(), 132);
    ASSERT_EQ(standby().elements().size(), element::COUNT);
    fly({.altitude = 12345, .baro = 1013});
    panel_test::expect_elements(standby(),
                                {
                                    Row{element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {132, 132}},
                                    Row{element::SPHERE, frame::KIND_SPRITE, 0x1200, {65, 64}, {141, 141}},
                                    Row{element::SPEED_TAPE, frame::KIND_MOVING_IMAGE, 0x1500, {17, 26}, {15, 360}},
                                    Row{element::ALTITUDE_TAPE, frame::KIND_MOVING_IMAGE, 0x1800, {99, 26}, {15, 1831}},
                                    Row{element::LAST_TWO_DRUM, frame::KIND_MOVING_IMAGE, 0x1600, {106, 60}, {9, 93}},
                                    Row{element::HEADING_STRIP, frame::KIND_MOVING_IMAGE, 0x2000, {43, 100}, {403, 12}},
                                    Row{element::ROLL_POINTER, frame::KIND_NEEDLE, 0x1400, {65, 64}, {35, 7}},
                                    Row{element::HUNDREDS, "123", {90, 58}, {44, 15}},
                                    Row{element::BARO_SETTING, "1013", {73, 13}, {61, 14}},
                                    Row{element::HPA_LABEL, "HPA", {95, 13}, {39, 14}},
                                    Row{element::COVER, frame::KIND_ICON, 0x2200, {16, 16}, {100, 99}, 2},
                                });
    struct Window {
        std::uint32_t image;
        int width, height;
    } const windows[] = {{0x1201, 101, 100}, {0x1501, 15, 73}, {0x1801, 15, 73}, {0x1601, 9, 13}, {0x2001, 43, 12}};
    for (const Window& w : windows) {
        SCOPED_TRACE(testing::Message() << std::hex << w.image);
        const host::Image* image = standby().images().find(w.image);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), w.width);
        EXPECT_EQ(image->height(), w.height);
    }
    EXPECT_FALSE(standby().images().holds(0x2201)) << "the cover's second image does not exist";
    panel_test::expect_declared_flags(standby());
}

TEST_F(Standby, DeclaresItsMappingData) {
    panel_test::expect_sprites(standby(),
                               {{element::SPHERE, 0, 2.13333333333333, -1, frame::TOKEN_NONE, tok::PITCH, tok::BANK}});
    panel_test::expect_travels(standby(),
                               {
                                   {element::SPEED_TAPE, 0, 0, 360, 0, frame::TOKEN_NONE, tok::AIRSPEED},
                                   {element::ALTITUDE_TAPE, 0, 0, 43900, 0, frame::TOKEN_NONE, tok::ALTITUDE},
                                   {element::LAST_TWO_DRUM, 0, 0, 99, 0, frame::TOKEN_NONE, tok::ALTITUDE},
                                   {element::HEADING_STRIP, 0, 359, 0, 0, tok::HEADING, frame::TOKEN_NONE},
                               });
    panel_test::expect_needles(
        standby(),
        {{element::ROLL_POINTER, {2, 3}, frame::TOKEN_NONE, {{35, 46, 0, 0}, {65, 30, 60, 0}, {96, 45, 120, 0}}}});

    struct Style {
        std::size_t element;
        std::uint32_t colour, background, token;
    } const styles[] = {
        {element::HUNDREDS, 0x00FF00, 0x80FFFF, tok::ALTITUDE},
        {element::BARO_SETTING, 0xFEF8AB, 0x80FFFF, tok::BARO_HPA},
        {element::HPA_LABEL, 0xFFFFFF, 0x4080FF, frame::TOKEN_NONE},
    };
    for (const Style& s : styles)
        panel_test::expect_text_style(
            standby(), {s.element},
            {.font = "Arial Narrow", .colour = s.colour, .background = s.background, .token = s.token});
}

TEST_F(Standby, DeclaresTheKnobHalvesAsRepeatingAreas) {
    panel_test::expect_area_rows(standby(), {{{90, 96, 17, 31}, frame::CURSOR_DOWN_ARROW, frame::TRIGGER_LEFT_REPEAT},
                                             {{114, 95, 16, 31}, frame::CURSOR_UP_ARROW, frame::TRIGGER_LEFT_REPEAT}});
}

// Sphere, tapes and heading strip pass their tokens through unchanged; the host clamps.
TEST_F(Standby, MovingPartsPassTheirTokensThrough) {
    struct Case {
        Attitude a;
    } const cases[] = {
        {{.pitch = -8, .bank = 25, .speed = 210, .altitude = 4950, .heading = 95}},
        {{.pitch = 40, .bank = -179, .speed = 450, .altitude = 50000, .heading = 359.5}},
        {{.pitch = 0, .bank = 0, .speed = -5, .altitude = -600, .heading = -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.altitude);
        fly(c.a);
        EXPECT_EQ(value(GAUGE, element::SPHERE, 0), 0);
        EXPECT_EQ(value(GAUGE, element::SPHERE, 1), c.a.pitch);
        EXPECT_EQ(value(GAUGE, element::SPHERE, 2), c.a.bank);
        EXPECT_EQ(value(GAUGE, element::SPEED_TAPE, 1), c.a.speed);
        EXPECT_EQ(value(GAUGE, element::ALTITUDE_TAPE, 1), c.a.altitude);
        EXPECT_EQ(value(GAUGE, element::HEADING_STRIP, 0), c.a.heading);
        for (std::size_t e : {element::SPEED_TAPE, element::ALTITUDE_TAPE, element::LAST_TWO_DRUM})
            EXPECT_EQ(value(GAUGE, e, 0), 0) << e;
        EXPECT_EQ(value(GAUGE, element::HEADING_STRIP, 1), 0);
    }
}

// Bank + 60, held to 0 .. 120; it reads the module's own bank record.
TEST_F(Standby, RollPointerClamps) {
    struct Case {
        double bank, value;
    } const cases[] = {{0, 60},    {30, 90},  {59.5, 119.5}, {60, 120}, {70, 120},
                       {180, 120}, {-30, 30}, {-60, 0},      {-70, 0},  {-60.25, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        fly({.bank = c.bank});
        EXPECT_EQ(value(GAUGE, element::ROLL_POINTER), c.value);
    }
    fly({.bank = NaN});
    EXPECT_TRUE(std::isnan(value(GAUGE, element::ROLL_POINTER)));
}

// The hundreds print with "%3.0f" and the drum rolls the floating remainder, whose sign
// follows the altitude (so below zero the host holds the drum at its 00 end).
TEST_F(Standby, AltitudeReadout) {
    struct Case {
        double altitude;
        const char* hundreds;
        double drum;
    } const cases[] = {
        {12345, "123", 45}, {950, "  9", 50},    {0, "  0", 0},       {99.75, "  0", 99.75},
        {100, "  1", 0},    {43900, "439", 0},   {99999, "999", 99},  {-250, " -2", -50},
        {-50, "  0", -50},  {-100, " -1", -0.0}, {-1234, "-12", -34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        fly({.altitude = c.altitude});
        EXPECT_EQ(text(GAUGE, element::HUNDREDS), c.hundreds);
        EXPECT_NEAR(value(GAUGE, element::LAST_TWO_DRUM, 1), c.drum, 1e-3);
    }
    // The altitude passes through single precision before the hundreds are taken.
    fly({.altitude = 9999.9999});
    EXPECT_EQ(text(GAUGE, element::HUNDREDS), "100");
    fly({.altitude = NaN});
    EXPECT_EQ(text(GAUGE, element::HUNDREDS), "nan");
    EXPECT_TRUE(std::isnan(value(GAUGE, element::LAST_TWO_DRUM, 1)));
}

TEST_F(Standby, BarometricSetting) {
    struct Case {
        double hpa;
        const char* shown;
    } const cases[] = {{1013, "1013"}, {1013.25, "1013"}, {998.4, " 998"}, {1050.7, "1051"},
                       {0, "   0"},    {-3, "  -3"},      {1e39, " inf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpa);
        fly({.baro = c.hpa});
        EXPECT_EQ(text(GAUGE, element::BARO_SETTING), c.shown);
        EXPECT_EQ(text(GAUGE, element::HPA_LABEL), "HPA");
    }
}

TEST_F(Standby, EveryCallbackButTheRollPointerAndCoverSetsBright) {
    fly({});
    for (std::size_t e = 1; e < element::COUNT; ++e) {
        const bool expected = e != element::ROLL_POINTER && e != element::COVER;
        EXPECT_EQ(bright(GAUGE, e), expected) << "element " << e;
    }
}

TEST_F(Standby, PowerCoverLeavesTheKnobAndBezelInView) {
    fly({.pitch = -5, .bank = 10, .speed = 150, .altitude = 3000});
    EXPECT_TRUE(hidden(GAUGE, element::COVER));
    const Picture powered(standby());

    panel.set_shared(frame::var::POWER, 0);
    panel.draw(standby());
    EXPECT_FALSE(hidden(GAUGE, element::COVER));
    EXPECT_EQ(image(GAUGE, element::COVER), 0x2200);
    const Picture unpowered(standby());
    // The face inside the bezel goes dark; the knob (inside the cover's box too), the
    // bezel and its labels stay as they were.
    for (auto [x, y] : {std::pair{65, 45}, {24, 62}, {60, 106}})
        EXPECT_NE(powered.at(x, y), unpowered.at(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{100, 100}, {110, 111}, {120, 120}, {5, 60}, {32, 125}})
        EXPECT_EQ(powered.at(x, y), unpowered.at(x, y)) << x << "," << y;

    panel.set_shared(frame::var::POWER, 2);
    panel.draw(standby());
    EXPECT_TRUE(hidden(GAUGE, element::COVER)) << "any power but 0 uncovers the face";
}

// Each half sends its event and then the click, powered or not; held, it repeats at the
// host's rate with a click each time.
TEST_F(Standby, KnobHalvesStepTheBarometricSetting) {
    struct Case {
        const char* what;
        frame::Rect area;
        std::uint32_t event;
    } const cases[] = {{"left half", BARO_DOWN_AREA, evt::BARO_DOWN}, {"right half", BARO_UP_AREA, evt::BARO_UP}};
    for (const Case& c : cases) {
        for (std::int32_t power : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.what << ", power " << power);
            tokens.set_number(tok::MASTER_BATTERY, power);
            panel.cycle();
            ASSERT_EQ(panel_test::PanelFixture::shared(frame::var::POWER), power);
            ASSERT_TRUE(panel.press(standby(), {c.area.x + c.area.width / 2, c.area.y + c.area.height / 2}));
            EXPECT_EQ(panel_test::events(panel), (panel_test::Events{{c.event, 0}}));
            EXPECT_EQ(panel_test::sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});
            int repeats = 0, sounds = 0;
            constexpr int HELD = host::REPEAT_DELAY_CYCLES + 3;
            for (int i = 0; i < HELD; ++i) {
                panel.cycle();
                for (const host::SentEvent& e : panel.events()) repeats += e.id == c.event && e.value == 0;
                sounds += static_cast<int>(panel_test::sounds(panel, host::SoundCall::Play).size());
            }
            panel.release();
            EXPECT_EQ(repeats, HELD - host::REPEAT_DELAY_CYCLES + 1);
            EXPECT_EQ(sounds, repeats);
            panel.cycle();
            EXPECT_TRUE(panel.events().empty()) << "released";
        }
    }
}

// The first draw writes 0 to power, after the panel-state module set it; the next
// update sets it again and later draws leave it.
TEST_F(StandbyStarted, FirstDrawWritesPowerZeroOnce) {
    panel.cycle();
    EXPECT_EQ(shared(frame::var::POWER), 0);
    EXPECT_FALSE(hidden(GAUGE, element::COVER));
    panel.cycle();
    EXPECT_EQ(shared(frame::var::POWER), 1);
    EXPECT_TRUE(hidden(GAUGE, element::COVER));
    panel.draw(standby());
    EXPECT_EQ(shared(frame::var::POWER), 1);
}

// The artwork agrees with the host's mapping: the horizon moves with pitch and turns
// with bank, the roll pointer's tip stands on the arc's marks, and the tapes and the
// heading strip show the mark one step from the read row where it belongs.
TEST_F(Standby, MovingPartsStandOnTheirMarks) {
    auto sky = [](Picture::Rgba c) { return c.b > c.r + 60; };
    auto ground = [](Picture::Rgba c) { return c.r > c.b + 30; };
    auto white = [](Picture::Rgba c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    {
        fly({});
        const Picture p(standby());
        EXPECT_TRUE(sky(p.at(36, 58)));
        EXPECT_TRUE(ground(p.at(36, 70)));
    }
    {
        fly({.pitch = -10});  // nose up: the horizon drops 10 x 32/15 pixels
        const Picture p(standby());
        EXPECT_TRUE(sky(p.at(36, 82)));
        EXPECT_TRUE(ground(p.at(36, 89)));
    }
    {
        // The sphere turns clockwise with bank: the horizon is lower on the right.
        fly({.pitch = -10, .bank = 20});
        const Picture p(standby());
        EXPECT_TRUE(sky(p.at(86, 88)));
        EXPECT_TRUE(ground(p.at(36, 80)));
    }
    for (double bank : {-60.0, -30.0, 0.0, 30.0, 60.0}) {
        SCOPED_TRACE(bank);
        fly({.bank = bank});
        const Picture p(standby());
        const double a = roll_angle(bank + ROLL_OFFSET) * std::numbers::pi / 180.0;
        const double r = ROLL_TIP - 3.5;  // inside the pointer's triangle, near its tip
        EXPECT_TRUE(white(p.at(static_cast<int>(std::floor(ROLL_PIVOT.x + r * std::cos(a))),
                               static_cast<int>(std::floor(ROLL_PIVOT.y + r * std::sin(a))))));
    }
    {
        fly({.speed = 180, .altitude = 12000, .heading = 40});
        const Picture p(standby());
        // Marks are drawn on whole pixels and seen through travels of a fraction of one:
        // the brightest of the rows (columns) round the mark's place.
        auto mark = [](Picture::Rgba c) { return c.r > 120 && c.g > 120 && c.b > 120; };
        auto white_row = [&](int x, double y) {
            const int row = static_cast<int>(std::floor(y));
            return mark(p.at(x, row - 1)) || mark(p.at(x, row)) || mark(p.at(x, row + 1));
        };
        auto white_column = [&](double x, int y) {
            const int column = static_cast<int>(std::floor(x));
            return mark(p.at(column - 1, y)) || mark(p.at(column, y)) || mark(p.at(column + 1, y));
        };
        // 190 knots one step above the read row, on the tape's right edge.
        EXPECT_TRUE(white_row(SPEED.at.x + 14, SPEED.at.y + SPEED.seen_at(180, 190)));
        EXPECT_FALSE(white_row(SPEED.at.x + 14, SPEED.at.y + SPEED.seen_at(180, 185)));
        // 12500 feet, labelled, above the readout box; its mark on the tape's left edge.
        EXPECT_TRUE(white_row(ALTITUDE.at.x + 1, ALTITUDE.at.y + ALTITUDE.seen_at(12000, 12500)));
        // 50 degrees right of the index, at the strip's top edge.
        EXPECT_TRUE(white_column(HEADING.at.x + HEADING.seen_at(40, 50), HEADING.at.y + 1));
        EXPECT_FALSE(white_column(HEADING.at.x + HEADING.seen_at(40, 52.5), HEADING.at.y + 1));
    }
}

TEST_F(Standby, Pictures) {
    struct Case {
        const char* name;
        Attitude a;
        std::int32_t power;
    } const cases[] = {
        {"level", {.speed = 160, .altitude = 2000, .heading = 0, .baro = 1013}, 1},
        {"climbing_left_turn",
         {.pitch = -8, .bank = 25, .speed = 210, .altitude = 12345, .heading = 287, .baro = 998},
         1},
        {"unpowered", {.pitch = -8, .bank = 25, .speed = 210, .altitude = 12345, .heading = 287, .baro = 998}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fly(c.a);
        panel.set_shared(frame::var::POWER, c.power);
        panel.draw(standby());
        EXPECT_TRUE(panel_test::matches_golden(standby(), MODULE_SOURCE_DIR "/golden/" + std::string(c.name) + ".png"));
    }
}

}  // namespace
