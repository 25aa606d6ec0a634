// Engine starter knob: a painted grey plate with the knob in a square light frame,
// position ticks for upright and START, and the engraved bar under the knob. The frame
// glows in the first picture and is dark in the other two.
#include <algorithm>
#include <cstdio>

#include "art/art.h"
#include "art/overhead.h"
#include "starter_geometry.h"

namespace {

using namespace starter;

constexpr art::Point KNOB{KNOB_X, KNOB_Y};
const art::Colour FRAME_LIT = art::rgb(0xfff2d0);
const art::Colour FRAME_DARK = art::rgb(0x202326);

void light_frame(const art::Canvas& c, bool lit) {
    const frame::Rect& box = SIDE.knob_area;
    const double x = box.x + 0.5, y = box.y + 0.5, w = box.width - 1.0, h = box.height - 1.0;
    c.rounded_rect(x - 1, y - 1, w + 2, h + 2, 3.5, art::rgb(0x17191b));  // the frame's bezel
    if (lit) {
        cairo_t* cr = c.cr();
        // Glow spilling onto the bezel, then the lit strip itself.
        cairo_set_source_rgba(cr, 1.0, 0.93, 0.75, 0.35);
        cairo_set_line_width(cr, 3.0);
        cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
        cairo_stroke(cr);
    }
    c.frame_rect(x + 0.5, y + 0.5, w - 1, h - 1, 1.5, lit ? FRAME_LIT : FRAME_DARK);
    c.rounded_rect(x + 2, y + 2, w - 4, h - 4, 2, art::PANEL_GREY_DARK);  // the recess inside
}

void bar(const art::Canvas& c) {
    const frame::Rect& box = SIDE.bar_area;
    const double x = box.x + 1, y = box.y + 1.5, w = box.width - 2, h = SIDE.height - box.y - 3.0;
    c.rounded_rect(x, y + 0.8, w, h, 2, art::rgb(0x141618, 0.8));  // shadow
    c.rounded_rect(x, y, w, h, 2, art::rgb(0x2e3236));
    c.line(x + 2, y + 0.5, x + w - 2, y + 0.5, 1, art::PANEL_GREY_LIGHT);
    char caption[32];
    std::snprintf(caption, sizeof caption, "%s START", SIDE.caption);
    art::overhead::engraved(c, x + w / 2, y + h / 2 + 2.6, caption, 7.0, art::Align::Centre, art::Font::NarrowBold);
}

void plate(art::Canvas& c, State state) {
    art::overhead::plate(c);
    light_frame(c, state == LIT);
    bar(c);
    const double r = std::min(SIDE.knob_area.width, SIDE.knob_area.height) / 2.0 - 3.5;
    for (double deg : {UPRIGHT_DEG, START_DEG}) art::overhead::tick(c, KNOB, deg, r + 0.5, r + 2.5, 1.2);
    art::overhead::bar_knob(c, KNOB, r - 0.5, state == START ? START_DEG : UPRIGHT_DEG);
}

void draw(art::ImageSet& images) {
    images.add(KNOB_LIT, SIDE.width, SIDE.height, [](art::Canvas& c) { plate(c, LIT); });
    images.add(KNOB_DARK, SIDE.width, SIDE.height, [](art::Canvas& c) { plate(c, DARK); });
    images.add(KNOB_START, SIDE.width, SIDE.height, [](art::Canvas& c) { plate(c, START); });
}

}  // namespace

ART_PROGRAM(draw)
