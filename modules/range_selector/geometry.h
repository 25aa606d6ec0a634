#pragma once
// Geometry of the range selector, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/abi.h"

namespace range_selector {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 42 x 36, the plain field the knob sits on
inline constexpr std::uint32_t KNOB = 0x1200;       // 42 x 36: +k the knob at range code k

inline constexpr int WIDTH = 42, HEIGHT = 36;

// Range codes 0 to 5 stand for 10, 25, 50, 100, 200 and 400 nautical miles.
inline constexpr int POSITIONS = 6;

// The knob turns about this point; at range code k its pointer stands at
// POINTER_DEG[k] (screen degrees: 0 right, clockwise), toward that range's label:
// lower left, left, upper left, up, upper right, right.
inline constexpr double KNOB_X = 21.5, KNOB_Y = 20.5, KNOB_RADIUS = 7.0;
inline constexpr double POINTER_DEG[POSITIONS] = {135.0, 180.0, 225.0, 270.0, 315.0, 0.0};

// Click boxes, one per range code, in hit-test order.
inline constexpr frame::Rect AREA[POSITIONS] = {
    {1, 23, 13, 12}, {1, 12, 11, 11}, {0, 0, 14, 12}, {14, 0, 12, 11}, {30, 0, 11, 11}, {29, 14, 12, 10},
};

}  // namespace range_selector
