#pragma once
// Geometry of the APU master knob, shared by the declaration and the artwork.
#include "frame/abi.h"

namespace apu_panel {

// Background and the three knob pictures: one plate each, the knob at OFF, ON, START.
inline constexpr int WIDTH = 40, HEIGHT = 44;
inline constexpr std::uint32_t KNOB_OFF = 0x100, KNOB_ON = 0x101, KNOB_START = 0x102;

// Knob positions, as the `apu` word numbers them.
enum Position : std::int32_t { OFF = 0, ON = 1, START = 2 };
inline constexpr int POSITIONS = 3;

// The knob turns about this point; its pointer stands at these screen angles (0 right,
// clockwise) for OFF, ON and START, toward the captions above it.
inline constexpr double KNOB_X = 20.0, KNOB_Y = 27.0, KNOB_RADIUS = 8.0;
inline constexpr double POINTER_DEG[POSITIONS] = {-140.0, -90.0, -40.0};

// Captions over the positions (text boxes of the label elements).
inline constexpr frame::Point OFF_LABEL{0, 8}, OFF_BOX{42, 10};
inline constexpr frame::Point ON_LABEL{14, 1}, ON_BOX{28, 10};
inline constexpr frame::Point START_LABEL{29, 8}, START_BOX{13, 10};

// Click boxes of the three positions.
inline constexpr frame::Rect OFF_AREA{0, 4, 11, 14};
inline constexpr frame::Rect ON_AREA{12, 1, 13, 8};
inline constexpr frame::Rect START_AREA{30, 11, 9, 13};

// Ticks from token 0x1's value at START to the end of the start: 30 seconds.
inline constexpr double START_TICKS = 540.0;

}  // namespace apu_panel
