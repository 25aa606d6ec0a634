// Artwork of the flap lever: the plate with the gated slot, a notch and engraved marks at
// each detent between the detent numbers (text elements), the engraved FLAPS caption, and
// the flap-shaped handle at each of the four detents.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace flap_lever;

// The handle spans the room between the two columns of detent numbers.
constexpr double HANDLE_LEFT = 27.0, HANDLE_RIGHT = 52.0, HANDLE_H = 13.0;

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    // The gate: the slot, widened into a notch at each detent where the handle rests.
    art::pedestal::slot(c, SLOT_X, SLOT_TOP, SLOT_BOTTOM, SLOT_WIDTH);
    for (double y : DETENT_Y) {
        art::pedestal::notch(c, SLOT_X, y, SLOT_WIDTH);
        art::pedestal::mark(c, HANDLE_LEFT - 2, SLOT_X - SLOT_WIDTH / 2 - 4, y);
        art::pedestal::mark(c, SLOT_X + SLOT_WIDTH / 2 + 4, HANDLE_RIGHT + 2, y);
    }
    art::pedestal::caption(c, SLOT_X, 195, "FLAPS", 8.5);
}

// The handle, shaped like a flap seen from its end: a rounded nose on the left, tapering
// to the trailing edge on the right, with a black index line level with the detent.
art::Draw handle(int detent) {
    return [detent](art::Canvas& c) {
        const double y = DETENT_Y[detent], top = y - HANDLE_H / 2, bottom = y + HANDLE_H / 2;
        art::pedestal::arm(c, SLOT_X, y, std::min(y + 12, SLOT_BOTTOM - 1), SLOT_WIDTH - 2);
        cairo_t* cr = c.cr();
        auto profile = [&](double dx, double dy) {
            cairo_new_path(cr);
            cairo_move_to(cr, HANDLE_LEFT + 6 + dx, top + dy);
            cairo_curve_to(cr, HANDLE_RIGHT - 8 + dx, top + 1 + dy, HANDLE_RIGHT + dx, y - 3 + dy, HANDLE_RIGHT + dx,
                           y - 1.5 + dy);
            cairo_line_to(cr, HANDLE_RIGHT + dx, y + 1.5 + dy);
            cairo_curve_to(cr, HANDLE_RIGHT + dx, y + 3 + dy, HANDLE_RIGHT - 8 + dx, bottom - 1 + dy,
                           HANDLE_LEFT + 6 + dx, bottom + dy);
            cairo_arc(cr, HANDLE_LEFT + 6 + dx, y + dy, HANDLE_H / 2, M_PI / 2, 3 * M_PI / 2);
            cairo_close_path(cr);
        };
        profile(1.2, 2.2);
        c.set(art::rgb(0x0b0c0d, 0.5));
        cairo_fill(cr);
        profile(0, 0);
        c.set_linear(0, top, 0, bottom, {{0, {0.86, 0.87, 0.88}}, {0.5, {0.66, 0.67, 0.69}}, {1, {0.36, 0.37, 0.39}}});
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.06, 0.9);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        c.line(HANDLE_LEFT + 2, y, HANDLE_RIGHT - 1, y, 1.2, art::rgb(0x141516));
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int k = 0; k < DETENTS; ++k) images.add(LEVER + k, WIDTH, HEIGHT, handle(k));
}

}  // namespace

ART_PROGRAM(draw)
