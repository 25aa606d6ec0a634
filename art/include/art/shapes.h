#pragma once
// Placing shapes: the centres of a declaration's boxes, points and lines in polar form
// about a pivot. Directions are screen degrees: 0 points right, angles grow clockwise.
#include <cmath>

#include "art/art.h"
#include "frame/abi.h"

namespace art {

// A declaration's point (a pixel's top left corner) as a drawing point.
constexpr Point point(frame::Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The centre of the w x h box whose top left is `at`.
constexpr Point centre(frame::Point at, int w, int h) { return {at.x + w / 2.0, at.y + h / 2.0}; }
constexpr Point centre(const frame::Rect& box) { return centre({box.x, box.y}, box.width, box.height); }

// The point `radius` from `pivot` toward `deg`.
inline Point polar(Point pivot, double radius, double deg) {
    return {pivot.x + radius * std::cos(radians(deg)), pivot.y + radius * std::sin(radians(deg))};
}

// A line toward `deg` from `radius_from` to `radius_to` out of `pivot`: a tick or a pointer.
void radial(const Canvas& c, Point pivot, double radius_from, double radius_to, double deg, double width,
            Colour colour);

// `count` radial lines spread evenly from `from_deg` to `to_deg`, both ends included (a
// full turn marks its start once).
void radial_ticks(const Canvas& c, Point pivot, double radius_from, double radius_to, double from_deg, double to_deg,
                  int count, double width, Colour colour);

}  // namespace art
