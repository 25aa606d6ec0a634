#pragma once
// How the host maps element values to pixels. The renderer draws with these, and the
// artwork draws its scales with them, so a mark stands where the needle or the moving
// part shows that value.
//
//   - Needle: the direction from the pivot to the table point of the value, linear in
//     value between neighbouring points (turning the short way between them; clockwise
//     between two opposite points), and
//     continued at the nearest segment's rate beyond the first and last points.
//   - Moving image: at the axis minimum the image's top (left) edge lies on the
//     window's top (left) edge, at the maximum its bottom (right) edge on the window's
//     bottom (right) edge, linear between, clamped outside.
//   - Slider: drawn at its position + value * scale on each axis.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

#include "frame/abi.h"

namespace frame {

// Screen direction in degrees (0 along +x, clockwise positive: y grows downward) from
// a pivot to a table point.
inline double direction(Point pivot, const NeedlePoint& point) {
    return std::atan2(point.y - pivot.y, point.x - pivot.x) * 180.0 / std::numbers::pi;
}

// The direction a needle on `pivot` turns to for a value. Continuous in value, so it
// may leave -180..180. An empty table points along +x.
inline double needle_angle(Point pivot, std::span<const NeedlePoint> table, double value) {
    if (table.empty()) return 0.0;
    if (table.size() == 1) return direction(pivot, table[0]);
    std::size_t i = 0;
    while (i + 2 < table.size() && value >= table[i + 1].value) ++i;
    const double from = direction(pivot, table[i]);
    double turn = direction(pivot, table[i + 1]) - from;
    turn = std::remainder(turn, 360.0);  // the short way between neighbours
    if (turn == -180.0) turn = 180.0;    // a half turn goes clockwise, the way dials rise
    const double span = table[i + 1].value - table[i].value;
    const double t = span != 0.0 ? (value - table[i].value) / span : 0.0;
    return from + t * turn;
}

// Share of a moving image's travel for a value, 0 at the axis minimum and 1 at the
// maximum, unclamped: artwork uses it to place marks beyond the reachable range.
constexpr double travel_share(double value, double min, double max) {
    return max == min ? 0.0 : (value - min) / (max - min);
}

// The same, clamped to the travel, as the host draws.
constexpr double travel(double value, double min, double max) {
    const double t = travel_share(value, min, max);
    return t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
}

// Offset of a moving image from its window's leading edge along one axis, in pixels:
// negative when the image is larger than its window.
constexpr double travel_offset(double value, double min, double max, double window_extent, double image_extent) {
    return travel(value, min, max) * (window_extent - image_extent);
}

// Offset of a slider from its position along one axis, in pixels.
constexpr double slider_offset(double value, double scale) { return value * scale; }

}  // namespace frame
