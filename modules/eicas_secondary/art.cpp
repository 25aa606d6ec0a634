// Secondary page artwork: the dark glass of the strip display (also its power-off
// cover), the fixed symbology drawn over it (the divider and the three trim scales,
// placed where geometry.h says the host moves the pointers), the green roll needle
// and the two green trim markers with their see-through windows.
#include <cmath>

#include "art/art.h"
#include "geometry.h"

namespace {

using namespace eicas_secondary;

const art::Colour SCALE = art::rgb(0xe8ecef);
const art::Colour DIVIDER = art::rgb(0x55606b);
const art::Colour POINTER = art::rgb(0x00ff00);  // the readouts' green
constexpr double ROLL_NEEDLE_TIP = 13.5;

// The glass: near-black, a hair lighter toward the top, in a thin dark bezel.
void glass(art::Canvas& c) {
    c.fill(art::BEZEL_DARK);
    c.rect(1, 1, WIDTH - 2, HEIGHT - 2, art::SCREEN);
    cairo_t* cr = c.cr();
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 1, 0, HEIGHT - 1);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 0.10, 0.13, 0.16, 0.35);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 0.10, 0.13, 0.16, 0.0);
    cairo_set_source(cr, sheen);
    cairo_rectangle(cr, 1, 1, WIDTH - 2, HEIGHT - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    c.frame_rect(1, 1, WIDTH - 2, HEIGHT - 2, 1, art::SCREEN_EDGE);
}

// A tick along the direction from the roll pivot, reaching inward from the table point
// (the ROLL caption sits just beyond the points).
void roll_tick(const art::Canvas& c, double value, double length, double width) {
    const Polar p = roll_polar(value);
    const double a = art::radians(p.degrees);
    const double outer = p.distance + 0.5, inner = outer - length;
    c.line(ROLL_PIVOT.x + std::cos(a) * inner, ROLL_PIVOT.y + std::sin(a) * inner,
           ROLL_PIVOT.x + std::cos(a) * outer, ROLL_PIVOT.y + std::sin(a) * outer, width, SCALE);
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
void roll_needle(art::Canvas& c) {
    cairo_t* cr = c.cr();
    const double y = NEEDLE_IMAGE_PIVOT.y, tip = ROLL_NEEDLE_TIP;
    c.set(POINTER);
    cairo_move_to(cr, 0, y - 1.4);
    cairo_line_to(cr, tip - 4, y - 1.1);
    cairo_line_to(cr, tip, y);
    cairo_line_to(cr, tip - 4, y + 1.1);
    cairo_line_to(cr, 0, y + 1.4);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Pitch marker: a green triangle pointing right, at the scale.
void pitch_marker(art::Canvas& c) {
    cairo_t* cr = c.cr();
    c.set(POINTER);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, PITCH_MARKER_WIDTH, PITCH_MARKER_HEIGHT / 2.0);
    cairo_line_to(cr, 0, PITCH_MARKER_HEIGHT);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Yaw marker: a green triangle pointing up; the window shows its top four rows.
void yaw_marker(art::Canvas& c) {
    cairo_t* cr = c.cr();
    c.set(POINTER);
    cairo_move_to(cr, YAW_MARKER_WIDTH / 2.0, 0);
    cairo_line_to(cr, YAW_MARKER_WIDTH, YAW_WINDOW_HEIGHT);
    cairo_line_to(cr, 0, YAW_WINDOW_HEIGHT);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A window that lets its marker show everywhere: pure black throughout.
void see_through(art::Canvas& c) { c.fill(art::KEY); }

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, glass);
    images.add(SYMBOLS, WIDTH, HEIGHT, symbology);
    images.add(ROLL_NEEDLE, NEEDLE_WIDTH, NEEDLE_HEIGHT, roll_needle);
    images.add(PITCH_MARKER, PITCH_MARKER_WIDTH, PITCH_MARKER_HEIGHT, pitch_marker);
    images.add(PITCH_WINDOW, PITCH_WINDOW_WIDTH, PITCH_WINDOW_HEIGHT, see_through);
    images.add(YAW_MARKER, YAW_MARKER_WIDTH, YAW_MARKER_HEIGHT, yaw_marker);
    images.add(YAW_WINDOW, YAW_WINDOW_WIDTH, YAW_WINDOW_HEIGHT, see_through);
}

}  // namespace

ART_PROGRAM(draw)
