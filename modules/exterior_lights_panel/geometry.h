#pragma once
// Geometry of the exterior lights panel, shared by the declaration and the artwork.
#include <cstdint>

#include "frame/elements.h"

namespace exterior_lights_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 102 x 43, the panel face
inline constexpr std::uint32_t TOGGLE = 0x1100;     // 11 x 40: +0 lever down (OFF), +1 lever up (ON)

inline constexpr int WIDTH = 102, HEIGHT = 43;
inline constexpr int TOGGLE_W = 11, TOGGLE_H = 40;

// Where the switch images stand on the panel.
inline constexpr frame::Point LOGO_AT{4, 4};
inline constexpr frame::Point NAV_AT{29, 4};
inline constexpr frame::Point STRB_AT{58, 4};
inline constexpr frame::Point BCN_AT{86, 4};

// The lever's pivot inside a switch image and its reach: the tip stands beside the ON
// captions when up and the OFF captions when down.
inline constexpr double PIVOT_X = 5.5, PIVOT_Y = 21.0, LEVER = 8.0;

// Caption boxes (text elements): position and box size.
inline constexpr frame::Box TITLE{{19, 2}, {85, 11}};
inline constexpr frame::Box BCN_CAPTION{{87, 35}, {17, 11}};
inline constexpr frame::Box STRB_CAPTION{{56, 35}, {48, 11}};
inline constexpr frame::Box NAV_CAPTION{{28, 35}, {76, 11}};
inline constexpr frame::Box LOGO_CAPTION{{3, 35}, {101, 11}};
inline constexpr frame::Box LOGO_OFF{{18, 28}, {86, 10}};
inline constexpr frame::Box NAV_OFF{{44, 28}, {60, 10}};
inline constexpr frame::Box STRB_OFF{{73, 28}, {31, 10}};
inline constexpr frame::Box LOGO_ON{{18, 16}, {86, 10}};
inline constexpr frame::Box NAV_ON{{44, 16}, {60, 10}};
inline constexpr frame::Box STRB_ON{{74, 16}, {30, 10}};

// Click boxes.
inline constexpr frame::Rect LOGO_AREA{1, 7, 15, 33};
inline constexpr frame::Rect NAV_AREA{26, 3, 15, 38};
inline constexpr frame::Rect STRB_AREA{56, 5, 14, 35};
inline constexpr frame::Rect BCN_AREA{85, 2, 14, 41};

}  // namespace exterior_lights_panel
