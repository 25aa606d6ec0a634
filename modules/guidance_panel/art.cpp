// Artwork of the flight guidance panel: the charcoal glareshield face with its lit-bar
// push buttons (each with the dark slot of its light), the knob seats, the fixed second
// course knob, and engraved dividers; the ten lit bars; the four knob caps, which turn,
// and their windows, which carry the fixed highlight so that the light stays put while
// a knob turns. The white legends (FD1, HDG, PUSH SYNC...) are the panel's text
// elements, drawn over this face.
#include <cmath>

#include "art/art.h"
#include "art/overhead.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace guidance_panel;

const art::Colour FACE = art::rgb(0x2a2d31);
const art::Colour KEY_FACE = art::rgb(0x1b1d20);
const art::Colour SLOT = art::rgb(0x0e1a12);
const art::Colour BAR_LIT = art::rgb(0x3dff78);
const art::Colour SHADOW = art::rgb(0x060708, 0.7);  // near-black: pure black is the host's key

// A push button raised from the face: a dark key in a bevelled collar, lit from above.
void key(const art::Canvas& c, const frame::Rect& k) {
    const double x = k.x, y = k.y, w = k.width, h = k.height;
    c.rounded_rect(x - 1, y - 1, w + 2, h + 2, 2.5, art::rgb(0x121316));          // the collar's cut
    c.rounded_rect(x + 0.6, y + 1.4, w, h, 2, SHADOW);                            // drop shadow
    c.rounded_rect(x, y, w, h, 2, art::rgb(0x3a3e43));                            // lit upper bevel
    c.rounded_rect(x + 0.8, y + 0.8, w - 1.6, h - 1.2, 1.6, art::rgb(0x101214));  // dark lower bevel
    c.rounded_rect(x + 1, y + 1, w - 2, h - 2, 1.4, KEY_FACE);
    cairo_t* cr = c.cr();
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.07);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

// The dark slot of a light bar, where the lit bar stands when its mode is on.
void slot(const art::Canvas& c, frame::Point at) {
    c.rect(at.x - 0.5, at.y - 0.5, LIGHT_W + 1, LIGHT_H + 1, art::rgb(0x08090a));
    c.rect(at.x, at.y, LIGHT_W, LIGHT_H, SLOT);
}

// The well a knob stands in, with the knob's shadow in it.
void knob_seat(const art::Canvas& c, double cx, double cy, double r) {
    art::overhead::knob_well(c, {cx, cy}, r + 2.2);
    c.circle(cx + 0.8, cy + 1.5, r + 0.4, SHADOW);
}

// A knob cap, seen from above: a knurled skirt round a domed cap with a white index at
// the top. `turn` in screen degrees, clockwise.
void knob_cap(const art::Canvas& c, double cx, double cy, double r, double turn, bool push_centre) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* skirt = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(skirt, 0, 0.20, 0.21, 0.22);
    cairo_pattern_add_color_stop_rgb(skirt, 1, 0.09, 0.095, 0.10);
    cairo_set_source(cr, skirt);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(skirt);
    // Knurling: fine ridges round the skirt.
    const int ridges = static_cast<int>(std::round(r * 3.2));
    art::radial_ticks(c, {cx, cy}, r - 2.6, r - 0.2, turn, turn + 360, ridges, 0.8, art::rgb(0x4a4e53, 0.9));
    c.ring(cx, cy, r - 0.3, 0.6, art::rgb(0x070809));
    // The cap.
    const double cap = r * 0.72;
    c.circle(cx, cy, cap + 0.6, art::rgb(0x0a0b0c));
    c.circle(cx, cy, cap, art::rgb(0x24272a));
    if (push_centre) c.ring(cx, cy, cap * 0.55, 0.8, art::rgb(0x0b0c0d));
    // The index, on the skirt and the cap's edge, at 12 o'clock before the turn.
    art::radial(c, {cx, cy}, cap * 0.45, r - 1.2, turn - 90, 1.6, art::rgb(0xf2f2ea));
}

// The light that does not turn with a knob: a soft highlight at the upper left of the
// cap and a shade at the lower right, drawn with alpha over the turning texture.
void knob_light(const art::Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* light = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(light, 0.45, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(light, 0.8, 0.02, 0.02, 0.03, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 1, 0.02, 0.02, 0.03, 0.35);
    cairo_set_source(cr, light);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

// An engraved divider between groups of the panel, above the row of PUSH legends.
void divider(const art::Canvas& c, double x) {
    c.line(x, 6, x, 66, 1, art::rgb(0x141618));
    c.line(x + 1, 6, x + 1, 66, 1, art::rgb(0x3d4146));
}

void background(art::Canvas& c) {
    art::overhead::plate(c, FACE);
    // The glareshield plate's edge and its fasteners.
    c.frame_rect(1, 1, WIDTH - 2, HEIGHT - 2, 1, art::rgb(0x1a1c1f));
    for (double x : {7.0, WIDTH - 7.0}) art::overhead::fastener(c, {x, HEIGHT / 2.0}, 2.4);

    divider(c, 74);
    divider(c, 127);
    divider(c, 225);
    divider(c, 318);
    divider(c, 375);

    for (const frame::Rect& k : {FD1_KEY, HDG_KEY, NAV_KEY, APP_KEY, BC_KEY, AP_KEY, CPL_KEY, YD_KEY, SPD_KEY, MAC_KEY,
                                 VS_KEY, ALT_KEY, FD2_KEY})
        key(c, k);
    for (frame::Point at : {FD1_LIGHT_AT, HDG_LIGHT_AT, NAV_LIGHT_AT, APP_LIGHT_AT, BC_LIGHT_AT, AP_LIGHT_AT,
                            SPD_LIGHT_AT, MAC_LIGHT_AT, ALT_LIGHT_AT, YD_LIGHT_AT, FD2_SLOT_AT})
        slot(c, at);

    for (const Knob& k : {CRS1_KNOB, HDG_KNOB, SPEED_KNOB, ASEL_KNOB}) knob_seat(c, k.centre.x, k.centre.y, k.radius);
    // The second course knob, which this panel only carries.
    knob_seat(c, CRS2_KNOB_CENTRE.x, CRS2_KNOB_CENTRE.y, CRS1_KNOB.radius);
    knob_cap(c, CRS2_KNOB_CENTRE.x, CRS2_KNOB_CENTRE.y, CRS1_KNOB.radius, 0, false);
    knob_light(c, CRS2_KNOB_CENTRE.x, CRS2_KNOB_CENTRE.y, CRS1_KNOB.radius);

    // Turn arrows beside the knobs: down to the left, up to the right.
    for (const Knob& k : {CRS1_KNOB, HDG_KNOB, SPEED_KNOB, ASEL_KNOB}) {
        const double r = k.radius + 4.5;
        c.arc(k.centre.x, k.centre.y, r, 140, 172, 0.9, art::rgb(0x9a9e9f));
        c.arc(k.centre.x, k.centre.y, r, 8, 40, 0.9, art::rgb(0x9a9e9f));
    }
}

// A lit bar: the light of a push button.
void lit_bar(art::Canvas& c) {
    c.rect(0, 0, LIGHT_W, LIGHT_H, BAR_LIT);
    c.rect(0.5, 1, 1, LIGHT_H - 2, art::rgb(0xc8ffd8));
}

art::Draw texture(const Knob& k) {
    return
        [k](art::Canvas& c) { knob_cap(c, k.size / 2.0, k.size / 2.0, k.radius, 0, k.texture == SPEED_KNOB.texture); };
}

art::Draw window(const Knob& k) {
    return [k](art::Canvas& c) { knob_light(c, k.centre.x, k.centre.y, k.radius); };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (std::uint32_t light :
         {FD1_LIGHT, HDG_LIGHT, NAV_LIGHT, APP_LIGHT, BC_LIGHT, AP_LIGHT, SPD_LIGHT, MAC_LIGHT, ALT_LIGHT, YD_LIGHT})
        images.add(light, LIGHT_W, LIGHT_H, lit_bar);
    for (const Knob* k : {&CRS1_KNOB, &HDG_KNOB, &SPEED_KNOB, &ASEL_KNOB}) {
        images.add(k->texture, k->size, k->size, texture(*k));
        images.add(k->texture + 1, k->window_w, k->window_h, window(*k));
    }
}

}  // namespace

ART_PROGRAM(draw)
