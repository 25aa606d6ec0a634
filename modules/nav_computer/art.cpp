// Navigation computer artwork: two control display units side by side, each a dark
// grey bezel with a near-black screen, six line keys either side of it, a row of small
// keys above it, two rows of function keys and the alphanumeric keypad below; and the
// power cover, the two screens unlit.
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace nav_computer;
using art::Align;
using art::Canvas;
using art::Colour;
using art::Font;

constexpr Colour BODY = art::rgb(0x2e3236);
constexpr Colour BODY_LIGHT = art::rgb(0x4b5157);
constexpr Colour BODY_DARK = art::rgb(0x15171a);
constexpr Colour KEY_FACE = art::rgb(0x3b4046);
constexpr Colour KEY_EDGE = art::rgb(0x0e0f11);
constexpr Colour LEGEND = art::rgb(0xeeeee6);
constexpr Colour UNLIT = art::rgb(0x0a0d0f);

// A key cap: a dark gap round it, a face lit from above and its legend.
void key(const Canvas& c, double x, double y, double w, double h, const std::string& legend, double size,
         Colour colour = LEGEND) {
    c.rounded_rect(x - 0.8, y - 0.8, w + 1.6, h + 1.6, 1.8, KEY_EDGE);
    cairo_t* cr = c.cr();
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.30, 0.32, 0.35);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.17, 0.18, 0.20);
    cairo_set_source(cr, face);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    c.line(x, y + 0.5, x + w, y + 0.5, 1, art::rgb(0x5d646b));
    if (!legend.empty()) c.text_in(x, y + 0.2, w, h, legend, size, colour, Font::SansBold);
}

void glass(const Canvas& c, const frame::Rect& s, Colour colour) {
    c.rounded_rect(s.x - 3, s.y - 3, s.width + 6, s.height + 6, 3, BODY_DARK);
    c.rect(s.x, s.y, s.width, s.height, colour);
    cairo_t* cr = c.cr();
    cairo_pattern_t* sheen = cairo_pattern_create_linear(s.x, s.y, s.x + s.width * 0.6, s.y + s.height);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 0.5, 0.6, 0.7, 0.07);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 0.5, 0.6, 0.7, 0.0);
    cairo_set_source(cr, sheen);
    cairo_rectangle(cr, s.x, s.y, s.width, s.height);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    c.frame_rect(s.x, s.y, s.width, s.height, 1, art::SCREEN_EDGE);
}

// One unit with its left edge at x0.
void unit(const Canvas& c, double x0, const std::vector<std::string>& top_keys) {
    cairo_t* cr = c.cr();
    c.rounded_rect(x0 + 1, 1, UNIT_WIDTH - 2, HEIGHT - 2, 6, BODY_DARK);
    c.rounded_rect(x0 + 2, 2, UNIT_WIDTH - 4, HEIGHT - 4, 5, BODY);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, HEIGHT);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.16);
    cairo_set_source(cr, sheen);
    cairo_new_path(cr);
    cairo_rectangle(cr, x0 + 2, 2, UNIT_WIDTH - 4, HEIGHT - 4);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    c.line(x0 + 7, 2.5, x0 + UNIT_WIDTH - 7, 2.5, 1, BODY_LIGHT);
    for (auto [x, y] : {std::pair{6.0, 6.0}, {194.0, 6.0}, {6.0, 244.0}, {194.0, 244.0}})
        art::overhead::screw(c, {x0 + x, y}, 2.5);

    const frame::Rect screen = x0 == 0 ? LEFT_SCREEN : RIGHT_SCREEN;
    glass(c, screen, art::SCREEN);

    int column = 0;
    for (const std::string& legend : top_keys)
        key(c, x0 + TOP_KEY_X + column++ * TOP_KEY_PITCH, TOP_KEY_Y, TOP_KEY_W, TOP_KEY_H, legend, 5);

    // Line keys either side of the screen.
    for (int i = 0; i < LINE_KEYS; ++i) {
        const double y = LINE_KEY_TOP + i * LINE_KEY_PITCH;
        key(c, x0 + LINE_KEY_LEFT_X, y, LINE_KEY_W, LINE_KEY_H, "", 5);
        key(c, x0 + LINE_KEY_RIGHT_X, y, LINE_KEY_W, LINE_KEY_H, "", 5);
    }

    // Function keys.
    static const char* const functions[2][5] = {{"NAV", "FPL", "PERF", "DTO", "LIST"},
                                                {"MENU", "PREV", "NEXT", "DATA", "EXEC"}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) key(c, x0 + 14 + col * 35, 125 + row * 16, 30, 12, functions[row][col], 6);

    // Keypad: digits on the left, letters on the right.
    static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "+/-"};
    for (int i = 0; i < 12; ++i) key(c, x0 + 14 + (i % 3) * 18, 166 + (i / 3) * 15, 15, 11, digits[i], i == 11 ? 5 : 7);
    key(c, x0 + 14, 226, 24, 11, "CLR", 5.5, art::rgb(0xffc040));
    key(c, x0 + 41, 226, 24, 11, "DEL", 5.5, art::rgb(0xffc040));
    static const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < 30; ++i) {
        const std::string legend = i < 26    ? std::string(1, letters[i])
                                   : i == 26 ? "SP"
                                   : i == 27 ? "/"
                                   : i == 28 ? "BCK"
                                             : "ENT";
        key(c, x0 + 74 + (i % 6) * 19, 166 + (i / 6) * 15, 16, 11, legend, legend.size() > 1 ? 5 : 7);
    }
    c.text(x0 + UNIT_WIDTH / 2.0, 160.5, "NAVIGATION COMPUTER", 4.5, art::rgb(0x9aa0a6), Align::Centre, Font::SansBold);
}

void background(Canvas& c) {
    c.fill(art::rgb(0x141618));
    unit(c, 0, {"DIM", "MSG", "TUNE", "VNAV", "PROG", "BRT"});
    unit(c, UNIT_WIDTH, {"DIM", "MSG", "TUNE", "VNAV", "PROG", "BRT"});
}

// Both screens unlit; between them the key colour lets the bezel show.
void cover(Canvas& c) {
    c.fill(art::KEY);
    for (const frame::Rect& s : {LEFT_SCREEN, RIGHT_SCREEN})
        glass(c, {s.x - COVER_AT.x, s.y - COVER_AT.y, s.width, s.height}, UNLIT);
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(COVER, COVER_WIDTH, COVER_HEIGHT, cover);
}

}  // namespace

ART_PROGRAM(draw)
