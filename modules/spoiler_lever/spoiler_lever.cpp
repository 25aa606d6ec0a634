// Speed-brake lever: the handle at one of five positions from CLOSED to OPEN, following
// the simulator's spoiler position; a click on a position sends the lever value of that
// position, whatever the lever's present one. No sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace spoiler_lever;

namespace {

// Refreshed at every update, in this order; only the spoiler position is read.
Token spoilers{tok::SPOILER_POSITION};
Token refreshed_only{tok::REFRESHED_0x0};

// Speed-brake frame rule, on the refreshed spoiler position (the icon has no token of its
// own). Every test reads the position, so later steps override earlier ones: (0, 4096]
// is 1, (4096, 8192] 2, (8192, 12288] 3, above that 4; 0 or below the icon's own value.
double speed_brake_frame(Icon* lever) {
    const double a = spoilers.number();
    double b = a != 0 ? own_value(lever) : 0;
    if (a > 0 && a < 4097) b = 1;
    if (a > 4096 && a < 8193) b = 2;
    if (a > 8192 && a < 12289) b = 3;
    return a > 12288 ? 4 : b;
}

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};

StaticImage background = static_image(BACKGROUND);                // 0
String closed_text = text(CLOSED_BOX, caption, label<"CLOSED">);  // 1
String open_text = text(OPEN_BOX, caption, label<"OPEN">);        // 2
Icon lever = icon(LEVER, {0, 0}, POSITIONS, speed_brake_frame);   // 3

Chain<element::COUNT> chain{background, closed_text, open_text, lever};

MouseAreas mouse_areas{
    Area{POSITION_AREAS[0], CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::SPEED_BRAKE_LEVER, 0x0000>},
    Area{POSITION_AREAS[1], CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::SPEED_BRAKE_LEVER, 0x1000>},
    Area{POSITION_AREAS[2], CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::SPEED_BRAKE_LEVER, 0x2000>},
    Area{POSITION_AREAS[3], CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::SPEED_BRAKE_LEVER, 0x3000>},
    Area{POSITION_AREAS[4], CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::SPEED_BRAKE_LEVER, 0x4000>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&spoilers, &refreshed_only},
}};

}  // namespace
