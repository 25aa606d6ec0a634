#pragma once
// Geometry of the navigation computer: two control display units side by side, each
// with its screen, line keys, top keys, function keys and keypad. The screens lie under
// the texts and the power cover; the keys under the mouse areas.
#include <cstdint>

#include "frame/abi.h"

namespace nav_computer {

inline constexpr int WIDTH = 400, HEIGHT = 250;
inline constexpr int UNIT_WIDTH = 200;  // the right unit starts at x = UNIT_WIDTH

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x2300;
inline constexpr std::uint32_t COVER = 0x2500;  // over both screens, at COVER_AT

// The screens, gauge pixels; the cover spans both.
inline constexpr frame::Rect LEFT_SCREEN{33, 29, 138, 87};
inline constexpr frame::Rect RIGHT_SCREEN{233, 29, 138, 87};
inline constexpr frame::Point COVER_AT{33, 29};
inline constexpr int COVER_WIDTH = 338, COVER_HEIGHT = 87;

// Keys, in one unit's own pixels (add UNIT_WIDTH for the right unit).
inline constexpr int LINE_KEY_LEFT_X = 10, LINE_KEY_RIGHT_X = 180, LINE_KEY_W = 14, LINE_KEY_H = 9;
inline constexpr int LINE_KEY_TOP = 31, LINE_KEY_PITCH = 14, LINE_KEYS = 6;
inline constexpr int TOP_KEY_X = 41, TOP_KEY_Y = 6, TOP_KEY_W = 18, TOP_KEY_H = 9, TOP_KEY_PITCH = 21;

// Mouse areas: the top left key (two areas over it), the line key beside the
// chronometer that restarts it, and the right unit's top left key.
inline constexpr frame::Rect SYSTEM_CLICK_AREA{42, 6, 16, 9};
inline constexpr frame::Rect RESTART_AREA{10, 45, 14, 9};
inline constexpr frame::Rect LEFT_TOP_KEY_AREA{42, 7, 17, 8};
inline constexpr frame::Rect RIGHT_TOP_KEY_AREA{240, 6, 17, 9};

}  // namespace nav_computer
