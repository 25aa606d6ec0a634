#pragma once
// Geometry of the ADF/VOR selector, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

namespace adf_vor_selector {

// 60 x 56, transparent throughout: the push area lies over the bearing pointer legend
// of the primary flight display.
inline constexpr std::uint32_t BACKGROUND = 0x100;
inline constexpr int WIDTH = 60, HEIGHT = 56;

inline constexpr frame::Rect AREA{1, 0, 59, 55};

}  // namespace adf_vor_selector
