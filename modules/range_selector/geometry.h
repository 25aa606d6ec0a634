#pragma once
// Geometry of the range selector, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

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

// The range labels round the knob and the caption below it.
inline constexpr frame::Box LABEL_400{{33, 16}, {11, 10}};
inline constexpr frame::Box LABEL_200{{30, 6}, {14, 10}};
inline constexpr frame::Box LABEL_100{{16, 0}, {28, 10}};
inline constexpr frame::Box LABEL_50{{3, 5}, {41, 10}};
inline constexpr frame::Box LABEL_25{{0, 16}, {44, 10}};
inline constexpr frame::Box LABEL_10{{2, 28}, {42, 10}};
inline constexpr frame::Box CAPTION{{11, 31}, {33, 10}};

// Click boxes, one per range code, in hit-test order.
inline constexpr frame::Rect AREA[POSITIONS] = {
    {1, 23, 13, 12}, {1, 12, 11, 11}, {0, 0, 14, 12}, {14, 0, 12, 11}, {30, 0, 11, 11}, {29, 14, 12, 10},
};

}  // namespace range_selector
