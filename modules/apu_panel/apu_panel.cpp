// APU master knob: OFF, ON and START. START arms the start timer in simulator ticks;
// when the tick counter reaches it the knob springs back to ON and the APU is
// available. Everything runs through the shared variables apu, timer and avail.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace apu_panel;

namespace {

Token tick{tok::TICK};

Shared apu{var::APU};
Shared timer{var::TIMER};
Shared avail{var::AVAIL};

// The timer holds a tick count, compared as an unsigned word.
std::uint32_t deadline() { return static_cast<std::uint32_t>(timer.get()); }

// APU start: on the exact tick the start was armed for, the knob returns to ON and the
// APU is available. A timer of 0 means no start is armed, so it never fires.
void update() {
    if (deadline() != 0 && tick.number() == static_cast<double>(deadline())) {
        apu = ON;
        avail = 2;
    }
}

// Click functions: no event, no sound.

std::int32_t off_click(Point*, std::uint32_t) {
    apu = OFF;
    avail = 0;
    timer = 0;
    return 0;
}
std::int32_t on_click(Point*, std::uint32_t) {
    apu = ON;
    avail = 1;
    return 0;
}
std::int32_t start_click(Point*, std::uint32_t) {
    apu = START;
    timer = static_cast<std::int32_t>(to_uint32(tick.number() + START_TICKS));
    return 0;
}

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF, ARIAL_NARROW};

StaticImage background = static_image(KNOB_OFF);                                 // 0
Icon knob = icon(KNOB_OFF, {0, 0}, POSITIONS, unsigned_index<apu>);              // 1
String off_text = text(OFF_LABEL, OFF_BOX, caption, label<"OFF%400.0f">);        // 2
String on_text = text(ON_LABEL, ON_BOX, caption, label<"ON%400.0f">);            // 3
String start_text = text(START_LABEL, START_BOX, caption, label<"STR%400.0f">);  // 4

Chain<element::COUNT> chain{background, knob, off_text, on_text, start_text};

MouseAreas mouse_areas{
    Area{OFF_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, off_click},
    Area{ON_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, on_click},
    Area{START_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, start_click},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&apu, &timer, &avail},
    .refreshed = {&tick},
    .zero_at_first_draw = {&avail},
    .update = update,
}};

}  // namespace
