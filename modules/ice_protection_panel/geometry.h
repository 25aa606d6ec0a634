#pragma once
// Geometry of the ice protection panel, shared by the declaration, the artwork and the tests.
#include <cstdint>

#include "frame/elements.h"

namespace ice_protection_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 137 x 138, the panel face
inline constexpr std::uint32_t KNOB = 0x1100;       // 31 x 30: +0 upright (off), +1 turned (on)
inline constexpr std::uint32_t LIGHT = 0x1200;      // 16 x 9, the lit light (both lights)

inline constexpr int WIDTH = 137, HEIGHT = 138;
inline constexpr int KNOB_W = 31, KNOB_H = 30;
inline constexpr int LIGHT_W = 16, LIGHT_H = 9;

inline constexpr frame::Point ANTI_ICE_KNOB_AT{25, 105};
inline constexpr frame::Point PITOT_KNOB_AT{78, 105};
inline constexpr frame::Point ANTI_ICE_LIGHT_AT{72, 24};
inline constexpr frame::Point PIT_LIGHT_AT{101, 24};

// The knobs turn about the centre of their images: upright off, a quarter turn
// clockwise on.
inline constexpr double KNOB_RADIUS = 8.5;
inline constexpr double KNOB_POINTER_DEG[2] = {270.0, 0.0};  // off, on

// Captions. Their boxes reach 2 pixels past the panel's right edge, where the host
// cuts them.
inline constexpr frame::Box TITLE{{39, 0}, {85, 12}};
inline constexpr frame::Box ANTI_ICE_LIGHT_CAPTION{{73, 11}, {66, 10}};
inline constexpr frame::Box PIT_LIGHT_CAPTION{{104, 11}, {35, 10}};
inline constexpr frame::Box ANTI_ICE_CAPTION{{29, 98}, {110, 11}};
inline constexpr frame::Box PITOT_CAPTION{{85, 98}, {54, 11}};
inline constexpr frame::Box KNOBS_CAPTION{{48, 88}, {91, 11}};

inline constexpr frame::Rect ANTI_ICE_AREA{25, 105, 32, 29};
inline constexpr frame::Rect PITOT_AREA{76, 103, 33, 32};

}  // namespace ice_protection_panel
