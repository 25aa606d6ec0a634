// Artwork of the barometric knob: one image, pure black throughout, which the host
// draws transparent, so the display below shows through its click areas.
#include "art/art.h"
#include "geometry.h"

namespace {

using namespace baro_button;

void transparent(art::Canvas& c) { c.fill(art::KEY); }

void draw(art::ImageSet& images) { images.add(BACKGROUND, WIDTH, HEIGHT, transparent); }

}  // namespace

ART_PROGRAM(draw)
