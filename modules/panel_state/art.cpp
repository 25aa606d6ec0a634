// Panel state's only image: a small blank plate.
#include "art/art.h"
#include "art/overhead.h"

namespace {
void draw(art::ImageSet& images) {
    images.add(0x100, 22, 20, [](art::Canvas& c) {
        art::overhead::plate(c);
        art::overhead::screw(c, {11, 10}, 3);
    });
}
}  // namespace

ART_PROGRAM(draw)
