// Spoiler ARM push-button: the button shows pushed in for any positive ARM state and its
// light comes on only at exactly 1. A click sends the ARM event, then the click sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace spoiler_arm_switch;

namespace {

// Refreshed at every update; the ARM light reads it, lit at exactly 1 only.
Token arm{tok::SPOILER_ARM};

// Button frame rule: pushed in for any positive state; otherwise the value as it is, so
// a negative state names no picture.
double button_frame(Icon* button) {
    const double state = own_value(button);
    return state > 0 ? 1 : state;
}

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF, ARIAL_NARROW};

StaticImage background = static_image(BACKGROUND);                                  // 0
Icon button = icon(BUTTON, {0, 0}, BUTTON_FRAMES, button_frame, tok::SPOILER_ARM);  // 1
String spoiler_text = text(SPOILER_BOX, caption, label<"SPOILER">);                 // 2
String arm_text = text(ARM_BOX, caption, label<"ARM">);                             // 3
Icon light = icon(ARM_LIGHT, LIGHT_AT, LIGHT_IMAGES, flag_light<arm>);              // 4

Chain<element::COUNT> chain{background, button, spoiler_text, arm_text, light};

MouseAreas mouse_areas{
    Area{BUTTON_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::SPOILER_ARM_BUTTON>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&arm},
}};

}  // namespace
