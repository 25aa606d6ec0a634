// Barometric knob: two invisible halves over the primary flight display's barometric
// setting. Held down, the left half steps the setting down and the right half up, one
// event and one click at each repeat.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace baro_button;

namespace {

StaticImage background = static_image(BACKGROUND);  // 0

Chain<element::COUNT> chain{background};

MouseAreas mouse_areas{
    Area{DOWN_AREA, CURSOR_DOWN_ARROW, TRIGGER_LEFT_REPEAT, event_click<evt::BARO_DOWN>},
    Area{UP_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_REPEAT, event_click<evt::BARO_UP>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
