// Artwork of the landing-gear lever: the plate with the lever's slot from UP to DN, its
// gates at both ends, the downlock release button under its DN LOCK REL placard (the
// captions are text elements), the engraved LDG GEAR caption, and the wheel-shaped knob.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace gear_lever;

constexpr double SLOT_WIDTH = 7.0;

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    art::pedestal::slot(c, KNOB_X, KNOB_Y_UP - 4, KNOB_Y_DOWN + 4, SLOT_WIDTH);
    // The gates the lever locks in, at the ends of its travel.
    for (double y : {KNOB_Y_UP, KNOB_Y_DOWN}) {
        art::pedestal::notch(c, KNOB_X, y, SLOT_WIDTH, 3);
        art::pedestal::mark(c, KNOB_X + 12, KNOB_X + 18, y);
    }
    // The downlock release button under its placard.
    const double bx = 19, by = 44, bw = 16, bh = 14;
    c.rounded_rect(bx - 1.5, by - 1.5, bw + 3, bh + 3, 2.5, art::rgb(0x141618));
    art::pedestal::grip(c, bx, by, bw, bh, 2, art::rgb(0x5a5f65), art::rgb(0x1e2023), false);
    art::pedestal::caption(c, KNOB_X, HEIGHT - 5, "LDG GEAR", 7.0);
}

// The knob: a tyre with its tread round a light hub and its bolts, lit from the upper
// left, on a transparent ground.
void knob(art::Canvas& c) {
    const double cx = KNOB_W / 2.0, cy = KNOB_H / 2.0, r = std::min(KNOB_W, KNOB_H) / 2.0 - 0.6;
    c.circle(cx + 0.6, cy + 0.8, r, art::rgb(0x0b0c0d, 0.6));
    c.shaded_disc(cx, cy, r, {0.44, 0.45, 0.47}, {0.09, 0.095, 0.10});
    for (int i = 0; i < 16; ++i) {  // tread
        const double a = i * M_PI / 8;
        c.line(cx + std::cos(a) * (r - 2.2), cy + std::sin(a) * (r - 2.2), cx + std::cos(a) * (r - 0.2),
               cy + std::sin(a) * (r - 0.2), 0.8, art::rgb(0x020202, 0.7));
    }
    c.ring(cx, cy, r - 0.3, 0.6, art::rgb(0x020202, 0.9));
    const double hub = r * 0.52;
    c.shaded_disc(cx, cy, hub, {0.92, 0.93, 0.94}, {0.50, 0.52, 0.55});
    c.ring(cx, cy, hub, 0.6, art::rgb(0x1a1b1c, 0.9));
    for (int i = 0; i < 5; ++i) {  // wheel bolts
        const double a = art::radians(-90 + i * 72);
        c.circle(cx + std::cos(a) * hub * 0.6, cy + std::sin(a) * hub * 0.6, 0.55, art::rgb(0x3a3c3f));
    }
    c.circle(cx, cy, hub * 0.28, art::rgb(0x6a6d70));
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(KNOB, KNOB_W, KNOB_H, knob);
}

}  // namespace

ART_PROGRAM(draw)
