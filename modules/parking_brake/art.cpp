// Artwork of the parking-brake handle: the plate with the handle's round boss and the
// engraved OFF and ON marks it turns between (PARK BRAKE are text elements), and the red
// T-handle upright (released) and turned across (set).
#include "art/art.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace parking_brake;

constexpr double BOSS_R = 9.0, HANDLE_LENGTH = 50.0, HANDLE_WIDTH = 13.0;

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    c.circle(HANDLE_X, HANDLE_Y, BOSS_R + 3, art::rgb(0x1c1e21));
    c.shaded_disc(HANDLE_X, HANDLE_Y, BOSS_R + 1.5, {0.36, 0.38, 0.40}, {0.13, 0.14, 0.15});
    art::pedestal::caption(c, HANDLE_X, HANDLE_AREA.y - 8, "OFF", 7.0);
    art::pedestal::caption(c, HANDLE_AREA.x + HANDLE_AREA.width + 1, HANDLE_Y - 10, "ON", 7.0);
}

// The handle: a red bar through the boss, upright or turned a quarter to the right.
art::Draw handle(bool set) {
    return [set](art::Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = set ? HANDLE_LENGTH : HANDLE_WIDTH, h = set ? HANDLE_WIDTH : HANDLE_LENGTH;
        const double x = HANDLE_X - w / 2, y = HANDLE_Y - h / 2;
        art::pedestal::grip(c, x, y, w, h, 5, art::rgb(0xd8352c), art::rgb(0x5a0e0a));
        // Finger grooves across the bar's ends.
        for (double t : {-0.36, -0.28, 0.28, 0.36}) {
            const double along = t * HANDLE_LENGTH;
            if (set)
                c.line(HANDLE_X + along, y + 2.5, HANDLE_X + along, y + h - 2.5, 0.8, art::rgb(0x3a0806, 0.8));
            else
                c.line(x + 2.5, HANDLE_Y + along, x + w - 2.5, HANDLE_Y + along, 0.8, art::rgb(0x3a0806, 0.8));
        }
        c.shaded_disc(HANDLE_X, HANDLE_Y, 4.0, {0.75, 0.76, 0.78}, {0.30, 0.31, 0.33});  // the hub
        cairo_new_path(cr);
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(HANDLE, HANDLE_W, HANDLE_H, handle(false));
    images.add(HANDLE + 1, HANDLE_W, HANDLE_H, handle(true));
}

}  // namespace

ART_PROGRAM(draw)
