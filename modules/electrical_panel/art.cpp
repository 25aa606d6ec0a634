// Artwork of the electrical panel: the grey overhead plate with its annunciator
// windows and bus lines, the GEN and battery knobs at both positions, and the lit GEN
// light. The white captions (ELECTRICAL, GEN1, OFF, ON, M. BAT.) are the panel's text
// elements, drawn over this plate.
#include "art/art.h"
#include "art/overhead.h"
#include "art/shapes.h"
#include "geometry.h"

namespace {

using namespace electrical_panel;

constexpr art::Point GEN1 = art::centre(GEN1_KNOB_AT, GEN_KNOB_W, GEN_KNOB_H);
constexpr art::Point GEN2 = art::centre(GEN2_KNOB_AT, GEN_KNOB_W, GEN_KNOB_H);
constexpr art::Point BATTERY = art::centre(BATTERY_KNOB_AT, BATTERY_KNOB_W, BATTERY_KNOB_H);

constexpr art::Colour LIGHT_GREEN = art::rgb(0x30ff70);

// A bus bar: an engraved box with its name.
void bus(const art::Canvas& c, double x, double y, double w, double h, const char* name) {
    art::overhead::engraved_line(c, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, 1.0);
    art::overhead::engraved(c, x + w / 2, y + h - 2.6, name, 6.4, art::Align::Centre, art::Font::NarrowBold);
}

void background(art::Canvas& c) {
    art::overhead::plate(c);
    for (double x : {5.0, WIDTH - 5.0})
        for (double y : {5.0, HEIGHT - 5.0}) art::overhead::fastener(c, {x, y});

    // Annunciator windows of the two GEN lights.
    for (frame::Point at : {GEN1_LIGHT_AT, GEN2_LIGHT_AT})
        art::overhead::annunciator_window(c, at.x, at.y, LIGHT_W, LIGHT_H, "GEN");

    // Bus lines: each generator feeds its DC bus, the buses meet at the tie, and the
    // battery hangs on the tie.
    const double gen1_x = GEN1_LIGHT_AT.x + LIGHT_W / 2.0, gen2_x = GEN2_LIGHT_AT.x + LIGHT_W / 2.0;
    const double window_bottom = GEN1_LIGHT_AT.y + LIGHT_H + 2.5;
    const double bus_y = 46, bus_h = 11, mid = WIDTH / 2.0;
    art::overhead::engraved_line(c, {{gen1_x, window_bottom}, {gen1_x, bus_y}});
    art::overhead::engraved_line(c, {{gen2_x, window_bottom}, {gen2_x, bus_y}});
    bus(c, 6, bus_y, 40, bus_h, "DC BUS 1");
    bus(c, WIDTH - 46, bus_y, 40, bus_h, "DC BUS 2");
    const double tie_y = bus_y + bus_h / 2;
    art::overhead::engraved_line(c, {{46, tie_y}, {mid - 3, tie_y}});
    art::overhead::engraved_line(c, {{mid + 3, tie_y}, {WIDTH - 46, tie_y}});
    c.ring(mid + 0.4, tie_y + 0.5, 2.6, 1.0, art::overhead::ENGRAVING_SHADOW);
    c.ring(mid, tie_y, 2.6, 1.0, art::overhead::ENGRAVING);
    art::overhead::engraved_line(c, {{mid, tie_y + 2.6}, {mid, 98}});
    // The battery symbol: long and short plates.
    for (int cell = 0; cell < 2; ++cell) {
        const double y = 99 + cell * 5;
        art::overhead::engraved_line(c, {{mid - 5, y}, {mid + 5, y}}, 1.2);
        art::overhead::engraved_line(c, {{mid - 2.5, y + 2.5}, {mid + 2.5, y + 2.5}}, 1.6);
    }
    const double battery_well_top = BATTERY.y - KNOB_RADIUS - art::overhead::WELL_MARGIN;
    art::overhead::engraved_line(c, {{mid, 106.5}, {mid, 117}, {BATTERY.x, 117}, {BATTERY.x, battery_well_top}});
    art::overhead::engraved(c, mid + 7, 104, "BATT", 6.4, art::Align::Left, art::Font::NarrowBold);

    art::overhead::knob_seat(c, GEN1, KNOB_RADIUS, GEN_POINTER_DEG);
    art::overhead::knob_seat(c, GEN2, KNOB_RADIUS, GEN_POINTER_DEG);
    art::overhead::knob_seat(c, BATTERY, KNOB_RADIUS, BATTERY_POINTER_DEG);
}

void draw(art::ImageSet& images) {
    using art::overhead::bar_knob_image;
    images.add(BACKGROUND, WIDTH, HEIGHT, background);
    for (int on = 0; on < 2; ++on) {
        images.add(GEN_KNOB + on, GEN_KNOB_W, GEN_KNOB_H, bar_knob_image(KNOB_RADIUS, GEN_POINTER_DEG[on]));
        images.add(BATTERY_KNOB + on, BATTERY_KNOB_W, BATTERY_KNOB_H,
                   bar_knob_image(KNOB_RADIUS, BATTERY_POINTER_DEG[on]));
    }
    images.add(GEN_LIGHT, LIGHT_W, LIGHT_H, [](art::Canvas& c) { art::overhead::lit_light(c, "GEN", LIGHT_GREEN); });
}

}  // namespace

ART_PROGRAM(draw)
