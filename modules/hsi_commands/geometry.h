#pragma once
// Geometry of the softkey strip, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

namespace hsi_commands {

// 145 x 14, transparent throughout: the strip lies over the softkey labels of the
// multi-function display, its left edge 38 pixels right of the display's.
inline constexpr std::uint32_t BACKGROUND = 0x100;
inline constexpr int WIDTH = 145, HEIGHT = 14;

// Click boxes in hit-test order; from left to right they cover PED, OVH, GPS, FUEL, ELEC.
inline constexpr frame::Rect PED_AREA{6, 1, 17, 11};
inline constexpr frame::Rect GPS_AREA{52, 0, 18, 13};
inline constexpr frame::Rect OVH_AREA{28, 0, 18, 13};
inline constexpr frame::Rect FUEL_AREA{74, 0, 20, 12};
inline constexpr frame::Rect ELEC_AREA{98, 1, 19, 12};

}  // namespace hsi_commands
