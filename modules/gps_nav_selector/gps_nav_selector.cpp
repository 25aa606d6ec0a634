#include "frame/gauge.h"
#include "geometry.h"
using namespace frame;
using namespace gps_nav_selector;
namespace {
Token source{0x350};
double nav(String* e) { bright(e); show_if(e, source.number() == 0); print(e, "NAV"); return 0; }
double gps(String* e) { bright(e); show_if(e, source.number() == 1); print(e, "GPS"); return 0; }
const TextStyle caption{0xFFFFFF, 0xFFFFFF, ARIAL_NARROW};
StaticImage background = static_image(BACKGROUND);
String n = text({5, 7}, {20, 11}, caption, nav);
String g = text({5, 7}, {20, 11}, caption, gps);
Chain chain{background, n, g};
MouseAreas mouse_areas{Area{AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<0x10347>}};
Module module{{.root = chain.root(), .mouse_areas = mouse_areas.list(), .refreshed = {&source}}};
}
