#pragma once
// Geometry of the thrust levers, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/abi.h"

namespace throttle_quadrant {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;   // 162 x 280, the quadrant with its two slots
inline constexpr std::uint32_t LEFT_LEVER = 0x1100;  // 60 x 280 each, +k: frame k
inline constexpr std::uint32_t RIGHT_LEVER = 0x1200;

inline constexpr int WIDTH = 162, HEIGHT = 280;
inline constexpr int LEVER_W = 60, LEVER_H = 280;

// Frame 0 shows the lever at idle, at the bottom of its slot; frame 8 at full, at the
// top; the frames between at evenly spaced heights.
inline constexpr int FRAMES = 9;
inline constexpr int IDLE_FRAME = 0, FULL_FRAME = FRAMES - 1;

inline constexpr frame::Point LEFT_LEVER_AT{21, 0};
inline constexpr frame::Point RIGHT_LEVER_AT{83, 0};

// Drag areas, each across both levers: the upper one pushes both toward full, the
// lower one pulls both toward idle. The rows between them take nothing.
inline constexpr frame::Rect TOWARD_FULL_AREA{3, 3, 157, 134};
inline constexpr frame::Rect TOWARD_IDLE_AREA{3, 154, 156, 116};

// Artwork: the grip's centre height in each frame, and the slot it rides in, in gauge
// pixels (the frames stand at y 0, so frame and gauge heights agree).
inline constexpr double GRIP_Y_IDLE = 246.0, GRIP_Y_FULL = 38.0;
constexpr double grip_y(int frame) { return GRIP_Y_IDLE + (GRIP_Y_FULL - GRIP_Y_IDLE) * frame / FULL_FRAME; }
inline constexpr double SLOT_TOP = 24.0, SLOT_BOTTOM = 260.0, SLOT_WIDTH = 8.0;
// Slot centres: the middle of each lever's frame.
inline constexpr double LEFT_SLOT_X = LEFT_LEVER_AT.x + LEVER_W / 2.0;
inline constexpr double RIGHT_SLOT_X = RIGHT_LEVER_AT.x + LEVER_W / 2.0;

}  // namespace throttle_quadrant
