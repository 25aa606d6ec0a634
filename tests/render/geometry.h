#pragma once
// The test gauge "render_probe": elements of known geometry, each driven by one token,
// so pictures can be checked pixel by pixel. Shared by the module and its artwork.
#include "frame/abi.h"

namespace render_probe {

inline constexpr int SIZE = 120;  // root image: SIZE x SIZE grey, with a pure black hole

// Root: grey, with a pure black 10x10 square at HOLE (the transparency key).
inline constexpr frame::Point HOLE{100, 100};

// Needle: a 20x3 white bar pointing along +x, pivot at its left middle, turning about
// PIVOT; table points right (0), down (10), left (20) of the pivot.
inline constexpr frame::Point PIVOT{40, 40};
inline constexpr int NEEDLE_LENGTH = 20;

// Moving image: 10x40 (red top row, blue bottom row, white rows between) seen through
// a 10x20 window at TAPE_AT whose left column is an opaque green frame.
inline constexpr frame::Point TAPE_AT{80, 10};
inline constexpr double TAPE_MIN = 0, TAPE_MAX = 100;
// A 4x4 magenta square inside the same window size, smaller than its window.
inline constexpr frame::Point SMALL_AT{95, 10};

// Sprite: a 40x40 texture, white with a red 4x4 mark at its (30,18)..(33,21), centred
// on TEXTURE_CENTRE, seen through a 60x60 window at the gauge origin; one pixel per
// unit of shift, rotation scale +1.
inline constexpr frame::Point TEXTURE_CENTRE{30, 90};

// Icon at ICON_AT: images 0x500 (yellow) and 0x501 (cyan) held; count 3.
inline constexpr frame::Point ICON_AT{60, 60};

// Text box at IDENT_AT, 28x12, printing the text token NAV1_IDENT in white.
inline constexpr frame::Point IDENT_AT{50, 22};

// Flag square at FLAG_AT: 8x8 white; hidden while its token is 1, bright while 2.
inline constexpr frame::Point FLAG_AT{4, 4};

}  // namespace render_probe
