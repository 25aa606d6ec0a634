// Ice protection panel: the ANTI-ICE knob, a switch that exists only on the panel and
// lights A/ICE, and the PITOT knob, which sends the simulator's pitot-heat event and
// shows the simulator's pitot heat (token 0xD) on its knob and its PIT light. The
// engine, windshield and structure buttons are painted on the plate and do nothing.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace ice_protection_panel;

namespace {

// Refreshed at every update, in this order; the 0x389 record is never read.
Token refreshed_0x389{tok::REFRESHED_0x389};
Token pitot_heat{tok::PITOT_HEAT};

// Module state: the ANTI-ICE switch, 0 off, 1 on. Off again after every load.
std::int32_t anti_ice_switch = 0;

void first_draw() { anti_ice_switch = 0; }

// Element callbacks

double anti_ice_position(Icon*) { return anti_ice_switch; }
double anti_ice_light(Icon* e) { return light_while(e, anti_ice_switch == 1); }
double pit_light(Icon* e) { return light_while(e, is_on(pitot_heat)); }

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};

StaticImage background = static_image(BACKGROUND);                                             // 0
String title = text(TITLE, caption, label<"ICE PROTECTION%400.0f">);                           // 1
Icon anti_ice_knob = icon(KNOB, ANTI_ICE_KNOB_AT, 2, anti_ice_position);                       // 2
Icon pitot_knob = icon(KNOB, PITOT_KNOB_AT, 2, pass_through<Icon>, tok::PITOT_HEAT);           // 3
Icon anti_ice_lamp = icon(LIGHT, ANTI_ICE_LIGHT_AT, 2, anti_ice_light);                        // 4
Icon pit_lamp = icon(LIGHT, PIT_LIGHT_AT, 2, pit_light);                                       // 5
String anti_ice_light_caption = text(ANTI_ICE_LIGHT_CAPTION, caption, label<"A/ICE%300.0f">);  // 6
String pit_light_caption = text(PIT_LIGHT_CAPTION, caption, label<"PIT%300.0f">);              // 7
String anti_ice_caption = text(ANTI_ICE_CAPTION, caption, label<"ANTI-ICE%400.0f">);           // 8
String pitot_caption = text(PITOT_CAPTION, caption, label<"PITOT%400.0f">);                    // 9
String knobs_caption = text(KNOBS_CAPTION, caption, label<"ICE PROTECTION%400.0f">);           // 10

Chain<element::COUNT> chain{background,       title,         anti_ice_knob,          pitot_knob,
                            anti_ice_lamp,    pit_lamp,      anti_ice_light_caption, pit_light_caption,
                            anti_ice_caption, pitot_caption, knobs_caption};

MouseAreas mouse_areas{
    Area{ANTI_ICE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, toggle_click<anti_ice_switch, CLICK>},
    Area{PITOT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::PITOT_HEAT_TOGGLE>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&refreshed_0x389, &pitot_heat},
    .first_draw = first_draw,
}};

}  // namespace
