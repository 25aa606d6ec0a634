// Standby magnetic compass: the card strip slides behind its window with the compass
// heading. It needs no power and has no controls.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace magnetic_compass;

namespace {

// The declaration

StaticImage background = static_image(BACKGROUND);  // 0
MovingImage card = moving_image({.image = CARD,     // 1
                                 .at = {0, 0},
                                 .x = {CARD_MIN, CARD_MAX},
                                 .x_callback = bright_pass_through_x,
                                 .y_callback = bright_pass_through_y,
                                 .x_token = tok::COMPASS_HEADING});

Chain<element::COUNT> chain{background, card};

MouseAreas mouse_areas{};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
