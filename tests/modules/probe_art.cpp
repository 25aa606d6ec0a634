// The probe's images: plain plates of the declared sizes. The icon declares three
// images and has two.
#include "art/art.h"
#include "probe_layout.h"

namespace {
void draw(art::ImageSet& images) {
    auto plate = [&](std::uint32_t id, int width, int height, art::Colour colour) {
        images.add(id, width, height, [colour](art::Canvas& c) { c.fill(colour); });
    };
    plate(probe::BACKGROUND_IMAGE, 80, 40, art::PANEL_GREY);
    plate(probe::ICON_IMAGE, 10, 10, art::GREEN);
    plate(probe::ICON_IMAGE + 1, 10, 10, art::AMBER);
    plate(probe::NEEDLE_IMAGE, 20, 4, art::WHITE);
    plate(probe::SLIDER_IMAGE, 6, 6, art::CYAN);
    plate(probe::MOVING_IMAGE, 10, 30, art::WHITE);
    plate(probe::MOVING_IMAGE + 1, 10, 10, art::SCREEN);
    plate(probe::SPRITE_IMAGE, 20, 20, art::SKY);
    plate(probe::SPRITE_IMAGE + 1, 10, 10, art::SCREEN);
}
}  // namespace

ART_PROGRAM(draw)
