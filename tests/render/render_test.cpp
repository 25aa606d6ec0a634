// The renderer, pixel by pixel, on a gauge of known geometry (geometry.h).
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "geometry.h"
#include "host/conventions.h"
#include "host/layout.h"
#include "host/renderer.h"
#include "host/text_fit.h"
#include "panel_test.h"

namespace {

using namespace render_probe;
namespace tok = frame::tok;

// Draws the probe gauge into memory with the host renderer and compares single pixels with colours
// worked out from the known geometry. Most tests set tokens, run a panel cycle so that the
// callbacks see them, draw, and then read pixels and reported faults. Further tests cover reading
// layouts, composing a whole panel by day and night, the real displays under extreme values, and
// loading fonts.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// A pixel split into channels from 0 to 255, so that expected colours can be written plainly and
// compared whole.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// GoogleTest uses this operator to print a mismatched pixel as its channels instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// GREY is the probe's background 0x808080, where 0x80 is 128. CLEAR has zero alpha, as a new cairo
// image surface has before anything is drawn on it.
constexpr Rgba GREY{128, 128, 128, 255}, WHITE{255, 255, 255, 255}, RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255},
    GREEN{0, 255, 0, 255}, MAGENTA{255, 0, 255, 255}, YELLOW{255, 255, 0, 255}, CYAN{0, 255, 255, 255},
    CLEAR{0, 0, 0, 0};

// Holds the last picture, the faults reported while drawing it, and the renderer. at and lit read
// the picture that draw made last, so draw must come first.
class RenderTest : public panel_test::PanelFixture {
protected:
    void SetUp() override {
        panel.load(std::filesystem::path(PANEL_TEST_MODULE_DIR) / "render_probe.so");
        panel.start();
    }

    // Sets the tokens, runs a cycle and draws the gauge.
    void draw(std::initializer_list<std::pair<std::uint32_t, double>> values, host::DrawOptions options = {}) {
        // Token values last from one draw to the next within a test, so only those being changed
        // need to be passed.
        for (auto [token, value] : values) tokens.set_number(token, value);
        // The cycle must come before the drawing: it is what brings the new token values to the
        // gauge's elements.
        panel.cycle();
        // A fresh surface starts fully transparent, so nothing of an earlier picture can satisfy a
        // check.
        surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE));
        cairo_t* cr = cairo_create(surface_.get());
        faults_ = renderer_.draw(cr, gauge("render_probe"), options);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixel memory is read directly, otherwise pending
        // drawing may be missing from it.
        cairo_surface_flush(surface_.get());
    }

    // x and y must lie from 0 to SIZE - 1. ARGB32 keeps a pixel in one native-endian 32-bit word
    // with alpha on top, so 0xFF808080 splits into 128, 128, 128, 255. Colour channels are
    // premultiplied by alpha, which makes no difference for opaque pixels.
    Rgba at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        // The stride is in bytes, so the address is formed on the byte pointer before the cast to
        // a 32-bit pixel.
        const auto p =
            *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_.get()) + x * 4);
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
    }

    // Lets a unique_ptr give up its cairo reference, so replacing or dropping a picture also frees
    // it.
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    // Lit pixels (red channel above 200) in a box.
    int lit(frame::Point at_, int width, int height) const {
        // The grey background has red 128, below the limit of 200, so it adds nothing, while white
        // text does.
        int n = 0;
        for (int y = at_.y; y < at_.y + height; ++y)
            for (int x = at_.x; x < at_.x + width; ++x) n += at(x, y).r > 200;
        return n;
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    // Replaced by every draw, so it describes the latest picture only.
    std::vector<host::DrawFault> faults_;
    host::Renderer renderer_;
};

// One token value, the pixel to look at in gauge coordinates, and the colour expected there.
struct PixelCase {
    const char* what;
    double value;
    int x, y;
    Rgba expected;
};

TEST_F(RenderTest, NeedlePointsAtTablePointsInterpolatesAndContinuesBeyondTheEnds) {
    // The table runs at 9 degrees per unit. Value 30 is 10 past the end, so 90 degrees beyond
    // left, which is up; -10 is 90 degrees before right, which is up as well. At value 5 the pixel
    // (10, 10) from the pivot is about 14 away, inside the needle's length of 20. At 1e308 the
    // angle exceeds what a double can hold, so the background must show.
    const PixelCase cases[] = {
        {"first point: right", 0, PIVOT.x + 15, PIVOT.y, WHITE},
        {"second point: down", 10, PIVOT.x, PIVOT.y + 15, WHITE},
        {"halfway between: 45 degrees", 5, PIVOT.x + 10, PIVOT.y + 10, WHITE},
        {"halfway, not along the first point", 5, PIVOT.x + 15, PIVOT.y, GREY},
        {"last point: left", 20, PIVOT.x - 15, PIVOT.y, WHITE},
        {"beyond the last point, at the last segment's rate: up", 30, PIVOT.x, PIVOT.y - 15, WHITE},
        {"below the first point, at the first segment's rate: up", -10, PIVOT.x, PIVOT.y - 15, WHITE},
        {"not a number: drawn nowhere", NaN, PIVOT.x + 15, PIVOT.y, GREY},
        {"infinity: drawn nowhere", INF, PIVOT.x, PIVOT.y - 15, GREY},
        {"so far beyond the table that the direction overflows: nowhere", 1e308, PIVOT.x - 15, PIVOT.y, GREY},
        {"so far beyond the table that the direction overflows: nowhere", 1e308, PIVOT.x, PIVOT.y - 15, GREY},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        draw({{tok::AIRSPEED, c.value}});
        EXPECT_EQ(at(c.x, c.y), c.expected);
    }
}

TEST_F(RenderTest, NeedleAngleTurnsTheShortWayBetweenNeighbours) {
    // Points at 350 and 10 degrees: halfway is 0, not 180.
    frame::NeedlePoint points[] = {{100, -17, 0, 0}, {100, 17, 10, 0}};
    // Value initialisation leaves the pivot at (0, 0), so the coordinates of the points are
    // themselves directions from it.
    frame::Needle needle{};
    needle.points = points;
    needle.point_count = 2;
    // The two directions are about -9.65 and +9.65 degrees. The short way between them covers 19.3
    // degrees through 0, while the long way would put the midpoint at 180.
    EXPECT_NEAR(host::Renderer::needle_angle(needle, 5), 0.0, 1e-9);
    EXPECT_NEAR(host::Renderer::needle_angle(needle, 10), std::atan2(17, 100) * 180 / M_PI, 1e-9);
}

TEST_F(RenderTest, NeedleAngleTurnsClockwiseBetweenOppositePoints) {
    // Up at 0 and down at 10, whichever comes first: halfway points right, as a dial
    // rising clockwise does (the clock's hour hand from noon to six).
    for (int sign : {1, -1}) {
        // Sign 1 starts at the upper point and sign -1 at the lower one. The difference is 180
        // degrees both ways round, so the short-way rule alone cannot choose a direction.
        SCOPED_TRACE(sign);
        frame::NeedlePoint points[] = {{0, -20 * sign, 0, 0}, {0, 20 * sign, 10, 0}};
        frame::Needle needle{};
        needle.points = points;
        needle.point_count = 2;
        EXPECT_NEAR(host::Renderer::needle_angle(needle, 0), -90.0 * sign, 1e-9);
        EXPECT_NEAR(host::Renderer::needle_angle(needle, 5), -90.0 * sign + 90.0, 1e-9);
        // The angle runs on without being wrapped: for sign -1 it goes 90, 180, 270, not back to
        // -90. Code comparing these angles must allow for values above 180.
        EXPECT_NEAR(host::Renderer::needle_angle(needle, 10), -90.0 * sign + 180.0, 1e-9);
    }
}

TEST_F(RenderTest, MovingImageTravelsFromTopEdgeToBottomEdgeClampedOutside) {
    // Column 5 keeps clear of the green frame in column 0, and bottom is the last of the window's
    // 20 rows.
    const int x = TAPE_AT.x + 5, top = TAPE_AT.y, bottom = TAPE_AT.y + 19;
    // The image is 40 high and the window 20, so it travels 20 rows. At the minimum rows 0 to 19
    // show, at the middle 10 to 29, and at the maximum 20 to 39. The red and blue end rows
    // therefore appear at the two extremes and not between them.
    const PixelCase cases[] = {
        {"minimum: image top on window top", TAPE_MIN, x, top, RED},
        {"minimum: rest of the image below", TAPE_MIN, x, bottom, WHITE},
        {"maximum: image bottom on window bottom", TAPE_MAX, x, bottom, BLUE},
        {"maximum: image top above the window", TAPE_MAX, x, top, WHITE},
        {"middle: neither end shows", (TAPE_MIN + TAPE_MAX) / 2, x, top, WHITE},
        {"middle: neither end shows (bottom)", (TAPE_MIN + TAPE_MAX) / 2, x, bottom, WHITE},
        {"above the maximum: clamped", 2 * TAPE_MAX, x, bottom, BLUE},
        {"below the minimum: clamped", TAPE_MIN - 50, x, top, RED},
        {"clipped to the window: nothing below it", TAPE_MIN, x, bottom + 1, GREY},
        {"window pixels drawn over the image", TAPE_MIN, TAPE_AT.x, top, GREEN},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        draw({{tok::ALTITUDE, c.value}});
        EXPECT_EQ(at(c.x, c.y), c.expected);
    }
}

TEST_F(RenderTest, ImageSmallerThanItsWindowMovesInsideIt) {
    // Column 2 lies inside the 4-pixel square and beside the green frame column.
    const int x = SMALL_AT.x + 2;
    draw({{tok::ALTITUDE, TAPE_MIN}});
    EXPECT_EQ(at(x, SMALL_AT.y), MAGENTA);
    EXPECT_EQ(at(x, SMALL_AT.y + 4), GREY);
    draw({{tok::ALTITUDE, TAPE_MAX}});
    // The travel is window height less image height, here 20 - 4 = 16, so at the maximum the
    // square fills rows 16 to 19 and row 15 is background. For the tall tape the same difference
    // is negative, which is why that image moves up and this one down.
    EXPECT_EQ(at(x, SMALL_AT.y + 19), MAGENTA);
    EXPECT_EQ(at(x, SMALL_AT.y + 15), GREY);
    EXPECT_EQ(at(x, SMALL_AT.y), GREY);
    draw({{tok::ALTITUDE, (TAPE_MIN + TAPE_MAX) / 2}});
    EXPECT_EQ(at(x, SMALL_AT.y + 9), MAGENTA);  // top at (20 - 4) / 2 = 8
    EXPECT_EQ(at(x, SMALL_AT.y + 7), GREY);
}

TEST_F(RenderTest, SpriteShiftsAlongItsOwnAxesThenTurnsCounterClockwise) {
    // The red mark sits 10..13 right of the texture centre, 2 above to 1 below it.
    const int cx = TEXTURE_CENTRE.x, cy = TEXTURE_CENTRE.y;
    // Shifts and turn for the sprite, with the pixel that must then be red.
    struct Case {
        const char* what;
        double x, y, turn;
        int px, py;
    } cases[] = {
        {"unshifted", 0, 0, 0, cx + 11, cy},
        {"positive x moves the content left", 5, 0, 0, cx + 6, cy},
        {"positive y moves the content up", 0, 5, 0, cx + 11, cy - 5},
        {"turned 90 degrees counter-clockwise: right goes up", 0, 0, 90, cx, cy - 11},
        {"shifted along the texture's axis, then turned", 5, 0, 90, cx, cy - 6},
        {"turned -90: right goes down", 0, 0, -90, cx, cy + 11},
    };
    // In the combined case the shift brings the mark's sample from 11 to 6 right of the centre,
    // and the turn then lifts it to 6 above. Turning first and shifting left afterwards would put
    // the mark 4 to 7 pixels left of the centre, and the checked pixel would be white.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw({{tok::PITCH, c.x}, {tok::BANK, c.y}, {tok::HEADING, c.turn}});
        EXPECT_EQ(at(c.px, c.py), RED);
    }
}

TEST_F(RenderTest, IconDrawsImagePlusIndexOrNothing) {
    const int x = ICON_AT.x + 5, y = ICON_AT.y + 5;
    // Two limits apply: the index must be from 0 up to but not including the count of 3, and an
    // image must exist for it. Index 2 passes the first and fails the second, since the artwork
    // has 0x500 and 0x501 but no 0x502. In each refused case the background shows through.
    const PixelCase cases[] = {
        {"index 0", 0, x, y, YELLOW},
        {"index 1", 1, x, y, CYAN},
        {"truncated toward zero", 1.9, x, y, CYAN},
        {"within the count, image not held", 2, x, y, GREY},
        {"at the count", 3, x, y, GREY},
        {"beyond the count", 9, x, y, GREY},
        {"negative", -1, x, y, GREY},
        {"not a number", NaN, x, y, GREY},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        draw({{tok::SELECTED_HEADING, c.value}});
        EXPECT_EQ(at(c.x, c.y), c.expected);
    }
}

TEST_F(RenderTest, HiddenIsNotDrawnAndNightLightingDimsAllButBright) {
    const int x = FLAG_AT.x + 4, y = FLAG_AT.y + 4;
    // Token value 1 hides the square, 0 shows it plainly and 2 marks it bright, as the probe's
    // flag callback decides.
    draw({{tok::SELECTED_ALTITUDE, 1}});
    EXPECT_EQ(at(x, y), GREY) << "hidden";
    draw({{tok::SELECTED_ALTITUDE, 0}});
    EXPECT_EQ(at(x, y), WHITE);
    draw({{tok::SELECTED_ALTITUDE, 0}}, {.night = true});
    const Rgba dimmed = at(x, y);
    EXPECT_LT(dimmed.r, 100) << dimmed;
    // Dimming must darken the colour and leave the pixel opaque; lowering alpha instead would let
    // whatever lies behind the gauge show through.
    EXPECT_EQ(dimmed.a, 255);
    draw({{tok::SELECTED_ALTITUDE, 2}}, {.night = true});
    EXPECT_EQ(at(x, y), WHITE) << "bright";
}

// Values a simulator or module may produce that cannot be drawn, or only just: the
// element draws what it can, and every element after it is drawn as always.
TEST_F(RenderTest, AValueThatCannotBeDrawnStaysInItsElement) {
    // Exactly one token takes an extreme value in each case, so a failure points to the element
    // that token drives.
    struct Case {
        const char* what;
        std::uint32_t token;
        double value;
    } cases[] = {
        {"needle far beyond its table", tok::AIRSPEED, 1e308},
        {"needle far below its table", tok::AIRSPEED, -1e308},
        {"tape far out", tok::ALTITUDE, 1e308},
        {"tape far out the other way", tok::ALTITUDE, -1e308},
        {"sprite shifted far across", tok::PITCH, 1e308},
        {"sprite shifted far down", tok::BANK, -1e308},
        {"sprite shifted just past what is drawn", tok::BANK, host::MAX_DRAW_OFFSET * 1.01},
        {"sprite turned many times", tok::HEADING, 1e308},
        {"sprite turned by infinity", tok::HEADING, INF},
        {"sprite shift the smallest number", tok::PITCH, 5e-324},
        {"icon index huge", tok::SELECTED_HEADING, 1e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw({{c.token, c.value}});
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(faults_.empty()) << faults_.front().element << ": " << faults_.front().reason;
        EXPECT_EQ(at(FLAG_AT.x + 4, FLAG_AT.y + 4), WHITE) << "the flag square, drawn after it";
        // The limit is low on purpose of staying independent of glyph shapes: it asks that text is
        // there, not what it looks like.
        EXPECT_GT(lit({60, 100}, 30, 12), 5) << "the label, drawn last";
        // Puts the token back to 0, so that the next case does not inherit this one's extreme
        // value.
        draw({{c.token, 0}});
    }
}

TEST_F(RenderTest, TextThatIsNotUtf8ShowsReplacementCharactersAndBreaksNothing) {
    // The position of the ident element in the probe's chain, counting from 0. It must follow any
    // change of order there.
    constexpr std::size_t IDENT = 6;
    // The three texts are malformed in different ways: FF and FE occur in no UTF-8 text, E2 82 is
    // the start of a three-byte character without its end, and ED A0 80 would encode the surrogate
    // U+D800.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"bytes that are no UTF-8", "\xFF\xFE"},
        {"a character cut short", "AB\xE2\x82"},
        {"a surrogate", "\xED\xA0\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tokens.set_text(tok::NAV1_IDENT, c.text);
        draw({});
        EXPECT_TRUE(faults_.empty()) << faults_.front().element << ": " << faults_.front().reason;
        EXPECT_GT(lit(IDENT_AT, 28, 12), 4) << "replacement characters";
        EXPECT_EQ(at(FLAG_AT.x + 4, FLAG_AT.y + 4), WHITE) << "the flag square, drawn after it";
        EXPECT_GT(lit({60, 100}, 30, 12), 5) << "the label, drawn last";
    }

    // Where the text buffer cuts a text, it never cuts a character in half.
    const std::string zhe = "\xD0\x96";
    // The number of text bytes the buffer holds with one byte left over for the terminator.
    // Lengths here count bytes, and the Cyrillic letter takes two.
    const std::size_t room = host::TEXT_BUFFER_SIZE - 1;
    // room - 2 letters and a two-byte character make exactly room bytes, so nothing is cut.
    tokens.set_text(tok::NAV1_IDENT, std::string(room - 2, 'A') + zhe);
    draw({});
    EXPECT_EQ(gauge("render_probe").text(IDENT), std::string(room - 2, 'A') + zhe) << "fits exactly";
    // One letter more makes room + 1 bytes. Only the first byte of the character would fit, so the
    // whole character has to go, leaving room - 1 letters.
    tokens.set_text(tok::NAV1_IDENT, std::string(room - 1, 'A') + zhe);
    draw({});
    EXPECT_EQ(gauge("render_probe").text(IDENT), std::string(room - 1, 'A')) << "cut before the character";
    EXPECT_TRUE(faults_.empty());
}

TEST_F(RenderTest, PureBlackIsTransparent) {
    draw({});
    // Black pixels of the root image leave the surface untouched, so the pixel keeps the zero
    // alpha it started with. The next check, one pixel left of the hole, shows that the
    // transparency ends at its edge.
    EXPECT_EQ(at(HOLE.x + 5, HOLE.y + 5), CLEAR);
    EXPECT_EQ(at(HOLE.x - 1, HOLE.y + 5), GREY);
}

TEST_F(RenderTest, TextIsClippedToItsBox) {
    draw({});
    // The label's box covers columns 60 to 89 and its text is wider than that. Columns 90 to 99
    // must stay plain background; the count stops there because the transparent hole begins at
    // column 100.
    int lit_inside = 0, lit_outside = 0;
    for (int y = 100; y < 112; ++y) {
        for (int x = 60; x < 90; ++x) lit_inside += at(x, y).r > 200;
        for (int x = 90; x < 100; ++x) lit_outside += at(x, y) != GREY;
    }
    // Without this check an empty box would pass the one for spilled pixels.
    EXPECT_GT(lit_inside, 5);
    EXPECT_EQ(lit_outside, 0);
}

// The ink a text reports is where its pixels are; a text that draws nothing has none.
TEST_F(RenderTest, TextInkHoldsTheTextsPixels) {
    constexpr std::size_t IDENT = 6;
    tokens.set_text(tok::NAV1_IDENT, "KVL");
    // The cycle inside draw runs the callback that prints the token into the element, so the ink
    // must be asked for after it.
    draw({});
    const std::optional<host::Box> ink = host::text_ink(renderer_, gauge("render_probe"), IDENT);
    // ASSERT rather than EXPECT, because the box is dereferenced below.
    ASSERT_TRUE(ink);
    int inside = 0, outside = 0;
    for (int y = IDENT_AT.y; y < IDENT_AT.y + 12; ++y)
        for (int x = IDENT_AT.x; x < IDENT_AT.x + 28; ++x) {
            // Text is all that is drawn in this box, so any pixel that is not background belongs
            // to it, faint antialiased edges included.
            if (at(x, y) == GREY) continue;
            // The box may have fractional edges, so a pixel counts as inside when its unit square
            // overlaps the box at all. With x0 at 50.4, pixel 50 covers 50 to 51 and is inside,
            // while pixel 49 ends at 50 and is not.
            const bool in = x + 1 > ink->x0 && x < ink->x1 && y + 1 > ink->y0 && y < ink->y1;
            (in ? inside : outside) += 1;
        }
    // Guards the following check: if no text were drawn, there would be no pixels outside the ink
    // either.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    for (const char* nothing : {"", "   "}) {
        tokens.set_text(tok::NAV1_IDENT, nothing);
        draw({});
        EXPECT_FALSE(host::text_ink(renderer_, gauge("render_probe"), IDENT)) << '"' << nothing << '"';
    }
}

// Drawn into a group (as night lighting draws), whose pixels start at an offset of the
// target, turned images land where they land when drawn straight onto the target.
TEST_F(RenderTest, TurnedImagesLandAlikeInAGroupAndOnTheTarget) {
    // Odd angles and fractional shifts make the edges fall between pixels, where a small
    // difference in placing changes the antialiasing.
    draw({{tok::AIRSPEED, 37}, {tok::PITCH, 0.3}, {tok::BANK, -0.2}, {tok::HEADING, 23}});
    // Paints the gauge as it stands, without another cycle, so both pictures come from the same
    // element values.
    auto drawn = [&](bool group) {
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE));
        cairo_t* cr = cairo_create(s.get());
        // The clip starts at (7, 11), and cairo sizes a group to the clip. The group's own pixel
        // (0, 0) is thus the target's (7, 11), which is the offset under test.
        cairo_rectangle(cr, 7, 11, SIZE - 20, SIZE - 15);
        cairo_clip(cr);
        if (group) cairo_push_group(cr);
        renderer_.draw(cr, gauge("render_probe"));
        if (group) {
            // Popping makes the group the source pattern, and painting it copies it back to the
            // place it was taken from.
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(s.get());
        const unsigned char* data = cairo_image_surface_get_data(s.get());
        // The bytes are copied out because the surface is released when the lambda returns.
        return std::vector<unsigned char>(data, data + cairo_image_surface_get_stride(s.get()) * SIZE);
    };
    // The comparison is exact to the byte, with no tolerance for antialiased edges.
    EXPECT_EQ(drawn(true), drawn(false));
}

TEST_F(RenderTest, WholeGaugesMatchTheirStoredPictures) {
    // The fixture has loaded only the probe, so panel_state is added and the panel started again
    // before the draw, whose cycle then serves both gauges.
    panel.load(panel_test::module_file("panel_state"));
    panel.start();
    // Values away from the ends give each moving element a distinct pose: the needle at 45
    // degrees, the tape 6 rows up and the cyan icon.
    draw({{tok::AIRSPEED, 5}, {tok::ALTITUDE, 30}, {tok::PITCH, 3}, {tok::HEADING, 30}, {tok::SELECTED_HEADING, 1}});
    EXPECT_TRUE(panel_test::matches_golden(gauge("render_probe"), MODULE_SOURCE_DIR "/golden/render_probe.png"));
    EXPECT_TRUE(panel_test::matches_golden(gauge("panel_state"), MODULE_SOURCE_DIR "/golden/panel_state.png"));
}

TEST(Layout, BadLayoutsNameFileLineAndValue) {
    const auto dir = std::filesystem::temp_directory_path() / "layout_test";
    std::filesystem::create_directories(dir);
    // These three lines precede most of the layouts below, so a table appended to them begins on
    // the fourth line. The numbers in the expected messages count from there.
    const std::string panel = "[panel]\nwidth = 10\nheight = 10\n";
    const std::string gauge = panel + "[[gauge]]\nmodule = \"a\"\n";  // [[gauge]] on line 4, module on 5
    // A layout text and a part of the message it must be refused with. The part begins with the
    // line to be blamed where one is known: with gauge as prefix, x is on 6 and y on 7, so a bad y
    // must report 7.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"[panel]\nwidth = 10\n", ":1: [panel] needs 'height'"},
        {"[panel]\nwidth = 10\nheight = \"tall\"\n", ":3: 'height' must be a number"},
        {"[panel]\nwidth = 0\nheight = 10\n", ":2: [panel] 'width' is 0, out of range (1 to 16384)"},
        {"[panel]\nwidth = 10\nheight = 10\nbackground = 2E32\n", ":4: 'background' must be a whole number"},
        {"[panel\n", "layout.toml:1"},
        {"width = 3\n", "no [panel] table"},
        // inside [[gauge]] and [[plate]] tables: the line of the table or of the value
        {panel + "\n[[gauge]]\nx = 1\ny = 2\n", ":5: [[gauge]] needs 'module'"},
        {gauge + "x = 1\ny = \"low\"\n", ":7: 'y' must be a number"},
        {gauge + "x = 1\ny = 2\nscale = -1\n", ":8: [[gauge]] 'scale' is -1, out of range (0.0625 to 16)"},
        {gauge + "x = 1\ny = 2\nscale = 1e-200\n", ":8: [[gauge]] 'scale' is 1e-200, out of range"},
        {gauge + "x = 1\ny = 2\nscale = nan\n", ":8: [[gauge]] 'scale' is nan, out of range"},
        {gauge + "x = 16777316\ny = 2\n", ":6: [[gauge]] 'x' is 16777316, out of range (-16384 to 16384)"},
        {gauge + "x = 1\ny = -inf\n", ":7: [[gauge]] 'y' is -inf, out of range"},
        {panel + "[[plate]]\nx = 0\ny = 0\nwidth = 1e9\nheight = 1\n", ":7: [[plate]] 'width' is 1000000000"},
        {panel + "[[plate]]\nx = 0\ny = nan\nwidth = 1\nheight = 1\n", ":6: [[plate]] 'y' is nan"},
        // a module is a plain name in the module folder
        {panel + "[[gauge]]\nmodule = \"../../lib/evil\"\nx = 1\ny = 2\n", ":5: 'module' must be a plain module name"},
        {panel + "[[gauge]]\nmodule = \"/tmp/evil\"\nx = 1\ny = 2\n", ":5: 'module' must be a plain module name"},
        {panel + "[[gauge]]\nmodule = \"evil.so\"\nx = 1\ny = 2\n", ":5: 'module' must be a plain module name"},
        {panel + "[[gauge]]\nmodule = \"\"\nx = 1\ny = 2\n", ":5: 'module' must be a plain module name"},
        // text the parser must not see: not UTF-8, or non-ASCII where TOML has none
        {panel + "# caf\xE9\n", ":4: the layout is not UTF-8 text"},
        {panel + "x = +\xD0\x96\n", ":4: characters other than ASCII belong only in quotes and comments"},
        {"[\xD0\x96]\n", ":1: characters other than ASCII"},
        {panel + "x = \"\"\"a\\\n  \xD0\x96\"\"\"\n", ":5: a backslash in a string must be followed by an ASCII"},
        {"[panel]\nwidth = 10\nheight = 10\n[[region]]\nname = \"o\"\nx = 5\ny = 0\nwidth = 6\nheight = 2\n",
         ":4: region 'o' is not inside the panel"},
        {"[panel]\nwidth = 10\nheight = 10\n[[region]]\nname = \"o\"\nx = 0\ny = 0\nwidth = 1\nheight = 1\n"
         "[[region]]\nname = \"o\"\nx = 1\ny = 1\nwidth = 1\nheight = 1\n",
         ":10: region name 'o' is empty or taken"},
        {"[panel]\nwidth = 10\nheight = 10\n[[region]]\nx = 0\ny = 0\nwidth = 1\nheight = 1\n",
         "[[region]] needs 'name'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir / "layout.toml";
        // The temporary stream is destroyed at the end of this statement, which writes and closes
        // the file before it is read.
        std::ofstream(file) << c.text;
        try {
            host::read_layout(file);
            // Reached only if read_layout returns, which for these texts is the failure. An
            // exception of a type other than runtime_error is not caught here and fails the test
            // as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 can match at the start alone, so this demands that the message
            // begins with the file's path.
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ":", 0), 0u) << e.what();
        }
    }
}

TEST(Layout, NonAsciiTextInQuotesAndCommentsIsRead) {
    // Covers each place where other characters are allowed: comments, both kinds of single-line
    // and multi-line quotes. The backslash at a line end is accepted here because an ASCII letter
    // follows the indentation; a Cyrillic one there is among the refused layouts above.
    const host::Layout layout = host::parse_layout(
        "# Cockpit \xE2\x80\x94 \xD0\x9A\xD0\xB0\xD0\xB1\xD0\xB8\xD0\xBD\xD0\xB0\n"
        "[panel]\nwidth = 10 # \xD0\xA8\nheight = 10\nname = \"\xD0\x96\"\nnote = '''\xD0\x96'''\n"
        "more = \"\"\"a\\\n  b \xD0\x96\"\"\"\n",
        "layout.toml");
    // The width is followed by a non-ASCII comment on its own line, so a correct value shows that
    // the comment did not disturb the parsing.
    EXPECT_EQ(layout.width, 10);
}

TEST(Layout, OnlyARegularFileIsReadAsALayout) {
    const auto big = std::filesystem::temp_directory_path() / "layout_too_large.toml";
    std::ofstream{big};
    // Growing an empty file sets its size without writing content, one byte over the limit, so the
    // size alone must cause the refusal.
    std::filesystem::resize_file(big, host::MAX_LAYOUT_BYTES + 1);
    // Each kind needs to be recognised before the content is read: /dev/zero, for one, has no end
    // to read up to.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {std::filesystem::temp_directory_path(), "is a directory, not a layout"},
        {"/dev/zero", "is a device or other special file, not a layout"},
        {big, "larger than the " + std::to_string(host::MAX_LAYOUT_BYTES) + " bytes a layout may have"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        try {
            host::read_layout(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // The whole message is compared, and it has no line in it, since the fault lies with
            // the file and not with its text.
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + message);
        }
    }
    std::filesystem::remove(big);
}

TEST_F(RenderTest, LayoutLeavesOutMissingModulesAndDrawsTheRest) {
    const auto file = std::filesystem::temp_directory_path() / "layout_missing.toml";
    std::ofstream(file) << "[panel]\nwidth = 200\nheight = 150\nbackground = 0x102030\n"
                           "[[plate]]\nx = 0\ny = 100\nwidth = 40\nheight = 50\ncolour = 0x405060\n"
                           "[[gauge]]\nmodule = \"no_such_gauge\"\nx = 0\ny = 0\n"
                           "[[gauge]]\nmodule = \"render_probe\"\nx = 50\ny = 20\n";
    // Collects what the view reports while loading. A missing module is reported here and does not
    // stop the load.
    std::ostringstream err;
    host::PanelView view(panel, renderer_, PANEL_TEST_MODULE_DIR, err);
    view.load(file);
    EXPECT_NE(err.str().find("no_such_gauge"), std::string::npos) << err.str();
    // The cycle in this call gives the gauge its values before the view composes the panel.
    draw({});
    // The caller owns the returned surface and has to destroy it.
    cairo_surface_t* picture = view.draw();
    cairo_surface_flush(picture);
    // Returns the raw word with alpha on top, so an opaque layout colour 0x102030 reads as
    // 0xFF102030.
    auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(picture);
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(picture) + x * 4);
    };
    // The three samples do not overlap: (10, 10) is bare panel, (10, 120) lies in the plate that
    // spans rows 100 to 149, and (165, 25) is the probe's own pixel (115, 5), plain grey.
    EXPECT_EQ(pixel(10, 10), 0xFF102030u) << "background";
    EXPECT_EQ(pixel(10, 120), 0xFF405060u) << "plate";
    EXPECT_EQ(pixel(50 + 115, 20 + 5), 0xFF808080u) << "the gauge at its place";
    cairo_surface_destroy(picture);
}

// At night the panel's lights, as the simulator's panel-light token has them, light the
// plates and the unlit parts of the gauges enough to read; off, they stay dark. Lit
// elements shine alike either way.
TEST_F(RenderTest, AtNightThePanelLightsMakeThePlatesReadable) {
    const auto file = std::filesystem::temp_directory_path() / "layout_night.toml";
    std::ofstream(file) << "[panel]\nwidth = 300\nheight = 150\nbackground = 0x000000\n"
                           "[[plate]]\nx = 0\ny = 100\nwidth = 40\nheight = 50\ncolour = 0xC0C0C0\n"
                           "[[gauge]]\nmodule = \"render_probe\"\nx = 50\ny = 0\n";
    std::ostringstream err;
    host::PanelView view(panel, renderer_, PANEL_TEST_MODULE_DIR, err);
    view.load(file);
    // Night is an option of the view, while the panel lights are a token, so the test can change
    // the lights with night left on.
    view.options.night = true;
    // The two samples taken from one picture.
    struct Seen {
        int plate, dim;  // red of a plate and of an unlit element
    };
    // Sets the lights and the probe's flag token together and runs a cycle before composing, so
    // each call stands for one complete lighting state.
    auto seen = [&](double lights, double bright) {
        draw({{tok::PANEL_LIGHTS, lights}, {tok::SELECTED_ALTITUDE, bright}});
        cairo_surface_t* picture = view.draw();
        cairo_surface_flush(picture);
        auto red = [&](int x, int y) {
            const unsigned char* data = cairo_image_surface_get_data(picture);
            return int(
                *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(picture) + x * 4) >>
                    16 &
                0xFF);
        };
        // By day the plate's red would be 0xC0, which is 192, and the flag square's 255. The gauge
        // stands at x = 50, hence the added offset.
        const Seen s{red(10, 120), red(50 + FLAG_AT.x + 4, FLAG_AT.y + 4)};
        cairo_surface_destroy(picture);
        return s;
    };
    // Both samples use flag value 0, a square that is visible but not bright, so they differ in
    // the panel lights alone.
    const Seen dark = seen(0, 0), lit = seen(1, 0);
    EXPECT_LT(dark.plate, 70);
    EXPECT_LT(dark.dim, 90);
    EXPECT_GT(lit.plate, 110) << "a lit plate reads";
    EXPECT_GT(lit.dim, 150) << "an unlit element under the panel's lights reads";
    EXPECT_LT(lit.dim, 255) << "but is not as bright as a lit one";
    EXPECT_EQ(seen(0, 2).dim, 255) << "bright";
    EXPECT_EQ(seen(1, 2).dim, 255) << "bright";
    // The switch's state only: 0.5 or 2 is no light.
    EXPECT_LT(seen(2, 0).dim, 90);
}

TEST(Layout, TheCockpitNamesItsRegionsInsideThePanel) {
    // Reads the real cockpit layout from the source tree, so renaming one of these regions there
    // fails this test.
    const host::Layout layout = host::read_layout(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
    for (const char* name : {"glareshield", "main", "overhead", "pedestal"}) {
        const host::Region* r = layout.region(name);
        // ASSERT stops the test here, since the region is dereferenced next.
        ASSERT_NE(r, nullptr) << name;
        EXPECT_LE(r->x + r->width, layout.width) << name;
        EXPECT_LE(r->y + r->height, layout.height) << name;
    }
    // An unknown name gives a null pointer rather than an error, so callers have to check the
    // result.
    EXPECT_EQ(layout.region("cabin"), nullptr);
}

// The displays of the panel, with values no instrument shows. Unpowered, each shows its
// cover alone whatever the values; powered, each draws without a fault.
class DisplayFaults : public panel_test::PanelFixture {
protected:
    // The gauge drawn into memory, with the faults the renderer reported.
    std::vector<std::uint32_t> picture(const host::Gauge& g, std::vector<host::DrawFault>& faults) {
        // The surface has the gauge's own size, as the displays differ in theirs.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, g.width(), g.height());
        cairo_t* cr = cairo_create(surface);
        // Assigning replaces the caller's list, so faults of an earlier picture do not carry over.
        faults = renderer_.draw(cr, g);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
        // One contiguous copy is right because an ARGB32 row takes exactly four bytes per pixel,
        // with no padding between rows.
        std::vector<std::uint32_t> pixels(data, data + g.width() * g.height());
        cairo_surface_destroy(surface);
        return pixels;
    }
    host::Renderer renderer_;
};

TEST_F(DisplayFaults, NoValueUncoversAnUnpoweredDisplayOrBreaksAPoweredOne) {
    const char* const displays[] = {"eicas_display", "pfd_display", "eicas_secondary"};
    // panel_state is needed alongside the displays because it computes the power they depend on.
    start({"panel_state", "eicas_display", "pfd_display", "eicas_secondary"});
    // One cycle is not enough to settle: a display writes 0 to power at its first draw, and
    // panel_state puts the computed value back at the next update.
    panel.cycle(2);
    std::map<std::string, std::vector<std::uint32_t>> covered;
    // The reference pictures are taken before any battery token is set, so they show the displays
    // unpowered.
    for (const char* d : displays) {
        std::vector<host::DrawFault> faults;
        covered[d] = picture(gauge(d), faults);
    }
    // A number or a text for one token. An empty text marks a number case, which is how the loop
    // decides which setter to use.
    struct Case {
        const char* what;
        std::uint32_t token;
        double value;
        std::string text = {};
    } cases[] = {
        {"heading", tok::HEADING, 1e308},
        {"heading, negative", tok::HEADING, -1e308},
        {"N1", tok::N1_ENG1, 1e308},
        {"pitch", tok::PITCH, 1e308},
        {"pitch, large", tok::PITCH, 1e12},
        {"bank", tok::BANK, -1e308},
        {"airspeed", tok::AIRSPEED, 1e308},
        {"altitude", tok::ALTITUDE, -1e308},
        {"vertical speed", tok::VERTICAL_SPEED, 1e308},
        {"not a number", tok::ALTITUDE, NaN},
        {"identifier not UTF-8", tok::NAV1_IDENT, 0, "\xFF\xC0\x80"},
        {"identifier cut mid-character", tok::NAV1_IDENT, 0, std::string(254, 'A') + "\xD0\x96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty())
            tokens.set_number(c.token, c.value);
        else
            tokens.set_text(c.token, c.text);
        // Unpowered comes first, so from the second case on it also shows that a display that was
        // powered returns to its cover.
        for (const bool powered : {false, true}) {
            // The pair of values satisfies or fails the power rule: switch 1 with 24 volts gives
            // power, switch 0 with 0 volts does not.
            tokens.set_number(tok::MASTER_BATTERY, powered);
            tokens.set_number(tok::BATTERY_VOLTAGE, powered ? 24 : 0);
            // Two cycles let the changed power and the case's value reach every display before its
            // picture is taken.
            panel.cycle(2);
            for (const char* d : displays) {
                SCOPED_TRACE(std::string(d) + (powered ? ", powered" : ", unpowered"));
                std::vector<host::DrawFault> faults;
                const std::vector<std::uint32_t> pixels = picture(gauge(d), faults);
                EXPECT_TRUE(faults.empty()) << faults.front().element << ": " << faults.front().reason;
                if (!powered) {
                    // The whole picture must equal the reference, so a single pixel of an
                    // instrument showing past the cover is enough to fail.
                    EXPECT_TRUE(pixels == covered[d]) << "the cover alone";
                }
            }
        }
        // Clears the token again, so that each case is tested with its own value and not with a
        // pile of earlier ones.
        if (c.text.empty())
            tokens.set_number(c.token, 0);
        else
            tokens.set_text(c.token, "");
    }
}

}  // namespace

namespace {

TEST(Fonts, AFolderWithOnlySomeOfTheFontsIsRefusedNamingTheMissingOneAndKeepsNothing) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("some_fonts." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Two real fonts are copied so that loading gets under way and then fails on one that is
    // absent, rather than on the first.
    for (const char* font : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        std::filesystem::copy_file(std::filesystem::path(host::DEFAULT_FONT_DIR) / font, dir / font,
                                   std::filesystem::copy_options::overwrite_existing);
    try {
        // The constructor loads the fonts and must throw. No renderer exists afterwards, so its
        // destructor does not run and the faces already loaded have to be released on the way out.
        host::Renderer renderer(dir);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        // The message must begin with the full path of the missing font, which tells the user
        // which file to supply.
        EXPECT_EQ(std::string(e.what()).rfind((dir / "LiberationSansNarrow-Regular.ttf").string() + ": ", 0), 0u)
            << e.what();
    }
    // The faces loaded before the missing one are released (the sanitizer build's leak
    // checker sees them otherwise).
    std::filesystem::remove_all(dir);
}

}  // namespace
