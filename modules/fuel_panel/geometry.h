#pragma once
// Geometry of the fuel panel, shared by the declaration and the artwork.
#include <cstdint>

#include "frame/elements.h"

namespace fuel_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;    // 102 x 117, the panel face
inline constexpr std::uint32_t VALVE_KNOB = 0x1200;   // 36 x 34: +0 state 0, +1 state 1 (both valves)
inline constexpr std::uint32_t SELECTOR = 0x1300;     // 31 x 30: +0 L, +1 ALL, +2 R
inline constexpr std::uint32_t PUMP_A_KNOB = 0x1400;  // 31 x 30: +0 off, +1 on
inline constexpr std::uint32_t PUMP_B_KNOB = 0x1600;  // 31 x 30: +0 off, +1 on

inline constexpr int WIDTH = 102, HEIGHT = 117;
inline constexpr int VALVE_W = 36, VALVE_H = 34;
inline constexpr int KNOB_W = 31, KNOB_H = 30;  // pump knobs and the selector

// Where the knob images stand on the panel.
inline constexpr frame::Point PUMP_A_AT{7, 42};
inline constexpr frame::Point PUMP_B_AT{61, 42};
inline constexpr frame::Point VALVE_1_AT{6, 79};
inline constexpr frame::Point VALVE_2_AT{60, 79};
inline constexpr frame::Point SELECTOR_AT{32, 14};

// Selector positions, as fuel_selector_pos numbers them.
enum SelectorPosition : std::int32_t { LEFT = 0, ALL = 1, RIGHT = 2 };
inline constexpr int SELECTOR_POSITIONS = 3;

// Caption boxes (text elements): position and box size.
inline constexpr frame::Box TITLE{{39, 1}, {65, 11}};
inline constexpr frame::Box ALL_CAPTION{{42, 9}, {62, 11}};
inline constexpr frame::Box PUMP_A_OFF{{19, 37}, {85, 10}};
inline constexpr frame::Box PUMP_B_OFF{{71, 37}, {33, 10}};
inline constexpr frame::Box PUMP_A_ON{{38, 49}, {66, 10}};
inline constexpr frame::Box PUMP_B_ON{{90, 49}, {14, 10}};
inline constexpr frame::Box PUMP_A_CAPTION{{13, 71}, {91, 11}};
inline constexpr frame::Box PUMP_B_CAPTION{{70, 71}, {34, 11}};
inline constexpr frame::Box VALVE_1_OFF{{6, 79}, {98, 10}};
inline constexpr frame::Box VALVE_1_ON{{40, 79}, {64, 10}};
inline constexpr frame::Box VALVE_2_OFF{{54, 79}, {50, 10}};
inline constexpr frame::Box VALVE_2_ON{{93, 79}, {11, 10}};
inline constexpr frame::Box VALVE_1_CAPTION{{12, 108}, {92, 11}};
inline constexpr frame::Box VALVE_2_CAPTION{{64, 108}, {40, 11}};
inline constexpr frame::Box RIGHT_CAPTION{{63, 17}, {41, 11}};
inline constexpr frame::Box LEFT_CAPTION{{26, 17}, {78, 11}};

// Click boxes.
inline constexpr frame::Rect PUMP_A_AREA{9, 43, 28, 26};
inline constexpr frame::Rect PUMP_B_AREA{62, 43, 28, 26};
inline constexpr frame::Rect VALVE_1_AREA{9, 81, 30, 28};
inline constexpr frame::Rect VALVE_2_AREA{64, 81, 29, 27};
inline constexpr frame::Rect SELECTOR_LEFT_AREA{22, 15, 12, 14};
inline constexpr frame::Rect SELECTOR_ALL_AREA{40, 5, 15, 11};
inline constexpr frame::Rect SELECTOR_RIGHT_AREA{62, 17, 14, 14};

// The knobs turn about the centre of their images; the pointer stands at these screen
// angles (0 right, clockwise), toward the captions of the positions.
inline constexpr double PUMP_RADIUS = 8.5, VALVE_RADIUS = 9.5, SELECTOR_RADIUS = 8.0;
inline constexpr double PUMP_POINTER_DEG[2] = {280.0, 350.0};                              // off, on
inline constexpr double VALVE_POINTER_DEG[2] = {230.0, 330.0};                             // state 0, state 1
inline constexpr double SELECTOR_POINTER_DEG[SELECTOR_POSITIONS] = {200.0, 270.0, 340.0};  // L, ALL, R

// A valve may be worked while either engine turns above this N2, in percent (or a pump runs).
inline constexpr double VALVE_N2_PERCENT = 40.0;

}  // namespace fuel_panel
