// Engine starter knob, one per engine (left_starter, right_starter: the same module
// built for each side, see starter_geometry.h). Turned to START it sends the engine's
// starter event on every update while N2 is below 24 and the panel has power, and
// returns by itself once N2 passes 24.
#include "frame/gauge.h"
#include "starter_elements.h"
#include "starter_geometry.h"

using namespace frame;
using namespace starter;

namespace {

Token n2{SIDE.n2_token};
Shared power{var::POWER};

std::int32_t knob = LIT;

void update() {
    if (knob != START) return;
    if (n2.number() < CUTOUT_N2 && power == 1) send_key_event(SIDE.starter_event, 0);
    if (n2.number() > CUTOUT_N2) knob = DARK;
}

void first_draw() { knob = LIT; }

double knob_picture(Icon*) { return knob; }

// The bar under the knob: lit frame and dark frame in turn; from START it goes back
// to the lit frame.
std::int32_t bar_click(Point*, std::uint32_t) {
    knob = knob == LIT ? DARK : LIT;
    play(Sound::Click);
    return 0;
}

// The knob itself: from the dark frame to START, from anywhere else to the dark frame.
std::int32_t knob_click(Point*, std::uint32_t) {
    knob = knob == DARK ? START : DARK;
    return 0;
}

StaticImage background = static_image(KNOB_LIT);                // 0
Icon knob_icon = icon(KNOB_LIT, {0, 0}, STATES, knob_picture);  // 1

Chain<element::COUNT> chain{background, knob_icon};

MouseAreas mouse_areas{
    Area{SIDE.bar_area, CURSOR_HAND, TRIGGER_LEFT_SINGLE, bar_click},
    Area{SIDE.knob_area, CURSOR_HAND, TRIGGER_LEFT_SINGLE, knob_click},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&power},
    .refreshed = {&n2},
    .zero_at_first_draw = {&power},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
