// APU master knob: a painted grey plate with the knob in its well, position ticks
// toward the OFF, ON and STR captions (the captions themselves are text elements), and
// the engraved APU caption under the knob. One plate per knob position.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace apu_panel;

constexpr art::Point KNOB{KNOB_X, KNOB_Y};

// The knob stands close under its captions: longer ticks, a tighter well.
void plate(art::Canvas& c, int position) {
    art::overhead::plate(c);
    for (double deg : POINTER_DEG) art::overhead::tick(c, KNOB, deg, KNOB_RADIUS + 1.5, KNOB_RADIUS + 4.5);
    art::overhead::knob_well(c, KNOB, KNOB_RADIUS + 1.2);
    art::overhead::bar_knob(c, KNOB, KNOB_RADIUS, POINTER_DEG[position]);
    art::overhead::engraved(c, KNOB_X, HEIGHT - 2.0, "APU", 6.0, art::Align::Centre, art::Font::NarrowBold);
}

void draw(art::ImageSet& images) {
    images.add(KNOB_OFF, WIDTH, HEIGHT, [](art::Canvas& c) { plate(c, OFF); });
    images.add(KNOB_ON, WIDTH, HEIGHT, [](art::Canvas& c) { plate(c, ON); });
    images.add(KNOB_START, WIDTH, HEIGHT, [](art::Canvas& c) { plate(c, START); });
}

}  // namespace

ART_PROGRAM(draw)
