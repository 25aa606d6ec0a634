// External lights panel: the REC (recognition) and WING toggle switches.
//
// A switch keeps no state: its lever shows the simulator's light token, and a click
// asks the simulator to toggle the light, so the lever moves when the token does.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace external_lights_panel;

namespace {

const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle caption_pale{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);                                // 0
String title = text(TITLE, caption, label<"EXTERNAL LIGHTS">);                    // 1
String rec_caption = text(REC_CAPTION, caption, label<"REC">);                    // 2
String wing_caption = text(WING_CAPTION, caption_pale, label<"WING">);            // 3
Icon rec = icon(TOGGLE, REC_AT, 2, pass_through<Icon>, tok::RECOGNITION_LIGHTS);  // 4
Icon wing = icon(TOGGLE, WING_AT, 2, pass_through<Icon>, tok::WING_LIGHTS);       // 5
String on_caption = text(ON_CAPTION, caption, label<"ON">);                       // 6
String off_caption = text(OFF_CAPTION, caption, label<"0FF">);  // 7: a zero, then two letters F, as engraved

Chain<element::COUNT> chain{background, title, rec_caption, wing_caption, rec, wing, on_caption, off_caption};

MouseAreas mouse_areas{
    Area{REC_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::RECOGNITION_LIGHTS_TOGGLE, Sound::Switch>},
    Area{WING_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::WING_LIGHTS_TOGGLE, Sound::Switch>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
