#pragma once
// Geometry of the secondary engine and systems page, shared by the declaration and the
// artwork: the trim indications' needle table and marker travels, so the scales drawn
// on the page stand where the host puts the pointers.
#include <cmath>

#include "frame/abi.h"
#include "frame/mapping.h"

namespace eicas_secondary {

inline constexpr int WIDTH = 216, HEIGHT = 48;

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;    // the dark glass; also the power-off cover
inline constexpr std::uint32_t SYMBOLS = 0x1100;      // fixed symbology over the glass (216x48)
inline constexpr std::uint32_t ROLL_NEEDLE = 0x1200;  // 20x9, pointing along +x from (0,4)
inline constexpr std::uint32_t PITCH_MARKER = 0x1400, PITCH_WINDOW = 0x1401;  // 5x7 in 5x47
inline constexpr std::uint32_t YAW_MARKER = 0x1600, YAW_WINDOW = 0x1601;      // 7x5 in 45x4

inline constexpr int NEEDLE_WIDTH = 20, NEEDLE_HEIGHT = 9;
inline constexpr frame::Point NEEDLE_IMAGE_PIVOT{0, 4};
inline constexpr int PITCH_MARKER_WIDTH = 5, PITCH_MARKER_HEIGHT = 7;
inline constexpr int PITCH_WINDOW_WIDTH = 5, PITCH_WINDOW_HEIGHT = 47;
inline constexpr int YAW_MARKER_WIDTH = 7, YAW_MARKER_HEIGHT = 5;
inline constexpr int YAW_WINDOW_WIDTH = 45, YAW_WINDOW_HEIGHT = 4;

// Roll trim: the needle turns about ROLL_PIVOT toward the table point of roll trim +
// ROLL_OFFSET, full left trim at value 0, centred at 0.17, full right at 0.34.
inline constexpr frame::Point ROLL_PIVOT{149, 29};
inline constexpr double ROLL_OFFSET = 0.17;
inline constexpr frame::NeedlePoint ROLL_POINTS[] = {{133, 22, 0.0, 0}, {149, 13, 0.17, 0}, {165, 24, 0.34, 0}};

// Yaw trim: the marker slides left to right through its window over this range.
inline constexpr frame::Point YAW_AT{128, 38};
inline constexpr double YAW_MIN = -0.17, YAW_MAX = 0.17;

// Pitch trim: the marker slides from the top (nose up, 0.42) to the bottom (-0.42).
inline constexpr frame::Point PITCH_AT{177, 2};
inline constexpr double PITCH_TOP = 0.42, PITCH_BOTTOM = -0.42;

// Centre of the yaw marker for a yaw trim value, gauge x.
constexpr double yaw_marker_x(double yaw) {
    return YAW_AT.x + frame::travel_offset(yaw, YAW_MIN, YAW_MAX, YAW_WINDOW_WIDTH, YAW_MARKER_WIDTH) +
           YAW_MARKER_WIDTH / 2.0;
}
// Centre of the pitch marker for a pitch trim value, gauge y.
constexpr double pitch_marker_y(double pitch) {
    return PITCH_AT.y + frame::travel_offset(pitch, PITCH_TOP, PITCH_BOTTOM, PITCH_WINDOW_HEIGHT, PITCH_MARKER_HEIGHT) +
           PITCH_MARKER_HEIGHT / 2.0;
}

// Direction (screen degrees, 0 along +x, clockwise) and distance from the roll pivot of
// a needle value, interpolated between the table points as the host turns the needle.
struct Polar {
    double degrees, distance;
};
inline Polar roll_polar(double value) {
    auto distance = [](const frame::NeedlePoint& p) { return std::hypot(p.x - ROLL_PIVOT.x, p.y - ROLL_PIVOT.y); };
    const int i = value <= ROLL_POINTS[1].value ? 0 : 1;
    const double t = (value - ROLL_POINTS[i].value) / (ROLL_POINTS[i + 1].value - ROLL_POINTS[i].value);
    return {frame::needle_angle(ROLL_PIVOT, ROLL_POINTS, value),
            distance(ROLL_POINTS[i]) + t * (distance(ROLL_POINTS[i + 1]) - distance(ROLL_POINTS[i]))};
}

}  // namespace eicas_secondary
