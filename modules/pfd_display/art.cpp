// Artwork of the primary flight display: a glass display with a blue and brown
// attitude sphere, white pitch ladder and roll scale, yellow aircraft symbol, magenta
// flight director, grey tapes with white marks and drum counters, a heading rose with
// green course symbols, white and cyan bearing pointers, and the vertical speed and
// glideslope scales. Marks stand where geometry.h says the host puts their values.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/display.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

namespace geo = pfd::geo;
using art::Align;
using art::Canvas;
using art::Colour;
using art::Font;
using art::Point;
using art::display::drum_shading;
using art::display::see_through;

// The display's own colours, matched to its text colours.
constexpr Colour TAPE = art::rgb(0x4e545c);
constexpr Colour SELECTED = art::rgb(0xa6f0fd);   // selected values and bugs, as the cyan readouts
constexpr Colour NAV_GREEN = art::rgb(0x80ff00);  // course symbols, as the course readouts
constexpr Colour NEEDLE_GREEN = art::rgb(0x30ff30);
constexpr Colour SYMBOL_YELLOW = art::rgb(0xffd700);
constexpr Colour SYMBOL_FILL = art::rgb(0x101010);
constexpr Colour ROSE_FACE = art::rgb(0x161b20);
constexpr Colour SKY_HIGH = art::rgb(0x0f55b0);
constexpr Colour GROUND_LOW = art::rgb(0x5e3c1a);
constexpr Colour BAND_BROWN = art::rgb(0x8a5a2b);
constexpr Colour BAND_HATCH = art::rgb(0x6a4420);

std::string number(int value) { return std::to_string(value); }

// ---------------------------------------------------------------------------
// Attitude

void sphere(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), mid = h / 2;
    c.set_linear(0, 0, 0, mid, {{0, SKY_HIGH}, {1, art::SKY}});
    cairo_rectangle(cr, 0, 0, w, mid);
    cairo_fill(cr);
    c.set_linear(0, mid, 0, h, {{0, art::GROUND}, {1, GROUND_LOW}});
    cairo_rectangle(cr, 0, mid, w, h - mid);
    cairo_fill(cr);

    c.line(0, mid, w, mid, 2, art::WHITE);  // horizon
    // Pitch ladder: 4 pixels per degree, lines every 2.5 degrees, labels every 10.
    for (int quarter = -16; quarter <= 16; ++quarter) {
        if (quarter == 0) continue;
        const double degrees = quarter * 2.5;
        const double y = mid - degrees * geo::PITCH_PIXELS_PER_DEGREE;
        const bool ten = quarter % 4 == 0, five = quarter % 2 == 0;
        const double half = ten ? 32 : five ? 17 : 8;
        c.line(w / 2 - half, y, w / 2 + half, y, ten ? 2 : 1.5, art::WHITE);
        if (ten) {
            const std::string label = number(static_cast<int>(std::fabs(degrees)));
            c.text_at_middle(w / 2 - half - 4, y, label, 11, art::WHITE, Align::Right, Font::SansBold);
            const double lw = c.text_width(label, 11, Font::SansBold);
            c.text_at_middle(w / 2 + half + 4 + lw, y, label, 11, art::WHITE, Align::Right, Font::SansBold);
        }
    }
}

void sphere_window(Canvas& c) {
    cairo_t* cr = c.cr();
    c.fill(art::SCREEN);
    // The aperture the sphere is seen through: pure black lets it show.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    c.rounded_rect(geo::APERTURE_LEFT, geo::APERTURE_TOP, geo::APERTURE_RIGHT - geo::APERTURE_LEFT,
                   geo::APERTURE_BOTTOM - geo::APERTURE_TOP + geo::APERTURE_CORNER, geo::APERTURE_CORNER, art::KEY);
    cairo_restore(cr);

    const double cx = geo::SPHERE_CENTRE.x, cy = geo::SPHERE_CENTRE.y, r = geo::ROLL_ARC_RADIUS;
    // Roll scale: the arc from 60 left to 60 right, marks where the roll pointer
    // points for each bank.
    c.arc(cx, cy, r, geo::ROLL_POINTER.angle(0), geo::ROLL_POINTER.angle(120), 2, art::WHITE);
    for (int bank : {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60}) {
        const int magnitude = bank < 0 ? -bank : bank;
        const double length = magnitude == 30 || magnitude == 60 ? 12 : 7;
        art::radial(c, {cx, cy}, r, r + length, geo::ROLL_POINTER.angle(bank + 60), 2, art::WHITE);
    }
    // Zero index: a fixed triangle above the arc, pointing down at it.
    const double top = cy - r - 1;
    c.polygon({{cx, top}, {cx - 6, top - 10}, {cx + 6, top - 10}}, art::WHITE);

    // Fixed aircraft symbol: two L-shaped wings and a centre square on the horizon row.
    auto wing = [&](double sign) {
        const double inner = 23, outer = 61;
        c.outlined_polygon({{cx + sign * outer, cy - 3},
                            {cx + sign * inner, cy - 3},
                            {cx + sign * inner, cy + 9},
                            {cx + sign * (inner + 5), cy + 9},
                            {cx + sign * (inner + 5), cy + 3},
                            {cx + sign * outer, cy + 3}},
                           SYMBOL_FILL, SYMBOL_YELLOW, 1.5);
    };
    wing(-1);
    wing(1);
    c.outlined_polygon({{cx - 3, cy - 3}, {cx + 3, cy - 3}, {cx + 3, cy + 3}, {cx - 3, cy + 3}}, SYMBOL_FILL,
                       SYMBOL_YELLOW, 1.5);
}

// Points along +x from its pivot (2, 8): a short stem and a triangle whose tip runs
// just inside the roll scale's arc.
void roll_pointer(Canvas& c) {
    const double py = geo::ROLL_POINTER.image_pivot.y;
    const double tip = c.width() - 1;
    c.line(tip - 24, py, tip - 12, py, 2, art::WHITE);
    c.polygon({{tip, py}, {tip - 13, py - 7}, {tip - 13, py + 7}}, art::WHITE);
}

void fd_bar(Canvas& c) { c.fill(art::MAGENTA); }

// ---------------------------------------------------------------------------
// Airspeed

void speed_tape(Canvas& c) {
    c.fill(TAPE);
    const double w = c.width();
    // Red band from 320 knots up.
    const double red_bottom = geo::speed_tape_row(320);
    c.rect(w - 5, 0, 5, red_bottom, art::RED);
    for (int knots = 0; knots <= 420; knots += 10) {
        const double y = geo::speed_tape_row(knots);
        c.line(w - 12, y, w - 1, y, 2, art::WHITE);
        if (knots % 20 == 0 && knots >= 20) c.text_at_middle(w - 15, y, number(knots), 13, art::WHITE, Align::Right);
    }
}

// The readout box round a tape's drums, in the tape window's pixels: the small drums'
// windows from `left_x` (gauge x), stepping out to the taller last drum, with a pointer
// at the read row on the tape's side. Masked above it, under the selected value.
void drum_readout(const Canvas& c, const geo::Travel& tape, double read_row, double left_x, const geo::Travel& small,
                  const geo::Travel& last, bool pointer_right) {
    const double ox = tape.at.x, oy = tape.at.y;
    c.rect(0, 0, c.width(), geo::READOUT_ROW_BOTTOM - oy, art::SCREEN);
    const double left = left_x - ox - 1;
    const double step = last.at.x - ox - 1;
    const double right = last.at.x + last.window.w - ox + 1;
    const double small_top = small.at.y - oy - 1, small_bottom = small.at.y + small.window.h - oy + 1;
    const double big_top = last.at.y - oy - 1, big_bottom = last.at.y + last.window.h - oy + 1;
    const double read = read_row - oy;
    std::vector<Point> outline{{left, small_top}, {step, small_top}, {step, big_top}, {right, big_top}};
    if (pointer_right) outline.insert(outline.end(), {{right, read - 5}, {right + 6, read}, {right, read + 5}});
    outline.insert(outline.end(),
                   {{right, big_bottom}, {step, big_bottom}, {step, small_bottom}, {left, small_bottom}});
    if (!pointer_right) outline.insert(outline.end(), {{left, read + 5}, {left - 6, read}, {left, read - 5}});
    c.outlined_polygon(outline, art::SCREEN, art::WHITE, 1.5);
}

void speed_tape_window(Canvas& c) {
    drum_readout(c, geo::SPEED_TAPE, geo::SPEED_READ_ROW, geo::SPEED_HUNDREDS.at.x, geo::SPEED_TENS, geo::SPEED_UNITS,
                 true);
}

// Digits 9 (top) to 0 (bottom), each where the drum's value puts it in the window.
void digit_drum(Canvas& c, const geo::Travel& drum, double size) {
    c.fill(art::SCREEN);
    for (int d = 0; d <= 9; ++d)
        c.text_at_middle(c.width() / 2.0, drum.middle_row(d), number(d), size, art::WHITE, Align::Centre,
                         Font::NarrowBold);
}

// A rolling drum: 0 to 9 and the neighbours beyond, so that the window shows the
// digits above and below the one it reads.
void rolling_units_drum(Canvas& c, const geo::Travel& drum, double size) {
    c.fill(art::SCREEN);
    for (int d = -1; d <= 11; ++d)
        c.text_at_middle(c.width() / 2.0, drum.middle_row(d), number((d + 10) % 10), size, art::WHITE, Align::Centre,
                         Font::NarrowBold);
}

void blank(Canvas& c) { c.fill(art::SCREEN); }

// A selected-value bug, notched toward the value it marks. `toward_left`: the notch
// faces the left edge.
void bug(Canvas& c, bool toward_left) {
    const double w = c.width(), h = c.height(), mid = h / 2.0;
    const double near = toward_left ? 3 : w - 3, far = toward_left ? w - 1 : 1;
    const double notch = toward_left ? near + 4 : near - 4;
    c.polygon({{near, 1}, {far, 1}, {far, h - 1}, {near, h - 1}, {near, mid + 4}, {notch, mid}, {near, mid - 4}},
              SELECTED);
}

// ---------------------------------------------------------------------------
// Altitude

void altitude_tape(Canvas& c) {
    c.fill(TAPE);
    const double w = c.width();
    for (int feet = -500; feet <= 43600; feet += 100) {
        const double y = geo::altitude_tape_row(feet);
        const bool label = feet % 500 == 0;
        c.line(0, y, label ? 12 : 7, y, 2, art::WHITE);
        if (label) c.text_at_middle(w - 3, y, number(feet), 13, art::WHITE, Align::Right, Font::NarrowBold);
    }
}

void altitude_tape_window(Canvas& c) {
    drum_readout(c, geo::ALTITUDE_TAPE, geo::ALTITUDE_READ_ROW, geo::ALTITUDE_PATCH_TEN_THOUSANDS.x,
                 geo::ALTITUDE_HUNDREDS, geo::ALTITUDE_LAST_TWO, false);
}

// 00 at the top, 90, 80 ... 10, 00 at the bottom, with the neighbours beyond.
void last_two_drum(Canvas& c) {
    c.fill(art::SCREEN);
    for (int feet = -10; feet <= 110; feet += 10) {
        char label[8];
        std::snprintf(label, sizeof label, "%02d", ((feet / 10) % 10 + 10) % 10 * 10);
        c.text_at_middle(c.width() / 2.0, geo::ALTITUDE_LAST_TWO.middle_row(feet), label, 15, art::WHITE, Align::Centre,
                         Font::NarrowBold);
    }
}

// Dark (see-through) above, brown with hatching in its lower part.
void ground_band(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), top = h - geo::GROUND_BAND_BROWN;
    c.rect(0, top, w, geo::GROUND_BAND_BROWN, BAND_BROWN);
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, w, geo::GROUND_BAND_BROWN);
    cairo_clip(cr);
    for (double x = -geo::GROUND_BAND_BROWN; x < w; x += 8)
        c.line(x, h, x + geo::GROUND_BAND_BROWN, top, 2, BAND_HATCH);
    cairo_restore(cr);
    c.line(0, top + 1, w, top + 1, 2, art::AMBER);
}

// ---------------------------------------------------------------------------
// Heading rose and navigation symbols

// Screen direction of a rose bearing (0 at the top, clockwise).
double screen_degrees(double bearing) { return bearing - 90; }

void rose(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = geo::ROSE_RADIUS;
    c.circle(cx, cy, r, ROSE_FACE);
    for (int bearing = 0; bearing < 360; bearing += 5) {
        const bool ten = bearing % 10 == 0;
        art::radial(c, {cx, cy}, r - (ten ? 10 : 5), r - 0.5, screen_degrees(bearing), 1.6, art::WHITE);
    }
    static const char* const labels[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        const bool cardinal = i % 3 == 0;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, art::radians(i * 30.0));
        c.text_at_middle(0, -(r - 21), labels[i], cardinal ? 17 : 15, art::WHITE, Align::Centre,
                         cardinal ? Font::SansBold : Font::Sans);
        cairo_restore(cr);
    }
}

// Lubber triangle over the top of the rose and fixed marks every 45 degrees.
void rose_window(Canvas& c) {
    const double cx = geo::ROSE_CENTRE.x, cy = geo::ROSE_CENTRE.y, r = geo::ROSE_RADIUS;
    const double top = cy - r;
    c.polygon({{cx, top + 2}, {cx - 7, top - 9}, {cx + 7, top - 9}}, art::WHITE);
    art::radial_ticks(c, {cx, cy}, r + 3, r + 11, screen_degrees(45), screen_degrees(315), 7, 2, art::WHITE);
}

// Heading marker: along +x from its pivot (3, 10), a notched bug on the rose's edge.
void heading_marker(Canvas& c) {
    const double py = geo::HEADING_MARKER.image_pivot.y, base = geo::HEADING_MARKER.image_pivot.x;
    const double inner = base + geo::ROSE_RADIUS - 1, outer = base + geo::ROSE_RADIUS + 7;
    c.polygon({{inner, py - 9},
               {outer, py - 9},
               {outer, py + 9},
               {inner, py + 9},
               {inner, py + 4},
               {inner + 4, py},
               {inner, py - 4}},
              SELECTED);
}

// Course pointer: arrowhead and line above the centre, tail below, and the deviation
// dots (full scale at the outer dot) across it.
void course_pointer(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.polygon({{cx, cy - 86}, {cx - 7, cy - 71}, {cx + 7, cy - 71}}, NAV_GREEN);
    c.line(cx, cy - 72, cx, cy - 40, 3, NAV_GREEN);
    c.line(cx, cy + 40, cx, cy + 86, 3, NAV_GREEN);
    for (double dot : {-1.0, -0.5, 0.5, 1.0}) c.ring(cx + dot * geo::DEVIATION_FULL_PIXELS, cy, 3.5, 1.5, art::WHITE);
}

void deviation_bar(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.line(cx, cy - 38, cx, cy + 38, 3, NAV_GREEN);
}

// Bearing pointers: a line from the rose's edge (arrowhead) to the tail, with a gap in
// the middle and a tail symbol.
void bearing_shaft(const Canvas& c, Colour colour) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.line(cx, cy - 87, cx, cy - 45, 2, colour);
    c.line(cx - 6, cy - 78, cx, cy - 87, 2, colour);
    c.line(cx + 6, cy - 78, cx, cy - 87, 2, colour);
    c.line(cx, cy + 45, cx, cy + 56, 2, colour);
    c.line(cx, cy + 72, cx, cy + 87, 2, colour);
}

void vor2_pointer(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    bearing_shaft(c, art::WHITE);
    c.frame_polygon({{cx, cy + 56}, {cx + 7, cy + 64}, {cx, cy + 72}, {cx - 7, cy + 64}}, 2, art::WHITE);
}

void adf_pointer(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    bearing_shaft(c, SELECTED);
    c.ring(cx, cy + 64, 8, 2, SELECTED);
}

// A cyan circle beside "ADF", a white diamond beside "VOR2".
void bearing_legend(Canvas& c) {
    const double cx = c.width() / 2.0;
    const double adf = geo::ADF_LABEL_MIDDLE - geo::BEARING_LEGEND.y;
    const double vor2 = geo::VOR2_LABEL_MIDDLE - geo::BEARING_LEGEND.y;
    c.ring(cx, adf, 6, 2, SELECTED);
    c.line(cx, adf - 12, cx, adf - 6, 2, SELECTED);
    c.line(cx, adf + 6, cx, adf + 12, 2, SELECTED);
    c.frame_polygon({{cx, vor2 - 7}, {cx + 6, vor2}, {cx, vor2 + 7}, {cx - 6, vor2}}, 2, art::WHITE);
    c.line(cx, vor2 - 12, cx, vor2 - 7, 2, art::WHITE);
    c.line(cx, vor2 + 7, cx, vor2 + 12, 2, art::WHITE);
}

// ---------------------------------------------------------------------------
// Vertical speed and glideslope

// Arc about the needle's pivot, marks where the needle points for each rate.
void vertical_speed_scale(Canvas& c) {
    const geo::NeedleGeometry& n = geo::VERTICAL_SPEED;
    const double px = n.pivot.x - geo::VERTICAL_SPEED_SCALE.x, py = n.pivot.y - geo::VERTICAL_SPEED_SCALE.y;
    const double r = 88;
    c.arc(px, py, r, n.angle(0), n.angle(geo::VERTICAL_SPEED_RANGE), 2, art::WHITE);
    for (int rate = -4000; rate <= 4000; rate += 500) {
        const double angle = n.angle(rate + geo::VERTICAL_SPEED_LEVEL);
        const bool thousand = rate % 1000 == 0;
        art::radial(c, {px, py}, thousand ? r - 12 : r - 7, r, angle, 2, art::WHITE);
        if (thousand && rate > -4000 && rate < 4000) {
            const Point at = art::polar({px, py}, r - 22, angle);
            c.text_at_middle(at.x, at.y, number(std::abs(rate) / 1000), 12, art::WHITE, Align::Centre, Font::SansBold);
        }
    }
}

void vertical_speed_needle(Canvas& c) {
    const double py = geo::VERTICAL_SPEED.image_pivot.y, px = geo::VERTICAL_SPEED.image_pivot.x;
    c.line(px, py, c.width() - 1, py, 2, NEEDLE_GREEN);
}

// Two dots above and two below a centre line on which the pointer's middle rests.
void glideslope_scale(Canvas& c) {
    const double cx = c.width() / 2.0;
    const double centre = geo::GLIDESLOPE_POINTER.y + geo::GLIDESLOPE_POINTER_SIZE.h / 2.0 - geo::GLIDESLOPE_SCALE.y;
    const double full = geo::GLIDESLOPE_FULL_SCALE * geo::GLIDESLOPE_SCALE_PIXELS;
    c.line(1, centre, c.width() - 1, centre, 2, art::WHITE);
    for (double dot : {-1.0, -0.5, 0.5, 1.0}) c.ring(cx, centre + dot * full, 3, 1.5, art::WHITE);
}

void glideslope_pointer(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.polygon({{1, h / 2}, {w - 1, 1}, {w - 1, h - 1}}, NAV_GREEN);
}

// ---------------------------------------------------------------------------

void draw(art::ImageSet& images) {
    images.add(0x100, geo::GAUGE.w, geo::GAUGE.h, blank);
    images.add(0x1500, geo::SPHERE_TEXTURE.w, geo::SPHERE_TEXTURE.h, sphere);
    images.add(0x1501, geo::SPHERE_WINDOW.w, geo::SPHERE_WINDOW.h, sphere_window);
    images.add(0x1200, geo::ROSE_TEXTURE.w, geo::ROSE_TEXTURE.h, rose);
    images.add(0x1201, geo::ROSE_WINDOW.w, geo::ROSE_WINDOW.h, rose_window);
    images.add(0x1600, geo::ROLL_POINTER.image.w, geo::ROLL_POINTER.image.h, roll_pointer);

    images.add(0x6000, geo::SPEED_TAPE.image.w, geo::SPEED_TAPE.image.h, speed_tape);
    images.add(0x6001, geo::SPEED_TAPE.window.w, geo::SPEED_TAPE.window.h, speed_tape_window);
    images.add(0x2000, geo::SPEED_HUNDREDS.image.w, geo::SPEED_HUNDREDS.image.h,
               [](Canvas& c) { digit_drum(c, geo::SPEED_HUNDREDS, 19); });
    images.add(0x2001, geo::SPEED_HUNDREDS.window.w, geo::SPEED_HUNDREDS.window.h, see_through);
    images.add(0x1400, geo::SPEED_TENS.image.w, geo::SPEED_TENS.image.h,
               [](Canvas& c) { digit_drum(c, geo::SPEED_TENS, 19); });
    images.add(0x1401, geo::SPEED_TENS.window.w, geo::SPEED_TENS.window.h, see_through);
    images.add(0x2400, geo::SPEED_UNITS.image.w, geo::SPEED_UNITS.image.h,
               [](Canvas& c) { rolling_units_drum(c, geo::SPEED_UNITS, 19); });
    images.add(0x2401, geo::SPEED_UNITS.window.w, geo::SPEED_UNITS.window.h, [](Canvas& c) { drum_shading(c, 9); });
    images.add(0x2200, geo::SPEED_HUNDREDS.window.w, geo::SPEED_HUNDREDS.window.h, blank);
    images.add(0x1800, geo::SPEED_TENS.window.w, geo::SPEED_TENS.window.h, blank);
    images.add(0x2100, geo::SPEED_UNITS.window.w, geo::SPEED_UNITS.window.h, blank);

    images.add(0x5300, geo::ALTITUDE_TAPE.image.w, geo::ALTITUDE_TAPE.image.h, altitude_tape);
    images.add(0x5301, geo::ALTITUDE_TAPE.window.w, geo::ALTITUDE_TAPE.window.h, altitude_tape_window);
    for (const geo::Travel* drum : {&geo::ALTITUDE_TEN_THOUSANDS, &geo::ALTITUDE_THOUSANDS, &geo::ALTITUDE_HUNDREDS}) {
        const std::uint32_t id = drum == &geo::ALTITUDE_TEN_THOUSANDS ? 0x2800
                                 : drum == &geo::ALTITUDE_THOUSANDS   ? 0x3000
                                                                      : 0x2600;
        images.add(id, drum->image.w, drum->image.h, [drum](Canvas& c) { digit_drum(c, *drum, 18); });
        images.add(id + 1, drum->window.w, drum->window.h, see_through);
    }
    images.add(0x5800, geo::ALTITUDE_LAST_TWO.image.w, geo::ALTITUDE_LAST_TWO.image.h, last_two_drum);
    images.add(0x5801, geo::ALTITUDE_LAST_TWO.window.w, geo::ALTITUDE_LAST_TWO.window.h,
               [](Canvas& c) { drum_shading(c, 12); });
    for (std::uint32_t id : {0x3200u, 0x3300u, 0x3400u})
        images.add(id, geo::ALTITUDE_HUNDREDS.window.w, geo::ALTITUDE_HUNDREDS.window.h, blank);
    images.add(0x3600, geo::ALTITUDE_LAST_TWO.window.w, geo::ALTITUDE_LAST_TWO.window.h, blank);
    images.add(0x3800, geo::GROUND_BAND.image.w, geo::GROUND_BAND.image.h, ground_band);
    images.add(0x3801, geo::GROUND_BAND.window.w, geo::GROUND_BAND.window.h, see_through);

    images.add(0x4000, geo::HEADING_MARKER.image.w, geo::HEADING_MARKER.image.h, heading_marker);
    images.add(0x4800, geo::VERTICAL_SPEED_SCALE_SIZE.w, geo::VERTICAL_SPEED_SCALE_SIZE.h, vertical_speed_scale);
    images.add(0x4900, geo::VERTICAL_SPEED.image.w, geo::VERTICAL_SPEED.image.h, vertical_speed_needle);
    images.add(0x5400, geo::FD_PITCH_BAR_SIZE.w, geo::FD_PITCH_BAR_SIZE.h, fd_bar);
    images.add(0x5500, geo::FD_ROLL_BAR_SIZE.w, geo::FD_ROLL_BAR_SIZE.h, fd_bar);
    images.add(0x5600, geo::MARKER_SIZE.w, geo::MARKER_SIZE.h, [](Canvas& c) { bug(c, true); });
    images.add(0x5700, geo::MARKER_SIZE.w, geo::MARKER_SIZE.h, [](Canvas& c) { bug(c, false); });

    images.add(0x4200, geo::ROSE_TEXTURE.w, geo::ROSE_TEXTURE.h, deviation_bar);
    images.add(0x4400, geo::ROSE_TEXTURE.w, geo::ROSE_TEXTURE.h, adf_pointer);
    images.add(0x4500, geo::ROSE_TEXTURE.w, geo::ROSE_TEXTURE.h, vor2_pointer);
    images.add(0x4600, geo::ROSE_TEXTURE.w, geo::ROSE_TEXTURE.h, course_pointer);
    for (std::uint32_t id : {0x4201u, 0x4401u, 0x4501u, 0x4601u})
        images.add(id, geo::ROSE_WINDOW.w, geo::ROSE_WINDOW.h, see_through);
    images.add(0x5000, geo::GLIDESLOPE_SCALE_SIZE.w, geo::GLIDESLOPE_SCALE_SIZE.h, glideslope_scale);
    images.add(0x5100, geo::GLIDESLOPE_POINTER_SIZE.w, geo::GLIDESLOPE_POINTER_SIZE.h, glideslope_pointer);
    images.add(0x5200, geo::BEARING_LEGEND_SIZE.w, geo::BEARING_LEGEND_SIZE.h, bearing_legend);
}

}  // namespace

ART_PROGRAM(draw)
