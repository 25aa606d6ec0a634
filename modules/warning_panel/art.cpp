// Artwork of the warning light: a square annunciator in its bezel with the WARN legend,
// dark and lit red.
#include "art/art.h"
#include "geometry.h"

namespace {

using namespace warning_panel;

// The glass inside the bezel.
constexpr double GLASS_X = 1.5, GLASS_Y = 1.5, GLASS_W = WIDTH - 3, GLASS_H = HEIGHT - 3;

void bezel(const art::Canvas& c) {
    c.fill(art::rgb(0x141618));
    c.line(0, 0.5, WIDTH, 0.5, 1, art::rgb(0x4a5056));
    c.line(0, HEIGHT - 0.5, WIDTH, HEIGHT - 0.5, 1, art::rgb(0x0b0c0d));
}

void dark(art::Canvas& c) {
    bezel(c);
    c.rect(GLASS_X, GLASS_Y, GLASS_W, GLASS_H, art::rgb(0x2a0d0d));
    c.text_in(GLASS_X, GLASS_Y + 0.4, GLASS_W, GLASS_H, "WARN", 7, art::rgb(0x4a2020), art::Font::NarrowBold);
}

void lit(art::Canvas& c) {
    bezel(c);
    c.set_radial(WIDTH / 2.0, HEIGHT / 2.0, 1, WIDTH / 2.0, HEIGHT / 2.0, GLASS_W * 0.7,
                 {{0, art::rgb(0xff4033)}, {1, art::rgb(0xc70d0d)}});
    cairo_rectangle(c.cr(), GLASS_X, GLASS_Y, GLASS_W, GLASS_H);
    cairo_fill(c.cr());
    c.text_in(GLASS_X, GLASS_Y + 0.4, GLASS_W, GLASS_H, "WARN", 7, art::rgb(0xfff0e8), art::Font::NarrowBold);
}

void draw(art::ImageSet& images) {
    images.add(DARK, WIDTH, HEIGHT, dark);
    images.add(LIT, WIDTH, HEIGHT, lit);
}

}  // namespace

ART_PROGRAM(draw)
