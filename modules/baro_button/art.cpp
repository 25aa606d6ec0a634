// Artwork of the barometric knob: one image, pure black throughout, which the host
// draws transparent, so the display below shows through its click areas.
#include "art/art.h"
#include "geometry.h"

namespace {

void draw(art::ImageSet& images) {
    images.add(baro_button::BACKGROUND, baro_button::WIDTH, baro_button::HEIGHT, [](art::Canvas& c) { c.fill(art::KEY); });
}

}  // namespace

ART_PROGRAM(draw)
