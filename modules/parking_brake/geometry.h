#pragma once
// Geometry of the parking-brake handle, shared by the declaration, the artwork and the
// tests.
#include <cstdint>

#include "frame/abi.h"
#include "frame/elements.h"

namespace parking_brake {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 76 x 134, the plate
inline constexpr std::uint32_t HANDLE = 0x1100;     // 76 x 95 each: +0 upright (released), +1 turned across (set)

inline constexpr int WIDTH = 76, HEIGHT = 134;
inline constexpr int HANDLE_W = 76, HANDLE_H = 95;
inline constexpr int HANDLE_POSITIONS = 2;

// Captions (text elements) under the handle.
inline constexpr frame::Box PARK_BOX{{25, 101}, {53, 14}};
inline constexpr frame::Box BRAKE_BOX{{21, 111}, {57, 14}};

// The one click area: the handle.
inline constexpr frame::Rect HANDLE_AREA{13, 31, 55, 65};

// Artwork: the handle turns about the middle of its click area.
inline constexpr double HANDLE_X = HANDLE_AREA.x + HANDLE_AREA.width / 2.0;
inline constexpr double HANDLE_Y = HANDLE_AREA.y + HANDLE_AREA.height / 2.0;

}  // namespace parking_brake
