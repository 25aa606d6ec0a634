// Panel-light knob: a two-position rotary knob for the panel lights.
//
// The knob keeps no state: it shows the simulator's panel-light token, and a click asks
// the simulator to toggle the lights. At 0 the knob image covers the background's knob;
// at 1 the icon names an image the module does not hold, nothing is drawn for it, and
// the background's own knob, the other position, shows.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace panel_light_switch;

namespace {

StaticImage background = static_image(BACKGROUND);                             // 0
Icon knob = icon(KNOB_OFF, {0, 0}, 2, pass_through<Icon>, tok::PANEL_LIGHTS);  // 1

Chain<element::COUNT> chain{background, knob};

MouseAreas mouse_areas{
    Area{KNOB_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::PANEL_LIGHTS_TOGGLE, Sound::Click>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
