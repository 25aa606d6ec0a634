// Artwork of the fuel panel: the grey overhead plate with the fuel line bracket from
// ENG1 across the selector to ENG2 and its branch to the APU, the knob wells and
// position ticks; the pump and valve knobs at both positions and the selector at its
// three. The white captions (FUEL, L, ALL, R, OFF, ON, PUMP A, VALVE 1, ...) are the
// panel's text elements, drawn over this plate.
#include <cmath>

#include "art/art.h"
#include "art/overhead.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace fuel_panel;

constexpr art::Point PUMP_A = art::centre(PUMP_A_AT, KNOB_W, KNOB_H);
constexpr art::Point PUMP_B = art::centre(PUMP_B_AT, KNOB_W, KNOB_H);
constexpr art::Point VALVE_1 = art::centre(VALVE_1_AT, VALVE_W, VALVE_H);
constexpr art::Point VALVE_2 = art::centre(VALVE_2_AT, VALVE_W, VALVE_H);
constexpr art::Point SELECTOR_CENTRE = art::centre(SELECTOR_AT, KNOB_W, KNOB_H);

void background(art::Canvas& c) {
    art::overhead::plate(c);

    // The fuel line bracket: ENG1 and ENG2 feeds joined through the selector, with the
    // APU branch leaving it downward.
    const double line_y = 33, left_x = 8, right_x = WIDTH - 8;
    const double well = SELECTOR_RADIUS + art::overhead::WELL_MARGIN;
    const double cut = std::sqrt(well * well - (line_y - SELECTOR_CENTRE.y) * (line_y - SELECTOR_CENTRE.y));
    art::overhead::engraved_line(c, {{left_x, 14}, {left_x, line_y}, {SELECTOR_CENTRE.x - cut, line_y}});
    art::overhead::engraved_line(c, {{right_x, 14}, {right_x, line_y}, {SELECTOR_CENTRE.x + cut, line_y}});
    art::overhead::engraved(c, left_x + 4, 10, "ENG1", 7.5, art::Align::Centre, art::Font::NarrowBold);
    art::overhead::engraved(c, right_x - 4, 10, "ENG2", 7.5, art::Align::Centre, art::Font::NarrowBold);
    const double apu_x = 56;
    art::overhead::engraved_line(c, {{apu_x, 38.5}, {apu_x, 60}});
    art::overhead::engraved(c, apu_x, 68, "APU", 7.5, art::Align::Centre, art::Font::NarrowBold);

    using art::overhead::knob_seat;
    knob_seat(c, SELECTOR_CENTRE, SELECTOR_RADIUS, SELECTOR_POINTER_DEG);
    knob_seat(c, PUMP_A, PUMP_RADIUS, PUMP_POINTER_DEG);
    knob_seat(c, PUMP_B, PUMP_RADIUS, PUMP_POINTER_DEG);
    knob_seat(c, VALVE_1, VALVE_RADIUS, VALVE_POINTER_DEG);
    knob_seat(c, VALVE_2, VALVE_RADIUS, VALVE_POINTER_DEG);
}

void draw(art::ImageSet& images) {
    using art::overhead::bar_knob_image;
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int on = 0; on < 2; ++on) {
        images.add(PUMP_A_KNOB + on, KNOB_W, KNOB_H, bar_knob_image(PUMP_RADIUS, PUMP_POINTER_DEG[on]));
        images.add(PUMP_B_KNOB + on, KNOB_W, KNOB_H, bar_knob_image(PUMP_RADIUS, PUMP_POINTER_DEG[on]));
        images.add(VALVE_KNOB + on, VALVE_W, VALVE_H, bar_knob_image(VALVE_RADIUS, VALVE_POINTER_DEG[on]));
    }
    for (int position = 0; position < SELECTOR_POSITIONS; ++position)
        images.add(SELECTOR + position, KNOB_W, KNOB_H,
                   bar_knob_image(SELECTOR_RADIUS, SELECTOR_POINTER_DEG[position]));
}

}  // namespace

ART_PROGRAM(draw)
