// Magnetic compass artwork: the dark case field, the card strip (white graduations
// every 5 degrees, labels every 30, cardinal letters) placed with geometry.h, and the
// window: the curved glass darkening toward its ends and the lubber line.
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/display.h"
#include "geometry.h"

namespace {

using namespace magnetic_compass;

const art::Colour CARD_FACE = art::rgb(0x16171a);
const art::Colour MARKS = art::rgb(0xf2efe4);
const art::Colour LUBBER = art::rgb(0xff8a1c);

void field(art::Canvas& c) {
    c.fill(art::rgb(0x0e0f11));
    c.frame_rect(0, 0, WIDTH, HEIGHT, 1, art::rgb(0x222428));
}

std::string label(int heading) {
    switch ((heading % 360 + 360) % 360) {
        case 0: return "N";
        case 90: return "E";
        case 180: return "S";
        case 270: return "W";
        default: return std::to_string(((heading % 360 + 360) % 360) / 10);
    }
}

// Graduations along the bottom edge, labels above them.
void card(art::Canvas& c) {
    c.fill(CARD_FACE);
    for (int h = -45; h <= 405; h += 5) {
        const double x = std::round(card_column(h)) + 0.5;
        if (x < 0 || x > CARD_WIDTH) continue;
        const bool ten = h % 10 == 0;
        c.line(x, ten ? 11.5 : 13.5, x, HEIGHT, 1, MARKS);
    }
    for (int h = -30; h <= 390; h += 30) {
        const bool cardinal = h % 90 == 0;
        c.text(card_column(h), 10, label(h), cardinal ? 9.5 : 8.5, MARKS, art::Align::Centre, art::Font::NarrowBold);
    }
}

// The glass: the card curves away toward both ends of the window, and the lubber line
// stands in the middle. Everything else is the key colour, so the card shows.
void window(art::Canvas& c) {
    c.fill(art::KEY);
    art::display::strip_shading(c, 10);
    c.frame_rect(0, 0, WIDTH, HEIGHT, 1, art::rgb(0x2a2c30));
    c.line(LUBBER_X, 1, LUBBER_X, HEIGHT - 1, 1.4, LUBBER);
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, field);
    images.add(CARD, CARD_WIDTH, HEIGHT, card);
    images.add(CARD_WINDOW, WIDTH, HEIGHT, window);
}

}  // namespace

ART_PROGRAM(draw)
