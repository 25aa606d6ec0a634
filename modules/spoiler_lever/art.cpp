// Artwork of the speed-brake lever: the plate with the slot down its left edge, engraved
// marks at the five positions (CLOSED and OPEN are text elements), and the handle, a grey
// bar reaching from the slot across the plate, at each position.
#include <algorithm>

#include "art/art.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace spoiler_lever;

constexpr double HANDLE_H = 11.0;

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    art::pedestal::slot(c, SLOT_X, SLOT_TOP, SLOT_BOTTOM, SLOT_WIDTH);
    for (int k = 0; k < POSITIONS; ++k) {
        const double reach = k == 0 || k == POSITIONS - 1 ? 9.0 : 5.0;
        art::pedestal::mark(c, HANDLE_RIGHT + 3, HANDLE_RIGHT + 3 + reach, HANDLE_Y[k]);
    }
    art::pedestal::caption(c, WIDTH / 2.0 + 4, HEIGHT - 6, "SPEED BRAKE", 7.0);
}

// The handle at one position: the arm in the slot and the bar with its finger rest.
art::Draw handle(int position) {
    return [position](art::Canvas& c) {
        const double y = HANDLE_Y[position], top = y - HANDLE_H / 2;
        art::pedestal::arm(c, SLOT_X, y, std::min(y + 12, SLOT_BOTTOM - 1), SLOT_WIDTH - 2);
        const double w = HANDLE_RIGHT - HANDLE_LEFT;
        art::pedestal::grip(c, HANDLE_LEFT, top, w, HANDLE_H, 4, art::rgb(0x8c9197), art::rgb(0x2c2f33));
        art::pedestal::grip(c, HANDLE_RIGHT - 20, top + 2.5, 16, HANDLE_H - 5, 2, art::rgb(0xb0b4b9),
                            art::rgb(0x55595e), false);
        c.line(HANDLE_LEFT + 2, y, HANDLE_RIGHT - 22, y, 1.0, art::rgb(0x1a1c1e));  // index
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int k = 0; k < POSITIONS; ++k) images.add(LEVER + k, WIDTH, HEIGHT, handle(k));
}

}  // namespace

ART_PROGRAM(draw)
