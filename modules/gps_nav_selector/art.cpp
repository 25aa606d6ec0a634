// Artwork of the NAV/GPS source button: a square push button in its bezel, with the
// dark legend window in which the gauge's NAV or GPS label lights.
#include "art/art.h"
#include "geometry.h"

namespace {

using namespace gps_nav_selector;

void button(art::Canvas& c) {
    c.fill(art::BEZEL);
    // The bezel's cut round the cap, lit from above.
    c.rounded_rect(0, 0, WIDTH, HEIGHT, 2.5, art::BEZEL_DARK);
    c.line(1, HEIGHT - 0.5, WIDTH - 1, HEIGHT - 0.5, 1, art::BEZEL_LIGHT);
    // The cap: raised, a light upper edge and a shadowed lower one.
    c.rounded_rect(CAP.x, CAP.y, CAP.width, CAP.height, 2, art::rgb(0x3a3e42));
    c.line(CAP.x + 1.5, CAP.y + 0.5, CAP.x + CAP.width - 1.5, CAP.y + 0.5, 1, art::rgb(0x61676d));
    c.line(CAP.x + 1.5, CAP.y + CAP.height - 0.5, CAP.x + CAP.width - 1.5, CAP.y + CAP.height - 0.5, 1,
           art::rgb(0x1c1e20));
    // The legend window.
    c.rounded_rect(LEGEND.x, LEGEND.y, LEGEND.width, LEGEND.height, 1, art::rgb(0x0d1012));
}

void draw(art::ImageSet& images) { images.add(BACKGROUND, WIDTH, HEIGHT, button); }

}  // namespace

ART_PROGRAM(draw)
