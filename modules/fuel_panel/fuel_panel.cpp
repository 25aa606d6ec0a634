// Fuel panel: PUMP A and PUMP B switches, the VALVE 1 and VALVE 2 knobs and the
// L / ALL / R fuel selector.
//
// The pumps exist only in the panel: a switch that is on runs its pump while the panel
// has power, published as pumpa and pumpb at every update. The valves and the selector
// act on the simulator by key events; the valve knobs show the simulator's valve
// states, so a valve click that sends nothing leaves its knob where it is.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace fuel_panel;

namespace {

// Refreshed at every update. The valve clicks read the two N2s; the engine 2 valve
// record is refreshed and never read (the knobs read their own slots).
Token n2_engine1{tok::N2_ENG1};
Token n2_engine2{tok::N2_ENG2};
Token valve_engine2{tok::FUEL_VALVE_ENG2};

Shared pumpa{var::PUMPA};
Shared pumpb{var::PUMPB};
Shared power{var::POWER};

// Module state: switch positions (0 off, 1 on) and the selector (0 L, 1 ALL, 2 R).
std::int32_t pump_a_switch = 0;
std::int32_t pump_b_switch = 0;
std::int32_t fuel_selector_pos = 0;

// A pump runs while its switch is on and the panel has power; it stops while the power
// is off and runs again, without a click, when the power returns.
void update() {
    pumpa = pump_a_switch == 1 && power == 1 ? 1 : 0;
    pumpb = pump_b_switch == 1 && power == 1 ? 1 : 0;
}

// The knobs come up off and the selector at L after every load, whatever the
// simulator's selector is.
void first_draw() {
    pump_a_switch = 0;
    pump_b_switch = 0;
    fuel_selector_pos = LEFT;
}

// A valve can be worked while fuel is under pressure: an engine turning above 40 % N2,
// or a pump running.
bool valve_condition() {
    return n2_engine1.number() > VALVE_N2_PERCENT || n2_engine2.number() > VALVE_N2_PERCENT || pumpa == 1 || pumpb == 1;
}

// Element callbacks

double pump_a_position(Icon*) { return pump_a_switch; }
double pump_b_position(Icon*) { return pump_b_switch; }
double selector_position(Icon*) { return fuel_selector_pos; }

// Click functions

// Sends the valve's event only while the condition holds; the click sounds in any case.
template <std::uint32_t Event>
std::int32_t valve_click(Point*, std::uint32_t) {
    if (valve_condition()) send_key_event(Event, 0);
    play(Sound::Click);
    return 0;
}

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};
const TextStyle caption_pale{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);                                         // 0
Icon pump_a = icon(PUMP_A_KNOB, PUMP_A_AT, 2, pump_a_position);                            // 1
Icon pump_b = icon(PUMP_B_KNOB, PUMP_B_AT, 2, pump_b_position);                            // 2
Icon valve_1 = icon(VALVE_KNOB, VALVE_1_AT, 2, pass_through<Icon>, tok::FUEL_VALVE_ENG1);  // 3
Icon valve_2 = icon(VALVE_KNOB, VALVE_2_AT, 2, pass_through<Icon>, tok::FUEL_VALVE_ENG2);  // 4
String title = text(TITLE, caption, label<"FUEL">);                                        // 5
String all_caption = text(ALL_CAPTION, caption, label<"ALL">);                             // 6
String pump_a_off = text(PUMP_A_OFF, caption, label<"OFF">);                               // 7
String pump_b_off = text(PUMP_B_OFF, caption, label<"OFF">);                               // 8
String pump_a_on = text(PUMP_A_ON, caption, label<"ON">);                                  // 9
String pump_b_on = text(PUMP_B_ON, caption, label<"ON">);                                  // 10
String pump_a_caption = text(PUMP_A_CAPTION, caption, label<"PUMP A">);                    // 11
String pump_b_caption = text(PUMP_B_CAPTION, caption, label<"PUMP B">);                    // 12
String valve_1_off = text(VALVE_1_OFF, caption, label<"OFF">);                             // 13
String valve_1_on = text(VALVE_1_ON, caption, label<"ON">);                                // 14
String valve_2_off = text(VALVE_2_OFF, caption_pale, label<"OFF">);                        // 15
String valve_2_on = text(VALVE_2_ON, caption, label<"ON">);                                // 16
String valve_1_caption = text(VALVE_1_CAPTION, caption, label<"VALVE 1">);                 // 17
String valve_2_caption = text(VALVE_2_CAPTION, caption, label<"VALVE 2">);                 // 18
String right_caption = text(RIGHT_CAPTION, caption, label<"R">);                           // 19
String left_caption = text(LEFT_CAPTION, caption, label<"L">);                             // 20
Icon selector = icon(SELECTOR, SELECTOR_AT, SELECTOR_POSITIONS, selector_position);        // 21

Chain<element::COUNT> chain{background,      pump_a,        pump_b,       valve_1,     valve_2,    title,
                            all_caption,     pump_a_off,    pump_b_off,   pump_a_on,   pump_b_on,  pump_a_caption,
                            pump_b_caption,  valve_1_off,   valve_1_on,   valve_2_off, valve_2_on, valve_1_caption,
                            valve_2_caption, right_caption, left_caption, selector};

// A selector position is set, then its event is sent, then the click sounds; clicking the
// current position sends its event again.
MouseAreas mouse_areas{
    Area{PUMP_A_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, toggle_click<pump_a_switch, CLICK>},
    Area{PUMP_B_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, toggle_click<pump_b_switch, CLICK>},
    Area{VALVE_1_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, valve_click<evt::ENG1_FUEL_VALVE>},
    Area{VALVE_2_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, valve_click<evt::ENG2_FUEL_VALVE>},
    Area{SELECTOR_LEFT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE,
         set_click<fuel_selector_pos, LEFT, event(evt::FUEL_SELECTOR_LEFT), CLICK>},
    Area{SELECTOR_ALL_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE,
         set_click<fuel_selector_pos, ALL, event(evt::FUEL_SELECTOR_ALL), CLICK>},
    Area{SELECTOR_RIGHT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE,
         set_click<fuel_selector_pos, RIGHT, event(evt::FUEL_SELECTOR_RIGHT), CLICK>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&pumpa, &pumpb, &power},
    .refreshed = {&n2_engine1, &n2_engine2, &valve_engine2},
    .zero_at_first_draw = {&pumpb, &pumpa, &power},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
