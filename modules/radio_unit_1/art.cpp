// Artwork of the radio management units (both units share it): the bezel with its line
// keys on both sides of the screen and the dual tuning knob at the bottom right; the
// lit screen glass with its field rules; the selection frame; the dark glass of the
// unpowered screen. Frequencies, codes and legends are the unit's text elements, drawn
// on the screen glass.
#include <cmath>

#include "art/art.h"
#include "art/display.h"
#include "art/overhead.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace radio_unit;

const art::Colour BEZEL_FACE = art::rgb(0x303438);
const art::Colour RULE = art::rgb(0x28424a);         // the screen's field rules, dim cyan
const art::Colour FRAME_LINE = art::rgb(0x40e8ff);   // the selection frame, cyan
const art::Colour SHADOW = art::rgb(0x060708, 0.7);  // near-black: pure black is the host's key

// A line key: a small dark key in a cut of the bezel.
void line_key(const art::Canvas& c, const frame::Rect& k) {
    const double x = k.x, y = k.y, w = k.width, h = k.height;
    c.rounded_rect(x - 1, y - 1, w + 2, h + 2, 1.5, art::rgb(0x141618));
    c.rounded_rect(x + 0.5, y + 1, w, h, 1.2, SHADOW);
    c.rounded_rect(x, y, w, h, 1.2, art::rgb(0x44494e));
    c.rounded_rect(x + 0.7, y + 0.7, w - 1.4, h - 1.1, 1, art::rgb(0x1d2023));
}

// The exchange mark on a key: an up arrow beside a down arrow.
void exchange_mark(const art::Canvas& c, const frame::Rect& k) {
    const double cx = k.x + k.width / 2.0, cy = k.y + k.height / 2.0;
    cairo_t* cr = c.cr();
    c.set(art::rgb(0xe8e8e0));
    for (const double up : {1.0, -1.0}) {
        const double x = cx - up * 2.4;
        cairo_move_to(cr, x - 1.9, cy + up * 2.1);
        cairo_line_to(cr, x + 1.9, cy + up * 2.1);
        cairo_line_to(cr, x, cy - up * 2.4);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The select mark on a key: a short white bar toward the screen.
void select_mark(const art::Canvas& c, const frame::Rect& k) {
    const double cy = k.y + k.height / 2 + 0.5;  // on a pixel row, for a crisp bar
    c.line(k.x + 3, cy, k.x + k.width - 3, cy, 1.2, art::rgb(0xe0e0d8));
}

// The dual tuning knob: a knurled outer ring round a smaller inner knob.
void tuning_knob(const art::Canvas& c) {
    const double cx = TUNING_KNOB_X, cy = TUNING_KNOB_Y;
    const double outer = TUNING_OUTER_RADIUS, inner = TUNING_INNER_RADIUS;
    c.circle(cx + 0.8, cy + 1.4, outer + 0.6, SHADOW);
    c.shaded_disc(cx, cy, outer, {0.30, 0.31, 0.33}, {0.08, 0.085, 0.09});
    art::radial_ticks(c, {cx, cy}, outer - 3, outer - 0.3, 0, 360, 40, 0.7, art::rgb(0x0b0c0d, 0.8));
    c.ring(cx, cy, outer - 0.3, 0.6, art::rgb(0x070809));
    c.circle(cx, cy, inner + 1.4, art::rgb(0x0c0d0e));
    c.shaded_disc(cx, cy, inner, {0.36, 0.37, 0.39}, {0.10, 0.105, 0.11});
    art::radial_ticks(c, {cx, cy}, inner - 2, inner - 0.2, 0, 360, 24, 0.6, art::rgb(0x0b0c0d, 0.8));
    c.circle(cx, cy, inner * 0.55, art::rgb(0x2a2d30));
}

void background(art::Canvas& c) {
    art::overhead::plate(c, BEZEL_FACE);
    c.frame_rect(1, 1, WIDTH - 2, HEIGHT - 2, 1, art::rgb(0x1c1f22));
    // The screen's recess, a little larger than the glass.
    c.rounded_rect(SCREEN_AT.x - 4, COVER_AT.y - 4, SCREEN_W + 9, SCREEN_H + 9, 3, art::rgb(0x16181b));
    c.rounded_rect(SCREEN_AT.x - 2, COVER_AT.y - 2, SCREEN_W + 5, SCREEN_H + 5, 2, art::rgb(0x0b0d0f));
    c.line(SCREEN_AT.x - 4, SCREEN_AT.y + SCREEN_H + 4.5, SCREEN_AT.x + SCREEN_W + 5, SCREEN_AT.y + SCREEN_H + 4.5, 1,
           art::rgb(0x50565c));  // lit lower lip
    c.rect(COVER_AT.x - 1, COVER_AT.y, SCREEN_W + 1, SCREEN_H + 1, art::SCREEN);

    for (const frame::Rect& k : {COM_EXCHANGE_AREA, NAV_EXCHANGE_AREA}) {
        line_key(c, k);
        exchange_mark(c, k);
    }
    for (const frame::Rect& k : {COM_SELECT_AREA, NAV_SELECT_AREA, XPDR_SELECT_AREA, ADF_SELECT_AREA}) {
        line_key(c, k);
        select_mark(c, k);
    }

    tuning_knob(c);
    // Turn marks either side of the knob.
    c.arc(TUNING_KNOB_X, TUNING_KNOB_Y, TUNING_OUTER_RADIUS + 3, 150, 200, 0.9, art::rgb(0x9a9e9f));
    c.arc(TUNING_KNOB_X, TUNING_KNOB_Y, TUNING_OUTER_RADIUS + 3, -20, 30, 0.9, art::rgb(0x9a9e9f));
    art::overhead::engraved(c, 52, 163, "RMU", 9, art::Align::Centre, art::Font::NarrowBold);
    for (double x : {7.0, WIDTH - 7.0}) art::overhead::fastener(c, {x, 8}, 2.2);
    art::overhead::fastener(c, {7, HEIGHT - 8}, 2.2);
}

// The lit screen: the display glass, faintly backlit, with rules between the fields.
void screen_face(art::Canvas& c) {
    art::display::glass(c, SCREEN_W, SCREEN_H);
    c.set_linear(0, 0, 0, SCREEN_H, {{0, art::rgb(0x1a2a33, 0.35)}, {1, art::rgb(0x0d1519, 0.15)}});
    cairo_paint(c.cr());
    const double ox = SCREEN_AT.x, oy = SCREEN_AT.y;                  // gauge to image
    c.line(81 - ox + 0.5, 16 - oy, 81 - ox + 0.5, 79 - oy, 1, RULE);  // COM | NAV, XPDR | ADF
    c.line(3, 54 - oy + 0.5, SCREEN_W - 3, 54 - oy + 0.5, 1, RULE);   // radios above the codes
    c.line(3, 80 - oy + 0.5, SCREEN_W - 3, 80 - oy + 0.5, 1, RULE);   // codes above the traffic page
}

// The selection frame: a cyan box, open inside so the field shows through.
void selection_frame(art::Canvas& c) { c.frame_rect(0.5, 0.5, FRAME_W - 1, FRAME_H - 1, 1.2, FRAME_LINE); }

// The unpowered screen: the bare glass with a faint reflection across it.
void cover(art::Canvas& c) {
    art::display::glass(c, SCREEN_W, SCREEN_H);
    c.set_linear(0, 0, SCREEN_W, SCREEN_H,
                 {{0, art::rgb(0xffffff, 0.0)}, {0.35, art::rgb(0xffffff, 0.05)}, {0.42, art::rgb(0xffffff, 0.0)}});
    cairo_paint(c.cr());
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(SCREEN_FACE, SCREEN_W, SCREEN_H, screen_face);
    images.add(FRAME, FRAME_W, FRAME_H, selection_frame);
    images.add(COVER, SCREEN_W, SCREEN_H, cover);
}

}  // namespace

ART_PROGRAM(draw)
