// Artwork of the ADF/VOR selector: one image, pure black throughout, which the host
// draws transparent, so the display below shows through its click areas.
#include "art/art.h"
#include "geometry.h"

namespace {

void draw(art::ImageSet& images) {
    images.add(adf_vor_selector::BACKGROUND, adf_vor_selector::WIDTH, adf_vor_selector::HEIGHT, [](art::Canvas& c) { c.fill(art::KEY); });
}

}  // namespace

ART_PROGRAM(draw)
