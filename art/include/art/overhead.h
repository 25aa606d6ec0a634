#pragma once
// Drawing pieces of the overhead switch panels: the painted plate, engraved captions
// and lines, position ticks, knob wells, the black bar knob and annunciator windows.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "art/art.h"

namespace art::overhead {

// The cut under an engraved caption or line, and its white fill.
inline constexpr art::Colour ENGRAVING_SHADOW = art::rgb(0x17191c, 0.85);
inline constexpr art::Colour ENGRAVING = art::CAPTION;

// The painted plate: overhead grey, lit from above, with a fine edge.
inline void plate(const art::Canvas& c) { c.panel_face(art::PANEL_GREY); }

// A quarter-turn fastener of the plate.
inline void fastener(const art::Canvas& c, double cx, double cy, double r = 2.2) {
    c.circle(cx, cy + 0.4, r + 0.5, art::rgb(0x202326, 0.8));
    c.shaded_disc(cx, cy, r, {0.72, 0.74, 0.76}, {0.36, 0.38, 0.40});
    c.line(cx - r * 0.75, cy, cx + r * 0.75, cy, 0.7, art::rgb(0x25282b));
}

// A caption engraved and filled white.
inline void engraved(const art::Canvas& c, double x, double baseline, std::string_view s, double size,
                     art::Align align = art::Align::Centre, art::Font font = art::Font::Sans) {
    c.text(x + 0.45, baseline + 0.55, s, size, ENGRAVING_SHADOW, align, font);
    c.text(x, baseline, s, size, ENGRAVING, align, font);
}

// An engraved white line through the given points (a flow line or bracket).
inline void engraved_line(const art::Canvas& c, std::initializer_list<std::pair<double, double>> points,
                          double width = 1.2) {
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (int pass = 0; pass < 2; ++pass) {
        const double d = pass == 0 ? 0.5 : 0.0;
        cairo_new_path(cr);
        bool first = true;
        for (const auto& [x, y] : points) {
            if (first) cairo_move_to(cr, x + d, y + d);
            else cairo_line_to(cr, x + d, y + d);
            first = false;
        }
        c.set(pass == 0 ? ENGRAVING_SHADOW : ENGRAVING);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// An engraved tick on the plate from radius `from` to `to` about a knob centre, toward
// `deg` (screen degrees: 0 right, clockwise).
inline void tick(const art::Canvas& c, double cx, double cy, double deg, double from, double to,
                 double width = 1.4) {
    const double ca = std::cos(art::radians(deg)), sa = std::sin(art::radians(deg));
    engraved_line(c, {{cx + ca * from, cy + sa * from}, {cx + ca * to, cy + sa * to}}, width);
}

// The recessed ring in the plate that a knob sits in.
inline void knob_well(const art::Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r, art::rgb(0x24272a));
    c.arc(cx, cy, r - 0.5, 195, 345, 1, art::rgb(0x15171a));  // shadowed upper rim
    c.arc(cx, cy, r - 0.5, 15, 165, 1, art::rgb(0x5d6369));   // lit lower rim
}

// The black bar knob: a round fluted skirt with a raised bar along the pointer, whose
// pointing end carries a white index line. Drawn on a transparent image, so the plate
// shows round it.
inline void bar_knob(const art::Canvas& c, double cx, double cy, double r, double pointer_deg) {
    cairo_t* cr = c.cr();
    c.circle(cx + 0.9, cy + 1.6, r + 0.3, art::rgb(0x0b0c0d, 0.55));  // shadow on the plate

    cairo_pattern_t* skirt = cairo_pattern_create_radial(cx - r / 3, cy - r / 2, r / 8, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(skirt, 0, 0.27, 0.28, 0.30);
    cairo_pattern_add_color_stop_rgb(skirt, 1, 0.07, 0.075, 0.08);
    cairo_set_source(cr, skirt);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(skirt);
    // Flutes round the skirt.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        c.line(cx + std::cos(a) * (r - 1.6), cy + std::sin(a) * (r - 1.6), cx + std::cos(a) * (r - 0.3),
               cy + std::sin(a) * (r - 0.3), 0.6, art::rgb(0x030303, 0.55));
    }
    c.ring(cx, cy, r - 0.3, 0.6, art::rgb(0x020202, 0.9));

    // The bar, in the knob's own frame: +x along the pointer.
    const double half_length = r * 1.15, half_width = std::max(2.2, r * 0.36);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, art::radians(pointer_deg));
    cairo_new_path(cr);
    cairo_move_to(cr, -half_length + half_width * 0.6, -half_width * 0.85);
    cairo_line_to(cr, half_length - half_width, -half_width);
    cairo_arc(cr, half_length - half_width, 0, half_width, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, -half_length + half_width * 0.6, half_width * 0.85);
    cairo_arc(cr, -half_length + half_width * 0.6, 0, half_width * 0.85, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_rotate(cr, -art::radians(pointer_deg));  // light from above, whatever the turn
    cairo_pattern_t* bar = cairo_pattern_create_linear(0, -r, 0, r);
    cairo_pattern_add_color_stop_rgb(bar, 0, 0.40, 0.41, 0.43);
    cairo_pattern_add_color_stop_rgb(bar, 0.45, 0.17, 0.175, 0.18);
    cairo_pattern_add_color_stop_rgb(bar, 1, 0.05, 0.05, 0.055);
    cairo_set_source(cr, bar);
    cairo_restore(cr);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.9);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(bar);
    // White index line on the pointing half.
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.93);
    cairo_set_line_width(cr, std::max(1.1, r * 0.15));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, r * 0.2, 0);
    cairo_line_to(cr, half_length - 1.1, 0);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_restore(cr);
}

// An annunciator window set into the plate: a dark bezel round the glass at x, y, w, h,
// with the dark (unlit) legend.
inline void annunciator_window(const art::Canvas& c, double x, double y, double w, double h,
                               std::string_view legend) {
    c.rounded_rect(x - 2, y - 2, w + 4, h + 4, 1.5, art::rgb(0x141618));
    c.line(x - 2, y + h + 1.6, x + w + 2, y + h + 1.6, 0.8, art::rgb(0x5d6369));  // lit lower lip
    c.rect(x, y, w, h, art::rgb(0x0d1012));
    c.text_in(x, y + 0.3, w, h, legend, h * 0.78, art::rgb(0x2b3034), art::Font::SansBold);
}

// The lit light of an annunciator window: the whole glass of an image w x h.
inline void lit_light(const art::Canvas& c, std::string_view legend, art::Colour colour) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    c.rect(0, 0, w, h, art::rgb(0x0d1012));
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0.08);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    c.text_in(0, 0.3, w, h, legend, h * 0.78, colour, art::Font::SansBold);
}

}  // namespace art::overhead
