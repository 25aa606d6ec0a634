// Every part of the toolkit on three sheets, an overhead plate, a display and a pedestal
// plate, so that a change to a part can be seen at once and a new module can pick its
// parts by eye.
#include <string>

#include "art/art.h"
#include "art/display.h"
#include "art/overhead.h"
#include "art/pedestal.h"
#include "art/shapes.h"

namespace {

namespace ovh = art::overhead;
namespace dsp = art::display;
using art::Canvas;
using art::Point;

void overhead_sheet(Canvas& c) {
    ovh::plate(c);
    for (double x : {5.0, c.width() - 5.0})
        for (double y : {5.0, c.height() - 5.0}) ovh::fastener(c, {x, y});
    ovh::engraved(c, c.width() / 2.0, 12, "OVERHEAD PARTS", 8, art::Align::Centre, art::Font::SansBold);

    // Knobs: a two-position knob, a rotary selector, lever knobs.
    constexpr double two[] = {230.0, 310.0}, five[] = {200.0, 235.0, 270.0, 305.0, 340.0};
    ovh::knob_seat(c, {24, 40}, 8, two);
    ovh::bar_knob(c, {24, 40}, 8, two[1]);
    ovh::rotary_selector(c, {62, 42}, 9, five, five[3]);
    ovh::lever_knob(c, {100, 40}, 22, 12);
    ovh::lever_knob(c, {132, 40}, 14, 14, art::rgb(0xd8d8d0));
    ovh::engraved_line(c, {{148, 28}, {156, 28}, {156, 52}, {148, 52}});

    // Switches: a toggle in each position, a guard closed and open.
    ovh::toggle_switch(c, {20, 88}, ovh::Toggle::Up);
    ovh::toggle_switch(c, {44, 88}, ovh::Toggle::Centre);
    ovh::toggle_switch(c, {68, 88}, ovh::Toggle::Down);
    ovh::guarded_switch(c, {98, 88}, ovh::Toggle::Down, false);
    ovh::guarded_switch(c, {130, 88}, ovh::Toggle::Up, true);
    for (auto [x, caption] : {std::pair{20.0, "UP"}, {44.0, "CTR"}, {68.0, "DN"}, {98.0, "GUARD"}, {130.0, "OPEN"}})
        ovh::engraved(c, x, 112, caption, 6, art::Align::Centre, art::Font::NarrowBold);

    // Push buttons, dark and lit, and an annunciator window.
    for (int lit = 0; lit < 2; ++lit) {
        const double x = 10 + lit * 30, y = 122;
        ovh::push_button(c, x, y, 24, 24);
        const double f = ovh::BUTTON_FACE;
        ovh::button_legend(c, x + f, y + f, 24 - 2 * f, 9, "FAIL", art::AMBER, lit);
        ovh::button_bar(c, x + 6, y + 15, 12, 3, art::WHITE, lit);
    }
    ovh::annunciator_window(c, 76, 128, 30, 11, "LOW");
}

void lit_light(Canvas& c) { ovh::lit_light(c, "LOW", art::AMBER); }

void display_sheet(Canvas& c) {
    dsp::glass(c, c.width(), c.height(), {0, 0}, 2);
    // An analogue dial with its graduations and figures.
    const Point centre{50, 52};
    dsp::dial_face(c, centre, 38);
    dsp::dial_graduations(c, centre, 36, 135, 405, 6, 4);
    for (int i = 0; i < 6; ++i) {
        const Point at = art::polar(centre, 24, 135 + i * 54.0);
        c.text_at_middle(at.x, at.y, std::to_string(i * 2), 9, art::WHITE, art::Align::Centre, art::Font::SansBold);
    }
    art::radial_ticks(c, {140, 52}, 30, 36, 0, 360, 12, 1.5, art::CYAN);
    c.circle(140, 52, 2, art::rgb(0x6a7480));
    // Readout glass, with figures right-aligned on its middle.
    dsp::readout_glass(c, 112, 104, 56, 16);
    c.text_at_middle(164, 112, "118.75", 12, art::GREEN, art::Align::Right, art::Font::NarrowBold);
    // Polygons: filled, outlined, edge only.
    c.polygon({{20, 106}, {34, 113}, {20, 120}}, art::WHITE);
    c.outlined_polygon({{40, 106}, {60, 106}, {60, 120}, {40, 120}}, art::SCREEN, art::AMBER, 1.5);
    c.frame_polygon({{80, 106}, {88, 113}, {80, 120}, {72, 113}}, 1.5, art::MAGENTA);
}

void needle(Canvas& c) { dsp::needle(c, 2.5, c.width(), 7, art::WHITE); }

void drum(Canvas& c) {
    c.fill(art::SCREEN);
    for (int d = 0; d < 3; ++d) c.text_at_middle(c.width() / 2.0, 8 + d * 12, std::to_string(d), 12, art::WHITE);
    dsp::drum_shading(c, 8);
}

void pedestal_sheet(Canvas& c) {
    namespace ped = art::pedestal;
    ped::plate(c);
    ped::caption(c, c.width() / 2.0, 12, "PEDESTAL PARTS", 8, art::Font::SansBold);
    // A slot with notches and marks, a lever's arm and grip resting in a notch.
    ped::slot(c, 24, 22, 110, 6);
    for (double y : {40.0, 70.0, 100.0}) {
        ped::notch(c, 24, y, 6);
        ped::mark(c, 34, 42, y);
    }
    ped::arm(c, 24, 70, 82, 4);
    ped::grip(c, 8, 64, 32, 12, 4, art::rgb(0x4a4e53), art::rgb(0x101113));
    // Grips in other colours, with and without their shadow.
    ped::grip(c, 56, 30, 40, 11, 4, art::rgb(0x8c9197), art::rgb(0x2c2f33));
    ped::grip(c, 56, 56, 40, 11, 4, art::rgb(0xd8352c), art::rgb(0x5a0e0a));
    ped::grip(c, 56, 82, 24, 24, 2.5, art::rgb(0x6a7077), art::rgb(0x25282b), false);
}

void draw(art::ImageSet& images) {
    images.add(0x100, 170, 152, overhead_sheet);
    images.add(0x101, 30, 11, lit_light);
    images.add(0x200, 180, 130, display_sheet);
    images.add(0x201, 32, 5, needle);
    images.add(0x202, 12, 32, drum);
    images.add(0x300, 110, 120, pedestal_sheet);
}

}  // namespace

ART_PROGRAM(draw)
