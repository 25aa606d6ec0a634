#pragma once
// The probe gauge's declaration in numbers, shared by the probe and the tests that
// drive it: its counters, refreshed tokens, elements, images and mouse areas.
#include <cstddef>
#include <cstdint>

#include "frame/abi.h"
#include "frame/catalogue.h"

namespace probe {

// Counters and last-seen values, registered by the probe itself at install so that the
// host can read them at any time, after kill included. Module state: zero at load.
inline constexpr frame::SharedName INSTALLS{"probe_installs"};
inline constexpr frame::SharedName UPDATES{"probe_updates"};
inline constexpr frame::SharedName FIRST_DRAWS{"probe_first_draws"};
inline constexpr frame::SharedName KILLS{"probe_kills"};
inline constexpr frame::SharedName REPEATS{"probe_repeats"};      // repeat-area calls; reset at the first draw
inline constexpr frame::SharedName DRAGS{"probe_drags"};          // drag-area calls; reset at the first draw
inline constexpr frame::SharedName SEEN_TICK{"probe_seen_tick"};  // tick token at the last update

inline constexpr frame::SharedName COUNTERS[] = {INSTALLS, UPDATES, FIRST_DRAWS, KILLS, REPEATS, DRAGS, SEEN_TICK};

// Linked at initialise, in this order; the last is registered by nobody. Power and
// the unregistered one are written 0 at the first draw.
inline constexpr frame::SharedName UNREGISTERED{"no_such_variable"};
inline constexpr frame::SharedName LINKED[] = {frame::var::POWER, frame::var::AVAIL, UNREGISTERED};

// Refreshed at every update, in this order.
inline constexpr std::uint32_t REFRESHED[] = {frame::tok::BATTERY_VOLTAGE, frame::tok::TICK,
                                              frame::tok::MASTER_BATTERY};

// The element chain.
enum Element : std::size_t {
    BACKGROUND,   // static image
    ICON,         // icon, count 3, images ICON_IMAGE and ICON_IMAGE + 1 only; pass-through of
                  // ICON_TOKEN, hidden while power is not 0
    N1_LABEL,     // string "N1%400.0f" of LABEL_TOKEN
    OPN_LABEL,    // string "OPN%400.0f" of LABEL_TOKEN
    DECIMAL,      // string "%3.1f" of LABEL_TOKEN
    CONVERSIONS,  // string "%d %u %.9g": to_int32, to_uint32 and single of CONVERSION_TOKEN
    LINKS,        // string "%d %d %d": power, avail and the unregistered variable
    NEEDLE,       // needle, pass-through of NEEDLE_TOKEN
    SLIDER,       // slider: x its unset x slot, y SLIDER_Y_TOKEN
    MOVING,       // moving image: x X_TOKEN, y Y_TOKEN
    SPRITE,       // sprite: x X_TOKEN, y Y_TOKEN, rotation ROTATION_TOKEN
    LONG_TEXT,    // string "%s" of TEXT_TOKEN, the last element
    ELEMENT_COUNT
};

inline constexpr std::uint32_t ICON_TOKEN = frame::tok::PANEL_LIGHTS;
inline constexpr std::uint32_t LABEL_TOKEN = frame::tok::N1_ENG1;
inline constexpr std::uint32_t CONVERSION_TOKEN = frame::tok::ALTITUDE;
inline constexpr std::uint32_t NEEDLE_TOKEN = frame::tok::HEADING;
inline constexpr std::uint32_t SLIDER_Y_TOKEN = frame::tok::PITCH;
inline constexpr std::uint32_t X_TOKEN = frame::tok::BANK;
inline constexpr std::uint32_t Y_TOKEN = frame::tok::PITCH;
inline constexpr std::uint32_t ROTATION_TOKEN = frame::tok::COMPASS_HEADING;
inline constexpr std::uint32_t TEXT_TOKEN = frame::tok::NAV1_IDENT;

inline constexpr std::uint32_t BACKGROUND_IMAGE = 0x100;  // 80 x 40
inline constexpr std::uint32_t ICON_IMAGE = 0x200;
inline constexpr std::uint32_t ICON_COUNT = 3;
inline constexpr std::uint32_t NEEDLE_IMAGE = 0x300;
inline constexpr std::uint32_t SLIDER_IMAGE = 0x400;
inline constexpr std::uint32_t MOVING_IMAGE = 0x500;  // + 1: its window
inline constexpr std::uint32_t SPRITE_IMAGE = 0x600;  // + 1: its window

// Mouse areas, in hit-test order.
inline constexpr frame::Rect EVENT_AREA{0, 0, 10, 10};          // STROBE_LIGHTS_TOGGLE, click sound
inline constexpr frame::Rect SILENT_AREA{5, 5, 10, 10};         // SPEED_BRAKE_LEVER 0x3000, no sound
inline constexpr frame::Rect REPEAT_AREA{20, 0, 10, 10};        // repeating: HEADING_UP, value = REPEATS
inline constexpr frame::Rect DRAG_AREA{40, 0, 10, 10};          // drag: HEADING_DOWN, value = DRAGS
inline constexpr frame::Rect SYSTEM_SOUND_AREA{60, 0, 10, 10};  // the system's click sound
inline constexpr frame::Rect SWITCH_AREA{70, 0, 10, 10};        // LANDING_LIGHTS_TOGGLE, switch sound
inline constexpr frame::Rect WRITE_AREA{0, 20, 10, 10};         // avail = 2, unregistered = 5

inline constexpr std::uint32_t SILENT_VALUE = 0x3000;

// A point well inside an area.
constexpr frame::Point inside(const frame::Rect& r) { return {r.x + 2, r.y + 2}; }

}  // namespace probe
