#pragma once
// The two engine starters are one design; this is everything that tells them apart.
// STARTER_ENGINE (1 or 2) picks the side the module, its artwork and its tests are
// built for.
#include <cstdint>

#include "frame/abi.h"
#include "frame/catalogue.h"

#ifndef STARTER_ENGINE
#error "STARTER_ENGINE must be 1 (left_starter) or 2 (right_starter)"
#endif

namespace starter {

struct Side {
    const char* module;      // the module's name
    const char* caption;     // engraved on the bar under the knob
    int width, height;       // background and all three knob pictures
    frame::Rect bar_area;    // area 1, the bar under the knob
    frame::Rect knob_area;   // area 2, the knob
    std::uint32_t n2_token;  // the engine's N2, percent
    std::uint32_t starter_event;
};

inline constexpr Side LEFT{
    "left_starter", "ENG 1", 50, 39, {2, 28, 47, 15}, {12, 3, 27, 25}, frame::tok::N2_ENG1, frame::evt::ENG1_STARTER};
inline constexpr Side RIGHT{
    "right_starter", "ENG 2", 46, 39, {2, 26, 40, 12}, {12, 2, 24, 23}, frame::tok::N2_ENG2, frame::evt::ENG2_STARTER};

static_assert(STARTER_ENGINE == 1 || STARTER_ENGINE == 2, "STARTER_ENGINE must be 1 or 2");
inline constexpr const Side& SIDE = STARTER_ENGINE == 1 ? LEFT : RIGHT;

// Knob states, as the icon numbers its pictures: upright in a lit frame, upright in a
// dark frame, turned to START.
enum State : std::int32_t { LIT = 0, DARK = 1, START = 2 };
inline constexpr int STATES = 3;
inline constexpr std::uint32_t KNOB_LIT = 0x100, KNOB_DARK = 0x101, KNOB_START = 0x102;

// The starter keeps cranking below this N2 (percent) and lets go above it.
inline constexpr double CUTOUT_N2 = 24.0;

// Artwork: the knob sits in the middle of its click box; its pointer stands upright,
// or turned clockwise to START.
inline constexpr double KNOB_X = SIDE.knob_area.x + SIDE.knob_area.width / 2.0;
inline constexpr double KNOB_Y = SIDE.knob_area.y + SIDE.knob_area.height / 2.0;
inline constexpr double UPRIGHT_DEG = -90.0, START_DEG = -35.0;

}  // namespace starter
