#pragma once
// Geometry of the automatic-flap gauge: a plain plate.
#include <cstdint>

namespace auto_flaps {

inline constexpr std::uint32_t BACKGROUND = 0x100;  // 57 x 51
inline constexpr int WIDTH = 57, HEIGHT = 51;

}  // namespace auto_flaps
