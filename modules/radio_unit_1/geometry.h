#pragma once
// Geometry of the radio management units (both units: one design), shared by the
// declaration, the artwork and the tests.
#include <cstdint>

#include "frame/abi.h"

namespace radio_unit {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;    // 154 x 176, the unit's bezel
inline constexpr std::uint32_t SCREEN_FACE = 0x1100;  // 102 x 127, the lit screen
inline constexpr std::uint32_t FRAME = 0x1200;        // 43 x 17, the selection frame
inline constexpr std::uint32_t COVER = 0x1400;        // 102 x 127, the unpowered screen
inline constexpr int WIDTH = 154, HEIGHT = 176;
inline constexpr int SCREEN_W = 102, SCREEN_H = 127;
inline constexpr int FRAME_W = 43, FRAME_H = 17;

inline constexpr frame::Point SCREEN_AT{28, 15};
inline constexpr frame::Point COVER_AT{29, 14};

// The selection frames, round the field each selection tunes.
inline constexpr frame::Point COM_FRAME_AT{34, 37};
inline constexpr frame::Point NAV_FRAME_AT{82, 37};
inline constexpr frame::Point XPDR_FRAME_AT{34, 62};
inline constexpr frame::Point ADF_FRAME_AT{82, 62};

// Line keys beside the screen, each under its click box.
inline constexpr frame::Rect COM_SELECT_AREA{9, 42, 14, 9};
inline constexpr frame::Rect COM_EXCHANGE_AREA{9, 26, 13, 8};
inline constexpr frame::Rect NAV_EXCHANGE_AREA{135, 26, 13, 8};
inline constexpr frame::Rect NAV_SELECT_AREA{135, 42, 13, 9};
inline constexpr frame::Rect XPDR_SELECT_AREA{9, 64, 14, 9};
inline constexpr frame::Rect ADF_SELECT_AREA{135, 64, 14, 10};

// The four click strips across the tuning knob, left to right: the outer ring's left
// edge, the inner knob's left and right halves, the outer ring's right edge.
inline constexpr frame::Rect STRIP_1_AREA{97, 148, 11, 28};
inline constexpr frame::Rect STRIP_2_AREA{110, 148, 10, 27};
inline constexpr frame::Rect STRIP_3_AREA{122, 147, 10, 30};
inline constexpr frame::Rect STRIP_4_AREA{134, 146, 12, 29};

// The dual tuning knob under the strips.
inline constexpr double TUNING_KNOB_X = 121.5, TUNING_KNOB_Y = 161.0;
inline constexpr double TUNING_OUTER_RADIUS = 14.5, TUNING_INNER_RADIUS = 8.0;

}  // namespace radio_unit
