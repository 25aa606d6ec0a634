#include "frame/gauge.h"
#include "geometry.h"
using namespace frame;
using namespace ice_protection_panel;
namespace {
Token t389{0x389};
Token pitot{0xD};
std::int32_t anti_ice = 0;
void first_draw() { anti_ice = 0; }
double anti_ice_knob(Icon*) { return anti_ice; }
double anti_ice_light(Icon* e) { bright(e); show_if(e, anti_ice == 1); return own_value(e); }
double pit_light(Icon* e) { show_if(e, is_on(pitot)); bright(e); return own_value(e); }
std::int32_t anti_ice_click(Point*, std::uint32_t) { anti_ice = anti_ice == 0 ? 1 : 0; play(Sound::Click); return 0; }
const TextStyle caption{0xFFFFFF, 0xFFFFFF};
StaticImage background = static_image(BACKGROUND);
String title = text({39, 0}, {85, 12}, caption, label<"ICE PROTECTION%400.0f">);
Icon k1 = icon(KNOB, ANTI_ICE_KNOB_AT, 2, anti_ice_knob);
Icon k2 = icon(KNOB, PITOT_KNOB_AT, 2, pass_through<Icon>, 0xD);
Icon l1 = icon(LIGHT, ANTI_ICE_LIGHT_AT, 2, anti_ice_light);
Icon l2 = icon(LIGHT, PIT_LIGHT_AT, 2, pit_light);
String c1 = text({73, 11}, {66, 10}, caption, label<"A/ICE%300.0f">);
String c2 = text({104, 11}, {35, 10}, caption, label<"PIT%300.0f">);
String c3 = text({29, 98}, {110, 11}, caption, label<"ANTI-ICE%400.0f">);
String c4 = text({85, 98}, {54, 11}, caption, label<"PITOT%400.0f">);
String c5 = text({48, 88}, {91, 11}, caption, label<"ICE PROTECTION%400.0f">);
Chain chain{background, title, k1, k2, l1, l2, c1, c2, c3, c4, c5};
MouseAreas mouse_areas{
    Area{ANTI_ICE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, anti_ice_click},
    Area{PITOT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<0x10142>},
};
Module module{{.root = chain.root(), .mouse_areas = mouse_areas.list(), .refreshed = {&t389, &pitot}, .first_draw = first_draw}};
}
