// Artwork of the engine display: the dark glass, the dial arcs and bar scales of the
// symbology layer, needles, pointers, readout boxes, gear pictures and covers. Scales
// are placed with the mapping the host applies to the needles and markers
// (geometry.h), so every mark and band edge stands where its value is shown.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/art.h"
#include "art/display.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using art::Canvas;
using art::Colour;
using art::display::glass;
using art::display::see_through;
using namespace eicas;

// Display colours.
constexpr Colour GREEN = art::GREEN;
constexpr Colour AMBER = art::AMBER;
constexpr Colour RED = art::RED;
constexpr Colour WHITE = art::rgb(0xf4f4f4);
constexpr Colour TRACK = art::rgb(0x2a3038);  // unlit part of a scale
constexpr Colour RULE = art::rgb(0x3a4450);   // dividing lines

Colour range_colour(DialRange::Colour c) {
    switch (c) {
        case DialRange::Green: return GREEN;
        case DialRange::Amber: return AMBER;
        case DialRange::Red: break;
    }
    return RED;
}

// ---------------------------------------------------------------------------
// Dials

// A mark toward a value on a dial, between radii r1 and r2.
void mark(Canvas& c, const Dial& d, double value, double r1, double r2, double width, Colour colour) {
    art::radial(c, art::point(d.pivot), r1, r2, dial_angle(d, value), width, colour);
}

// A dial scale: coloured ranges just inside a white arc from the table's low value to
// its high value, marks inward from the arc, a red line at the limit. Angles grow with
// value the way the needle turns, so each arc is drawn from its high value's angle.
void dial(Canvas& c, const Dial& d, const DialScale& s) {
    const double cx = d.pivot.x, cy = d.pivot.y;
    for (const DialRange& r : s.ranges)
        c.arc(cx, cy, DIAL_RADIUS - 1.7, dial_angle(d, r.to), dial_angle(d, r.from), 2.2, range_colour(r.colour));
    c.arc(cx, cy, DIAL_RADIUS, dial_angle(d, d.high().value), dial_angle(d, d.low().value), 1.2, WHITE);
    const double first = std::ceil(d.low().value / s.minor) * s.minor;
    for (double v = first; v <= d.high().value + 1e-9; v += s.minor) {
        const bool major = std::fabs(std::remainder(v, s.major)) < 1e-9;
        mark(c, d, v, DIAL_RADIUS - (major ? 4.5 : 2.8), DIAL_RADIUS + (major ? 1.8 : 0.6), major ? 1.3 : 1.0, WHITE);
    }
    mark(c, d, s.red_line, DIAL_RADIUS - 5.0, DIAL_RADIUS + 2.2, 1.6, RED);
    // The needle's hub.
    c.circle(cx, cy, 2.4, art::rgb(0x6a7480));
}

void needle(Canvas& c) { art::display::needle(c, NEEDLE_PIVOT_Y + 0.5, NEEDLE_WIDTH, 7, WHITE); }

// ---------------------------------------------------------------------------
// Bar scales

// One coloured band of a scale, between two gauge rows (either order).
void band(Canvas& c, int x, double y1, double y2, Colour colour) {
    c.rect(x, std::min(y1, y2), SCALE_WIDTH, std::fabs(y2 - y1), colour);
}

// Where two neighbouring bands meet: halfway between the last row of the lower band
// and the first row of the upper one, on a whole pixel.
double meet(double lower_end, double upper_start) { return std::round((lower_end + upper_start) / 2.0); }

// The ends of a scale: half a pixel beyond its extreme rows, with white caps outside.
double lower_end(double middle) { return std::round(middle + 0.5); }
double upper_end(double middle) { return std::round(middle - 0.5); }
void caps(Canvas& c, int x, double top, double bottom) {
    c.line(x - 1, top - 0.5, x + SCALE_WIDTH + 1, top - 0.5, 1.0, WHITE);
    c.line(x - 1, bottom + 0.5, x + SCALE_WIDTH + 1, bottom + 0.5, 1.0, WHITE);
}

// A bar scale of four coloured bands between five rows, bottom first, capped in white.
void bar_scale(Canvas& c, int x, const double (&rows)[5], const Colour (&colours)[4]) {
    for (int i = 0; i < 4; ++i) band(c, x, rows[i], rows[i + 1], colours[i]);
    caps(c, x, rows[4], rows[0]);
}

void pressure_scale(Canvas& c) {
    const PressureMarkers& m = PRESSURE_ENG1;  // both engines' markers move alike
    bar_scale(c, PRESSURE_SCALE_X,
              {lower_end(m.low_red.middle(0)), meet(m.low_red.middle(1000), m.green.middle(1000)),
               meet(m.green.middle(9350), m.amber.middle(9351)), meet(m.amber.middle(9400), m.high_red.middle(9401)),
               upper_end(m.high_red.middle(9500))},
              {RED, GREEN, AMBER, RED});
}

void temperature_scale(Canvas& c) {
    const TemperatureMarkers& m = TEMPERATURE_ENG1;  // engine 2's cold marker stops higher
    bar_scale(c, TEMPERATURE_SCALE_X,
              {lower_end(m.cold.middle(-20)), meet(m.cold.middle(10), m.green.middle(11)),
               meet(m.green.middle(50), m.warm.middle(51)), meet(m.warm.middle(80), m.red.middle(81)),
               upper_end(m.red.middle(100))},
              {AMBER, GREEN, AMBER, RED});
}

// Vibration: a dark track with white marks every 0.6, the middle one longer.
void vibration_scale(Canvas& c, const WindowMarker& m, int x) {
    const double bottom = lower_end(m.middle(0.0)), top = upper_end(m.middle(2.4));
    band(c, x, bottom, top, TRACK);
    for (int i = 0; i <= 4; ++i) {
        const double y = std::round(m.middle(i * 0.6) - 0.5) + 0.5;
        const double reach = i % 2 == 0 ? 1.5 : 0.0;
        c.line(x - reach, y, x + SCALE_WIDTH + reach, y, 1.0, WHITE);
    }
}

// A marker: a filled pointer whose tip, on its middle row, touches the scale.
void pointer(Canvas& c, bool points_right, Colour colour) {
    const double w = c.width(), h = c.height();
    const double base = points_right ? 0.0 : w, tip = points_right ? w : 0.0;
    c.polygon({{base, 0.3}, {tip, h / 2.0}, {base, h - 0.3}}, colour);
}

// A readout box that turns red or amber around a value out of its green band.
void readout_box(Canvas& c, Colour colour) { c.frame_rect(0.5, 0.5, BOX_WIDTH - 1, BOX_HEIGHT - 1, 1.4, colour); }

// ---------------------------------------------------------------------------
// Gear

enum class Gear { Up, Transit, Down };

// Left, nose and right gear, one box each.
void gear(Canvas& c, Gear state) {
    constexpr double box_w = 20, gap = 3;
    for (int i = 0; i < 3; ++i) {
        const double x = i * (box_w + gap);
        switch (state) {
            case Gear::Up:
                c.frame_rect(x, 1, box_w, GEAR_HEIGHT - 2, 1.0, WHITE);
                c.text_in(x, 1, box_w, GEAR_HEIGHT - 2, "UP", 9.5, WHITE, art::Font::SansBold);
                break;
            case Gear::Transit: {
                cairo_t* cr = c.cr();
                cairo_save(cr);
                cairo_rectangle(cr, x, 1, box_w, GEAR_HEIGHT - 2);
                cairo_clip(cr);
                for (double s = -GEAR_HEIGHT; s < box_w; s += 4.5)
                    c.line(x + s, GEAR_HEIGHT, x + s + GEAR_HEIGHT, 0, 1.6, AMBER);
                cairo_restore(cr);
                c.frame_rect(x, 1, box_w, GEAR_HEIGHT - 2, 1.2, AMBER);
                break;
            }
            case Gear::Down:
                c.frame_rect(x, 1, box_w, GEAR_HEIGHT - 2, 1.2, GREEN);
                c.text_in(x, 1, box_w, GEAR_HEIGHT - 2, "DN", 9.5, GREEN, art::Font::SansBold);
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// The symbology layer, always drawn over the glass while the display has power.

void symbology(Canvas& c) {
    dial(c, N1_ENG1, N1_SCALE);
    dial(c, N1_ENG2, N1_SCALE);
    dial(c, ITT_ENG1, ITT_SCALE);
    dial(c, ITT_ENG2, ITT_SCALE);

    // Crew alerting area, top right, set off from the engine dials.
    c.line(135.5, 4, 135.5, 36, 1.0, RULE);
    c.line(135.5, 36.5, 212, 36.5, 1.0, RULE);
    // Above the engine table.
    c.line(4, 119.5, 132, 119.5, 1.0, RULE);

    pressure_scale(c);
    temperature_scale(c);
    vibration_scale(c, VIBRATION_LP_ENG1, VIBRATION_LP_SCALE_X);
    vibration_scale(c, VIBRATION_HP_ENG1, VIBRATION_HP_SCALE_X);

    // The flap readout's box: under the flap cover, so it declutters with the readout.
    c.frame_rect(183, 180, 28, 17, 1.0, art::rgb(0x8a949e));
}

void draw(art::ImageSet& images) {
    images.add(0x100, WIDTH, HEIGHT, [](Canvas& c) { glass(c, WIDTH, HEIGHT); });
    images.add(0x1100, WIDTH, HEIGHT, symbology);

    for (std::uint32_t id : {0x1200u, 0x1300u, 0x1400u, 0x1500u}) images.add(id, NEEDLE_WIDTH, NEEDLE_HEIGHT, needle);

    // Oil pressure markers: engine 1 points right at the scale, engine 2 left.
    struct Marker {
        std::uint32_t id;
        bool points_right;
        Colour colour;
        int window_height;  // 0: a slider, no window
    };
    const Marker markers[] = {
        {0x1700, true, RED, 0},
        {0x2100, true, GREEN, 0},
        {0x2200, true, AMBER, 10},
        {0x1600, true, RED, 10},
        {0x1800, false, RED, 0},
        {0x2500, false, GREEN, 0},
        {0x4600, false, AMBER, 10},
        {0x2600, false, RED, 10},
        // Oil temperature.
        {0x3200, true, AMBER, 13},
        {0x2400, true, GREEN, 23},
        {0x3000, true, AMBER, 10},
        {0x3100, true, RED, 9},
        {0x3400, false, AMBER, 10},
        {0x2800, false, GREEN, 23},
        {0x3600, false, RED, 9},
    };
    for (const Marker& m : markers) {
        const bool right = m.points_right;
        const Colour colour = m.colour;
        images.add(m.id, MARKER_WIDTH, MARKER_HEIGHT, [right, colour](Canvas& c) { pointer(c, right, colour); });
        // Windows are clear: the marker is seen through them, clipped to their box.
        if (m.window_height) images.add(m.id + 1, MARKER_WIDTH, m.window_height, see_through);
    }

    // Vibration markers and their windows.
    const std::pair<std::uint32_t, const WindowMarker*> vibration[] = {{0x3800, &VIBRATION_LP_ENG1},
                                                                       {0x4000, &VIBRATION_LP_ENG2},
                                                                       {0x4400, &VIBRATION_HP_ENG1},
                                                                       {0x4200, &VIBRATION_HP_ENG2}};
    for (const auto& [id, m] : vibration) {
        const bool right = m == &VIBRATION_LP_ENG1 || m == &VIBRATION_HP_ENG1;
        images.add(id, MARKER_WIDTH, m->height, [right](Canvas& c) { pointer(c, right, WHITE); });
        images.add(id + 1, MARKER_WIDTH, m->window_height, see_through);
    }

    images.add(0x1900, BOX_WIDTH, BOX_HEIGHT, [](Canvas& c) { readout_box(c, RED); });
    images.add(0x2000, BOX_WIDTH, BOX_HEIGHT, [](Canvas& c) { readout_box(c, AMBER); });

    images.add(0x4700, GEAR_WIDTH, GEAR_HEIGHT, [](Canvas& c) { gear(c, Gear::Up); });
    images.add(0x4701, GEAR_WIDTH, GEAR_HEIGHT, [](Canvas& c) { gear(c, Gear::Transit); });
    images.add(0x4702, GEAR_WIDTH, GEAR_HEIGHT, [](Canvas& c) { gear(c, Gear::Down); });

    // The covers repeat the glass where they stand.
    for (const auto& cover : {std::pair{0x4800u, FLAP_COVER}, {0x4900u, SPOILER_COVER}}) {
        const frame::Box box = cover.second;
        images.add(cover.first, box.size.x, box.size.y, [box](Canvas& c) { glass(c, WIDTH, HEIGHT, box.at); });
    }
}

}  // namespace

ART_PROGRAM(draw)
