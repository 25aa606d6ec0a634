// Artwork of the range selector: the plain bezel field, and the knob with its six
// position marks and its pointer at each of the six range codes. The range labels
// (10 ... 400, RANGE) are the gauge's text elements, drawn over these images.
#include <cmath>

#include "art/art.h"
#include "geometry.h"

namespace {

using namespace range_selector;

void background(art::Canvas& c) { c.panel_face(art::BEZEL); }

// The knob at range code k on a transparent ground: the position marks round it, the
// knurled skirt, and the pointer toward the mark of k.
art::Draw knob(int k) {
    return [k](art::Canvas& c) {
        for (double deg : POINTER_DEG) {
            const double a = art::radians(deg);
            const double r0 = KNOB_RADIUS + 1.4, r1 = KNOB_RADIUS + 4.0;
            c.line(KNOB_X + std::cos(a) * r0, KNOB_Y + std::sin(a) * r0, KNOB_X + std::cos(a) * r1,
                   KNOB_Y + std::sin(a) * r1, 1.4, art::CAPTION);
        }
        c.knob(KNOB_X, KNOB_Y, KNOB_RADIUS, POINTER_DEG[k]);
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int k = 0; k < POSITIONS; ++k) images.add(KNOB + k, WIDTH, HEIGHT, knob(k));
}

}  // namespace

ART_PROGRAM(draw)
