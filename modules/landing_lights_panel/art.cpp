// Artwork of the landing lights panel: the grey overhead plate with an engraved bracket
// over the three landing switches, an engraved ring where each lever's bushing sits,
// and the landing and taxi toggle switches with their levers down (OFF) and up (ON).
// The white captions are the panel's text elements.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace landing_lights_panel;
namespace ovh = art::overhead;

void background(art::Canvas& c) {
    ovh::plate(c);
    // The bracket that gathers the three landing switches under their one caption.
    ovh::engraved_line(c, {{3, 12}, {3, 9}, {19, 9}}, 1.0);
    ovh::engraved_line(c, {{68, 9}, {73, 9}, {73, 12}}, 1.0);
    for (const frame::Point at : {LANDING_1_AT, LANDING_2_AT, LANDING_3_AT})
        c.ring(at.x + LANDING_PIVOT_X, at.y + LANDING_PIVOT_Y, LANDING_LEVER * 0.5 + 1.2, 0.8, ovh::ENGRAVING_SHADOW);
    c.ring(TAXI_AT.x + TAXI_PIVOT_X, TAXI_AT.y + TAXI_PIVOT_Y, TAXI_LEVER * 0.5 + 1.2, 0.8, ovh::ENGRAVING_SHADOW);
}

art::Draw lever(art::Point pivot, double length, ovh::Toggle position) {
    return [=](art::Canvas& c) { ovh::toggle_switch(c, pivot, position, length); };
}

void draw(art::ImageSet& images) {
    using ovh::Toggle;
    const art::Point landing{LANDING_PIVOT_X, LANDING_PIVOT_Y}, taxi{TAXI_PIVOT_X, TAXI_PIVOT_Y};
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(LANDING_SWITCH, LANDING_W, LANDING_H, lever(landing, LANDING_LEVER, Toggle::Down));
    images.add(LANDING_SWITCH + 1, LANDING_W, LANDING_H, lever(landing, LANDING_LEVER, Toggle::Up));
    images.add(TAXI_SWITCH, TAXI_W, TAXI_H, lever(taxi, TAXI_LEVER, Toggle::Down));
    images.add(TAXI_SWITCH + 1, TAXI_W, TAXI_H, lever(taxi, TAXI_LEVER, Toggle::Up));
}

}  // namespace

ART_PROGRAM(draw)
