#include "frame/gauge.h"
#include "geometry.h"
using namespace frame;
using namespace vertical_speed_knob;
namespace {
const TextStyle caption{0xFFFFFF, 0xFFFFFF};
StaticImage background = static_image(BACKGROUND);
Sprite wheel = sprite(WHEEL, WHEEL_CENTRE, {0, 0, ROTATION_SCALE}, {pass_through_x<Sprite>, pass_through_y<Sprite>, pass_through_rotation}, {.rotation = 0x78});
String vs = text({11, 34}, {26, 12}, caption, label<"V/S">);
Chain chain{background, wheel, vs};
MouseAreas mouse_areas{
  Area{DOWN_AREA, CURSOR_DOWN_ARROW, TRIGGER_LEFT_REPEAT, event_click<0x10167>},
  Area{UP_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_REPEAT, event_click<0x10166>}};
Module module{{.root = chain.root(), .mouse_areas = mouse_areas.list()}};
}
