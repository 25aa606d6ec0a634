#pragma once
// Geometry of the landing lights panel, shared by the declaration and the artwork.
#include <cstdint>

#include "frame/elements.h"

namespace landing_lights_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;       // 101 x 42, the panel face
inline constexpr std::uint32_t LANDING_SWITCH = 0x1100;  // 18 x 34: +0 lever down (OFF), +1 lever up (ON)
inline constexpr std::uint32_t TAXI_SWITCH = 0x1200;     // 11 x 40: +0 lever down (OFF), +1 lever up (ON)

inline constexpr int WIDTH = 101, HEIGHT = 42;
inline constexpr int LANDING_W = 18, LANDING_H = 34;
inline constexpr int TAXI_W = 11, TAXI_H = 40;

// Where the switch images stand on the panel.
inline constexpr frame::Point LANDING_1_AT{1, 5};
inline constexpr frame::Point LANDING_2_AT{29, 5};
inline constexpr frame::Point LANDING_3_AT{56, 5};
inline constexpr frame::Point TAXI_AT{86, 2};

// The levers' pivots inside their images and their reach: the tips stand beside the
// ON legends when up and the OFF legends when down (pivot at panel row 27 in both).
inline constexpr double LANDING_PIVOT_X = 9.0, LANDING_PIVOT_Y = 21.5, LANDING_LEVER = 7.5;
inline constexpr double TAXI_PIVOT_X = 5.5, TAXI_PIVOT_Y = 25.0, TAXI_LEVER = 7.5;

// Caption boxes (text elements): position and box size.
inline constexpr frame::Box LANDING_CAPTION{{21, 3}, {82, 11}};
inline constexpr frame::Box TAXI_CAPTION{{83, 3}, {20, 11}};
inline constexpr frame::Box ON_1{{20, 14}, {83, 10}};
inline constexpr frame::Box ON_2{{47, 14}, {56, 10}};
inline constexpr frame::Box ON_3{{74, 14}, {29, 10}};
inline constexpr frame::Box OFF_1{{19, 30}, {84, 10}};
inline constexpr frame::Box OFF_2{{47, 30}, {56, 10}};
inline constexpr frame::Box OFF_3{{73, 30}, {30, 10}};

// Click boxes: one over all three landing switches, one over the taxi switch.
inline constexpr frame::Rect LANDING_AREA{3, 5, 71, 34};
inline constexpr frame::Rect TAXI_AREA{84, 5, 15, 34};

}  // namespace landing_lights_panel
