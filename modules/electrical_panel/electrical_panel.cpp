// Electrical panel: the two generator knobs, the master battery knob and the two GEN
// lights. The panel keeps no state: every knob click sends its key event, and every
// knob picture and light is read back from the simulator, so a knob turns only once
// the simulator has acted on the event.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace electrical_panel;

namespace {

// Refreshed at every update, read by the lights.
Token generator1{tok::GENERATOR1};
Token generator2{tok::GENERATOR2};

// A GEN light shows only while its generator switch reads exactly 1 (flag_light).

// The declaration

const TextStyle arial{0xFFFFFF, 0xFFFFFF, ARIAL};
const TextStyle narrow{0xFFFFFF, 0xFFFFFF, ARIAL_NARROW};
const TextStyle narrow_pale{0xFFFFFF, 0x80FFFF, ARIAL_NARROW};

StaticImage background = static_image(BACKGROUND);                                                    // 0
Icon gen1_knob = icon(GEN_KNOB, GEN1_KNOB_AT, 2, pass_through<Icon>, tok::GENERATOR1);                // 1
Icon gen2_knob = icon(GEN_KNOB, GEN2_KNOB_AT, 2, pass_through<Icon>, tok::GENERATOR2);                // 2
Icon battery_knob = icon(BATTERY_KNOB, BATTERY_KNOB_AT, 2, pass_through<Icon>, tok::MASTER_BATTERY);  // 3
String title = text(TITLE, arial, label<"ELECTRICAL">);                                               // 4
String gen1_caption = text(GEN1_CAPTION, arial, label<"GEN1">);                                       // 5
String gen2_caption = text(GEN2_CAPTION, arial, label<"GEN2">);                                       // 6
String gen1_off = text(GEN1_OFF, narrow, label<"OFF">);                                               // 7
String gen1_on = text(GEN1_ON, narrow_pale, label<"ON">);                                             // 8
String gen2_off = text(GEN2_OFF, narrow, label<"OFF">);                                               // 9
String gen2_on = text(GEN2_ON, narrow_pale, label<"ON">);                                             // 10
String battery_caption = text(BATTERY_CAPTION, arial, label<"M. BAT.">);                              // 11
String battery_off = text(BATTERY_OFF, narrow, label<"OFF">);                                         // 12
String battery_on = text(BATTERY_ON, narrow_pale, label<"ON">);                                       // 13
Icon gen1_lamp = icon(GEN_LIGHT, GEN1_LIGHT_AT, 2, flag_light<generator1>);                           // 14
Icon gen2_lamp = icon(GEN_LIGHT, GEN2_LIGHT_AT, 2, flag_light<generator2>);                           // 15

Chain<element::COUNT> chain{background,   gen1_knob,  gen2_knob, battery_knob, title,   gen1_caption,
                            gen2_caption, gen1_off,   gen1_on,   gen2_off,     gen2_on, battery_caption,
                            battery_off,  battery_on, gen1_lamp, gen2_lamp};

MouseAreas mouse_areas{
    Area{GEN1_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::GENERATOR1_TOGGLE>},
    Area{GEN2_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::GENERATOR2_TOGGLE>},
    Area{BATTERY_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::MASTER_BATTERY_TOGGLE>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&generator1, &generator2},
}};

}  // namespace
