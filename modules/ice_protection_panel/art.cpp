// Artwork of the ice protection panel: the grey overhead plate with the engine,
// windshield and structure anti-ice push buttons painted on it (they do nothing), the
// windows of the A/ICE and PIT lights, the seats of the ANTI-ICE and PITOT knobs; the
// knobs at both positions and the lit light. The white captions (ICE PROTECTION, A/ICE,
// PIT, ANTI-ICE, PITOT) are the panel's text elements, drawn over this plate.
#include "art/art.h"
#include "art/overhead.h"
#include "geometry.h"

namespace {

using namespace ice_protection_panel;

constexpr double knob_x(frame::Point at) { return at.x + KNOB_W / 2.0; }
constexpr double knob_y(frame::Point at) { return at.y + KNOB_H / 2.0; }

// A painted anti-ice push button: the cap with its dark ON legend over the caption.
void push_button(const art::Canvas& c, double x, double y, std::string_view caption) {
    constexpr double w = 26, h = 18;
    c.rounded_rect(x - 1, y - 1, w + 2, h + 2, 2, art::rgb(0x17191b));
    c.rounded_rect(x, y, w, h, 1.5, art::rgb(0x2e3235));
    c.line(x + 1.5, y + 0.5, x + w - 1.5, y + 0.5, 1, art::rgb(0x585e64));
    c.rect(x + 3, y + 2.5, w - 6, 6, art::rgb(0x0d1012));
    c.text_in(x + 3, y + 2.7, w - 6, 6, "ON", 5.2, art::rgb(0x2d3a30), art::Font::SansBold);
    c.text_in(x, y + 9, w, h - 9, caption, 6.2, art::CAPTION, art::Font::NarrowBold);
}

void knob_seat(const art::Canvas& c, frame::Point at) {
    const double x = knob_x(at), y = knob_y(at);
    art::overhead::knob_well(c, x, y, KNOB_RADIUS + 1.6);
    for (double deg : KNOB_POINTER_DEG) art::overhead::tick(c, x, y, deg, KNOB_RADIUS + 2.2, KNOB_RADIUS + 4, 1.2);
    art::overhead::engraved(c, x + KNOB_RADIUS + 5.5, y + 2.5, "ON", 6.5, art::Align::Left, art::Font::NarrowBold);
}

void background(art::Canvas& c) {
    art::overhead::plate(c);
    for (double x : {4.0, WIDTH - 4.0})
        for (double y : {4.0, HEIGHT - 4.0}) art::overhead::fastener(c, x, y);

    // Engine and windshield anti-ice on the left, structure on the right.
    art::overhead::engraved(c, 34, 22, "ENGINE", 6.5, art::Align::Centre, art::Font::NarrowBold);
    push_button(c, 6, 25, "ENG 1");
    push_button(c, 36, 25, "ENG 2");
    art::overhead::engraved(c, 34, 56, "WINDSHIELD", 6.5, art::Align::Centre, art::Font::NarrowBold);
    push_button(c, 6, 59, "1");
    push_button(c, 36, 59, "2");
    art::overhead::engraved(c, 102, 46, "STRUCTURE", 6.5, art::Align::Centre, art::Font::NarrowBold);
    push_button(c, 74, 49, "WING");
    push_button(c, 104, 49, "STAB");

    // The lights' windows; the lights themselves are the lit image over them.
    art::overhead::annunciator_window(c, ANTI_ICE_LIGHT_AT.x, ANTI_ICE_LIGHT_AT.y, LIGHT_W, LIGHT_H, "");
    art::overhead::annunciator_window(c, PIT_LIGHT_AT.x, PIT_LIGHT_AT.y, LIGHT_W, LIGHT_H, "");

    // The knob row under its caption.
    art::overhead::engraved_line(c, {{8, 84}, {WIDTH - 8, 84}}, 0.8);
    knob_seat(c, ANTI_ICE_KNOB_AT);
    knob_seat(c, PITOT_KNOB_AT);
}

art::Draw knob(double pointer_deg) {
    return [pointer_deg](art::Canvas& c) {
        art::overhead::bar_knob(c, c.width() / 2.0, c.height() / 2.0, KNOB_RADIUS, pointer_deg);
    };
}

void light(art::Canvas& c) { art::overhead::lit_light(c, "ON", art::GREEN); }

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int on = 0; on < 2; ++on) images.add(KNOB + on, KNOB_W, KNOB_H, knob(KNOB_POINTER_DEG[on]));
    images.add(LIGHT, LIGHT_W, LIGHT_H, light);
}

}  // namespace

ART_PROGRAM(draw)
