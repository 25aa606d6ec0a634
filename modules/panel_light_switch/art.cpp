// Artwork of the panel-light knob: the grey overhead plate engraved PANEL with OFF and
// ON either side of the knob's seat, and the black bar knob in it, pointing at ON on the
// background and at OFF on the knob image. The knob image is the whole plate again, so
// that it covers the background's knob entirely.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace panel_light_switch;
namespace ovh = art::overhead;

art::Draw plate_with_knob(double pointer_deg) {
    return [pointer_deg](art::Canvas& c) {
        ovh::plate(c);
        ovh::engraved(c, WIDTH / 2.0, 7.5, "PANEL", 7, art::Align::Centre, art::Font::NarrowBold);
        ovh::engraved(c, 2.5, 16, "OFF", 6, art::Align::Left, art::Font::NarrowBold);
        ovh::engraved(c, WIDTH - 2.5, 16, "ON", 6, art::Align::Right, art::Font::NarrowBold);
        ovh::rotary_selector(c, {KNOB_X, KNOB_Y}, KNOB_RADIUS, POINTER_DEG, pointer_deg);
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, plate_with_knob(POINTER_DEG[1]));
    images.add(KNOB_OFF, WIDTH, HEIGHT, plate_with_knob(POINTER_DEG[0]));
}

}  // namespace

ART_PROGRAM(draw)
