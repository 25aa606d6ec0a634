#pragma once
// Drawing pieces of the overhead switch panels: engraved captions, position ticks and
// the bar-type rotary selector knob. Header only, for the art programs.
#include <cmath>
#include <string_view>

#include "art/art.h"

namespace overhead_art {

// A caption engraved and filled white: a dark cut under the letters, then the paint.
inline void engraved(const art::Canvas& c, double x, double baseline, std::string_view s, double size,
                     art::Align align = art::Align::Centre, art::Font font = art::Font::NarrowBold) {
    c.text(x + 0.5, baseline + 0.6, s, size, art::rgb(0x15171a, 0.9), align, font);
    c.text(x, baseline, s, size, art::CAPTION, align, font);
}

// A white engraved tick on the plate, pointing from the knob centre toward `deg`.
inline void position_tick(const art::Canvas& c, double cx, double cy, double deg, double from, double to,
                          double width = 1.4) {
    const double a = art::radians(deg);
    const double ca = std::cos(a), sa = std::sin(a);
    c.line(cx + ca * from + 0.4, cy + sa * from + 0.5, cx + ca * to + 0.4, cy + sa * to + 0.5, width,
           art::rgb(0x15171a, 0.9));
    c.line(cx + ca * from, cy + sa * from, cx + ca * to, cy + sa * to, width, art::CAPTION);
}

// A recessed round well in the plate that the knob sits in.
inline void knob_well(const art::Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r, art::rgb(0x1e2124));
    c.arc(cx, cy, r - 0.5, 200, 340, 1, art::rgb(0x121416));  // shadowed upper rim
    c.arc(cx, cy, r - 0.5, 20, 160, 1, art::rgb(0x5a6066));   // lit lower rim
}

// A bar-type selector knob: a round black skirt and a raised bar along the pointer,
// whose pointing half carries a white index line.
inline void bar_knob(const art::Canvas& c, double cx, double cy, double r, double pointer_deg) {
    cairo_t* cr = c.cr();
    c.circle(cx + 0.8, cy + 1.5, r, art::rgb(0x0c0d0e, 0.55));  // shadow on the plate

    cairo_pattern_t* skirt = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 8, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(skirt, 0, 0.20, 0.21, 0.22);
    cairo_pattern_add_color_stop_rgb(skirt, 1, 0.06, 0.065, 0.07);
    cairo_set_source(cr, skirt);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(skirt);
    c.ring(cx, cy, r - 0.4, 0.8, art::rgb(0x050607, 0.9));

    // The bar, drawn in the knob's own frame: +x along the pointer.
    const double half_length = r * 1.12, half_width = r * 0.36;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, art::radians(pointer_deg));
    cairo_pattern_t* bar = cairo_pattern_create_linear(0, -half_width, 0, half_width);
    cairo_pattern_add_color_stop_rgb(bar, 0, 0.52, 0.53, 0.55);
    cairo_pattern_add_color_stop_rgb(bar, 0.35, 0.30, 0.31, 0.33);
    cairo_pattern_add_color_stop_rgb(bar, 1, 0.12, 0.125, 0.13);
    cairo_set_source(cr, bar);
    cairo_new_path(cr);
    cairo_move_to(cr, -half_length, -half_width * 0.8);
    cairo_line_to(cr, half_length - half_width, -half_width);
    cairo_arc(cr, half_length - half_width, 0, half_width, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, -half_length, half_width * 0.8);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.02, 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_pattern_destroy(bar);
    // White index line on the pointing half.
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
    cairo_set_line_width(cr, std::max(1.2, r * 0.16));
    cairo_move_to(cr, r * 0.15, 0);
    cairo_line_to(cr, half_length - 0.8, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace overhead_art
