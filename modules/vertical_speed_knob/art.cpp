// Artwork of the V/S wheel: the knurled dark wheel with its white index, and the
// bezel square it turns in, with the down and up marks over the two click halves.
// The V/S caption is the gauge's text element.
#include <cmath>

#include "art/art.h"
#include "geometry.h"

namespace {

using namespace vertical_speed_knob;

// The wheel on its own 16 x 16 texture, centred; its index points up at rotation 0.
void wheel(art::Canvas& c) {
    const double m = WHEEL_SIZE / 2.0, r = WHEEL_SIZE / 2.0;
    c.shaded_disc(m, m, r, {0.30, 0.32, 0.34}, {0.06, 0.065, 0.07});
    for (int i = 0; i < 20; ++i) {  // knurling round the rim
        const double a = i * 2 * M_PI / 20;
        c.line(m + std::cos(a) * (r - 2.2), m + std::sin(a) * (r - 2.2), m + std::cos(a) * r,
               m + std::sin(a) * r, 0.8, art::rgb(0x030303, 0.7));
    }
    c.line(m, m - r + 0.8, m, m - r * 0.35, 1.6, art::WHITE);
}

// The window: the bezel square, black (transparent for the wheel) inside the opening.
void window(art::Canvas& c) {
    c.fill(art::BEZEL);
    c.line(0, 0.5, WINDOW_SIZE, 0.5, 1, art::BEZEL_LIGHT);
    c.line(0.5, 0, 0.5, WINDOW_SIZE, 1, art::BEZEL_LIGHT);
    c.line(0, WINDOW_SIZE - 0.5, WINDOW_SIZE, WINDOW_SIZE - 0.5, 1, art::BEZEL_DARK);
    c.line(WINDOW_SIZE - 0.5, 0, WINDOW_SIZE - 0.5, WINDOW_SIZE, 1, art::BEZEL_DARK);
    const double cx = WHEEL_CENTRE.x, cy = WHEEL_CENTRE.y;
    c.circle(cx, cy, OPENING_RADIUS + 1.8, art::BEZEL_DARK);   // the cut round the wheel
    c.arc(cx, cy, OPENING_RADIUS + 1.2, 15, 165, 1, art::BEZEL_LIGHT);
    cairo_t* cr = c.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    c.circle(cx, cy, OPENING_RADIUS, art::KEY);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Down on the left half, up on the right.
    auto triangle = [&](double x, double y, double dir) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.5, y - 1.5 * dir);
        cairo_line_to(cr, x + 2.5, y - 1.5 * dir);
        cairo_line_to(cr, x, y + 1.5 * dir);
        cairo_close_path(cr);
        c.set(art::CAPTION);
        cairo_fill(cr);
    };
    triangle(4.5, 4.5, 1);
    triangle(26.5, 4.5, -1);
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, [](art::Canvas& c) { c.fill(art::KEY); });
    images.add(WHEEL, WHEEL_SIZE, WHEEL_SIZE, wheel);
    images.add(WINDOW, WINDOW_SIZE, WINDOW_SIZE, window);
}

}  // namespace

ART_PROGRAM(draw)
