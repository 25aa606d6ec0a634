#pragma once
// Geometry of the flap lever, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/abi.h"
#include "frame/elements.h"

namespace flap_lever {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 74 x 234, the plate with the slot
inline constexpr std::uint32_t LEVER = 0x1100;      // 74 x 234 each, +k: the handle at detent k

inline constexpr int WIDTH = 74, HEIGHT = 234;

// Detents, top to bottom: flaps 0, 8, 20 and 45. Frame k shows the handle at detent k.
inline constexpr int DETENTS = 4;

// Captions (text elements): UP above the slot, DOWN below it, and the detent numbers on
// both sides of the slot.
inline constexpr frame::Box UP_BOX{{33, 42}, {43, 13}};
inline constexpr frame::Box DOWN_BOX{{24, 213}, {52, 13}};
inline constexpr frame::Box RIGHT_0_BOX{{55, 65}, {21, 13}};
inline constexpr frame::Box RIGHT_8_BOX{{55, 95}, {21, 13}};
inline constexpr frame::Box RIGHT_20_BOX{{55, 121}, {21, 13}};
inline constexpr frame::Box RIGHT_45_BOX{{55, 148}, {21, 13}};
inline constexpr frame::Box LEFT_0_BOX{{16, 65}, {60, 13}};
inline constexpr frame::Box LEFT_8_BOX{{16, 95}, {60, 13}};
inline constexpr frame::Box LEFT_20_BOX{{12, 121}, {64, 13}};
inline constexpr frame::Box LEFT_45_BOX{{12, 148}, {64, 13}};

// Click boxes, one per detent region, top to bottom.
inline constexpr frame::Rect UP_AREA{1, 1, 70, 45};
inline constexpr frame::Rect DETENT_8_AREA{2, 57, 68, 39};
inline constexpr frame::Rect DETENT_20_AREA{3, 106, 67, 41};
inline constexpr frame::Rect DETENT_45_AREA{4, 157, 67, 32};

// Artwork: the handle's index stands level with the middle of the detent numbers' capitals
// (13-pixel caption boxes: capitals from 2 to 10.5 pixels below the box top).
constexpr double caption_middle(const frame::Box& box) { return box.at.y + 6.3; }
inline constexpr double DETENT_Y[DETENTS] = {caption_middle(RIGHT_0_BOX), caption_middle(RIGHT_8_BOX),
                                             caption_middle(RIGHT_20_BOX), caption_middle(RIGHT_45_BOX)};
inline constexpr double SLOT_X = 39.0, SLOT_TOP = 60.0, SLOT_BOTTOM = 166.0, SLOT_WIDTH = 6.0;

}  // namespace flap_lever
