// Images of the test gauge: flat colours at known places.
#include "art/art.h"
#include "geometry.h"

using namespace render_probe;

namespace {
// Paints the images the probe gauge refers to by number, in flat colours so that one pixel tells
// which image, and which part of it, is showing. Areas in the key colour come out transparent.
// Sizes and positions must agree with geometry.h, because the tests work out their pixels from it.
void draw(art::ImageSet& images) {
    images.add(0x100, SIZE, SIZE, [](art::Canvas& c) {
        c.fill(art::rgb(0x808080));
        c.rect(HOLE.x, HOLE.y, 10, 10, art::KEY);
    });
    images.add(0x200, NEEDLE_LENGTH, 3, [](art::Canvas& c) { c.fill(art::WHITE); });
    images.add(0x300, 10, 40, [](art::Canvas& c) {
        c.fill(art::WHITE);
        // The single coloured rows at both ends show exact alignment: being off by one row turns
        // the expected red or blue to white.
        c.rect(0, 0, 10, 1, art::rgb(0xff0000));
        c.rect(0, 39, 10, 1, art::rgb(0x0000ff));
    });
    auto window = [](art::Canvas& c) {
        c.fill(art::KEY);
        c.rect(0, 0, 1, 20, art::rgb(0x00ff00));
    };
    images.add(0x301, 10, 20, window);
    images.add(0x310, 4, 4, [](art::Canvas& c) { c.fill(art::rgb(0xff00ff)); });
    images.add(0x311, 10, 20, window);
    images.add(0x400, 40, 40, [](art::Canvas& c) {
        c.fill(art::WHITE);
        c.rect(30, 18, 4, 4, art::rgb(0xff0000));
    });
    images.add(0x401, 60, 120, [](art::Canvas& c) { c.fill(art::KEY); });
    images.add(0x500, 10, 10, [](art::Canvas& c) { c.fill(art::rgb(0xffff00)); });
    images.add(0x501, 10, 10, [](art::Canvas& c) { c.fill(art::rgb(0x00ffff)); });
    images.add(0x600, 8, 8, [](art::Canvas& c) { c.fill(art::WHITE); });
}
}  // namespace

ART_PROGRAM(draw)
