#pragma once
// Geometry of the warning light, shared by the declaration, the artwork and the tests.
#include <cstdint>

namespace warning_panel {

inline constexpr std::uint32_t DARK = 0x1100;  // 20 x 18, the light off (the background)
inline constexpr std::uint32_t LIT = 0x100;    // 20 x 18, the light lit red

inline constexpr int WIDTH = 20, HEIGHT = 18;

}  // namespace warning_panel
