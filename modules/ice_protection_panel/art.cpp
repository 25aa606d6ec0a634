// Artwork of the ice protection panel: the grey overhead plate with the engine,
// windshield and structure anti-ice push buttons painted on it (they do nothing), the
// windows of the A/ICE and PIT lights, the seats of the ANTI-ICE and PITOT knobs; the
// knobs at both positions and the lit light. The white captions (ICE PROTECTION, A/ICE,
// PIT, ANTI-ICE, PITOT) are the panel's text elements, drawn over this plate.
#include "art/art.h"
#include "art/overhead.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace ice_protection_panel;
namespace overhead = art::overhead;

constexpr art::Point knob_centre(frame::Point at) { return art::centre(at, KNOB_W, KNOB_H); }

// A painted anti-ice push button: the housing, its dark ON bar, and its caption.
void painted_button(const art::Canvas& c, double x, double y, std::string_view caption) {
    constexpr double w = 26, h = 18, face = overhead::BUTTON_FACE;
    overhead::push_button(c, x, y, w, h);
    overhead::button_bar(c, x + face + 4, y + face + 2, w - 2 * face - 8, 2.5, art::GREEN, false);
    c.text_in(x + face, y + 8, w - 2 * face, h - 8 - face, caption, 6.2, art::CAPTION, art::Font::NarrowBold);
}

void knob_seat(const art::Canvas& c, frame::Point at) {
    const art::Point k = knob_centre(at);
    overhead::knob_seat(c, k, KNOB_RADIUS, KNOB_POINTER_DEG);
    overhead::engraved(c, k.x + KNOB_RADIUS + 5.5, k.y + 2.5, "ON", 6.5, art::Align::Left, art::Font::NarrowBold);
}

void background(art::Canvas& c) {
    overhead::plate(c);
    for (double x : {4.0, WIDTH - 4.0})
        for (double y : {4.0, HEIGHT - 4.0}) overhead::fastener(c, {x, y});

    // Engine and windshield anti-ice on the left, structure on the right.
    overhead::engraved(c, 34, 22, "ENGINE", 6.5, art::Align::Centre, art::Font::NarrowBold);
    painted_button(c, 6, 25, "ENG 1");
    painted_button(c, 36, 25, "ENG 2");
    overhead::engraved(c, 34, 56, "WINDSHIELD", 6.5, art::Align::Centre, art::Font::NarrowBold);
    painted_button(c, 6, 59, "1");
    painted_button(c, 36, 59, "2");
    overhead::engraved(c, 103, 46, "STRUCTURE", 6.5, art::Align::Centre, art::Font::NarrowBold);
    painted_button(c, 75, 49, "WING");
    painted_button(c, 105, 49, "STAB");

    // The lights' windows; the lights themselves are the lit image over them.
    overhead::annunciator_window(c, ANTI_ICE_LIGHT_AT.x, ANTI_ICE_LIGHT_AT.y, LIGHT_W, LIGHT_H, "ON");
    overhead::annunciator_window(c, PIT_LIGHT_AT.x, PIT_LIGHT_AT.y, LIGHT_W, LIGHT_H, "ON");

    // The knob row under its caption.
    overhead::engraved_line(c, {{8, 84}, {WIDTH - 8, 84}}, 0.8);
    knob_seat(c, ANTI_ICE_KNOB_AT);
    knob_seat(c, PITOT_KNOB_AT);
}

void light(art::Canvas& c) { overhead::lit_light(c, "ON", art::GREEN); }

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int on = 0; on < 2; ++on)
        images.add(KNOB + on, KNOB_W, KNOB_H, overhead::bar_knob_image(KNOB_RADIUS, KNOB_POINTER_DEG[on]));
    images.add(LIGHT, LIGHT_W, LIGHT_H, light);
}

}  // namespace

ART_PROGRAM(draw)
