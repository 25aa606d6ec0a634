/*
 * Draws panel hardware on a Canvas: plates, fasteners, engraving, knobs, switches, buttons and
 * lights. Parts are layered from back to front, usually shadow, body, then highlights, so
 * statement order is stacking order. Light comes from above, which puts shadows below a part and
 * lit lips on the lower rim of a recess. Larger parts are composed from smaller ones here, and
 * shapes the Canvas has no method for are traced directly on its Cairo context. Only the context's
 * state carries over between calls.
 */
#include "art/overhead.h"

#include <algorithm>
#include <cmath>

namespace art::overhead {

namespace {
// The glass of an annunciator or a push button, and the colour of its unlit legend.
constexpr Colour LIGHT_GLASS = rgb(0x0d1012);
constexpr Colour UNLIT_LEGEND = rgb(0x2b3034);
// Chrome of switch levers and bushings.
constexpr Colour CHROME_LIGHT = {0.90, 0.91, 0.92};
constexpr Colour CHROME_DARK = {0.30, 0.31, 0.33};

// Glass at x, y, w, h glowing in `colour` from its middle, with the legend lit.
void lit_glass(const Canvas& c, double x, double y, double w, double h, std::string_view legend, Colour colour) {
    // The dark glass goes down first because the glow is translucent and needs it behind.
    c.rect(x, y, w, h, LIGHT_GLASS);
    const Colour centre{colour.r, colour.g, colour.b, 0.35}, rim{colour.r, colour.g, colour.b, 0.08};
    // The glow reaches its rim value at half the width; Cairo extends that value outward, so the
    // corners are covered as well.
    c.set_radial(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, w / 2, {{0, centre}, {1, rim}});
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_fill(c.cr());
    // An empty legend leaves plain glowing glass.
    if (!legend.empty()) c.text_in(x, y + 0.3, w, h, legend, h * 0.78, colour, Font::SansBold);
}
}  // namespace

// ---------------------------------------------------------------------------
// The plate

void plate(const Canvas& c) { plate(c, PANEL_GREY); }

void plate(const Canvas& c, Colour colour) {
    const double w = c.width(), h = c.height();
    // Replaces whatever the canvas held, so the plate has to be drawn before the parts on it.
    c.fill(colour);
    // Light from above: a bright top edge, a dark bottom edge.
    c.set_linear(0, 0, 0, h, {{0, {1, 1, 1, 0.06}}, {1, {0, 0, 0, 0.12}}});
    cairo_paint(c.cr());
    // Half-unit coordinates make these lines cover exactly the outermost unit on each side. The
    // dark pair comes last and so takes the top right and bottom left corners.
    c.line(0, 0.5, w, 0.5, 1, PANEL_GREY_LIGHT);
    c.line(0.5, 0, 0.5, h, 1, PANEL_GREY_LIGHT);
    c.line(0, h - 0.5, w, h - 0.5, 1, PANEL_GREY_DARK);
    c.line(w - 0.5, 0, w - 0.5, h, 1, PANEL_GREY_DARK);
}

void fastener(const Canvas& c, Point centre, double r) {
    const double cx = centre.x, cy = centre.y;
    // The shadow disc is half a unit larger and slightly lower, so it shows mostly along the
    // bottom.
    c.circle(cx, cy + 0.4, r + 0.5, rgb(0x202326, 0.8));
    c.shaded_disc(cx, cy, r, {0.72, 0.74, 0.76}, {0.36, 0.38, 0.40});
    c.line(cx - r * 0.75, cy, cx + r * 0.75, cy, 0.7, rgb(0x25282b));
}

void screw(const Canvas& c, Point centre, double r) {
    const double cx = centre.x, cy = centre.y;
    c.circle(cx, cy, r, rgb(0x8a8f94));
    c.ring(cx, cy, r, 0.6, rgb(0x2a2d30));
    // The slot runs diagonally: 0.7 of r on both axes is about 0.99 r from the centre, so it ends
    // almost at the rim.
    c.line(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, 0.8, rgb(0x2a2d30));
}

// Draws the string twice, the shadow first and a little to the lower right, so that the bright
// copy covers all but a thin edge of it.
void engraved(const Canvas& c, double x, double baseline, std::string_view s, double size, Align align, Font font) {
    c.text(x + 0.45, baseline + 0.55, s, size, ENGRAVING_SHADOW, align, font);
    c.text(x, baseline, s, size, ENGRAVING, align, font);
}

void engraved_line(const Canvas& c, const std::vector<Point>& points, double width) {
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // The shadow of the whole line is drawn before the bright pass, so no segment's shadow falls
    // across another segment.
    for (int pass = 0; pass < 2; ++pass) {
        const double d = pass == 0 ? 0.5 : 0.0;
        cairo_new_path(cr);
        for (const Point& p : points) cairo_line_to(cr, p.x + d, p.y + d);
        c.set(pass == 0 ? ENGRAVING_SHADOW : ENGRAVING);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    // Square caps lengthen a line by half its width at both ends. Butt is put back so that later
    // strokes that set no cap do not grow as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// `from` and `to` are distances from the centre along the direction deg.
void tick(const Canvas& c, Point centre, double deg, double from, double to, double width) {
    engraved_line(c, {polar(centre, from, deg), polar(centre, to, deg)}, width);
}

// ---------------------------------------------------------------------------
// Knobs

void knob_well(const Canvas& c, Point centre, double r) {
    // The two rim arcs drawn over this disc leave 30 degrees open at either side, where shadow
    // changes to light.
    c.circle(centre.x, centre.y, r, rgb(0x24272a));
    c.arc(centre.x, centre.y, r - 0.5, 195, 345, 1, rgb(0x15171a));  // shadowed upper rim
    c.arc(centre.x, centre.y, r - 0.5, 15, 165, 1, rgb(0x5d6369));   // lit lower rim
}

void knob_seat(const Canvas& c, Point centre, double knob_radius, std::span<const double> position_deg) {
    knob_well(c, centre, knob_radius + WELL_MARGIN);
    // Counting the square caps, a tick spans 0.6 more at each end than the radii say: for a knob
    // of radius 12 it covers 13.6 to 16.4. The ticks come after the well so that it cannot hide
    // them.
    for (double deg : position_deg) tick(c, centre, deg, knob_radius + 2.2, knob_radius + 3.8, 1.2);
}

// At pointer_deg 0 the knob points right, and larger angles turn it clockwise. The round skirt is
// drawn unrotated; the bar and its index line follow the pointer.
void bar_knob(const Canvas& c, Point centre, double r, double pointer_deg) {
    cairo_t* cr = c.cr();
    const double cx = centre.x, cy = centre.y;
    c.circle(cx + 0.9, cy + 1.6, r + 0.3, rgb(0x0b0c0d, 0.55));  // shadow on the plate

    c.set_radial(cx - r / 3, cy - r / 2, r / 8, cx, cy, r, {{0, {0.27, 0.28, 0.30}}, {1, {0.07, 0.075, 0.08}}});
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // Flutes round the skirt.
    for (int i = 0; i < 24; ++i) {
        // 24 flutes, 15 degrees apart.
        const double a = i * M_PI / 12;
        c.line(cx + std::cos(a) * (r - 1.6), cy + std::sin(a) * (r - 1.6), cx + std::cos(a) * (r - 0.3),
               cy + std::sin(a) * (r - 0.3), 0.6, rgb(0x030303, 0.55));
    }
    c.ring(cx, cy, r - 0.3, 0.6, rgb(0x020202, 0.9));

    // The bar, in the knob's own frame: +x along the pointer.
    const double half_length = r * 1.15, half_width = std::max(2.2, r * 0.36);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, radians(pointer_deg));
    cairo_new_path(cr);
    // The tail is slightly narrower than the tip but reaches further. For r 20, half_length is 23
    // and half_width 7.2: the tip ends at 23, while the tail's arc, centred at -18.68 with radius
    // 6.12, ends at -24.8. A canvas needs room for that and for the outline.
    cairo_move_to(cr, -half_length + half_width * 0.6, -half_width * 0.85);
    cairo_line_to(cr, half_length - half_width, -half_width);
    cairo_arc(cr, half_length - half_width, 0, half_width, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, -half_length + half_width * 0.6, half_width * 0.85);
    cairo_arc(cr, -half_length + half_width * 0.6, 0, half_width * 0.85, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_rotate(cr, -radians(pointer_deg));  // light from above, whatever the turn
    c.set_linear(0, -r, 0, r, {{0, {0.40, 0.41, 0.43}}, {0.45, {0.17, 0.175, 0.18}}, {1, {0.05, 0.05, 0.055}}});
    cairo_restore(cr);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.9);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // White index line on the pointing half.
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.93);
    cairo_set_line_width(cr, std::max(1.1, r * 0.15));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The round caps add half the line width at both ends: for r 10 the line runs from 2 to 10.4
    // and its cap reaches 11.15, just inside the bar's tip at 11.5.
    cairo_move_to(cr, r * 0.2, 0);
    cairo_line_to(cr, half_length - 1.1, 0);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Undoes the shift and rotation, so the caller's coordinates hold again.
    cairo_restore(cr);
}

// Captures both numbers by value because the function runs later, when ImageSet::write() draws it.
// The knob sits in the middle of the canvas, at (25, 25) for a 50 by 50 image.
Draw bar_knob_image(double radius, double pointer_deg) {
    return [radius, pointer_deg](Canvas& c) { bar_knob(c, {c.width() / 2.0, c.height() / 2.0}, radius, pointer_deg); };
}

void rotary_selector(const Canvas& c, Point centre, double radius, std::span<const double> position_deg,
                     double pointer_deg) {
    // The seat goes first: the bar is longer than the skirt's radius and overlaps the well.
    knob_seat(c, centre, radius, position_deg);
    bar_knob(c, centre, radius, pointer_deg);
}

void lever_knob(const Canvas& c, Point centre, double w, double h, Colour colour) {
    // `centre` is the middle of the grip, and the corner radius follows the shorter side.
    const double x = centre.x - w / 2, y = centre.y - h / 2, r = std::min(w, h) * 0.3;
    c.rounded_rect(x + 0.8, y + 1.8, w, h, r, rgb(0x0b0c0d, 0.55));  // shadow on the plate
    c.set_linear(0, y, 0, y + h, {{0, mix(colour, WHITE, 0.35)}, {0.5, colour}, {1, mix(colour, {0, 0, 0}, 0.6)}});
    c.rounded_path(x, y, w, h, r);
    cairo_fill_preserve(c.cr());
    cairo_set_source_rgba(c.cr(), 0, 0, 0, 0.8);
    cairo_set_line_width(c.cr(), 0.6);
    cairo_stroke(c.cr());
    // Ridges across the grip, each a dark groove over a lit edge.
    const int ridges = std::max(2, static_cast<int>(h / 3.5));
    // Starts at 1 and stops before `ridges`, which keeps grooves off both ends. A height of 21
    // gives 6 ridges and 5 grooves; anything below 10.5 gets a single groove in the middle.
    for (int i = 1; i < ridges; ++i) {
        // Rounding puts every groove on a half coordinate, so grooves meet the pixel grid alike
        // and look equally sharp: 13.5 becomes 14.5.
        const double ry = std::round(y + i * h / ridges) + 0.5;
        c.line(x + r * 0.6, ry, x + w - r * 0.6, ry, 0.8, rgb(0x050505, 0.45));
        c.line(x + r * 0.6, ry + 0.8, x + w - r * 0.6, ry + 0.8, 0.5, mix(colour, WHITE, 0.3));
    }
}

// ---------------------------------------------------------------------------
// Switches

void toggle_switch(const Canvas& c, Point pivot, Toggle position, double length) {
    // `nut` is a radius, and so are the other disc sizes here; the whole switch scales with
    // length.
    const double nut = length * 0.5;
    // The bushing: a knurled nut round the lever's shaft.
    c.circle(pivot.x + 0.6, pivot.y + 1.2, nut + 0.4, rgb(0x0b0c0d, 0.5));
    c.shaded_disc(pivot.x, pivot.y, nut, {0.82, 0.83, 0.85}, {0.32, 0.33, 0.35});
    c.ring(pivot.x, pivot.y, nut - 0.3, 0.6, rgb(0x202224));
    c.shaded_disc(pivot.x, pivot.y, nut * 0.55, {0.55, 0.56, 0.58}, {0.12, 0.13, 0.14});

    // y grows downward, so Up is negative. A position that is neither Up nor Down counts as the
    // centre, where no lever is visible, just its ball.
    const double reach = position == Toggle::Up ? -length : position == Toggle::Down ? length : 0.0;
    const Point tip{pivot.x, pivot.y + reach};
    if (reach != 0.0) {
        // The lever, widening from the bushing toward its tip, and its shadow below it.
        const double root = length * 0.13, end = length * 0.2;
        // The first pass draws the shadow, shifted by 0.8 and 1.8; the second draws the chrome
        // lever over it.
        for (int pass = 0; pass < 2; ++pass) {
            const double dx = pass == 0 ? 0.8 : 0.0, dy = pass == 0 ? 1.8 : 0.0;
            // `root` and `end` are half widths: a lever of length 20 widens from 5.2 to 8.
            const std::vector<Point> lever{{pivot.x - root + dx, pivot.y + dy},
                                           {tip.x - end + dx, tip.y + dy},
                                           {tip.x + end + dx, tip.y + dy},
                                           {pivot.x + root + dx, pivot.y + dy}};
            if (pass == 0) {
                c.polygon(lever, rgb(0x0b0c0d, 0.45));
                continue;
            }
            // The gradient runs across the lever at its widest, brightest a little left of the
            // middle.
            c.set_linear(pivot.x - end, 0, pivot.x + end, 0, {{0, CHROME_DARK}, {0.4, CHROME_LIGHT}, {1, CHROME_DARK}});
            cairo_new_path(c.cr());
            for (const Point& p : lever) cairo_line_to(c.cr(), p.x, p.y);
            cairo_close_path(c.cr());
            cairo_fill(c.cr());
        }
    }
    // The ball of the tip; seen end on at the centre, nearer and so larger.
    const double ball = length * (reach == 0.0 ? 0.32 : 0.24);
    c.circle(tip.x + 0.6, tip.y + 1.2, ball, rgb(0x0b0c0d, 0.45));
    c.shaded_disc(tip.x, tip.y, ball, {0.95, 0.96, 0.97}, {0.35, 0.36, 0.38});
}

void guarded_switch(const Canvas& c, Point pivot, Toggle position, bool open, Colour guard, double length) {
    // The pivot is that of the switch beneath. With length 20 and the pivot at y 100, the hinge is
    // at 73 and the guard 44 wide.
    const double w = length * 2.2, hinge = pivot.y - length * 1.35, x = pivot.x - w / 2;
    const Colour light = mix(guard, WHITE, 0.3), dark = mix(guard, {0, 0, 0}, 0.55);
    // An open guard shows the switch and stands above the hinge. A closed one hides the switch, so
    // `position` has no effect on the picture; its cover of 54 runs from 73 to 127, centred on the
    // pivot.
    if (open) {
        toggle_switch(c, pivot, position, length);
        // The raised guard, seen nearly edge on above its hinge: its red inside.
        const double h = length * 0.55;
        c.set_linear(0, hinge - h, 0, hinge, {{0, dark}, {1, guard}});
        c.rounded_path(x, hinge - h, w, h, 1.5);
        cairo_fill(c.cr());
    } else {
        // The closed guard over the switch: a red cover with a raised middle rib.
        const double h = length * 2.7;
        c.rounded_rect(x + 0.8, hinge + 1.8, w, h, 2.5, rgb(0x0b0c0d, 0.55));
        c.set_linear(0, hinge, 0, hinge + h, {{0, light}, {0.35, guard}, {1, dark}});
        c.rounded_path(x, hinge, w, h, 2.5);
        cairo_fill_preserve(c.cr());
        c.set(mix(guard, {0, 0, 0}, 0.75));
        cairo_set_line_width(c.cr(), 0.7);
        cairo_stroke(c.cr());
        c.line(pivot.x, hinge + 3, pivot.x, hinge + h - 3, 1.6, light);
        c.line(pivot.x + 1.2, hinge + 3, pivot.x + 1.2, hinge + h - 3, 0.6, dark);
    }
    // The hinge barrel across the top.
    c.set_linear(0, hinge - 1.5, 0, hinge + 1.5, {{0, CHROME_LIGHT}, {1, CHROME_DARK}});
    // Drawn last in both cases, so the barrel lies over the guard's hinged edge.
    cairo_rectangle(c.cr(), x + 1, hinge - 1.5, w - 2, 3);
    cairo_fill(c.cr());
}

void push_button(const Canvas& c, double x, double y, double w, double h) {
    c.rounded_rect(x + 0.6, y + 1.2, w, h, 2, rgb(0x0b0c0d, 0.5));  // shadow on the plate
    c.rounded_rect(x, y, w, h, 2, rgb(0x141618));
    c.line(x + 1.5, y + h - 0.5, x + w - 1.5, y + h - 0.5, 1, rgb(0x5d6369));  // lit lower lip
    // Leaves dark, unlit glass inset by BUTTON_FACE, ready for button_legend() and button_bar() to
    // draw on. The button must be larger than twice that inset.
    c.rect(x + BUTTON_FACE, y + BUTTON_FACE, w - 2 * BUTTON_FACE, h - 2 * BUTTON_FACE, LIGHT_GLASS);
}

void button_legend(const Canvas& c, double x, double y, double w, double h, std::string_view legend, Colour colour,
                   bool lit) {
    // The lit case repaints its rectangle of glass; the unlit case writes text alone and relies on
    // glass already drawn beneath it.
    if (lit)
        lit_glass(c, x, y, w, h, legend, colour);
    else
        c.text_in(x, y + 0.3, w, h, legend, h * 0.78, UNLIT_LEGEND, Font::SansBold);
}

void button_bar(const Canvas& c, double x, double y, double w, double h, Colour colour, bool lit) {
    // The glow is half a unit larger on every side and goes under the bar. Unlit, the bar ignores
    // `colour`.
    if (lit) c.rect(x - 0.5, y - 0.5, w + 1, h + 1, Colour{colour.r, colour.g, colour.b, 0.3});  // its glow
    c.rect(x, y, w, h, lit ? colour : UNLIT_LEGEND);
}

// ---------------------------------------------------------------------------
// Lights

void annunciator_window(const Canvas& c, double x, double y, double w, double h, std::string_view legend) {
    c.rounded_rect(x - 2, y - 2, w + 4, h + 4, 1.5, rgb(0x141618));
    c.line(x - 2, y + h + 1.6, x + w + 2, y + h + 1.6, 0.8, rgb(0x5d6369));  // lit lower lip
    c.rect(x, y, w, h, LIGHT_GLASS);
    c.text_in(x, y + 0.3, w, h, legend, h * 0.78, UNLIT_LEGEND, Font::SansBold);
}

void lit_light(const Canvas& c, std::string_view legend, Colour colour) {
    // Fills the whole canvas, so the image should have the size of the window's glass and no
    // frame.
    lit_glass(c, 0, 0, c.width(), c.height(), legend, colour);
}

}  // namespace art::overhead
