/*
 * Draws the parts of a lever quadrant on a Canvas: plate, slots and notches, marks, captions,
 * lever arms and grips. The plate, its fasteners and the engraving are delegated to art::overhead,
 * so both panels share one look. Call order is stacking order: the plate goes first because it
 * replaces the canvas contents, and a grip goes after its arm.
 */
#include "art/pedestal.h"

#include <algorithm>

#include "art/overhead.h"

namespace art::pedestal {

namespace {
constexpr Colour CUT = rgb(0x070809);       // inside a slot
constexpr Colour CUT_EDGE = rgb(0x1c1e21);  // the slot's rim
constexpr Colour LIT_LIP = rgb(0x5d6369, 0.85);
constexpr Colour SHADOW = rgb(0x0b0c0d, 0.5);  // cast on the plate, light from the upper left
}  // namespace

void plate(const Canvas& c, double inset) {
    overhead::plate(c);
    const double w = c.width(), h = c.height();
    // One fastener per corner: a width of 100 and an inset of 5 put them at x 5 and 95.
    for (double x : {inset, w - inset})
        for (double y : {inset, h - inset}) overhead::fastener(c, {x, y}, 1.8);
}

// x is the slot's centre line, and top and bottom include the rounded ends. For x 20 and width 6
// the cut spans 17 to 23 and its rim 15.8 to 24.2.
void slot(const Canvas& c, double x, double top, double bottom, double width) {
    const double r = width / 2;
    c.rounded_rect(x - r - 1.2, top - 1.2, width + 2.4, bottom - top + 2.4, r + 1.2, CUT_EDGE);
    c.rounded_rect(x - r, top, width, bottom - top, r, CUT);
    // The side lines stop one radius short of the ends, where the rounding begins.
    c.line(x - r + 0.5, top + r, x - r + 0.5, bottom - r, 0.8, rgb(0x15171a));
    c.line(x + r - 0.4, top + r, x + r - 0.4, bottom - r, 0.8, LIT_LIP);
    c.arc(x, bottom - r, r + 0.6, 10, 170, 0.9, LIT_LIP);
}

void notch(const Canvas& c, double x, double y, double slot_width, double reach) {
    // The notch is centred on (x, y) and sticks out by `reach` on both sides of the slot: slot
    // width 6 and reach 4 make it 14 wide and 8 high.
    const double w = slot_width + 2 * reach, h = 2 * reach;
    c.rounded_rect(x - w / 2 - 1, y - h / 2 - 1, w + 2, h + 2, reach, CUT_EDGE);
    c.rounded_rect(x - w / 2, y - h / 2, w, h, reach * 0.6, CUT);
}

void mark(const Canvas& c, double x1, double x2, double y, double width) {
    // engraved_line() uses square caps, so the mark extends half its width beyond x1 and x2.
    overhead::engraved_line(c, {{x1, y}, {x2, y}}, width);
}

void caption(const Canvas& c, double x, double baseline, std::string_view s, double size, Font font) {
    overhead::engraved(c, x, baseline, s, size, Align::Centre, font);
}

void arm(const Canvas& c, double x, double top, double bottom, double width) {
    // Shading runs across the arm alone, so its look does not change with its length.
    c.set_linear(x - width / 2, 0, x + width / 2, 0,
                 {{0, {0.10, 0.105, 0.11}}, {0.4, {0.42, 0.43, 0.45}}, {1, {0.12, 0.125, 0.13}}});
    cairo_rectangle(c.cr(), x - width / 2, top, width, bottom - top);
    cairo_fill(c.cr());
}

// x and y are the top left corner, unlike the centre taken by overhead::lever_knob().
void grip(const Canvas& c, double x, double y, double w, double h, double radius, Colour light, Colour dark,
          bool shadow) {
    if (shadow) c.rounded_rect(x + 1.2, y + 2.2, w, h, radius, SHADOW);
    c.set_linear(0, y, 0, y + h, {{0, light}, {0.55, mix(light, dark, 0.5)}, {1, dark}});
    c.rounded_path(x, y, w, h, radius);
    cairo_fill_preserve(c.cr());
    cairo_set_source_rgba(c.cr(), 0.02, 0.02, 0.025, 0.9);
    cairo_set_line_width(c.cr(), 0.7);
    cairo_stroke(c.cr());
    // The same limit as in Canvas::rounded_path(), so the highlight spans just the straight part
    // of the top edge. A grip 10 wide with radius 8 gets r 5, which leaves no straight part and no
    // highlight.
    const double r = std::min({radius, w / 2, h / 2});
    c.line(x + r, y + 1.0, x + w - r, y + 1.0, 0.8, rgb(0xffffff, 0.35));
}

}  // namespace art::pedestal
