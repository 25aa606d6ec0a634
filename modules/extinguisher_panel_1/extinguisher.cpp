// Fire-extinguisher panel: one guarded red fire handle. Pulling it sends the engine's
// fuel valve / fire handle event (the same event as the fuel panel's valve knob) and
// shows the handle out with its EXTG caption; a second click stows it again without
// sending anything. Built once per handle (EXTINGUISHER_HANDLE).
#include "extinguisher_elements.h"
#include "extinguisher_geometry.h"
#include "frame/gauge.h"

using namespace frame;
using namespace extinguisher;

namespace {

// Handle 1 refreshes the engine 1 valve record at every update and never reads it.
Token valve_engine1{tok::FUEL_VALVE_ENG1};

// 0 stowed, 1 pulled. The handle starts stowed after every load, whatever the
// simulator's valve state.
std::int32_t handle_pulled = 0;

void first_draw() { handle_pulled = 0; }

double handle_picture(Icon*) { return handle_pulled; }

// Pulling sends the event; stowing sends nothing. The switch sounds either way.
std::int32_t handle_click(Point*, std::uint32_t) {
    if (handle_pulled != 0) {
        handle_pulled = 0;
    } else {
        send_key_event(HANDLE.event, 0);
        handle_pulled = 1;
    }
    play(Sound::Switch);
    return 0;
}

// The declaration

StaticImage background = static_image(STOWED);          // 0
Icon handle = icon(STOWED, {0, 0}, 2, handle_picture);  // 1: STOWED + handle_pulled

Chain<element::COUNT> chain{background, handle};

MouseAreas mouse_areas{
    Area{HANDLE.area, CURSOR_HAND, TRIGGER_LEFT_SINGLE, handle_click},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = HANDLE.refreshes_valve ? Refs<TokenVar>{&valve_engine1} : Refs<TokenVar>{},
    .first_draw = first_draw,
}};

}  // namespace
