// Artwork of the external lights panel: the grey overhead plate with an engraved ring
// where each lever's bushing sits, and the toggle switch with its lever down (OFF) and
// up (ON). The white captions are the panel's text elements.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace external_lights_panel;
namespace ovh = art::overhead;

void background(art::Canvas& c) {
    ovh::plate(c);
    for (double x : {5.0, WIDTH - 5.0}) ovh::fastener(c, {x, HEIGHT / 2.0});
    for (const frame::Point at : {REC_AT, WING_AT})
        c.ring(at.x + PIVOT_X, at.y + PIVOT_Y, LEVER * 0.5 + 1.2, 0.8, ovh::ENGRAVING_SHADOW);
}

art::Draw lever(ovh::Toggle position) {
    return [position](art::Canvas& c) { ovh::toggle_switch(c, {PIVOT_X, PIVOT_Y}, position, LEVER); };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(TOGGLE, TOGGLE_W, TOGGLE_H, lever(ovh::Toggle::Down));
    images.add(TOGGLE + 1, TOGGLE_W, TOGGLE_H, lever(ovh::Toggle::Up));
}

}  // namespace

ART_PROGRAM(draw)
