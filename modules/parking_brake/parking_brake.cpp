// Parking-brake handle: upright while released, turned across while set, as the
// simulator's parking-brake token says; a click sends the parking-brake event. No sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace parking_brake;

namespace {

// The declaration

const TextStyle caption{0xFFFFFF, 0xFFFFFF};

StaticImage background = static_image(BACKGROUND);                                             // 0
Icon handle = icon(HANDLE, {0, 0}, HANDLE_POSITIONS, pass_through<Icon>, tok::PARKING_BRAKE);  // 1
String park_text = text(PARK_BOX, caption, label<"PARK">);                                     // 2
String brake_text = text(BRAKE_BOX, caption, label<"BRAKE">);                                  // 3

Chain<element::COUNT> chain{background, handle, park_text, brake_text};

MouseAreas mouse_areas{
    Area{HANDLE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, silent_event<evt::PARKING_BRAKE>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
