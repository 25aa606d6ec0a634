#pragma once
// What a pilot reads off the pictures of the two attitude displays: sky or ground below
// the fixed aircraft symbol, which end of the horizon stands higher, and on the primary
// flight display where the glideslope pointer, the course deviation bar and the flight
// director's pitch bar stand. Read from the pixels of the drawn gauges, so that the whole
// road from a simulator's signs to the picture is under test.
#include <cmath>
#include <optional>

#include "panel_test.h"
#include "pfd_display/geometry.h"
#include "standby_attitude/geometry.h"

namespace panel_test::pilot {

enum class Seen { Sky, Ground, Other };

inline std::ostream& operator<<(std::ostream& out, Seen s) {
    return out << (s == Seen::Sky ? "sky" : s == Seen::Ground ? "ground" : "neither");
}

// The spheres' blue and brown; the ladder, the symbols and the director's bars are
// neither (the symbols' yellow is no brown: its green is close to its red).
inline Seen seen(Picture::Rgba c) {
    if (c.b > c.r + 60 && c.b > c.g) return Seen::Sky;
    if (c.r > c.b + 30 && c.g * 4 < c.r * 3) return Seen::Ground;
    return Seen::Other;
}

// An attitude display as a pilot reads it: the fixed symbol's centre (the sphere's
// turning point), the rows of the sphere in view, the column beside the centre where
// the sphere is read below the symbol (clear of its centre mark and its wings), how far
// below the centre the symbol reaches there, and how far either side of the centre the
// horizon's ends are read.
struct Attitude {
    const char* gauge;
    frame::Point centre;
    int top;
    int bottom;
    int column;
    int symbol_below;
    int ends;
};

inline constexpr Attitude PFD{.gauge = "pfd_display",
                              .centre = pfd::geo::SPHERE_CENTRE,
                              .top = pfd::geo::APERTURE_TOP,
                              .bottom = pfd::geo::APERTURE_BOTTOM,
                              .column = 12,
                              .symbol_below = 5,
                              .ends = 80};
inline constexpr Attitude STANDBY{.gauge = "standby_attitude",
                                  .centre = standby_attitude::SPHERE_CENTRE,
                                  .top = standby_attitude::TOP_BAND_BOTTOM,
                                  .bottom = standby_attitude::BOTTOM_BAND_TOP,
                                  .column = 5,
                                  .symbol_below = 3,
                                  .ends = 25};

// What the sphere shows just below the symbol: the first sky or ground from there down,
// past ladder lines and the director's bars.
inline Seen just_below_symbol(const Picture& p, const Attitude& a) {
    const int x = a.centre.x + a.column, from = a.centre.y + a.symbol_below;
    for (int y = from; y < a.bottom && y < from + 8; ++y)
        if (const Seen s = seen(p.at(x, y)); s != Seen::Other) return s;
    return Seen::Other;
}

// What it shows well below the symbol: at the bottom of the view, in the same column.
inline Seen far_below_symbol(const Picture& p, const Attitude& a) {
    const int x = a.centre.x + a.column;
    for (int y = a.bottom - 1; y > a.bottom - 12; --y)
        if (const Seen s = seen(p.at(x, y)); s != Seen::Other) return s;
    return Seen::Other;
}

// Row of the horizon in a column: the first ground below the sky, from the top.
inline std::optional<int> horizon_row(const Picture& p, const Attitude& a, int x) {
    bool sky = false;
    for (int y = a.top; y < a.bottom; ++y) {
        const Seen s = seen(p.at(x, y));
        if (s == Seen::Sky) sky = true;
        if (s == Seen::Ground && sky) return y;
    }
    return std::nullopt;
}

// How many pixels the horizon's right end stands higher than its left end; none when
// the horizon is not in view at both ends.
inline std::optional<int> horizon_right_end_higher(const Picture& p, const Attitude& a) {
    const auto left = horizon_row(p, a, a.centre.x - a.ends), right = horizon_row(p, a, a.centre.x + a.ends);
    if (!left || !right) return std::nullopt;
    return *left - *right;
}

inline bool green(Picture::Rgba c) { return c.g > 180 && c.r < 170 && c.b < 100; }
inline bool magenta(Picture::Rgba c) { return c.r > 180 && c.b > 180 && c.g < 100; }

// Pixels of the glideslope pointer below the middle of its scale (above when negative);
// none while it is hidden.
inline std::optional<double> glideslope_pointer_below_centre(const Picture& p) {
    namespace geo = pfd::geo;
    const double rest = geo::GLIDESLOPE_POINTER.y + geo::GLIDESLOPE_POINTER_SIZE.h / 2.0;
    const int reach =
        static_cast<int>(geo::GLIDESLOPE_FULL_SCALE * geo::GLIDESLOPE_SCALE_PIXELS) + geo::GLIDESLOPE_POINTER_SIZE.h;
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(rest) - reach; y <= static_cast<int>(rest) + reach; ++y)
        for (int x = geo::GLIDESLOPE_POINTER.x; x < geo::GLIDESLOPE_POINTER.x + geo::GLIDESLOPE_POINTER_SIZE.w; ++x)
            if (green(p.at(x, y))) sum += y + 0.5, ++count;
    if (count == 0) return std::nullopt;
    return sum / count - rest;
}

// Pixels of the course deviation bar right of the aircraft's place at the rose's centre
// (left when negative), read across the rows next to the centre, where the course
// pointer's arrow and tail do not reach; none while it shows nowhere.
inline std::optional<double> deviation_bar_right_of_centre(const Picture& p) {
    namespace geo = pfd::geo;
    const int cx = geo::ROSE_CENTRE.x, cy = geo::ROSE_CENTRE.y, rows = 30, reach = 60;
    double sum = 0;
    int count = 0;
    for (int y = cy - rows; y <= cy + rows; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (green(p.at(x, y))) sum += x + 0.5, ++count;
    if (count == 0) return std::nullopt;
    return sum / count - (cx + 0.5);
}

// Pixels of the flight director's pitch bar above the aircraft symbol (below when
// negative): the mean of the rows the bar fills across; none while it is hidden.
inline std::optional<double> director_pitch_bar_above_symbol(const Picture& p) {
    namespace geo = pfd::geo;
    const double rest = geo::FD_PITCH_BAR.y + geo::FD_PITCH_BAR_SIZE.h / 2.0;
    const int reach = static_cast<int>(geo::FD_PITCH_LIMIT * geo::FD_PITCH_SCALE) + geo::FD_PITCH_BAR_SIZE.h;
    double sum = 0;
    int rows = 0;
    for (int y = static_cast<int>(rest) - reach; y <= static_cast<int>(rest) + reach; ++y) {
        int across = 0;
        for (int x = geo::FD_PITCH_BAR.x; x < geo::FD_PITCH_BAR.x + geo::FD_PITCH_BAR_SIZE.w; ++x)
            across += magenta(p.at(x, y));
        if (across > geo::FD_PITCH_BAR_SIZE.w / 2) sum += y + 0.5, ++rows;
    }
    if (rows == 0) return std::nullopt;
    return rest - sum / rows;
}

}  // namespace panel_test::pilot
