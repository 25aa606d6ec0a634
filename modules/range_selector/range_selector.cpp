// Range selector: the six-position range knob of the multi-function display.
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace range_selector;

namespace {

Shared range{"range"};

double knob_position(Icon*) { return static_cast<std::uint32_t>(range.get()); }

template <std::int32_t Code>
std::int32_t range_click(Point*, std::uint32_t) {
    range = Code;
    play(Sound::Click);
    return 0;
}

const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle caption_pale{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);
Icon knob = icon(KNOB, {0, 0}, POSITIONS, knob_position);
String l400 = text({33, 16}, {11, 10}, caption, label<"400">);
String l200 = text({30, 6}, {14, 10}, caption, label<"200">);
String l100 = text({16, 0}, {28, 10}, caption, label<"100">);
String l50 = text({3, 5}, {41, 10}, caption, label<"50">);
String l25 = text({0, 16}, {44, 10}, caption, label<"25">);
String l10 = text({2, 28}, {42, 10}, caption, label<"10">);
String lr = text({11, 31}, {33, 10}, caption_pale, label<"RANGE">);

Chain chain{background, knob, l400, l200, l100, l50, l25, l10, lr};

MouseAreas mouse_areas{
    Area{AREA[0], CURSOR_HAND, TRIGGER_LEFT_SINGLE, range_click<0>},
    Area{AREA[1], CURSOR_HAND, TRIGGER_LEFT_SINGLE, range_click<1>},
    Area{AREA[2], CURSOR_HAND, TRIGGER_LEFT_SINGLE, range_click<2>},
    Area{AREA[3], CURSOR_HAND, TRIGGER_LEFT_SINGLE, range_click<3>},
    Area{AREA[4], CURSOR_HAND, TRIGGER_LEFT_SINGLE, range_click<4>},
    Area{AREA[5], CURSOR_HAND, TRIGGER_LEFT_SINGLE, range_click<5>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&range},
    .zero_at_first_draw = {&range},
}};

}  // namespace
