#include "frame/gauge.h"
#include "geometry.h"
using namespace frame;
using namespace warning_panel;
namespace {
Token a{0x177}, b{0x17A}, c{0x17D}, d{0x17E}, e5{0x268};
double light(Icon* e) { show_if(e, is_on(a) || is_on(b) || is_on(c) || is_on(d)); bright(e); return own_value(e); }
StaticImage background = static_image(DARK);
Icon lit = icon(LIT, {0, 0}, 2, light);
Chain chain{background, lit};
MouseAreas mouse_areas{};
Module module{{.root = chain.root(), .mouse_areas = mouse_areas.list(), .refreshed = {&a, &b, &c, &d, &e5}}};
}
