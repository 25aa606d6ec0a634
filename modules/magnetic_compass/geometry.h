#pragma once
// Geometry of the standby magnetic compass, shared by the declaration and the artwork:
// the card slides left through its window as the heading grows, so the card column
// under the lubber line is where the artwork writes that heading.
#include <cstdint>

namespace magnetic_compass {

inline constexpr int WIDTH = 51, HEIGHT = 18;

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x1400;  // plain dark field (51x18)
inline constexpr std::uint32_t CARD = 0x100;         // the card strip (266x18)
inline constexpr std::uint32_t CARD_WINDOW = 0x101;  // its window with the lubber line (51x18)

inline constexpr int CARD_WIDTH = 266;
// The card's x range: at the minimum its left edge is on the window's left edge, at the
// maximum its right edge on the window's right edge.
inline constexpr double CARD_MIN = 0, CARD_MAX = 359;
inline constexpr double LUBBER_X = WIDTH / 2.0;

// Card column under the lubber line while the compass reads `heading` (degrees; below 0
// and beyond 360 continue the scale, so the labels past either end stand right too).
constexpr double card_column(double heading) {
    return LUBBER_X + (heading - CARD_MIN) / (CARD_MAX - CARD_MIN) * (CARD_WIDTH - WIDTH);
}

}  // namespace magnetic_compass
