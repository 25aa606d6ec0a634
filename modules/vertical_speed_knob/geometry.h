#pragma once
// Geometry of the V/S wheel, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

namespace vertical_speed_knob {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 35 x 48, transparent throughout
inline constexpr std::uint32_t WHEEL = 0x1100;      // 16 x 16, the wheel (sprite texture)
inline constexpr std::uint32_t WINDOW = 0x1101;     // 30 x 30, the wheel's window, at 0,0

inline constexpr int WIDTH = 35, HEIGHT = 48;
inline constexpr int WHEEL_SIZE = 16, WINDOW_SIZE = 30;

// The wheel's centre on the gauge (the texture centre); the window's round opening is
// centred on it.
inline constexpr frame::Point WHEEL_CENTRE{17, 17};
inline constexpr double OPENING_RADIUS = 7.5;

// The wheel turns clockwise by one degree per unit of the selected vertical speed.
inline constexpr double ROTATION_SCALE = -1.0;

inline constexpr frame::Box CAPTION{{11, 34}, {26, 12}};

inline constexpr frame::Rect DOWN_AREA{0, 2, 15, 29};
inline constexpr frame::Rect UP_AREA{20, 2, 13, 31};

}  // namespace vertical_speed_knob
