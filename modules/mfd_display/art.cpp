// Artwork of the multi-function display: dark glass (also the power cover), a white
// compass rose with its dashed range ring, the magenta course line ending in the
// waypoint star, the cyan heading bug, and the fan-shaped windows they are seen
// through, the last one carrying the lubber triangle and the aircraft symbol. Below,
// the separator, the fuel page's two tanks with their coloured quantity scales and
// white pointers, and the electrical synoptic: source columns over a bus, two batteries.
// Marks stand where geometry.h says the host puts their values.
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/display.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace mfd_display;
using art::Canvas;
using art::Colour;
using art::Point;

// The display's colours, matched to its text colours (0x00BBGGRR in the declaration).
constexpr Colour ROSE_WHITE = art::rgb(0xf2f4f6);
constexpr Colour RING = art::rgb(0xb8c0c8);
constexpr Colour ROUTE = art::rgb(0xeb97ff);  // the waypoint readouts' magenta
constexpr Colour BUG = art::rgb(0xa6f0fd);    // selected values, as on the flight display
constexpr Colour LINE = art::rgb(0x8c98a4);   // page frames and synoptic lines
constexpr Colour CELL = art::rgb(0x0c1620);   // synoptic source cells
constexpr Colour SEPARATOR_BLUE = art::rgb(0x5c7088);

constexpr Point TEXTURE_CENTRE{TEXTURE.x / 2.0, TEXTURE.y / 2.0};
constexpr Point CENTRE = art::point(AIRCRAFT);

// Screen degrees (0 right, clockwise) of a bearing on a rose with 0 at the top.
constexpr double screen(double bearing) { return bearing - 90; }

// ---------------------------------------------------------------------------
// Glass

// The screen, in gauge pixels. The windows and the synoptic repeat it beneath their
// opaque parts, so they draw the very same pixels as the background there.
void glass_at(const Canvas& c, frame::Point at) { art::display::glass(c, WIDTH, HEIGHT, at); }
void glass(Canvas& c) { glass_at(c, {0, 0}); }

// Clears the fan the sprites are seen through: the sector either side of the nose,
// out a little beyond the rose so the heading bug and the star stay whole.
void clear_fan(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_move_to(cr, CENTRE.x, CENTRE.y);
    cairo_arc(cr, CENTRE.x, CENTRE.y, ROSE_RADIUS + 5, art::radians(screen(-FAN_HALF_ANGLE)),
              art::radians(screen(FAN_HALF_ANGLE)));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fan_window(Canvas& c) {
    glass(c);
    clear_fan(c);
}

// The heading marker's window, drawn last of the three: it also keeps the heading
// readout beneath it clear, and carries the fixed symbols.
void marker_window(Canvas& c) {
    fan_window(c);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    const frame::Box& readout = HEADING_READOUT;
    cairo_rectangle(cr, readout.at.x - 2, 0, readout.size.x, readout.at.y + readout.size.y);
    cairo_fill(cr);
    cairo_restore(cr);

    // Lubber triangle on the rose's top, under the heading readout.
    const double top = CENTRE.y - ROSE_RADIUS;
    c.polygon({{CENTRE.x, top + 1}, {CENTRE.x - 5, top - 7}, {CENTRE.x + 5, top - 7}}, ROSE_WHITE);

    // Aircraft symbol, its wings across the centre line just above the rose centre.
    const double x = CENTRE.x, y = CENTRE.y;
    c.line(x, y - 12, x, y + 4, 2.2, ROSE_WHITE);
    c.line(x - 10, y - 4, x + 10, y - 4, 2.2, ROSE_WHITE);
    c.line(x - 4.5, y + 2.5, x + 4.5, y + 2.5, 2, ROSE_WHITE);
}

// ---------------------------------------------------------------------------
// Sprite textures (texture centre on the aircraft)

void rose(Canvas& c) {
    cairo_t* cr = c.cr();
    const Point m = TEXTURE_CENTRE;
    const double r = ROSE_RADIUS;
    c.ring(m.x, m.y, r, 1.6, ROSE_WHITE);
    art::radial_ticks(c, m, r - 9, r, screen(0), screen(360), 36, 1.6, ROSE_WHITE);
    art::radial_ticks(c, m, r - 5, r, screen(5), screen(365), 36, 1.3, ROSE_WHITE);
    // Labels every 30 degrees, upright when their bearing is at the top.
    for (int bearing = 0; bearing < 360; bearing += 30) {
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        cairo_rotate(cr, art::radians(bearing));
        c.text(0, -(r - 25), std::to_string(bearing / 10), 14, ROSE_WHITE, art::Align::Centre);
        cairo_restore(cr);
    }
    // Range ring: the distance the range labels print.
    const double dashes[] = {4.0, 4.0};
    cairo_set_dash(cr, dashes, 2, 0);
    c.ring(m.x, m.y, RANGE_RING_RADIUS, 1.0, RING);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The active leg: the waypoint star at the texture centre, the line running back from
// it to the lower edge.
void course(Canvas& c) {
    const Point m = TEXTURE_CENTRE;
    c.line(m.x, m.y + 5, m.x, TEXTURE.y, 2.2, ROUTE);
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) star.push_back(art::polar(m, i % 2 == 0 ? 7 : 2, i * 45.0));
    c.polygon(star, ROUTE);
}

// Heading bug at the top edge, straddling the rose, notched toward the centre.
void heading_marker(Canvas& c) {
    const double m = TEXTURE_CENTRE.x, top = 0.5, bottom = top + 8;
    c.polygon({{m - 7, top},
               {m + 7, top},
               {m + 7, bottom},
               {m + 3, bottom},
               {m, bottom - 4},
               {m - 3, bottom},
               {m - 7, bottom}},
              BUG);
}

// ---------------------------------------------------------------------------
// System pages

void separator(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, c.width(), 0);
    const Colour s = SEPARATOR_BLUE;
    cairo_pattern_add_color_stop_rgba(fade, 0, s.r, s.g, s.b, 0.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.08, s.r, s.g, s.b, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.92, s.r, s.g, s.b, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 1, s.r, s.g, s.b, 0.0);
    cairo_set_source(cr, fade);
    cairo_rectangle(cr, 0, 1.5, c.width(), 1);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// A tank: its outline, the outer wall being the quantity scale the pointer rides on.
void tank(const Canvas& c, double outer, double inner, double top, double bottom) {
    cairo_t* cr = c.cr();
    const double left = std::fmin(outer, inner), right = std::fmax(outer, inner);
    c.set(LINE);
    cairo_set_line_width(cr, 1);
    cairo_new_path(cr);
    const double r = 4;
    cairo_arc(cr, left + r, top + r, r, art::radians(180), art::radians(270));
    cairo_arc(cr, right - r, top + r, r, art::radians(270), art::radians(360));
    cairo_arc(cr, right - r, bottom - r, r, 0, art::radians(90));
    cairo_arc(cr, left + r, bottom - r, r, art::radians(90), art::radians(180));
    cairo_close_path(cr);
    cairo_stroke(cr);

    // The scale: red while low, amber, then green up to full, with ticks inward.
    const double side = inner > outer ? 1 : -1;
    auto band = [&](double from, double to, Colour colour) {
        const double y0 = fuel_pointer_middle(to), y1 = fuel_pointer_middle(from);
        c.rect(outer - 1, y0, 2, y1 - y0, colour);
    };
    band(0, FUEL_SCALE_LOW, art::RED);
    band(FUEL_SCALE_LOW, FUEL_SCALE_CAUTION, art::AMBER);
    band(FUEL_SCALE_CAUTION, FUEL_SCALE_FULL, art::GREEN);
    for (int i = 0; i <= 4; ++i) {
        const double y = fuel_pointer_middle(FUEL_SCALE_FULL * i / 4);
        const double length = i % 2 == 0 ? 5 : 3;
        c.line(outer + side, y, outer + side * (1 + length), y, 1, art::WHITE);
    }
}

void fuel_frame(Canvas& c) {
    cairo_translate(c.cr(), -FUEL_FRAME_AT.x, -FUEL_FRAME_AT.y);
    // Title rule either side of "FUEL".
    c.line(70, 190.5, 91, 190.5, 1, LINE);
    c.line(126, 190.5, 150, 190.5, 1, LINE);
    const double left_wall = LEFT_POINTER_AT.x + POINTER_SIZE.x / 2.0;
    const double right_wall = RIGHT_POINTER_AT.x + POINTER_SIZE.x / 2.0;
    tank(c, left_wall, 65, 199.5, 246);
    tank(c, right_wall, 155.5, 199.5, 246);
}

// Pointers: white triangles pointing into their tank, laid over its wall.
void left_pointer(Canvas& c) { c.polygon({{0, 0}, {4, 3.5}, {0, 7}}, art::WHITE); }
void right_pointer(Canvas& c) { c.polygon({{4, 0}, {0, 3.5}, {4, 7}}, art::WHITE); }

// Electrical synoptic: opaque over the fuel page. Source columns under their captions,
// joined by the bus; the two batteries below it.
void synoptic(Canvas& c) {
    glass_at(c, SYNOPTIC_AT);
    cairo_translate(c.cr(), -SYNOPTIC_AT.x, -SYNOPTIC_AT.y);
    struct Column {
        double left, right;
    };
    const Column columns[] = {{GEN1_COLUMN - 4, GEN2_COLUMN - 2},     {GEN2_COLUMN - 1, APU_COLUMN - 5},
                              {APU_COLUMN - 4, CPU_COLUMN - 4},       {CPU_COLUMN - 3, MAIN_BUS_COLUMN - 3},
                              {MAIN_BUS_COLUMN - 2, LOAD_COLUMN - 2}, {LOAD_COLUMN - 1, 209}};
    const double cell_top = 185, cell_bottom = 218, bus = 221;
    for (const Column& col : columns) {
        c.rounded_rect(col.left, cell_top, col.right - col.left, cell_bottom - cell_top, 2.5, CELL);
        const double mid = std::round((col.left + col.right) / 2) + 0.5;
        c.line(mid, cell_bottom, mid, bus, 1.5, LINE);
    }
    c.line(columns[0].left + 8, bus, columns[5].right - 8, bus, 2, LINE);

    // Batteries, fed from the bus: the first box also holds the battery readouts.
    const double top = 224.5, bottom = 247.5;
    for (double left : {double(BATTERY_READOUTS) - 3, double(BATT2_CAPTION) - 3}) {
        const double right = (left < BATT1_CAPTION ? BATT1_CAPTION : BATT2_CAPTION) + 38.5;
        c.frame_rect(left, top, right - left, bottom - top, 1, LINE);
        const double feeder = std::round((left + right) / 2) + 0.5;
        c.line(feeder, bus, feeder, top, 1.5, LINE);
    }
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, glass);
    images.add(ROSE, TEXTURE.x, TEXTURE.y, rose);
    images.add(ROSE + 1, WINDOW.x, WINDOW.y, fan_window);
    images.add(COURSE, TEXTURE.x, TEXTURE.y, course);
    images.add(COURSE + 1, WINDOW.x, WINDOW.y, fan_window);
    images.add(HEADING_MARKER, TEXTURE.x, TEXTURE.y, heading_marker);
    images.add(HEADING_MARKER + 1, WINDOW.x, WINDOW.y, marker_window);
    images.add(FUEL_FRAME, FUEL_FRAME_SIZE.x, FUEL_FRAME_SIZE.y, fuel_frame);
    images.add(LEFT_POINTER, POINTER_SIZE.x, POINTER_SIZE.y, left_pointer);
    images.add(RIGHT_POINTER, POINTER_SIZE.x, POINTER_SIZE.y, right_pointer);
    images.add(SEPARATOR, SEPARATOR_SIZE.x, SEPARATOR_SIZE.y, separator);
    images.add(SYNOPTIC, SYNOPTIC_SIZE.x, SYNOPTIC_SIZE.y, synoptic);
}

}  // namespace

ART_PROGRAM(draw)
