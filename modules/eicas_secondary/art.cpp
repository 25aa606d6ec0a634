// Secondary page artwork: the dark glass of the strip display (also its power-off
// cover), the fixed symbology drawn over it (the divider and the three trim scales,
// placed where geometry.h says the host moves the pointers), the green roll needle
// and the two green trim markers with their see-through windows.
#include <cmath>

#include "art/art.h"
#include "art/display.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace eicas_secondary;

const art::Colour SCALE = art::rgb(0xe8ecef);
const art::Colour DIVIDER = art::rgb(0x55606b);
const art::Colour POINTER = art::rgb(0x00ff00);  // the readouts' green
constexpr double ROLL_NEEDLE_TIP = 13.5;

// The glass in a thin dark bezel.
void glass(art::Canvas& c) { art::display::glass(c, WIDTH, HEIGHT, {0, 0}, 1); }

// A tick along the direction from the roll pivot, reaching inward from the table point
// (the ROLL caption sits just beyond the points).
void roll_tick(const art::Canvas& c, double value, double length, double width) {
    const Polar p = roll_polar(value);
    const double outer = p.distance + 0.5;
    art::radial(c, art::point(ROLL_PIVOT), outer - length, outer, p.degrees, width, SCALE);
}

void symbology(art::Canvas& c) {
    // Between the cabin half and the trim half.
    c.line(124.5, 4, 124.5, HEIGHT - 4, 1, DIVIDER);

    // Roll: ticks at the needle's table points, half ticks between them.
    for (const frame::NeedlePoint& p : ROLL_POINTS) roll_tick(c, p.value, 4.0, 1.5);
    for (double v : {0.085, 0.255}) roll_tick(c, v, 2.5, 1.2);

    // Yaw: a baseline under the marker's window with ticks at the ends, the half-way
    // points and a taller one at the centre.
    const double base = YAW_AT.y + YAW_WINDOW_HEIGHT + 1.5;
    c.line(yaw_marker_x(YAW_MIN), base, yaw_marker_x(YAW_MAX), base, 1, SCALE);
    for (double v : {YAW_MIN, YAW_MIN / 2, 0.0, YAW_MAX / 2, YAW_MAX}) {
        const double x = std::round(yaw_marker_x(v) - 0.5) + 0.5;
        c.line(x, base, x, base + (v == 0.0 ? 4.0 : v == YAW_MIN || v == YAW_MAX ? 3.0 : 2.0), 1, SCALE);
    }

    // Pitch: a vertical scale right of the marker's window, ticks toward it.
    const double spine = PITCH_AT.x + PITCH_WINDOW_WIDTH + 3.5;
    c.line(spine, pitch_marker_y(PITCH_TOP), spine, pitch_marker_y(PITCH_BOTTOM), 1, SCALE);
    for (double v : {PITCH_TOP, PITCH_TOP / 2, 0.0, PITCH_BOTTOM / 2, PITCH_BOTTOM}) {
        const double y = std::round(pitch_marker_y(v) - 0.5) + 0.5;
        const double length = v == 0.0 ? 4.0 : v == PITCH_TOP || v == PITCH_BOTTOM ? 3.0 : 2.0;
        c.line(spine - length + 0.5, y, spine + 0.5, y, 1, SCALE);
    }
}

// The roll needle: a slim green pointer along +x from the pivot, its tip reaching into
// the scale's ticks (which end at the table points, 16 to 17.5 pixels out).
void roll_needle(art::Canvas& c) { art::display::needle(c, NEEDLE_IMAGE_PIVOT.y, ROLL_NEEDLE_TIP, 4, POINTER); }

// Pitch marker: a green triangle pointing right, at the scale.
void pitch_marker(art::Canvas& c) {
    c.polygon({{0, 0}, {PITCH_MARKER_WIDTH, PITCH_MARKER_HEIGHT / 2.0}, {0, PITCH_MARKER_HEIGHT}}, POINTER);
}

// Yaw marker: a green triangle pointing up; the window shows its top four rows.
void yaw_marker(art::Canvas& c) {
    c.polygon({{YAW_MARKER_WIDTH / 2.0, 0}, {YAW_MARKER_WIDTH, YAW_WINDOW_HEIGHT}, {0, YAW_WINDOW_HEIGHT}}, POINTER);
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, glass);
    images.add(SYMBOLS, WIDTH, HEIGHT, symbology);
    images.add(ROLL_NEEDLE, NEEDLE_WIDTH, NEEDLE_HEIGHT, roll_needle);
    images.add(PITCH_MARKER, PITCH_MARKER_WIDTH, PITCH_MARKER_HEIGHT, pitch_marker);
    images.add(PITCH_WINDOW, PITCH_WINDOW_WIDTH, PITCH_WINDOW_HEIGHT, art::display::see_through);
    images.add(YAW_MARKER, YAW_MARKER_WIDTH, YAW_MARKER_HEIGHT, yaw_marker);
    images.add(YAW_WINDOW, YAW_WINDOW_WIDTH, YAW_WINDOW_HEIGHT, art::display::see_through);
}

}  // namespace

ART_PROGRAM(draw)
