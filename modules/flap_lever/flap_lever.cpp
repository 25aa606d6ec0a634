// Flap lever: the handle in its slot at one of the detents 0, 8, 20 and 45, following
// the simulator's flap token; four click regions, one per detent, send the flap events.
// The clicks play no sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace flap_lever;

namespace {

// Refreshed at every update; the frame rule reads it beside the icon's own slot.
Token flaps{tok::FLAP_POSITION};

// Flap frame rule. Each step works on the x the steps before it left, so a value between
// 5461 and 5462 stays at frame 1. A negative value is returned as it is (no picture).
double flap_frame(Icon* lever) {
    double x = flaps.number() != 0 ? own_value(lever) : 0;
    if (x > 0 && x < 5462) x = 1;
    if (x > 5461 && x < 10924) x = 2;
    return x > 10923 ? 3 : x;
}

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle caption_pale{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);                          // 0
String up_text = text(UP_BOX, caption_pale, label<"UP">);                   // 1
String down_text = text(DOWN_BOX, caption, label<"DOWN">);                  // 2
String right_0 = text(RIGHT_0_BOX, caption, label<"0">);                    // 3
String right_8 = text(RIGHT_8_BOX, caption_pale, label<"8">);               // 4
String right_20 = text(RIGHT_20_BOX, caption, label<"20">);                 // 5
String right_45 = text(RIGHT_45_BOX, caption, label<"45">);                 // 6
String left_0 = text(LEFT_0_BOX, caption, label<"0">);                      // 7
String left_8 = text(LEFT_8_BOX, caption, label<"8">);                      // 8
String left_20 = text(LEFT_20_BOX, caption, label<"20">);                   // 9
String left_45 = text(LEFT_45_BOX, caption, label<"45">);                   // 10
Icon lever = icon(LEVER, {0, 0}, DETENTS, flap_frame, tok::FLAP_POSITION);  // 11

Chain<element::COUNT> chain{background, up_text, down_text, right_0, right_8, right_20,
                            right_45,   left_0,  left_8,    left_20, left_45, lever};

MouseAreas mouse_areas{
    Area{UP_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::FLAP_LEVER>},
    Area{DETENT_8_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::FLAP_DETENT_8>},
    Area{DETENT_20_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE,
         click<event(evt::FLAP_LEVER, 0x3000), event(evt::FLAP_DETENT_20)>},
    Area{DETENT_45_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::FLAP_DETENT_45>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&flaps},
}};

}  // namespace
