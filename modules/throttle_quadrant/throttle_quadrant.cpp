// Thrust levers: both levers on the pedestal, each showing one of nine frames from its
// lever-position token. Dragging in the upper part of the quadrant moves both levers
// toward full, in the lower part toward idle; the simulator moves the levers and the
// frames follow. No state, no shared variable, no sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace throttle_quadrant;

namespace {

// Lever positions: 0 at idle, 16384 at full, one frame for every 1820.
constexpr double FRAME_TRAVEL = 1820.0;
constexpr double FULL = 16384.0;

// Lever frame rule: frame 0 below 1820 (negative values included), one frame for every
// further 1820 up to 12740, frame 7 from there to just below full, frame 8 at exactly
// full. A fraction below a threshold falls into the lower frame. A value beyond full is
// returned as it is: an index past the nine frames, which the host does not draw.
double lever_frame(Icon* lever) {
    const double x = own_value(lever);
    for (int k = IDLE_FRAME; k < FULL_FRAME - 1; ++k)
        if (x < (k + 1) * FRAME_TRAVEL) return k;
    if (x < FULL) return FULL_FRAME - 1;
    return x == FULL ? FULL_FRAME : x;
}

// The declaration

StaticImage background = static_image(BACKGROUND);                                                   // 0
Icon left_lever = icon(LEFT_LEVER, LEFT_LEVER_AT, FRAMES, lever_frame, tok::THRUST_LEVER_LEFT);      // 1
Icon right_lever = icon(RIGHT_LEVER, RIGHT_LEVER_AT, FRAMES, lever_frame, tok::THRUST_LEVER_RIGHT);  // 2

Chain<element::COUNT> chain{background, left_lever, right_lever};

// Each area spans both levers, so both always receive the same event.
MouseAreas mouse_areas{
    Area{TOWARD_FULL_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_DRAG, silent_event<evt::THROTTLES_TOWARD_FULL>},
    Area{TOWARD_IDLE_AREA, CURSOR_DOWN_ARROW, TRIGGER_LEFT_DRAG, silent_event<evt::THROTTLES_TOWARD_IDLE>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
