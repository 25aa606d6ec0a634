#pragma once
// Geometry of the barometric knob, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

namespace baro_button {

// 42 x 32, transparent throughout: the two halves lie over the barometric setting of
// the primary flight display, down on the left and up on the right.
inline constexpr std::uint32_t BACKGROUND = 0x100;
inline constexpr int WIDTH = 42, HEIGHT = 32;

inline constexpr frame::Rect DOWN_AREA{1, 1, 17, 30};
inline constexpr frame::Rect UP_AREA{21, 1, 17, 29};

}  // namespace baro_button
