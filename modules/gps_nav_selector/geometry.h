#pragma once
// Geometry of the NAV/GPS source button, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

namespace gps_nav_selector {

inline constexpr std::uint32_t BACKGROUND = 0x100;  // 23 x 22, the square push button
inline constexpr int WIDTH = 23, HEIGHT = 22;

// The button's housing; its glass face, on which the NAV or GPS label lights, lies
// inside it.
inline constexpr frame::Rect CAP{1, 1, 21, 20};

// The NAV and GPS labels stand in one box; one of them shows at a time.
inline constexpr frame::Box LEGEND_TEXT{{5, 7}, {20, 11}};

// The push area reaches past the button's right and lower edges; the host gives it
// only what lies on the gauge.
inline constexpr frame::Rect AREA{4, 4, 22, 19};

}  // namespace gps_nav_selector
