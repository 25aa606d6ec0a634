// Panel state's only image: a small blank plate.
#include "art/art.h"

namespace {
void draw(art::ImageSet& images) {
    images.add(0x100, 22, 20, [](art::Canvas& c) {
        c.panel_face(art::PANEL_GREY);
        c.screw(11, 10, 3);
    });
}
}  // namespace

ART_PROGRAM(draw)
