#pragma once
// Geometry of the external lights panel, shared by the declaration and the artwork.
#include <cstdint>

#include "frame/elements.h"

namespace external_lights_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 139 x 48, the panel face
inline constexpr std::uint32_t TOGGLE = 0x1200;     // 11 x 40: +0 lever down (OFF), +1 lever up (ON)

inline constexpr int WIDTH = 139, HEIGHT = 48;
inline constexpr int TOGGLE_W = 11, TOGGLE_H = 40;

// Where the switch images stand on the panel.
inline constexpr frame::Point REC_AT{23, 5};
inline constexpr frame::Point WING_AT{51, 5};

// The lever's pivot inside a switch image and its reach: the tip stands beside the ON
// legend when up and the OFF legend when down.
inline constexpr double PIVOT_X = 5.5, PIVOT_Y = 23.0, LEVER = 7.5;

// Caption boxes (text elements): position and box size.
inline constexpr frame::Box TITLE{{42, 4}, {99, 11}};
inline constexpr frame::Box REC_CAPTION{{23, 37}, {118, 10}};
inline constexpr frame::Box WING_CAPTION{{51, 37}, {90, 10}};
inline constexpr frame::Box ON_CAPTION{{38, 19}, {103, 10}};
inline constexpr frame::Box OFF_CAPTION{{37, 31}, {104, 10}};

// Click boxes.
inline constexpr frame::Rect REC_AREA{20, 11, 16, 34};
inline constexpr frame::Rect WING_AREA{48, 10, 17, 35};

}  // namespace external_lights_panel
