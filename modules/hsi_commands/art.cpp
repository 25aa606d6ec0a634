// Artwork of the softkey strip: one image, pure black throughout, which the host
// draws transparent, so the display below shows through its click areas.
#include "art/art.h"
#include "geometry.h"

namespace {

void draw(art::ImageSet& images) {
    images.add(hsi_commands::BACKGROUND, hsi_commands::WIDTH, hsi_commands::HEIGHT, [](art::Canvas& c) { c.fill(art::KEY); });
}

}  // namespace

ART_PROGRAM(draw)
