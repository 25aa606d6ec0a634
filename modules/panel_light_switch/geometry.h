#pragma once
// Geometry of the panel-light knob, shared by the declaration and the artwork.
#include <cstdint>

#include "frame/elements.h"

namespace panel_light_switch {

// Images. The module holds no 0x1101: with the panel lights on the icon names an image
// that is not there, the host draws nothing for it, and the background's knob shows.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 43 x 36, the plate with the knob at ON
inline constexpr std::uint32_t KNOB_OFF = 0x1100;   // 43 x 36, the plate with the knob at OFF

inline constexpr int WIDTH = 43, HEIGHT = 36;

// The knob turns about this point; its pointer stands toward OFF or ON (screen
// degrees: 0 right, clockwise).
inline constexpr double KNOB_X = 21.5, KNOB_Y = 23.0, KNOB_RADIUS = 7.0;
inline constexpr double POINTER_DEG[2] = {225.0, 315.0};  // off, on

// Click box.
inline constexpr frame::Rect KNOB_AREA{2, 0, 39, 34};

}  // namespace panel_light_switch
