// Artwork of the range selector: the plain field of the main panel's paint, and the
// rotary knob in its seat, ticked at its six positions, pointing at each range code in
// turn. The range labels (10 ... 400, RANGE) are the gauge's text elements.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace range_selector;

constexpr art::Point KNOB_CENTRE{KNOB_X, KNOB_Y};

void background(art::Canvas& c) {
    c.fill(art::MAIN_PANEL);
    c.line(0, 0.5, WIDTH, 0.5, 1, art::rgb(0x3a3f44));  // lit from above
    c.line(0, HEIGHT - 0.5, WIDTH, HEIGHT - 0.5, 1, art::rgb(0x1d2023));
}

// The knob at range code k on a transparent ground, so the field shows round it.
art::Draw knob(int k) {
    return [k](art::Canvas& c) {
        art::overhead::rotary_selector(c, KNOB_CENTRE, KNOB_RADIUS, POINTER_DEG, POINTER_DEG[k]);
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int k = 0; k < POSITIONS; ++k) images.add(KNOB + k, WIDTH, HEIGHT, knob(k));
}

}  // namespace

ART_PROGRAM(draw)
