// Artwork of a fire-extinguisher panel (EXTINGUISHER_HANDLE picks the number): the grey
// plate with the guarded housing of the red fire handle, once with the handle stowed
// and once pulled out, which bares the EXTG caption and the discharge arrows to
// bottles A and B.
#include <cmath>

#include "art/art.h"
#include "art/overhead.h"
#include "extinguisher_geometry.h"

namespace {

using namespace extinguisher;

constexpr double CX = WIDTH / 2.0;

// The guard housing and the slot the handle sits in.
constexpr double HOUSING_X = 9, HOUSING_Y = 13, HOUSING_W = WIDTH - 18, HOUSING_H = 60;
constexpr double SLOT_X = HOUSING_X + 4, SLOT_Y = HOUSING_Y + 4, SLOT_W = HOUSING_W - 8, SLOT_H = HOUSING_H - 8;

// The handle grip: stowed in the slot, pulled lower (toward the crew) and nearer.
struct Grip {
    double y, w, h, shadow;
};
constexpr Grip STOWED_GRIP{26, 56, 24, 1.5};
constexpr Grip PULLED_GRIP{43, 60, 26, 4.0};

void plate_and_housing(const art::Canvas& c) {
    art::overhead::plate(c);
    for (double x : {4.5, WIDTH - 4.5})
        for (double y : {4.5, HEIGHT - 4.5}) art::overhead::fastener(c, {x, y});
    art::overhead::engraved(c, CX, 10, "FIRE", 7.5, art::Align::Centre, art::Font::SansBold);

    // The guard: a raised frame, lit from above, round a deep slot.
    c.rounded_rect(HOUSING_X + 0.8, HOUSING_Y + 1.6, HOUSING_W, HOUSING_H, 5, art::rgb(0x141618, 0.6));
    c.set_linear(0, HOUSING_Y, 0, HOUSING_Y + HOUSING_H, {{0, {0.46, 0.48, 0.50}}, {1, {0.20, 0.21, 0.22}}});
    c.rounded_path(HOUSING_X, HOUSING_Y, HOUSING_W, HOUSING_H, 5);
    cairo_fill(c.cr());
    c.rounded_rect(SLOT_X, SLOT_Y, SLOT_W, SLOT_H, 3, art::rgb(0x101214));
    c.line(SLOT_X + 3, SLOT_Y + 0.8, SLOT_X + SLOT_W - 3, SLOT_Y + 0.8, 1.2, art::rgb(0x050607));  // deep top lip
    // Guard posts either side of the grip.
    for (double x : {SLOT_X + 1.5, SLOT_X + SLOT_W - 4.5})
        c.rounded_rect(x, SLOT_Y + 6, 3, SLOT_H - 12, 1.2, art::rgb(0x3a3e42));
}

// The red T-handle grip with its number.
void grip(const art::Canvas& c, const Grip& g) {
    cairo_t* cr = c.cr();
    const double x = CX - g.w / 2;
    c.rounded_rect(x + g.shadow * 0.5, g.y + g.shadow, g.w, g.h, 6, art::rgb(0x050505, 0.55));
    c.set_linear(0, g.y, 0, g.y + g.h, {{0, {0.93, 0.22, 0.18}}, {0.45, {0.78, 0.07, 0.06}}, {1, {0.45, 0.02, 0.02}}});
    c.rounded_path(x, g.y, g.w, g.h, 6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.22, 0.0, 0.0);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Finger grooves at both ends and a gloss along the top.
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            const double gx = CX + side * (g.w / 2 - 5 - i * 2.6);
            c.line(gx, g.y + 5, gx, g.y + g.h - 5, 0.9, art::rgb(0x3a0202, 0.8));
        }
    c.rounded_rect(x + 6, g.y + 2, g.w - 12, 2.2, 1.1, art::rgb(0xffb0a0, 0.35));
    // The engine number on a white disc.
    const double r = g.h * 0.36;
    c.circle(CX, g.y + g.h / 2, r, art::rgb(0xf2f2ee));
    c.ring(CX, g.y + g.h / 2, r, 0.8, art::rgb(0x3a0202));
    c.text_in(CX - r, g.y + g.h / 2 - r + 0.4, 2 * r, 2 * r, HANDLE.number, g.h * 0.56, art::rgb(0x101010),
              art::Font::SansBold);
}

// A curved discharge arrow from the shaft toward one side, with the bottle's letter.
void discharge_arrow(const art::Canvas& c, double side, const char* bottle) {
    cairo_t* cr = c.cr();
    const double acx = CX, acy = 42, r = 17;
    const double from = side < 0 ? 242 : 298, to = side < 0 ? 200 : 340;
    for (int pass = 0; pass < 2; ++pass) {
        const double d = pass == 0 ? 0.5 : 0.0;
        const art::Colour ink = pass == 0 ? art::overhead::ENGRAVING_SHADOW : art::overhead::ENGRAVING;
        c.set(ink);
        cairo_set_line_width(cr, 1.3);
        cairo_new_path(cr);
        if (side < 0)
            cairo_arc_negative(cr, acx + d, acy + d, r, art::radians(from), art::radians(to));
        else
            cairo_arc(cr, acx + d, acy + d, r, art::radians(from), art::radians(to));
        cairo_stroke(cr);
        // The arrowhead at the end, along the tangent.
        const double a = art::radians(to);
        const double tx = acx + d + r * std::cos(a), ty = acy + d + r * std::sin(a);
        const double tangent = a + (side < 0 ? -M_PI / 2 : M_PI / 2);
        const double hx = std::cos(tangent), hy = std::sin(tangent), nx = -hy, ny = hx;
        c.polygon({{tx + hx * 3.2, ty + hy * 3.2}, {tx + nx * 2.2, ty + ny * 2.2}, {tx - nx * 2.2, ty - ny * 2.2}},
                  ink);
    }
    const double a = art::radians(to);
    art::overhead::engraved(c, acx + r * std::cos(a) + side * 1.5, acy + r * std::sin(a) - 4, bottle, 8.5,
                            art::Align::Centre, art::Font::SansBold);
}

void stowed(art::Canvas& c) {
    plate_and_housing(c);
    grip(c, STOWED_GRIP);
}

void pulled(art::Canvas& c) {
    plate_and_housing(c);
    // The bared slot: the EXTG caption, the shaft out to the grip, the arrows.
    art::overhead::engraved(c, CX, SLOT_Y + 9, "EXTG", 8.0, art::Align::Centre, art::Font::SansBold);
    c.set_linear(CX - 4, 0, CX + 4, 0, {{0, {0.35, 0.36, 0.38}}, {0.4, {0.90, 0.91, 0.92}}, {1, {0.30, 0.31, 0.33}}});
    cairo_rectangle(c.cr(), CX - 4, SLOT_Y + 12, 8, PULLED_GRIP.y - SLOT_Y - 11);
    cairo_fill(c.cr());
    discharge_arrow(c, -1, "A");
    discharge_arrow(c, +1, "B");
    grip(c, PULLED_GRIP);
}

void draw(art::ImageSet& images) {
    images.add(STOWED, WIDTH, HEIGHT, stowed);
    images.add(PULLED, WIDTH, HEIGHT, pulled);
}

}  // namespace

ART_PROGRAM(draw)
