// Cockpit clock: hour, minute and second hands on a twelve-hour dial from the
// simulator's clock time, a two-digit lower window, and a chronometer counted from the
// tick counter, started by its button and, pressed again, stopped and set back to zero.
// The button clicks through the system's file sound; the lower right button sends two
// events and no sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace clock_gauge;

namespace {

// Refreshed at every update, in this order; 0x0 is read by nothing.
Token clock_minute{tok::CLOCK_MINUTE};
Token tick{tok::TICK};
Token unused_0x0{tok::REFRESHED_0x0};

// Module state.
std::int32_t chrono_running = 0;  // 1 while the chronometer runs
std::int32_t chrono_seconds = 0;  // 0 to 59
std::int32_t chrono_minutes = 0;  // 0 to 59
std::int32_t next_second_tick = 0;
std::int32_t next_minute_tick = 0;

constexpr std::int32_t TICKS_PER_SECOND = 18, TICKS_PER_MINUTE = 1080;

// The chronometer counts only while it runs; minutes advance on their own deadlines,
// not when the seconds wrap.
void update() {
    if (chrono_running != 1) return;
    advance_on_deadline(chrono_seconds, next_second_tick, tick.number(), TICKS_PER_SECOND, 59);
    advance_on_deadline(chrono_minutes, next_minute_tick, tick.number(), TICKS_PER_MINUTE, 59);
}

void first_draw() {
    chrono_running = 0;
    chrono_seconds = 0;
    chrono_minutes = 0;
    next_second_tick = 0;
    next_minute_tick = 0;
}

// Element callbacks

// The hour hand steps forward by ten-minute bands of the hour: nothing at minute 0, 1/6
// of an hour from minute 1 to 9, 2/6 from 10 to 19, and so on to 11/12 from 50 to 59.
// Each minute, whole or not, falls in one band.
double hour_hand_value(Needle* e) {
    static constexpr double BAND_STEP[] = {0.167, 0.333, 0.5, 0.667, 0.833, 0.917};
    const double m = clock_minute.number();
    double h = own_value(e);
    if (m > 0 && m < 60) h += BAND_STEP[static_cast<int>(m / 10)];
    bright(e);
    return h;
}

// Click functions

// Starts the chronometer from the counts it holds, or stops it and sets it back to zero.
std::int32_t chrono_click(Point*, std::uint32_t) {
    if (chrono_running == 0) {
        chrono_running = 1;
        next_second_tick = to_int32(tick.number() + TICKS_PER_SECOND);
        next_minute_tick = to_int32(tick.number() + TICKS_PER_MINUTE);
    } else {
        first_draw();
    }
    play_system_click();
    return 0;
}

// The declaration

const TextStyle lower_style{0xFFFFFF, 0x80FFFF};
const TextStyle seconds_style{0xFFFFFF, 0x80FFFF};
const TextStyle minutes_style{0xFFFFFF, 0x4080FF};

NeedlePoint hour_points[] = {HOUR_POINTS[0], HOUR_POINTS[1], HOUR_POINTS[2], HOUR_POINTS[3],
                             HOUR_POINTS[4], HOUR_POINTS[5], HOUR_POINTS[6]};
NeedlePoint minute_points[] = {MINUTE_POINTS[0], MINUTE_POINTS[1], MINUTE_POINTS[2], MINUTE_POINTS[3]};
NeedlePoint second_points[] = {SECOND_POINTS[0], SECOND_POINTS[1], SECOND_POINTS[2], SECOND_POINTS[3]};

// The hour hand alone declares flag 0x4000 besides the common flags.
Needle declared_0x4083(Needle n) {
    n.header.image_flags = 0x4083;
    return n;
}

StaticImage clock_case = static_image(CASE);                                                              // 0
Icon dial = icon(DIAL, {0, 0}, 2, bright_pass_through<Icon>);                                             // 1
String lower_window = text({63, 86}, {81, 20}, lower_style, readout<"%02.0f">, tok::CLOCK_LOWER_WINDOW);  // 2
String seconds = text({70, 42}, {74, 20}, seconds_style, readout<": %02.0f", chrono_seconds>);            // 3
String minutes = text({49, 42}, {95, 20}, minutes_style, readout<"%02.0f", chrono_minutes>);              // 4
Needle hour_hand = declared_0x4083(                                                                       // 5
    needle(HOUR_HAND, PIVOT, HOUR_IMAGE_PIVOT, hour_points, hour_hand_value, tok::CLOCK_HOUR));
Needle minute_hand =  // 6
    needle(MINUTE_HAND, PIVOT, MINUTE_IMAGE_PIVOT, minute_points, bright_pass_through<Needle>, tok::CLOCK_MINUTE);
Needle second_hand =  // 7
    needle(SECOND_HAND, PIVOT, SECOND_IMAGE_PIVOT, second_points, bright_pass_through<Needle>, tok::CLOCK_SECOND);
Icon chrono_button = icon(CHRONO_BUTTON, CHRONO_BUTTON_AT, 2, unsigned_index<chrono_running>);  // 8

Chain<element::COUNT> chain{clock_case, dial,        lower_window, seconds,      minutes,
                            hour_hand,  minute_hand, second_hand,  chrono_button};

MouseAreas mouse_areas{
    Area{CHRONO_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, chrono_click},
    Area{DOWN_AREA, CURSOR_DOWN_ARROW, TRIGGER_LEFT_SINGLE, silent_event<evt::CLOCK_BUTTON_DOWN>},
    Area{UP_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_SINGLE, silent_event<evt::CLOCK_BUTTON_UP>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&clock_minute, &tick, &unused_0x0},
    .update = update,
    .first_draw = first_draw,
}};

}  // namespace
