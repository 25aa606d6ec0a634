// Artwork of the V/S wheel: the knurled dark wheel with its white index, and the
// square of main-panel paint it turns in, with the down and up marks over the two
// click halves. The V/S caption is the gauge's text element.
#include <cmath>

#include "art/art.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace vertical_speed_knob;

// The wheel on its own 16 x 16 texture, centred; its index points up at rotation 0.
void wheel(art::Canvas& c) {
    const art::Point m{WHEEL_SIZE / 2.0, WHEEL_SIZE / 2.0};
    const double r = WHEEL_SIZE / 2.0;
    c.shaded_disc(m.x, m.y, r, {0.30, 0.32, 0.34}, {0.06, 0.065, 0.07});
    art::radial_ticks(c, m, r - 2.2, r, 0, 360, 20, 0.8, art::rgb(0x030303, 0.7));  // knurling
    art::radial(c, m, r * 0.35, r - 0.8, 270, 1.6, art::WHITE);
}

// The window: the painted square, black (transparent for the wheel) inside the opening.
void window(art::Canvas& c) {
    constexpr double s = WINDOW_SIZE;
    c.fill(art::MAIN_PANEL);
    c.line(0, 0.5, s, 0.5, 1, art::BEZEL_LIGHT);
    c.line(0.5, 0, 0.5, s, 1, art::BEZEL_LIGHT);
    c.line(0, s - 0.5, s, s - 0.5, 1, art::BEZEL_DARK);
    c.line(s - 0.5, 0, s - 0.5, s, 1, art::BEZEL_DARK);
    const double cx = WHEEL_CENTRE.x, cy = WHEEL_CENTRE.y;
    c.circle(cx, cy, OPENING_RADIUS + 1.8, art::BEZEL_DARK);  // the cut round the wheel
    c.arc(cx, cy, OPENING_RADIUS + 1.2, 15, 165, 1, art::BEZEL_LIGHT);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    c.circle(cx, cy, OPENING_RADIUS, art::KEY);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    // Down over the left half, up over the right.
    c.polygon({{2, 3}, {7, 3}, {4.5, 6}}, art::CAPTION);
    c.polygon({{24, 6}, {29, 6}, {26.5, 3}}, art::CAPTION);
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, [](art::Canvas& c) { c.fill(art::KEY); });
    images.add(WHEEL, WHEEL_SIZE, WHEEL_SIZE, wheel);
    images.add(WINDOW, WINDOW_SIZE, WINDOW_SIZE, window);
}

}  // namespace

ART_PROGRAM(draw)
