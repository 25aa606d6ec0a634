#pragma once
// Geometry of the electrical panel, shared by the declaration and the artwork.
#include <cstdint>

#include "frame/elements.h"

namespace electrical_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;     // 112 x 146, the panel face
inline constexpr std::uint32_t GEN_KNOB = 0x1100;      // 27 x 26: +0 off, +1 on (both GEN knobs)
inline constexpr std::uint32_t BATTERY_KNOB = 0x1300;  // 27 x 24: +0 off, +1 on
inline constexpr std::uint32_t GEN_LIGHT = 0x1400;     // 16 x 9, the lit GEN light (both lights)

inline constexpr int WIDTH = 112, HEIGHT = 146;
inline constexpr int GEN_KNOB_W = 27, GEN_KNOB_H = 26;
inline constexpr int BATTERY_KNOB_W = 27, BATTERY_KNOB_H = 24;
inline constexpr int LIGHT_W = 16, LIGHT_H = 9;

// Where the knob and light images stand on the panel.
inline constexpr frame::Point GEN1_KNOB_AT{14, 89};
inline constexpr frame::Point GEN2_KNOB_AT{77, 89};
inline constexpr frame::Point BATTERY_KNOB_AT{10, 121};
inline constexpr frame::Point GEN1_LIGHT_AT{16, 23};
inline constexpr frame::Point GEN2_LIGHT_AT{85, 23};

// Caption boxes (text elements): position and box size.
inline constexpr frame::Box TITLE{{36, 0}, {78, 11}};
inline constexpr frame::Box GEN1_CAPTION{{20, 79}, {94, 11}};
inline constexpr frame::Box GEN2_CAPTION{{82, 80}, {32, 11}};
inline constexpr frame::Box GEN1_OFF{{10, 85}, {104, 10}};
inline constexpr frame::Box GEN1_ON{{39, 85}, {75, 10}};
inline constexpr frame::Box GEN2_OFF{{72, 85}, {42, 10}};
inline constexpr frame::Box GEN2_ON{{98, 85}, {16, 10}};
inline constexpr frame::Box BATTERY_CAPTION{{37, 135}, {77, 11}};
inline constexpr frame::Box BATTERY_OFF{{1, 123}, {113, 10}};
inline constexpr frame::Box BATTERY_ON{{37, 123}, {77, 10}};

// Click boxes.
inline constexpr frame::Rect GEN1_AREA{12, 87, 30, 28};
inline constexpr frame::Rect GEN2_AREA{76, 85, 28, 29};
inline constexpr frame::Rect BATTERY_AREA{11, 120, 26, 23};

// The knobs turn about the centre of their images; the pointer stands at these screen
// angles (0 right, clockwise), toward the OFF and ON captions above them.
inline constexpr double KNOB_RADIUS = 8.0;
inline constexpr double GEN_POINTER_DEG[2] = {225.0, 315.0};      // off, on
inline constexpr double BATTERY_POINTER_DEG[2] = {200.0, 340.0};  // off, on

}  // namespace electrical_panel
