// Flight guidance panel: ten mode buttons with their lights, the CRS1, HDG, speed and
// ASEL knobs.
//
// The panel keeps no state: every light and knob angle is read from the simulator, and
// every button or knob side sends its key event and clicks. The speed knob serves the
// speed mode and the Mach mode, whichever is on (both, when both are).
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace guidance_panel;

namespace {

// Refreshed at every update, in this order.
Token fd1{tok::FLIGHT_DIRECTOR};
// The modes are passed to flag_light as template arguments, so these records have to stay objects
// with static storage at namespace scope.
Token hdg_mode{tok::HDG_MODE};
Token nav_mode{tok::NAV_MODE};
Token app_mode{tok::APP_MODE};
Token bc_mode{tok::BC_MODE};
Token ap_engaged{tok::AP_ENGAGED};
// Read in three places: the SPD light, the speed knob's angle and its click. All three therefore
// go by the same refreshed record.
Token spd_mode{tok::SPD_MODE};
Token mach_mode{tok::MACH_MODE};
Token alt_mode{tok::ALT_MODE};
Token selected_speed{tok::SELECTED_SPEED};
Token selected_mach{tok::SELECTED_MACH};
// Gates only the speed knob's angle; the knob's clicks do not look at it.
Token autothrottle{tok::AUTOTHROTTLE};
Token yaw_damper{tok::YAW_DAMPER};
Token selected_altitude{tok::SELECTED_ALTITUDE};

// Element callbacks (the lights are flag lights on the records above)

// The speed knob follows the speed target in speed mode and the Mach target in Mach
// mode (Mach wins when both are on), and stands at 0 without the autothrottle.
double speed_knob_angle(Sprite* e) {
    // The sprite's own rotation variable counts only when neither mode is on. The speed knob is
    // declared without a rotation token, so its real angles come from the two records below.
    double angle = e->rotation_var.number();
    // Knots serve as degrees one for one: a target of 250 gives 250 degrees.
    if (is_on(spd_mode)) angle = selected_speed.number();
    // Has to follow the speed test, since the later assignment is what makes Mach win. Mach 0.80
    // gives 400 * 0.80 = 320 degrees.
    if (is_on(mach_mode)) angle = MACH_KNOB_DEGREES * selected_mach.number();
    return autothrottle.number() != 0 ? angle : 0;
}

// 11000 feet gives 100 degrees, and a full turn is 360 * 110 = 39600 feet. The division is in
// floating point, so a step of 100 feet still moves the knob by about 0.9 degrees.
double asel_knob_angle(Sprite*) { return selected_altitude.number() / ALTITUDE_FEET_PER_DEGREE; }

// Click functions

// A speed knob side sends the speed event in speed mode, then the Mach event in Mach
// mode; it clicks in any mode.
template <std::uint32_t SpeedEvent, std::uint32_t MachEvent>
std::int32_t speed_knob_click(Point*, std::uint32_t) {
    // Two separate tests, not an else: with both modes on, one click sends both events, although
    // the knob then shows only the Mach target.
    if (is_on(spd_mode)) send_key_event(SpeedEvent, 0);
    if (is_on(mach_mode)) send_key_event(MachEvent, 0);
    play(Sound::Click);
    return 0;
}

// The declaration

const TextStyle legend{0xFFFFFF, 0x80FFFF, ARIAL_NARROW};
const TextStyle hdg_legend{0xFFFFFF, 0x4080FF, ARIAL_NARROW};
// The x and y scales are 0, so a knob stays on its centre and only turns. The -1 reverses the sign
// of the angle, so the rotation callbacks return plain positive values.
const SpriteScales knob_scales{0, 0, -1};

// A legend: its box 13 high, reaching to the panel's right edge and beyond.
template <Literal Format>
String legend_at(Point at, TextStyle style = legend) {
    // The width follows from the left edge: a legend at x 41 gets 444 - 41 = 403 pixels. A legend
    // must start left of LABEL_RIGHT, or its box has no width.
    return text({at, {LABEL_RIGHT - at.x, LABEL_H}}, style, label<Format>);
}

// Give a rotation token when the callback passes the sprite's own variable through; leave it out
// when the callback works the angle out from the refreshed records. The size, window and radius in
// Knob serve the artwork, not this declaration.
Sprite knob(const Knob& k, SpriteCallback rotation, std::uint32_t rotation_token = TOKEN_NONE) {
    return sprite(k.texture, k.centre, knob_scales, {pass_through_x<Sprite>, pass_through_y<Sprite>, rotation},
                  {.rotation = rotation_token});
}

StaticImage background = static_image(BACKGROUND);                                // 0
// Each light uses the same point as the dark slot painted on the face, so the lit bar covers its
// slot exactly.
Icon fd1_light = icon(FD1_LIGHT, FD1_LIGHT_AT, 2, flag_light<fd1>);               // 1
Sprite crs1_knob = knob(CRS1_KNOB, pass_through_rotation, tok::SELECTED_COURSE);  // 2
Icon hdg_light = icon(HDG_LIGHT, HDG_LIGHT_AT, 2, flag_light<hdg_mode>);          // 3
Icon nav_light = icon(NAV_LIGHT, NAV_LIGHT_AT, 2, flag_light<nav_mode>);          // 4
Icon app_light = icon(APP_LIGHT, APP_LIGHT_AT, 2, flag_light<app_mode>);          // 5
Icon bc_light = icon(BC_LIGHT, BC_LIGHT_AT, 2, flag_light<bc_mode>);              // 6
Icon ap_light = icon(AP_LIGHT, AP_LIGHT_AT, 2, flag_light<ap_engaged>);           // 7
Icon spd_light = icon(SPD_LIGHT, SPD_LIGHT_AT, 2, flag_light<spd_mode>);          // 8
Icon mac_light = icon(MAC_LIGHT, MAC_LIGHT_AT, 2, flag_light<mach_mode>);         // 9
Icon alt_light = icon(ALT_LIGHT, ALT_LIGHT_AT, 2, flag_light<alt_mode>);          // 10
Sprite hdg_knob = knob(HDG_KNOB, pass_through_rotation, tok::SELECTED_HEADING);   // 11
Sprite speed_knob = knob(SPEED_KNOB, speed_knob_angle);                           // 12
Sprite asel_knob = knob(ASEL_KNOB, asel_knob_angle);                              // 13
// Stands after the knobs, apart from the other lights, because its place must match YD_LIGHT in
// the element numbers.
Icon yd_light = icon(YD_LIGHT, YD_LIGHT_AT, 2, flag_light<yaw_damper>);           // 14
// In printf terms %400.0f pads the number to 400 characters, which pushes its digits far to the
// right of the caption.
String fd1_label = legend_at<"FD1%400.0f">({41, 10});                             // 15
String hdg_label = legend_at<"HDG%400.0f">({99, 10}, hdg_legend);                 // 16
String nav_label = legend_at<"NAV%400.0f">({145, 10});                            // 17
String app_label = legend_at<"APP%400.0f">({145, 36});                            // 18
String bc_label = legend_at<"BC%400.0f">({145, 61});                              // 19
String crs1_label = legend_at<"CRS1%400.0f">({36, 28});                           // 20
String crs1_push_label = legend_at<"PUSH SYNC%400.0f">({25, 70});                 // 21
String hdg_push_label = legend_at<"PUSH SYNC%400.0f">({87, 70});                  // 22
String ap_label = legend_at<"AP%400.0f">({197, 10});                              // 23
// CPL, like VS and FD2, has a key and a legend but no light and no click area.
String cpl_label = legend_at<"CPL%400.0f">({196, 36});                            // 24
String yd_label = legend_at<"Y/D%400.0f">({197, 61});                             // 25
String spd_label = legend_at<"SPD%400.0f">({248, 10});                            // 26
String speed_knob_label = legend_at<"SPD%400.0f">({244, 30});                     // 27
String mac_label = legend_at<"MAC%400.0f">({292, 10});                            // 28
String vs_label = legend_at<"VS%400.0f">({293, 36});                              // 29
String speed_push_label = legend_at<"PUSH DS-IN%400.0f">({236, 70});              // 30
String alt_label = legend_at<"ALT%400.0f">({339, 10});                            // 31
String fd2_label = legend_at<"FD2%400.0f">({398, 10});                            // 32
String crs2_label = legend_at<"CRS2%400.0f">({393, 29});                          // 33
String asel_label = legend_at<"ASEL%400.0f">({334, 27});                          // 34
String crs2_push_label = legend_at<"PUSH SYNC%400.0f">({384, 70});                // 35

// Position in this list gives an element its number, so it must keep the order of the enum in
// elements.h; a new element goes into both at the same place. The background comes first, or it
// would cover the rest.
Chain<element::COUNT> chain{background,       fd1_light, crs1_knob,  hdg_light,        nav_light,      app_light,
                            bc_light,         ap_light,  spd_light,  mac_light,        alt_light,      hdg_knob,
                            speed_knob,       asel_knob, yd_light,   fd1_label,        hdg_label,      nav_label,
                            app_label,        bc_label,  crs1_label, crs1_push_label,  hdg_push_label, ap_label,
                            cpl_label,        yd_label,  spd_label,  speed_knob_label, mac_label,      vs_label,
                            speed_push_label, alt_label, fd2_label,  crs2_label,       asel_label,     crs2_push_label};

// Buttons take CLICK, one event for a press; knob sides take HELD, so that holding the mouse keeps
// stepping the value.
constexpr std::uint32_t CLICK = TRIGGER_LEFT_SINGLE, HELD = TRIGGER_LEFT_REPEAT;

// No two boxes overlap, so the order does not decide any hit at present. The strips between knob
// sides, such as x 37 to 45 on CRS1, take no click.
MouseAreas mouse_areas{
    Area{FD1_AREA, CURSOR_HAND, CLICK, event_click<evt::FD1_BUTTON>},
    Area{CRS1_DOWN_AREA, CURSOR_DOWN_ARROW, HELD, event_click<evt::COURSE_DOWN>},
    Area{CRS1_UP_AREA, CURSOR_UP_ARROW, HELD, event_click<evt::COURSE_UP>},
    Area{HDG_AREA, CURSOR_HAND, CLICK, event_click<evt::HDG_BUTTON>},
    Area{HDG_DOWN_AREA, CURSOR_DOWN_ARROW, HELD, event_click<evt::HEADING_DOWN>},
    Area{HDG_UP_AREA, CURSOR_UP_ARROW, HELD, event_click<evt::HEADING_UP>},
    Area{NAV_AREA, CURSOR_HAND, CLICK, event_click<evt::NAV_BUTTON>},
    Area{APP_AREA, CURSOR_HAND, CLICK, event_click<evt::APP_BUTTON>},
    Area{BC_AREA, CURSOR_HAND, CLICK, event_click<evt::BC_BUTTON>},
    Area{AP_AREA, CURSOR_HAND, CLICK, event_click<evt::AP_BUTTON>},
    Area{YD_AREA, CURSOR_HAND, CLICK, event_click<evt::YD_BUTTON>},
    Area{SPD_AREA, CURSOR_HAND, CLICK, event_click<evt::SPD_BUTTON>},
    Area{MAC_AREA, CURSOR_HAND, CLICK, event_click<evt::MAC_BUTTON>},
    Area{ALT_AREA, CURSOR_HAND, CLICK, event_click<evt::ALT_BUTTON>},
    Area{SPEED_PUSH_AREA, CURSOR_HAND, CLICK, event_click<evt::SPEED_KNOB_PUSH>},
    Area{SPEED_DOWN_AREA, CURSOR_DOWN_ARROW, HELD, speed_knob_click<evt::SELECTED_SPEED_DOWN, evt::SELECTED_MACH_DOWN>},
    Area{SPEED_UP_AREA, CURSOR_UP_ARROW, HELD, speed_knob_click<evt::SELECTED_SPEED_UP, evt::SELECTED_MACH_UP>},
    Area{ASEL_DOWN_AREA, CURSOR_DOWN_ARROW, HELD, event_click<evt::SELECTED_ALTITUDE_DOWN>},
    Area{ASEL_UP_AREA, CURSOR_UP_ARROW, HELD, event_click<evt::SELECTED_ALTITUDE_UP>},
};

// Defined last because it takes the chain's root and the area list, which must be built first. A
// Token read by a callback must also be listed under refreshed; course and heading are absent
// because their sprites carry those tokens themselves.
Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&fd1, &hdg_mode, &nav_mode, &app_mode, &bc_mode, &ap_engaged, &spd_mode, &mach_mode, &alt_mode,
                  &selected_speed, &selected_mach, &autothrottle, &yaw_damper, &selected_altitude},
}};

}  // namespace
