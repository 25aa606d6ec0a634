/*
 * Paints display glass and round dials on a Canvas: panes, readouts, shading for drums and strips,
 * needles, dial faces and their scales. The functions share nothing but the canvas, so call order
 * is stacking order: a face goes before its graduations and needle, and shading after whatever it
 * darkens. Gradients are set through the Canvas and then painted with direct Cairo calls.
 */
#include "art/display.h"

#include <cmath>

namespace art::display {

namespace {
// Near-black glass, a shade lighter at the top, with a thin edge.
void glass_rect(const Canvas& c, double x, double y, double w, double h) {
    c.set_linear(0, y, 0, y + h, {{0, GLASS_TOP}, {1, SCREEN}});
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_fill(c.cr());
    c.frame_rect(x, y, w, h, 1, SCREEN_EDGE);
}
}  // namespace

// Draws a w by h screen shifted so that its point `at` lands on the canvas origin. A small canvas
// thus receives the matching cut-out, with the gradient still running over the full screen: with
// `at` (100, 40), that screen point appears at (0, 0).
void glass(const Canvas& c, int w, int h, frame::Point at, int bezel) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, -at.x, -at.y);
    if (bezel > 0) c.rect(0, 0, w, h, BEZEL_DARK);
    glass_rect(c, bezel, bezel, w - 2 * bezel, h - 2 * bezel);
    cairo_restore(cr);
}

void see_through(Canvas&) {}

// The needle starts at x 0 and points right, 2.8 thick at its root and 2.2 at the shoulders. With
// tip 50 and taper 8, the shoulders are at x 42.
void needle(const Canvas& c, double y, double tip, double taper, Colour colour) {
    c.polygon({{0, y - 1.4}, {tip - taper, y - 1.1}, {tip, y}, {tip - taper, y + 1.1}, {0, y + 1.4}}, colour);
}

void drum_shading(const Canvas& c, double depth) {
    const double h = c.height();
    // Both ends of the fade have the same hue, so just the opacity changes.
    const Colour dark{SCREEN.r, SCREEN.g, SCREEN.b, 0.85}, clear{SCREEN.r, SCREEN.g, SCREEN.b, 0.0};
    // With h 100 and depth 20 the stops are 0, 0.2, 0.8 and 1. The depth must not exceed half the
    // height, or the two inner stops would cross.
    c.set_linear(0, 0, 0, h, {{0, dark}, {depth / h, clear}, {1 - depth / h, clear}, {1, dark}});
    cairo_paint(c.cr());
}

// The same fade as drum_shading(), but inward from the left and right edges.
void strip_shading(const Canvas& c, double depth) {
    const double w = c.width();
    const Colour dark{SCREEN.r, SCREEN.g, SCREEN.b, 0.85}, clear{SCREEN.r, SCREEN.g, SCREEN.b, 0.0};
    c.set_linear(0, 0, w, 0, {{0, dark}, {depth / w, clear}, {1 - depth / w, clear}, {1, dark}});
    cairo_paint(c.cr());
}

void readout_glass(const Canvas& c, double x, double y, double w, double h, double bezel) {
    // x, y, w and h describe the glass; the bezel grows outward from them.
    c.rounded_rect(x - bezel, y - bezel, w + 2 * bezel, h + 2 * bezel, bezel, BEZEL_DARK);
    c.line(x - bezel + 1, y + h + bezel - 0.5, x + w + bezel - 1, y + h + bezel - 0.5, 1, BEZEL_LIGHT);
    glass_rect(c, x, y, w, h);
}

void dial_face(const Canvas& c, Point centre, double r, double bezel) {
    cairo_t* cr = c.cr();
    c.circle(centre.x + 0.6, centre.y + 1.2, r + bezel, rgb(0x0b0c0d, 0.5));  // shadow below the bezel
    // This disc is larger than the face by the bezel's width; the face drawn over it leaves a
    // ring.
    c.set_linear(0, centre.y - r - bezel, 0, centre.y + r + bezel, {{0, BEZEL_LIGHT}, {1, BEZEL_DARK}});
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, r + bezel, 0, 2 * M_PI);
    cairo_fill(cr);
    c.circle(centre.x, centre.y, r, rgb(0x111315));
    c.arc(centre.x, centre.y, r - 0.5, 180, 360, 1, rgb(0x050607));  // the rim's shadow on the face
}

void dial_graduations(const Canvas& c, Point centre, double r, double from_deg, double to_deg, int majors, int minors,
                      Colour colour) {
    // On a full turn the last mark would fall on the first, so there are as many spaces as majors.
    // Four majors over 0 to 360 give four spaces of 90 degrees; over 0 to 270 they give three.
    const bool full_turn = std::fabs(to_deg - from_deg) >= 360.0 - 1e-9;
    const int spaces = full_turn ? majors : majors - 1;
    // Avoids a division by zero; a single major on an open arc therefore draws nothing.
    if (spaces < 1) return;
    const double step = (to_deg - from_deg) / spaces;
    const double major_width = std::max(1.5, r * 0.035);
    for (int i = 0; i < majors; ++i) {
        const double deg = from_deg + i * step;
        radial(c, centre, r - std::max(4.0, r * 0.14), r, deg, major_width, colour);
        // An open arc ends on a major, with no minors beyond it. On a full turn i never reaches
        // spaces, so the last gap gets its minors too.
        if (i == spaces) break;
        // Minors split a space into minors + 1 parts: four of them in 90 degrees stand 18 apart.
        for (int m = 1; m <= minors; ++m)
            radial(c, centre, r - std::max(2.0, r * 0.07), r, deg + m * step / (minors + 1), 1.0, colour);
    }
}

}  // namespace art::display
