#pragma once
// Geometry of the speed-brake lever, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/abi.h"
#include "frame/elements.h"

namespace spoiler_lever {

// Images. This module's background has id 0x1500.
inline constexpr std::uint32_t BACKGROUND = 0x1500;  // 76 x 176, the plate with the slot
inline constexpr std::uint32_t LEVER = 0x1300;       // 76 x 176 each, +k: the handle at position k

inline constexpr int WIDTH = 76, HEIGHT = 176;

// Five positions, from CLOSED at the top (0) to OPEN at the bottom (4).
inline constexpr int POSITIONS = 5;

// Captions (text elements): CLOSED below the top position, OPEN above the bottom one.
inline constexpr frame::Box CLOSED_BOX{{18, 42}, {60, 14}};
inline constexpr frame::Box OPEN_BOX{{27, 126}, {51, 14}};

// Click boxes, one per position, top to bottom.
inline constexpr frame::Rect POSITION_AREAS[POSITIONS] = {
    {8, 7, 60, 25}, {8, 33, 61, 24}, {6, 65, 63, 26}, {9, 107, 60, 21}, {16, 135, 50, 25}};

// Artwork: the handle's centre height at each position, inside the position's click box
// and clear of the two captions; the slot runs down the left edge, clear of the captions,
// and the handle reaches from it across the plate.
inline constexpr double HANDLE_Y[POSITIONS] = {19.5, 36.5, 78.0, 114.0, 150.0};
inline constexpr double SLOT_X = 11.0, SLOT_TOP = 11.0, SLOT_BOTTOM = 159.0, SLOT_WIDTH = 6.0;
inline constexpr double HANDLE_LEFT = 5.0, HANDLE_RIGHT = 55.0;

}  // namespace spoiler_lever
