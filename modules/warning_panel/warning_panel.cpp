// Warning light: lit red while any of the four warning tokens reads exactly 1. No
// click area, no sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace warning_panel;

namespace {

// Refreshed at every update, in this order; the light reads the first four.
Token warning_1{tok::WARNING_1};
Token warning_2{tok::WARNING_2};
Token warning_3{tok::WARNING_3};
Token warning_4{tok::WARNING_4};
Token refreshed_0x268{tok::REFRESHED_0x268};

bool any_warning() { return is_on(warning_1) || is_on(warning_2) || is_on(warning_3) || is_on(warning_4); }

// The declaration: the dark light is the background, the lit one drawn over it.

StaticImage background = static_image(DARK);                  // 0
Icon light = icon(LIT, {0, 0}, 2, light_while<any_warning>);  // 1

Chain<element::COUNT> chain{background, light};

MouseAreas mouse_areas{};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&warning_1, &warning_2, &warning_3, &warning_4, &refreshed_0x268},
}};

}  // namespace
