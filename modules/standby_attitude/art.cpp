// Artwork of the integrated standby instrument: a square black case with screws, the
// painted STD, CAGE and BARO labels and the brightness marks, a knurled barometric knob
// on the lower right corner, and the dark glass face with the attitude sphere between
// an airspeed tape and an altitude tape, a heading strip below and the barometric
// setting above. Marks stand where geometry.h says the host puts their values.
//
// The sphere's window covers the top left of the gauge, so it repaints the case there;
// the altitude readout box is split over the sphere window, the altitude tape's window
// and the background, each drawing its own part of one box.
#include <cmath>
#include <cstdio>
#include <string>

#include "art/art.h"
#include "art/display.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace standby_attitude;
using art::Align;
using art::Canvas;
using art::Colour;
using art::Font;

constexpr Colour CASE = art::rgb(0x1c1d1f);
constexpr Colour CASE_LIGHT = art::rgb(0x3a3c40);
constexpr Colour CASE_DARK = art::rgb(0x0c0c0d);
constexpr Colour FACE_GLASS = art::rgb(0x07090b);
constexpr Colour TAPE_GREY = art::rgb(0x30353b);
constexpr Colour MARK = art::rgb(0xf0f0f0);
constexpr Colour SYMBOL = art::rgb(0xffd21f);
constexpr Colour SKY_HIGH = art::rgb(0x0c4fa8);
constexpr Colour SKY_LOW = art::rgb(0x3b8de0);
constexpr Colour GROUND_HIGH = art::rgb(0x94602c);
constexpr Colour GROUND_LOW = art::rgb(0x5c3a17);

// Scale figures: narrow bold, their ink centred on the mark's row.
void figure(const Canvas& c, double x, double middle, const std::string& s, Colour colour, Align align = Align::Centre,
            double size = 6.5) {
    c.text_at_middle(x, middle, s, size, colour, align, Font::NarrowBold);
}

// ---------------------------------------------------------------------------
// Case and face, in gauge pixels; each image translates to its own place.

void face_path(cairo_t* cr) {
    const double x = FACE.x, y = FACE.y, w = FACE_SIZE.w, h = FACE_SIZE.h, r = FACE_CORNER;
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void knob(const Canvas& c) {
    const double x = KNOB_X, y = KNOB_Y, r = KNOB_RADIUS;
    c.circle(x, y, KNOB_CLEARANCE, CASE_DARK);  // the well in the case
    c.circle(x + 0.8, y + 1.6, r, art::rgb(0x000000, 0.6));
    c.shaded_disc(x, y, r, {0.36, 0.37, 0.39}, {0.08, 0.085, 0.09});
    // Knurling round the rim.
    for (int i = 0; i < 48; ++i) {
        const double a = i * M_PI / 24;
        c.line(x + std::cos(a) * (r - 2.6), y + std::sin(a) * (r - 2.6), x + std::cos(a) * (r - 0.4),
               y + std::sin(a) * (r - 0.4), 0.7, art::rgb(0x050505, 0.7));
    }
    c.shaded_disc(x, y, r - 3.2, {0.30, 0.31, 0.33}, {0.12, 0.125, 0.13});
    c.ring(x, y, r - 3.2, 0.6, art::rgb(0x050505, 0.8));
    // Down on the left half, up on the right.
    c.text(x - 7, y + 2.6, "\u2212", 8, art::rgb(0xd8d8d0), Align::Centre, Font::SansBold);
    c.text(x + 7, y + 2.8, "+", 8, art::rgb(0xd8d8d0), Align::Centre, Font::SansBold);
}

// The whole case, the glass face and the knob, as the background shows them.
void case_and_face(const Canvas& c) {
    cairo_t* cr = c.cr();
    c.rect(0, 0, GAUGE.w, GAUGE.h, CASE);
    // Bevelled edge, lit from above.
    c.line(0, 0.5, GAUGE.w, 0.5, 1, CASE_LIGHT);
    c.line(0.5, 0, 0.5, GAUGE.h, 1, CASE_LIGHT);
    c.line(0, GAUGE.h - 0.5, GAUGE.w, GAUGE.h - 0.5, 1, CASE_DARK);
    c.line(GAUGE.w - 0.5, 0, GAUGE.w - 0.5, GAUGE.h, 1, CASE_DARK);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, GAUGE.h);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.15);
    cairo_set_source(cr, sheen);
    cairo_rectangle(cr, 1, 1, GAUGE.w - 2, GAUGE.h - 2);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);

    for (art::Point p : {art::Point{7, 7}, {125, 7}, {7, 125}}) art::overhead::screw(c, p, 3.2);

    // The recess round the glass, then the glass.
    c.rounded_rect(FACE.x - 2, FACE.y - 2, FACE_SIZE.w + 4, FACE_SIZE.h + 4, FACE_CORNER + 2, CASE_DARK);
    face_path(cr);
    c.set(FACE_GLASS);
    cairo_fill(cr);

    // Painted labels.
    const Colour paint = art::rgb(0xdcdcd4);
    c.text(124, 89, "STD", 5.5, paint, Align::Centre, Font::SansBold);
    c.line(124, 91, 124, 94, 0.8, paint);
    c.text(78, 126.5, "BARO", 6, paint, Align::Centre, Font::SansBold);
    c.text(32, 126.5, "CAGE", 6, paint, Align::Centre, Font::SansBold);
    c.circle(16, 124.5, 3, art::rgb(0x2c2e31));  // the cage button
    c.ring(16, 124.5, 3, 0.6, CASE_DARK);
    c.text(8, 52, "+", 8, paint, Align::Centre, Font::SansBold);
    c.text(8, 82, "\u2212", 8, paint, Align::Centre, Font::SansBold);
    c.text(8, 67.5, "\u263c", 6.5, paint, Align::Centre, Font::Sans);

    knob(c);
}

// The altitude readout box, over whatever image draws it.
void readout_box(const Canvas& c) {
    const double w = FACE_RIGHT - READOUT_LEFT;
    c.rect(READOUT_LEFT, READOUT_TOP, w, READOUT_BOTTOM - READOUT_TOP, FACE_GLASS);
    cairo_t* cr = c.cr();
    c.set(MARK);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, FACE_RIGHT, READOUT_TOP);
    cairo_line_to(cr, READOUT_LEFT, READOUT_TOP);
    cairo_line_to(cr, READOUT_LEFT, READOUT_BOTTOM);
    cairo_line_to(cr, FACE_RIGHT, READOUT_BOTTOM);
    cairo_stroke(cr);
}

// Draws `body` in gauge pixels onto an image whose top left lies at `at` on the gauge.
template <class Body>
void at_gauge(const Canvas& c, Pt at, Body body) {
    cairo_save(c.cr());
    cairo_translate(c.cr(), -at.x, -at.y);
    body();
    cairo_restore(c.cr());
}

void background(Canvas& c) {
    case_and_face(c);
    readout_box(c);
}

// ---------------------------------------------------------------------------
// Attitude

void sphere(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = SPHERE_SIZE.w, h = SPHERE_SIZE.h, mid = h / 2.0, cx = w / 2.0;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, mid);
    cairo_pattern_add_color_stop_rgb(sky, 0, SKY_HIGH.r, SKY_HIGH.g, SKY_HIGH.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, SKY_LOW.r, SKY_LOW.g, SKY_LOW.b);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, w, mid);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, mid, 0, h);
    cairo_pattern_add_color_stop_rgb(ground, 0, GROUND_HIGH.r, GROUND_HIGH.g, GROUND_HIGH.b);
    cairo_pattern_add_color_stop_rgb(ground, 1, GROUND_LOW.r, GROUND_LOW.g, GROUND_LOW.b);
    cairo_set_source(cr, ground);
    cairo_rectangle(cr, 0, mid, w, h - mid);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);

    c.line(0, mid, w, mid, 1.2, MARK);
    // Pitch lines every 5 degrees, the tens and twenties labelled on both sides.
    for (int degrees = -30; degrees <= 30; degrees += 5) {
        if (degrees == 0) continue;
        const double y = std::round(mid - degrees * PITCH_SCALE) + 0.5;
        const bool ten = degrees % 10 == 0;
        const double half = ten ? 9 : 4.5;
        c.line(cx - half, y, cx + half, y, 1, MARK);
        if (ten && std::abs(degrees) <= 20) {
            const std::string label = std::to_string(std::abs(degrees));
            figure(c, cx - half - 1.5, y, label, MARK, Align::Right, 6.5);
            figure(c, cx + half + 1.5, y, label, MARK, Align::Left, 6.5);
        }
    }
}

// The roll scale, the fixed aircraft symbol and, round the aperture, the case, the
// face's bands and the left part of the altitude readout box.
void sphere_window(Canvas& c) {
    cairo_t* cr = c.cr();
    case_and_face(c);
    // The aperture: the face between the bands; the knob stands over its corner.
    cairo_save(cr);
    face_path(cr);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    c.rect(SPEED.at.x, TOP_BAND_BOTTOM, SPHERE_WINDOW_SIZE.w - SPEED.at.x, BOTTOM_BAND_TOP - TOP_BAND_BOTTOM, art::KEY);
    cairo_restore(cr);
    knob(c);
    readout_box(c);

    const double cx = ROLL_PIVOT.x, cy = ROLL_PIVOT.y;
    auto radial = [&](double degrees, double from, double to, double width) {
        const double a = art::radians(degrees);
        c.line(cx + std::cos(a) * from, cy + std::sin(a) * from, cx + std::cos(a) * to, cy + std::sin(a) * to, width,
               MARK);
    };
    c.arc(cx, cy, ROLL_ARC, roll_angle(0), roll_angle(ROLL_LIMIT), 1, MARK);
    for (int bank : {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60}) {
        const bool major = bank % 30 == 0;
        radial(roll_angle(bank + ROLL_OFFSET), ROLL_ARC, ROLL_ARC + (major ? 5 : 3), major ? 1.4 : 1);
    }
    // Zero index, pointing down at the arc.
    const double top = cy - ROLL_ARC - 1;
    c.polygon({{cx, top}, {cx - 3.5, top - 5}, {cx + 3.5, top - 5}}, MARK);

    // The aircraft: two wing bars with their inner ends bent down, and a centre dot.
    const Colour fill = art::rgb(0x141414);
    for (double side : {-1.0, 1.0}) {
        const double inner = cx + side * 9, outer = cx + side * 25;
        c.outlined_polygon({{outer, cy - 1.5},
                            {inner, cy - 1.5},
                            {inner, cy + 4},
                            {inner + side * 3, cy + 4},
                            {inner + side * 3, cy + 1.5},
                            {outer, cy + 1.5}},
                           fill, SYMBOL, 1);
    }
    c.rect(cx - 1.5, cy - 1.5, 3, 3, SYMBOL);
}

// A white triangle pointing out along +x from the pivot, its tip inside the arc.
void roll_pointer(Canvas& c) {
    const double y = ROLL_IMAGE_PIVOT.y, tip = ROLL_IMAGE_PIVOT.x + ROLL_TIP;
    c.outlined_polygon({{tip, y}, {tip - 6, y - 3}, {tip - 6, y + 3}}, MARK, art::rgb(0x101010), 0.6);
}

// ---------------------------------------------------------------------------
// Tapes, drum and heading strip

void speed_tape(Canvas& c) {
    c.fill(TAPE_GREY);
    for (int knots = 0; knots <= 400; knots += 10) {
        const double y = std::round(SPEED.middle(knots)) + 0.5;
        const bool labelled = knots % 20 == 0;
        c.line(TAPE_IMAGE_WIDTH - (labelled ? 4 : 2.5), y, TAPE_IMAGE_WIDTH, y, 1, MARK);
        if (labelled) figure(c, TAPE_IMAGE_WIDTH - 5, y, std::to_string(knots), MARK, Align::Right, 6.5);
    }
}

// The tapes darken toward the ends of their windows.
void tape_window_ends(const Canvas& c) { art::display::drum_shading(c, 12); }

// A yellow reference line at the read row, with its pointer at the tape's marks.
void speed_window(Canvas& c) {
    tape_window_ends(c);
    const double row = TAPE.h / 2.0;
    c.line(0, row, TAPE.w, row, 1, SYMBOL);
    c.polygon({{TAPE.w - 4.5, row}, {static_cast<double>(TAPE.w), row - 3}, {static_cast<double>(TAPE.w), row + 3}},
              SYMBOL);
}

void altitude_tape(Canvas& c) {
    c.fill(TAPE_GREY);
    for (int feet = -500; feet <= 45000; feet += 100) {
        const double y = std::round(ALTITUDE.middle(feet)) + 0.5;
        if (y < 0 || y > c.height()) continue;
        const bool labelled = feet % 500 == 0;
        c.line(0, y, labelled ? 3.5 : 2, y, 1, MARK);
        if (labelled) figure(c, TAPE_IMAGE_WIDTH - 0.5, y, std::to_string(feet / 100), MARK, Align::Right, 6.5);
    }
}

// The tape's window also repaints the top of the knob's well, which its lower corner
// overlaps.
void altitude_window(Canvas& c) {
    tape_window_ends(c);
    at_gauge(c, ALTITUDE.at, [&] {
        readout_box(c);
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, KNOB_X, KNOB_Y, KNOB_CLEARANCE, 0, 2 * M_PI);
        cairo_clip(cr);
        knob(c);
        cairo_restore(cr);
    });
}

// 00, 90, 80 ... 10, 00 from the top: each label where the drum's value puts it.
void drum(Canvas& c) {
    c.fill(FACE_GLASS);
    const Colour green = art::rgb(0x00ff00);
    for (int feet = 0; feet <= 100; feet += 10) {
        char label[4];
        std::snprintf(label, sizeof label, "%02d", feet % 100);
        figure(c, DRUM_WIDTH / 2.0 + 0.3, DRUM_TRAVEL.middle(feet), label, green, Align::Centre, 8.5);
    }
}

void drum_window(Canvas& c) { art::display::drum_shading(c, 3.5); }

void heading_strip(Canvas& c) {
    c.fill(TAPE_GREY);
    for (int degrees = -25; degrees <= 385; degrees += 5) {
        const double x = std::round(HEADING.middle(degrees)) + 0.5;
        if (x < 0 || x > c.width()) continue;
        const bool ten = degrees % 10 == 0;
        c.line(x, 0, x, ten ? 3.5 : 2, 1, MARK);
        if (degrees % 20 == 0) {
            const int label = ((degrees % 360) + 360) % 360 / 10;
            figure(c, x, 7.8, std::to_string(label), MARK);
        }
    }
}

// The strip darkening toward the window's ends, and the yellow index at its middle.
void heading_window(Canvas& c) {
    art::display::strip_shading(c, 9);
    const double x = c.width() / 2.0;
    c.polygon({{x, 4}, {x - 3, 0}, {x + 3, 0}}, SYMBOL);
}

// A plain dark face over the glass; the knob and the case round it stay in view.
void cover(Canvas& c) {
    at_gauge(c, FACE, [&] {
        cairo_t* cr = c.cr();
        face_path(cr);
        c.set(art::rgb(0x0b0d0f));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, KNOB_X, KNOB_Y, KNOB_CLEARANCE, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, GAUGE.w, GAUGE.h, background);
    images.add(SPHERE, SPHERE_SIZE.w, SPHERE_SIZE.h, sphere);
    images.add(SPHERE_WINDOW, SPHERE_WINDOW_SIZE.w, SPHERE_WINDOW_SIZE.h, sphere_window);
    images.add(SPEED_TAPE, TAPE_IMAGE_WIDTH, SPEED.image, speed_tape);
    images.add(SPEED_WINDOW, TAPE.w, TAPE.h, speed_window);
    images.add(ALTITUDE_TAPE, TAPE_IMAGE_WIDTH, ALTITUDE.image, altitude_tape);
    images.add(ALTITUDE_WINDOW, TAPE.w, TAPE.h, altitude_window);
    images.add(DRUM, DRUM_WIDTH, DRUM_TRAVEL.image, drum);
    images.add(DRUM_WINDOW, DRUM_WIDTH, DRUM_TRAVEL.window, drum_window);
    images.add(HEADING_STRIP, HEADING.image, HEADING_HEIGHT, heading_strip);
    images.add(HEADING_WINDOW, HEADING.window, HEADING_HEIGHT, heading_window);
    images.add(ROLL_POINTER, ROLL_POINTER_SIZE.w, ROLL_POINTER_SIZE.h, roll_pointer);
    images.add(COVER, FACE_SIZE.w, FACE_SIZE.h, cover);
}

}  // namespace

ART_PROGRAM(draw)
