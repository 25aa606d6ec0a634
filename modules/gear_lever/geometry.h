#pragma once
// Geometry of the landing-gear lever, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/abi.h"
#include "frame/elements.h"

namespace gear_lever {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 103 x 149, the plate with the lever's slot
inline constexpr std::uint32_t KNOB = 0x1100;       // 21 x 20, the wheel-shaped knob

inline constexpr int WIDTH = 103, HEIGHT = 149;
inline constexpr int KNOB_W = 21, KNOB_H = 20;

// The knob slides down its slot with the gear-handle token: 15 pixels for every 4096,
// 30 at 8192, 60 at 16384 (handle fully down).
inline constexpr frame::Point KNOB_AT{41, 29};
inline constexpr double KNOB_Y_SCALE = 15.0 / 4096.0;
inline constexpr double HANDLE_DOWN = 16384.0;

// Captions (text elements): UP above the slot, DN below it, and the downlock release
// placard DN LOCK REL to its left.
inline constexpr frame::Box UP_BOX{{45, 10}, {60, 13}};
inline constexpr frame::Box DN_BOX{{46, 120}, {59, 13}};
inline constexpr frame::Box RELEASE_DN_BOX{{19, 14}, {86, 12}};
inline constexpr frame::Box RELEASE_LOCK_BOX{{16, 22}, {89, 12}};
inline constexpr frame::Box RELEASE_REL_BOX{{19, 29}, {86, 12}};

// The one click area: the knob's travel.
inline constexpr frame::Rect LEVER_AREA{38, 37, 28, 64};

// Artwork: the knob's centre at handle up and down, and the slot it rides in.
inline constexpr double KNOB_X = KNOB_AT.x + KNOB_W / 2.0;
inline constexpr double KNOB_Y_UP = KNOB_AT.y + KNOB_H / 2.0;
inline constexpr double KNOB_Y_DOWN = KNOB_Y_UP + HANDLE_DOWN * KNOB_Y_SCALE;

}  // namespace gear_lever
