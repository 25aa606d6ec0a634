// Range selector: the six-position range knob beside the multi-function display. Each
// position's area writes its range code into the shared variable range, which the
// display reads for its range labels and map scale; the knob shows whatever range
// holds, so a value another module left outside 0 to 5 shows no knob at all.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace range_selector;

namespace {

Shared range{var::RANGE};

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle caption_pale{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);                   // 0
Icon knob = icon(KNOB, {0, 0}, POSITIONS, unsigned_index<range>);    // 1
String label_400 = text(LABEL_400, caption, label<"400">);           // 2
String label_200 = text(LABEL_200, caption, label<"200">);           // 3
String label_100 = text(LABEL_100, caption, label<"100">);           // 4
String label_50 = text(LABEL_50, caption, label<"50">);              // 5
String label_25 = text(LABEL_25, caption, label<"25">);              // 6
String label_10 = text(LABEL_10, caption, label<"10">);              // 7
String range_caption = text(CAPTION, caption_pale, label<"RANGE">);  // 8

Chain<element::COUNT> chain{background, knob,     label_400, label_200,    label_100,
                            label_50,   label_25, label_10,  range_caption};

// One area per range code, 10 to 400 nautical miles; each writes its code, the current
// one included, and clicks.
MouseAreas mouse_areas{
    Area{AREA[0], CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<range, 0, CLICK>},
    Area{AREA[1], CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<range, 1, CLICK>},
    Area{AREA[2], CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<range, 2, CLICK>},
    Area{AREA[3], CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<range, 3, CLICK>},
    Area{AREA[4], CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<range, 4, CLICK>},
    Area{AREA[5], CURSOR_HAND, TRIGGER_LEFT_SINGLE, set_click<range, 5, CLICK>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&range},
    .zero_at_first_draw = {&range},
}};

}  // namespace
