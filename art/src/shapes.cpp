/*
 * Draws strokes along rays from a pivot, singly or as a run of evenly spaced ticks.
 */
#include "art/shapes.h"

#include <cmath>

namespace art {

void radial(const Canvas& c, Point pivot, double radius_from, double radius_to, double deg, double width,
            Colour colour) {
    const Point a = polar(pivot, radius_from, deg), b = polar(pivot, radius_to, deg);
    c.line(a.x, a.y, b.x, b.y, width, colour);
}

void radial_ticks(const Canvas& c, Point pivot, double radius_from, double radius_to, double from_deg, double to_deg,
                  int count, double width, Colour colour) {
    const bool full_turn = std::fabs(to_deg - from_deg) >= 360.0 - 1e-9;
    // A full turn's last tick would cover its first, so 12 ticks over 360 degrees stop at 330,
    // while 4 over 90 degrees reach 90.
    const int spaces = full_turn ? count : count - 1;
    for (int i = 0; i < count; ++i) {
        // With no space to divide by, a lone tick sits at from_deg.
        const double deg = spaces < 1 ? from_deg : from_deg + i * (to_deg - from_deg) / spaces;
        radial(c, pivot, radius_from, radius_to, deg, width, colour);
    }
}

}  // namespace art
