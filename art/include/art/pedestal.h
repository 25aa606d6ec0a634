#pragma once
// Drawing pieces of the pedestal: the painted plate, the slots levers ride in, engraved
// detent marks and the levers' grips. Captions and lines come from art/overhead.h: the
// pedestal plates are engraved the same way.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/art.h"
#include "art/overhead.h"

namespace art::pedestal {

// The painted plate with a quarter-turn fastener in each corner.
inline void plate(const art::Canvas& c, double fastener_inset = 4.5) {
    art::overhead::plate(c);
    const double w = c.width(), h = c.height(), d = fastener_inset;
    for (double x : {d, w - d})
        for (double y : {d, h - d}) art::overhead::fastener(c, x, y, 1.8);
}

// A vertical slot cut through the plate, centred on x, with rounded ends: dark inside,
// its upper lip in shadow and its lower lip catching the light.
inline void slot(const art::Canvas& c, double x, double top, double bottom, double width) {
    const double r = width / 2;
    c.rounded_rect(x - r - 1.2, top - 1.2, width + 2.4, bottom - top + 2.4, r + 1.2, art::rgb(0x1c1e21));
    c.rounded_rect(x - r, top, width, bottom - top, r, art::rgb(0x070809));
    // Light falls from above: the lip on the far side of the cut shows lit.
    c.line(x - r + 0.5, top + r, x - r + 0.5, bottom - r, 0.8, art::rgb(0x15171a));
    c.line(x + r - 0.4, top + r, x + r - 0.4, bottom - r, 0.8, art::rgb(0x5d6369, 0.8));
    c.arc(x, bottom - r, r + 0.6, 10, 170, 0.9, art::rgb(0x5d6369, 0.9));
}

// An engraved detent mark across from x1 to x2 at height y.
inline void mark(const art::Canvas& c, double x1, double x2, double y, double width = 1.2) {
    art::overhead::engraved_line(c, {{x1, y}, {x2, y}}, width);
}

// The shadow a grip casts on the plate below it, light falling from the upper left.
inline void grip_shadow(const art::Canvas& c, double x, double y, double w, double h, double radius) {
    c.rounded_rect(x + 1.2, y + 2.2, w, h, radius, art::rgb(0x0b0c0d, 0.5));
}

// A grip: a rounded bar lit from above, `light` on its upper face, `dark` below, with a
// fine dark edge and a highlight along its top.
inline void grip(const art::Canvas& c, double x, double y, double w, double h, double radius, art::Colour light,
                 art::Colour dark) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, (light.r + dark.r) / 2, (light.g + dark.g) / 2,
                                     (light.b + dark.b) / 2);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.025, 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    c.line(x + r, y + 1.0, x + w - r, y + 1.0, 0.8, art::rgb(0xffffff, 0.35));
}

// The stem of a lever where it leaves its slot: a short shaded bar of the slot's width
// under the grip.
inline void stem(const art::Canvas& c, double x, double top, double bottom, double width) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* shade = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.10, 0.105, 0.11);
    cairo_pattern_add_color_stop_rgb(shade, 0.4, 0.42, 0.43, 0.45);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.12, 0.125, 0.13);
    cairo_rectangle(cr, x - width / 2, top, width, bottom - top);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// An engraved caption on the plate (white fill, dark cut), centred on x.
inline void caption(const art::Canvas& c, double x, double baseline, std::string_view s, double size,
                    art::Font font = art::Font::NarrowBold) {
    art::overhead::engraved(c, x, baseline, s, size, art::Align::Centre, font);
}

}  // namespace art::pedestal
