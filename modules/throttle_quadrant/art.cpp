// Artwork of the thrust levers: the quadrant plate with its two slots, engraved marks at
// the nine lever heights with TO at the top and IDLE at the bottom, the engine numbers
// under the slots, and each lever's black grip at each of its nine heights.
#include <algorithm>

#include "art/art.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace throttle_quadrant;

constexpr double GRIP_W = 46.0, GRIP_H = 15.0;

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    for (double x : {LEFT_SLOT_X, RIGHT_SLOT_X}) art::pedestal::slot(c, x, SLOT_TOP, SLOT_BOTTOM, SLOT_WIDTH);

    // Marks at every frame height on the outer margins, longer at the ends.
    for (int k = IDLE_FRAME; k <= FULL_FRAME; ++k) {
        const double y = grip_y(k), reach = k == IDLE_FRAME || k == FULL_FRAME ? 9.0 : 5.0;
        art::pedestal::mark(c, LEFT_LEVER_AT.x - reach + 1, LEFT_LEVER_AT.x + 4, y);
        art::pedestal::mark(c, RIGHT_LEVER_AT.x + LEVER_W - 4, RIGHT_LEVER_AT.x + LEVER_W + reach - 1, y);
        // Short marks on the inner sides of the slots, hidden under the grips where they stand.
        art::pedestal::mark(c, LEFT_SLOT_X + 8, LEFT_SLOT_X + 13, y, 0.9);
        art::pedestal::mark(c, RIGHT_SLOT_X - 13, RIGHT_SLOT_X - 8, y, 0.9);
    }
    for (double x :
         {LEFT_LEVER_AT.x / 2.0 + 1, RIGHT_LEVER_AT.x + LEVER_W + (WIDTH - RIGHT_LEVER_AT.x - LEVER_W) / 2.0 - 1}) {
        art::pedestal::caption(c, x, grip_y(FULL_FRAME) - 5, "TO", 7.0);
        art::pedestal::caption(c, x, grip_y(IDLE_FRAME) + 11, "IDLE", 6.5);
    }
    art::pedestal::caption(c, LEFT_SLOT_X, HEIGHT - 7, "1", 8.0);
    art::pedestal::caption(c, RIGHT_SLOT_X, HEIGHT - 7, "2", 8.0);
    art::pedestal::caption(c, (LEFT_SLOT_X + RIGHT_SLOT_X) / 2, 13, "THRUST", 7.0);
}

// One lever frame: the arm showing in the slot under the grip, and the black grip with
// its lighter finger rest, centred on the frame's middle.
art::Draw lever(int frame) {
    return [frame](art::Canvas& c) {
        const double x = LEVER_W / 2.0, y = grip_y(frame);
        art::pedestal::arm(c, x, y, std::min(y + 14.0, SLOT_BOTTOM - 1), SLOT_WIDTH - 2);
        const double left = x - GRIP_W / 2, top = y - GRIP_H / 2;
        art::pedestal::grip(c, left, top, GRIP_W, GRIP_H, 5, art::rgb(0x4a4e53), art::rgb(0x101113));
        art::pedestal::grip(c, left + 6, top + 3.5, GRIP_W - 12, 5, 2.5, art::rgb(0x6a6f75), art::rgb(0x2a2d31), false);
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int k = 0; k < FRAMES; ++k) {
        images.add(LEFT_LEVER + k, LEVER_W, LEVER_H, lever(k));
        images.add(RIGHT_LEVER + k, LEVER_W, LEVER_H, lever(k));
    }
}

}  // namespace

ART_PROGRAM(draw)
