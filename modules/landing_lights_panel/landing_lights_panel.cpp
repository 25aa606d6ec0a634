// Landing lights panel: three landing-light switches that move together and the TAXI
// switch.
//
// A switch keeps no state: its lever shows the simulator's light token, and a click
// asks the simulator to toggle the light. The three landing switches show one token,
// so they always stand together, and one area over all three sends one event.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace landing_lights_panel;

namespace {

const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle caption_pale{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);                                                // 0
String landing_caption = text(LANDING_CAPTION, caption, label<"LANDING">);                        // 1
String taxi_caption = text(TAXI_CAPTION, caption, label<"TAXI">);                                 // 2
String on_1 = text(ON_1, caption, label<"ON">);                                                   // 3
String on_2 = text(ON_2, caption_pale, label<"ON">);                                              // 4
String on_3 = text(ON_3, caption, label<"ON">);                                                   // 5
String off_1 = text(OFF_1, caption, label<"OFF">);                                                // 6
String off_2 = text(OFF_2, caption_pale, label<"OFF">);                                           // 7
String off_3 = text(OFF_3, caption, label<"OFF">);                                                // 8
Icon landing_1 = icon(LANDING_SWITCH, LANDING_1_AT, 2, pass_through<Icon>, tok::LANDING_LIGHTS);  // 9
Icon landing_2 = icon(LANDING_SWITCH, LANDING_2_AT, 2, pass_through<Icon>, tok::LANDING_LIGHTS);  // 10
Icon landing_3 = icon(LANDING_SWITCH, LANDING_3_AT, 2, pass_through<Icon>, tok::LANDING_LIGHTS);  // 11
Icon taxi = icon(TAXI_SWITCH, TAXI_AT, 2, pass_through<Icon>, tok::TAXI_LIGHTS);                  // 12

Chain<element::COUNT> chain{background, landing_caption, taxi_caption, on_1,      on_2,      on_3, off_1,
                            off_2,      off_3,           landing_1,    landing_2, landing_3, taxi};

MouseAreas mouse_areas{
    Area{LANDING_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::LANDING_LIGHTS_TOGGLE, Sound::Switch>},
    Area{TAXI_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::TAXI_LIGHT_TOGGLE, Sound::Switch>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
