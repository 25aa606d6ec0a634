// Artwork of the NAV/GPS source button: a square push button on the main panel's
// paint, with the dark glass face on which the gauge's NAV or GPS label lights.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace gps_nav_selector;

void button(art::Canvas& c) {
    c.fill(art::MAIN_PANEL);
    art::overhead::push_button(c, CAP.x, CAP.y, CAP.width, CAP.height);
}

void draw(art::ImageSet& images) { images.add(BACKGROUND, WIDTH, HEIGHT, button); }

}  // namespace

ART_PROGRAM(draw)
