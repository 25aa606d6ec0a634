// Softkey strip of the multi-function display: five invisible areas over the display's
// PED, OVH, GPS, FUEL and ELEC labels. PED, GPS and OVH send their key events; FUEL and
// ELEC choose the display's system page through the shared variable electric, which
// the display's own click area toggles as well.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace hsi_commands;

namespace {

Shared electric{var::ELECTRIC};  // 0: fuel page, 1: electrical page

StaticImage background = static_image(BACKGROUND);  // 0

Chain<element::COUNT> chain{background};

MouseAreas mouse_areas{
    Area{PED_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::SOFTKEY_PED>},
    Area{GPS_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::SOFTKEY_GPS>},
    Area{OVH_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::SOFTKEY_OVH>},
    Area{FUEL_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<electric, 0, CLICK>},
    Area{ELEC_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<electric, 1, CLICK>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&electric},
    .zero_at_first_draw = {&electric},
}};

}  // namespace
