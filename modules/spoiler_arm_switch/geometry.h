#pragma once
// Geometry of the spoiler ARM push-button, shared by the declaration, the artwork and the
// tests.
#include <cstdint>

#include "frame/abi.h"
#include "frame/elements.h"

namespace spoiler_arm_switch {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 74 x 67, the plate
inline constexpr std::uint32_t BUTTON = 0x1100;     // 74 x 67 each: +0 out, +1 pushed in (armed)
inline constexpr std::uint32_t ARM_LIGHT = 0x1200;  // 16 x 9, the lit legend in the button's window

inline constexpr int WIDTH = 74, HEIGHT = 67;
inline constexpr int LIGHT_W = 16, LIGHT_H = 9;

// The light's icon declares two images; the module holds only the first.
inline constexpr int BUTTON_FRAMES = 2, LIGHT_IMAGES = 2;
inline constexpr frame::Point LIGHT_AT{30, 22};

// Captions (text elements) above and below the button.
inline constexpr frame::Box SPOILER_BOX{{26, 8}, {50, 12}};
inline constexpr frame::Box ARM_BOX{{29, 50}, {47, 12}};

// The one click area: the button's face.
inline constexpr frame::Rect BUTTON_AREA{23, 19, 28, 28};

}  // namespace spoiler_arm_switch
