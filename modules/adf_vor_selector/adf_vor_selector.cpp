// ADF/VOR selector: one invisible push area over the primary flight display's bearing
// pointer legend. Each click swaps the shared variable adfvor between 0 (the VOR2
// pointer) and 1 (the ADF pointer); any other value another module left there
// becomes 0.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace adf_vor_selector;

namespace {

Shared adfvor{var::ADFVOR};

StaticImage background = static_image(BACKGROUND);  // 0

Chain<element::COUNT> chain{background};

MouseAreas mouse_areas{
    Area{AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, toggle_click<adfvor, CLICK>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&adfvor},
    .zero_at_first_draw = {&adfvor},
}};

}  // namespace
