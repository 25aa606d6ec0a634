// Integrated standby instrument: an attitude sphere with its roll pointer, airspeed and
// altitude tapes, the altitude in hundreds beside a drum of the last two digits, a
// heading strip and the barometric setting in hectopascals. Its knob steps the
// simulator's barometric setting, with or without power; the face goes dark behind the
// power-off cover while power is 0.
#include <algorithm>
#include <cmath>

#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace standby_attitude;

namespace {

// Refreshed at every update; the roll pointer reads the bank, the altitude record is
// read by nothing (the tapes and texts read their own slots).
Token altitude{tok::ALTITUDE};
Token bank{tok::BANK};

Shared power{var::POWER};

// Element callbacks

// The last two digits of the altitude: the floating remainder, whose sign follows the
// altitude.
double last_two_digits(MovingImage* e) {
    bright(e);
    return std::fmod(e->y_var.number(), 100.0);
}

// Bank + 60, held to the arc's ends; no brightness of its own.
double roll_pointer_value(Needle*) { return std::max(std::min(bank.number() + ROLL_OFFSET, ROLL_LIMIT), 0.0); }

// The declaration

const TextStyle altitude_style{0x00FF00, 0x80FFFF, ARIAL_NARROW};
const TextStyle baro_style{0xFEF8AB, 0x80FFFF, ARIAL_NARROW};
const TextStyle caption{0xFFFFFF, 0x4080FF, ARIAL_NARROW};

NeedlePoint roll_points[] = {ROLL_POINTS[0], ROLL_POINTS[1], ROLL_POINTS[2]};

StaticImage background = static_image(BACKGROUND);                   // 0
Sprite sphere = sprite(SPHERE, SPHERE_CENTRE, {0, PITCH_SCALE, -1},  // 1
                       {bright_pass_through_x<Sprite>, bright_pass_through_y<Sprite>, bright_pass_through_rotation},
                       {.y = tok::PITCH, .rotation = tok::BANK});
MovingImage speed_tape = moving_image({.image = SPEED_TAPE,  // 2
                                       .at = SPEED.at,
                                       .y = {SPEED.min, SPEED.max},
                                       .x_callback = bright_pass_through_x,
                                       .y_callback = bright_pass_through_y,
                                       .y_token = tok::AIRSPEED});
MovingImage altitude_tape = moving_image({.image = ALTITUDE_TAPE,  // 3
                                          .at = ALTITUDE.at,
                                          .y = {ALTITUDE.min, ALTITUDE.max},
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .y_token = tok::ALTITUDE});
MovingImage last_two_drum = moving_image({.image = DRUM,  // 4
                                          .at = DRUM_TRAVEL.at,
                                          .y = {DRUM_TRAVEL.min, DRUM_TRAVEL.max},
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = last_two_digits,
                                          .y_token = tok::ALTITUDE});
MovingImage heading_strip = moving_image({.image = HEADING_STRIP,  // 5
                                          .at = HEADING.at,
                                          .x = {HEADING.min, HEADING.max},
                                          .x_callback = bright_pass_through_x,
                                          .y_callback = bright_pass_through_y,
                                          .x_token = tok::HEADING});
Needle roll_pointer = needle(ROLL_POINTER, ROLL_PIVOT, ROLL_IMAGE_PIVOT, roll_points, roll_pointer_value);    // 6
String hundreds = text({90, 58}, {44, 15}, altitude_style, readout<"%3.0f", whole_hundreds>, tok::ALTITUDE);  // 7
String baro_setting = text({73, 13}, {61, 14}, baro_style, readout<"%4.0f">, tok::BARO_HPA);                  // 8
String hpa_label = text({95, 13}, {39, 14}, caption, label<"HPA">);                                           // 9
Icon cover = power_cover<power>(COVER, FACE);                                                                 // 10

Chain<element::COUNT> chain{background,   sphere,   speed_tape,   altitude_tape, last_two_drum, heading_strip,
                            roll_pointer, hundreds, baro_setting, hpa_label,     cover};

// The knob's halves work whatever the power: they repeat while held.
MouseAreas mouse_areas{
    Area{BARO_DOWN_AREA, CURSOR_DOWN_ARROW, TRIGGER_LEFT_REPEAT, event_click<evt::BARO_DOWN>},
    Area{BARO_UP_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_REPEAT, event_click<evt::BARO_UP>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&power},
    .refreshed = {&altitude, &bank},
    .zero_at_first_draw = {&power},
}};

}  // namespace
