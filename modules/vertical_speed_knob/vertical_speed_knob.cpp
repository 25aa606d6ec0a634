// V/S wheel: turns with the selected vertical speed (token 0x78) and, held down, steps
// it down on its left half and up on its right half, one event and one click at each
// repeat.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace vertical_speed_knob;

namespace {

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};

StaticImage background = static_image(BACKGROUND);                  // 0
Sprite wheel = sprite(WHEEL, WHEEL_CENTRE, {0, 0, ROTATION_SCALE},  // 1
                      {pass_through_x<Sprite>, pass_through_y<Sprite>, pass_through_rotation},
                      {.rotation = tok::SELECTED_VERTICAL_SPEED});
String vs_caption = text(CAPTION, caption, label<"V/S">);  // 2

Chain<element::COUNT> chain{background, wheel, vs_caption};

MouseAreas mouse_areas{
    Area{DOWN_AREA, CURSOR_DOWN_ARROW, TRIGGER_LEFT_REPEAT, event_click<evt::VERTICAL_SPEED_DOWN>},
    Area{UP_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_REPEAT, event_click<evt::VERTICAL_SPEED_UP>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
