// Exterior lights panel: the LOGO, NAV, STRB and BCN toggle switches.
//
// A switch keeps no state: its lever shows the simulator's light token, and a click
// asks the simulator to toggle the light, so the lever moves when the token does.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace exterior_lights_panel;

namespace {

// Declares the whole gauge as static objects, with no function of its own. Each lever icon takes
// its token's value as the step from picture TOGGLE, while a click only sends a key event and
// plays a sound. The elements go into the chain, and the chain's root and the list of click areas
// go into the module, so each object must stay above those that use it.
const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle position_caption{0xFFFFFF, 0xFFFFFF, ARIAL_NARROW};

StaticImage background = static_image(BACKGROUND);                             // 0
String title = text(TITLE, caption, label<"EXTERIOR LIGHTS">);                 // 1
String bcn_caption = text(BCN_CAPTION, caption, label<"BCN">);                 // 2
String strb_caption = text(STRB_CAPTION, caption, label<"STRB">);              // 3
String nav_caption = text(NAV_CAPTION, caption, label<"NAV">);                 // 4
String logo_caption = text(LOGO_CAPTION, caption, label<"LOGO">);              // 5
// Token value 0 shows picture 0x1100, lever down, and 1 shows 0x1101, lever up; the 2 covers this
// pair.
Icon logo = icon(TOGGLE, LOGO_AT, 2, pass_through<Icon>, tok::LOGO_LIGHTS);    // 6
Icon nav = icon(TOGGLE, NAV_AT, 2, pass_through<Icon>, tok::NAV_LIGHTS);       // 7
Icon strb = icon(TOGGLE, STRB_AT, 2, pass_through<Icon>, tok::STROBE_LIGHTS);  // 8
Icon bcn = icon(TOGGLE, BCN_AT, 2, pass_through<Icon>, tok::BEACON_LIGHTS);    // 9
// LOGO, NAV and STRB have OFF and ON legends; BCN has neither.
String logo_off = text(LOGO_OFF, position_caption, label<"OFF">);              // 10
String nav_off = text(NAV_OFF, position_caption, label<"OFF">);                // 11
String strb_off = text(STRB_OFF, position_caption, label<"OFF">);              // 12
String logo_on = text(LOGO_ON, position_caption, label<"ON">);                 // 13
String nav_on = text(NAV_ON, position_caption, label<"ON">);                   // 14
String strb_on = text(STRB_ON, position_caption, label<"ON">);                 // 15

// The order must match the enum in elements.h, since the tests find an element by its position
// here. It is also the drawing order, so the background has to come first.
Chain<element::COUNT> chain{background, title, bcn_caption, strb_caption, nav_caption, logo_caption, logo,   nav,
                            strb,       bcn,   logo_off,    nav_off,      strb_off,    logo_on,      nav_on, strb_on};

MouseAreas mouse_areas{
    Area{LOGO_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::LOGO_LIGHTS_TOGGLE, Sound::Switch>},
    Area{NAV_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::NAV_LIGHTS_TOGGLE, Sound::Switch>},
    Area{STRB_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::STROBE_LIGHTS_TOGGLE, Sound::Switch>},
    Area{BCN_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::BEACON_TOGGLE, Sound::Switch>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
