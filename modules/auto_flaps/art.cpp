// Artwork of the automatic-flap gauge: a plain pedestal plate with its engraved caption.
#include "art/art.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace auto_flaps;

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    art::pedestal::caption(c, WIDTH / 2.0, HEIGHT / 2.0 - 1, "AUTO", 8.0);
    art::pedestal::caption(c, WIDTH / 2.0, HEIGHT / 2.0 + 9, "FLAPS", 8.0);
}

void draw(art::ImageSet& images) { images.add(BACKGROUND, WIDTH, HEIGHT, background); }

}  // namespace

ART_PROGRAM(draw)
