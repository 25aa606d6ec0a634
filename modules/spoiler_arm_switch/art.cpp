// Artwork of the spoiler ARM push-button: the plate with the button's well between the
// SPOILER and ARM captions (text elements), the square cap out and pushed in with its
// dark legend window, and the window lit green.
#include "art/art.h"
#include "art/overhead.h"
#include "art/pedestal.h"
#include "geometry.h"

namespace {

using namespace spoiler_arm_switch;

// The cap is centred under the light's window.
constexpr double CAP_SIZE = 26.0;
constexpr double CAP_X = LIGHT_AT.x + LIGHT_W / 2.0 - CAP_SIZE / 2, CAP_Y = BUTTON_AREA.y + 1.0;
constexpr art::Colour LIT = art::rgb(0x30f060);

void background(art::Canvas& c) {
    art::pedestal::plate(c);
    c.rounded_rect(CAP_X - 3, CAP_Y - 3, CAP_SIZE + 6, CAP_SIZE + 6, 3, art::rgb(0x141618));
    c.line(CAP_X - 3, CAP_Y + CAP_SIZE + 2.6, CAP_X + CAP_SIZE + 3, CAP_Y + CAP_SIZE + 2.6, 0.8,
           art::rgb(0x5d6369));  // lit lower lip of the well
}

// The cap: out, it stands proud and casts a shadow; pushed in, it sits lower and darker.
art::Draw button(bool pushed) {
    return [pushed](art::Canvas& c) {
        const double d = pushed ? 0.8 : 0.0;
        art::pedestal::grip(c, CAP_X + d, CAP_Y + d, CAP_SIZE - d, CAP_SIZE - d, 2.5,
                            pushed ? art::rgb(0x303337) : art::rgb(0x6a7077),
                            pushed ? art::rgb(0x111214) : art::rgb(0x25282b), !pushed);
        if (pushed) c.line(CAP_X + d, CAP_Y + d + 0.6, CAP_X + CAP_SIZE, CAP_Y + d + 0.6, 1.2, art::rgb(0x050506, 0.8));
        // The legend window, unlit; the light image lies over its glass.
        art::overhead::annunciator_window(c, LIGHT_AT.x, LIGHT_AT.y, LIGHT_W, LIGHT_H, "ARM");
    };
}

void draw(art::ImageSet& images) {
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    images.add(BUTTON, WIDTH, HEIGHT, button(false));
    images.add(BUTTON + 1, WIDTH, HEIGHT, button(true));
    images.add(ARM_LIGHT, LIGHT_W, LIGHT_H, [](art::Canvas& c) { art::overhead::lit_light(c, "ARM", LIT); });
}

}  // namespace

ART_PROGRAM(draw)
