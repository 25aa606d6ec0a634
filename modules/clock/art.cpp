// Clock artwork: a dark case with three round buttons and a circular opening, the black
// dial with minute marks, numerals, the chronometer window above the pivot and the
// lower window below it, two red hands and a light second hand, and the chronometer
// button at rest and pressed in (running, its green lamp lit). The dial's marks stand
// at the hands' table directions (geometry.h).
#include <cmath>
#include <string>

#include "art/art.h"
#include "geometry.h"

namespace {

using namespace clock_gauge;
using art::Align;
using art::Canvas;
using art::Colour;
using art::Font;

constexpr Colour CASE_GREY = art::rgb(0x2a2c2f);
constexpr Colour CASE_LIGHT = art::rgb(0x4a4d51);
constexpr Colour CASE_DARK = art::rgb(0x111213);
constexpr Colour DIAL_BLACK = art::rgb(0x0b0c0d);
constexpr Colour DIAL_WHITE = art::rgb(0xf2f2ea);
constexpr Colour HAND_RED = art::rgb(0xd8261e);
constexpr Colour PAINT = art::rgb(0xdedcd4);

// An arrow head pointing up or down, centred on x, y.
void triangle(const Canvas& c, double x, double y, double size, bool up, Colour colour) {
    const double d = up ? -1 : 1;
    c.polygon({{x, y + d * size * 0.55}, {x - size * 0.6, y - d * size * 0.45}, {x + size * 0.6, y - d * size * 0.45}},
              colour);
}

// A round push button standing out of the case: a dark well, the skirt, the cap.
void button(const Canvas& c, double x, double y, double r, bool pressed) {
    c.circle(x, y, r + 1.5, CASE_DARK);
    if (!pressed) c.circle(x + 0.6, y + 1.2, r, art::rgb(0x000000, 0.6));
    const double lift = pressed ? 0.6 : 0;
    c.shaded_disc(x + lift, y + lift, r, {0.34, 0.35, 0.37}, {0.10, 0.105, 0.11});
    c.ring(x + lift, y + lift, r - 0.4, 0.7, art::rgb(0x050505, 0.85));
    c.shaded_disc(x + lift, y + lift, r - 2.5, pressed ? Colour{0.20, 0.21, 0.22} : Colour{0.27, 0.28, 0.30},
                  {0.13, 0.135, 0.14});
}

void clock_case(Canvas& c) {
    cairo_t* cr = c.cr();
    c.fill(art::rgb(0x1a1b1d));
    c.rounded_rect(0.5, 0.5, GAUGE.w - 1, GAUGE.h - 1, 7, CASE_GREY);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, GAUGE.h);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.07);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    c.arc(72, 72, 70, 200, 340, 1, CASE_LIGHT);

    // The opening the dial sits in, with a bevelled rim.
    c.circle(PIVOT.x, PIVOT.y, OPENING_RADIUS + 2.5, CASE_DARK);
    c.arc(PIVOT.x, PIVOT.y, OPENING_RADIUS + 2, 20, 160, 1.2, CASE_LIGHT);
    c.circle(PIVOT.x, PIVOT.y, OPENING_RADIUS, art::rgb(0x060708));

    button(c, UPPER_LEFT_X, UPPER_LEFT_Y, BUTTON_RADIUS - 2, false);
    button(c, UPPER_RIGHT_X, UPPER_RIGHT_Y, BUTTON_RADIUS - 2, false);
    button(c, LOWER_RIGHT_X, LOWER_RIGHT_Y, BUTTON_RADIUS, false);
    triangle(c, LOWER_RIGHT_X - 4.5, LOWER_RIGHT_Y, 4, false, PAINT);
    triangle(c, LOWER_RIGHT_X + 4.5, LOWER_RIGHT_Y, 4, true, PAINT);
    // The chronometer button's well; the button itself is its own image.
    c.circle(CHRONO_BUTTON_AT.x + CHRONO_BUTTON_CENTRE.x, CHRONO_BUTTON_AT.y + CHRONO_BUTTON_CENTRE.y,
             BUTTON_RADIUS + 1.5, CASE_DARK);

    c.text(UPPER_LEFT_X, 33, "SEL", 5.5, PAINT, Align::Centre, Font::SansBold);
    c.text(UPPER_RIGHT_X, 33, "CTL", 5.5, PAINT, Align::Centre, Font::SansBold);
    c.text(104, 138.5, "SET", 5.5, PAINT, Align::Centre, Font::SansBold);
    c.text(38, 138.5, "CHR", 5.5, PAINT, Align::Centre, Font::SansBold);
}

// Direction of minute `m` on the dial (screen degrees, 0 right, clockwise).
double minute_direction(double m) { return -90 + m * 6; }

void window(const Canvas& c, const Window& b) {
    c.rounded_rect(b.x - 1, b.y - 1, b.w + 2, b.h + 2, 2, art::rgb(0x55585c));
    c.rounded_rect(b.x, b.y, b.w, b.h, 1.5, art::rgb(0x141618));
    c.line(b.x + 1, b.y + 0.8, b.x + b.w - 1, b.y + 0.8, 1, art::rgb(0x050505));  // shadow under the lip
}

void dial(Canvas& c) {
    c.fill(art::KEY);
    const double cx = PIVOT.x, cy = PIVOT.y;
    c.circle(cx, cy, DIAL_RADIUS, DIAL_BLACK);
    for (int m = 0; m < 60; ++m) {
        const double a = art::radians(minute_direction(m));
        const bool five = m % 5 == 0;
        const double inner = five ? MARKS_INNER - 2 : MARKS_INNER;
        c.line(cx + std::cos(a) * inner, cy + std::sin(a) * inner, cx + std::cos(a) * MARKS_OUTER,
               cy + std::sin(a) * MARKS_OUTER, five ? 2 : 0.9, DIAL_WHITE);
    }
    for (int hour = 1; hour <= 12; ++hour) {
        const double a = art::radians(minute_direction(hour * 5));
        c.text_at_middle(cx + std::cos(a) * NUMERALS, cy + std::sin(a) * NUMERALS, std::to_string(hour), 10.5,
                         DIAL_WHITE, Align::Centre, Font::SansBold);
    }
    window(c, CHRONO_WINDOW);
    window(c, LOWER_WINDOW);
    c.text(cx, CHRONO_WINDOW.y - 3, "CHR", 5, art::rgb(0x9a9c9e), Align::Centre, Font::SansBold);
    c.shaded_disc(cx, cy, 4.5, {0.55, 0.56, 0.58}, {0.18, 0.19, 0.2});
}

// A hand along +x from its pivot: a tail, a tapered blade, and the hub over the pivot.
void hand(const Canvas& c, Pt pivot, double tail, double length, double width, Colour colour, double hub) {
    cairo_t* cr = c.cr();
    const double y = pivot.y, x = pivot.x;
    cairo_new_path(cr);
    cairo_move_to(cr, x - tail, y - width * 0.45);
    cairo_line_to(cr, x + length * 0.75, y - width / 2);
    cairo_line_to(cr, x + length, y);
    cairo_line_to(cr, x + length * 0.75, y + width / 2);
    cairo_line_to(cr, x - tail, y + width * 0.45);
    cairo_close_path(cr);
    c.set(colour);
    cairo_fill_preserve(cr);
    c.set(art::rgb(0x200505, 0.9));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    c.shaded_disc(x, y, hub, {0.6, 0.6, 0.62}, {0.2, 0.2, 0.22});
}

void hour_hand(Canvas& c) { hand(c, HOUR_IMAGE_PIVOT, 5, 34, 4.5, HAND_RED, 3.5); }
void minute_hand(Canvas& c) { hand(c, MINUTE_IMAGE_PIVOT, 6, 50, 3.6, HAND_RED, 3.2); }

// Thin and light, with a counterweight on its tail.
void second_hand(Canvas& c) {
    const double x = SECOND_IMAGE_PIVOT.x, y = SECOND_IMAGE_PIVOT.y;
    const Colour light = art::rgb(0xf4e9b0);
    c.line(x - 6, y, x + 52, y, 1.1, light);
    c.circle(x - 4, y, 1.8, light);
    c.shaded_disc(x, y, 2.3, {0.95, 0.92, 0.75}, {0.55, 0.52, 0.40});
}

void chrono_button(Canvas& c, bool running) {
    const double x = CHRONO_BUTTON_CENTRE.x, y = CHRONO_BUTTON_CENTRE.y;
    button(c, x, y, BUTTON_RADIUS, running);
    const double lift = running ? 0.6 : 0;
    c.circle(x + lift, y + lift - 3.5, 1.6, running ? art::rgb(0x40ff60) : art::rgb(0x1c2a1e));
    if (running) c.circle(x + lift, y + lift - 3.5, 3, art::rgb(0x40ff60, 0.25));
    c.text(x + lift, y + lift + 4.5, "S/S", 5, PAINT, Align::Centre, Font::SansBold);
}

void draw(art::ImageSet& images) {
    images.add(CASE, GAUGE.w, GAUGE.h, clock_case);
    images.add(DIAL, GAUGE.w, GAUGE.h, dial);
    images.add(HOUR_HAND, HAND.w, HAND.h, hour_hand);
    images.add(MINUTE_HAND, HAND.w, HAND.h, minute_hand);
    images.add(SECOND_HAND, HAND.w, HAND.h, second_hand);
    images.add(CHRONO_BUTTON, CHRONO_BUTTON_SIZE.w, CHRONO_BUTTON_SIZE.h, [](Canvas& c) { chrono_button(c, false); });
    images.add(CHRONO_BUTTON + 1, CHRONO_BUTTON_SIZE.w, CHRONO_BUTTON_SIZE.h,
               [](Canvas& c) { chrono_button(c, true); });
}

}  // namespace

ART_PROGRAM(draw)
