// Landing-gear lever: the wheel-shaped knob slides down its slot with the simulator's
// gear-handle token; one click on the lever sends the gear event. No sound.
#include "elements.h"
#include "frame/gauge.h"
#include "geometry.h"

using namespace frame;
using namespace gear_lever;

namespace {

// The declaration

const TextStyle caption{0xFFFFFF, 0x80FFFF};

StaticImage background = static_image(BACKGROUND);  // 0
Slider knob = slider({
    // 1
    .image = KNOB,
    .at = KNOB_AT,
    .x_scale = 0,
    .y_scale = KNOB_Y_SCALE,
    .x_callback = pass_through_x<Slider>,
    .y_callback = pass_through_y<Slider>,
    .y_token = tok::GEAR_HANDLE,
});
String up_text = text(UP_BOX, caption, label<"UP">);                   // 2
String dn_text = text(DN_BOX, caption, label<"DN">);                   // 3
String release_dn = text(RELEASE_DN_BOX, caption, label<"DN">);        // 4
String release_lock = text(RELEASE_LOCK_BOX, caption, label<"LOCK">);  // 5
String release_rel = text(RELEASE_REL_BOX, caption, label<"REL">);     // 6

Chain<element::COUNT> chain{background, knob, up_text, dn_text, release_dn, release_lock, release_rel};

MouseAreas mouse_areas{
    Area{LEVER_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_SINGLE, silent_event<evt::GEAR_LEVER>},
};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
}};

}  // namespace
