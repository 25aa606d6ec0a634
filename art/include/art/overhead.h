#pragma once
// Drawing pieces of the overhead switch panels: the painted plate, engraved captions
// and lines, knobs in their seats, push buttons, toggle and guarded switches, lever
// knobs and annunciator lights.
#include <span>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "art/shapes.h"

namespace art::overhead {

// The cut under an engraved caption or line, and its white fill.
inline constexpr Colour ENGRAVING_SHADOW = rgb(0x17191c, 0.85);
inline constexpr Colour ENGRAVING = CAPTION;
// The red of switch guards.
inline constexpr Colour GUARD_RED = rgb(0xc81e19);

// ---------------------------------------------------------------------------
// The plate

// The painted plate: overhead grey over the whole image, lit from above, with a fine edge.
void plate(const Canvas& c);
// The same plate in another paint (the glareshield's and the pedestal's charcoal).
void plate(const Canvas& c, Colour colour);

// A quarter-turn fastener of the plate.
void fastener(const Canvas& c, Point centre, double r = 2.2);

// A slotted screw head.
void screw(const Canvas& c, Point centre, double r = 3.0);

// A caption engraved and filled white, anchored at (x, baseline).
void engraved(const Canvas& c, double x, double baseline, std::string_view s, double size, Align align = Align::Centre,
              Font font = Font::Sans);

// An engraved white line through the given points (a flow line or bracket).
void engraved_line(const Canvas& c, const std::vector<Point>& points, double width = 1.2);

// An engraved tick from radius `from` to `to` about a knob centre, toward `deg`
// (screen degrees: 0 right, clockwise).
void tick(const Canvas& c, Point centre, double deg, double from, double to, double width = 1.4);

// ---------------------------------------------------------------------------
// Knobs

// The recessed ring in the plate that a knob sits in.
void knob_well(const Canvas& c, Point centre, double r);

// A knob's seat: its well (WELL_MARGIN wider than the knob) and a tick toward each position.
inline constexpr double WELL_MARGIN = 1.6;
void knob_seat(const Canvas& c, Point centre, double knob_radius, std::span<const double> position_deg);

// The black bar knob: a round fluted skirt with a raised bar along the pointer, whose
// pointing end carries a white index line. On a transparent image the plate shows round it.
void bar_knob(const Canvas& c, Point centre, double r, double pointer_deg);

// An image of the bar knob at its centre, on a transparent ground.
Draw bar_knob_image(double radius, double pointer_deg);

// A rotary selector: the bar knob pointing at `pointer_deg` in a seat ticked at every position.
void rotary_selector(const Canvas& c, Point centre, double radius, std::span<const double> position_deg,
                     double pointer_deg);

// A lever's knob seen from the front: a ridged grip w x h of `colour` about `centre`, lit from above.
void lever_knob(const Canvas& c, Point centre, double w, double h, Colour colour = rgb(0x2a2d30));

// ---------------------------------------------------------------------------
// Switches

enum class Toggle { Up, Centre, Down };

// A toggle switch: its bushing at `pivot`, the lever thrown to `position`, tip `length` out.
void toggle_switch(const Canvas& c, Point pivot, Toggle position, double length = 10);

// A toggle switch under a guard hinged above it: closed it covers the switch, open it bares it.
void guarded_switch(const Canvas& c, Point pivot, Toggle position, bool open, Colour guard = GUARD_RED,
                    double length = 10);

// A push button's housing at x, y, w, h round its dark glass face, BUTTON_FACE pixels inside.
inline constexpr double BUTTON_FACE = 2;
void push_button(const Canvas& c, double x, double y, double w, double h);

// A push button's legend centred in the box x, y, w, h: glowing in `colour` when lit, else dark.
void button_legend(const Canvas& c, double x, double y, double w, double h, std::string_view legend, Colour colour,
                   bool lit);

// A push button's bar (an ON or IN stripe) filling x, y, w, h: glowing when lit, else dark.
void button_bar(const Canvas& c, double x, double y, double w, double h, Colour colour, bool lit);

// ---------------------------------------------------------------------------
// Lights

// An annunciator window set into the plate: a dark bezel round the glass at x, y, w, h,
// with the dark (unlit) legend.
void annunciator_window(const Canvas& c, double x, double y, double w, double h, std::string_view legend);

// The lit light of an annunciator window: the whole glass of the image.
void lit_light(const Canvas& c, std::string_view legend, Colour colour);

}  // namespace art::overhead
