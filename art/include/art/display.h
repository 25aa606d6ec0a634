#pragma once
// Drawing pieces of the glass displays and instruments: the glass and its bezel,
// see-through windows, needles, drum counters, readout windows and dial faces.
#include "art/art.h"
#include "art/shapes.h"
#include "frame/abi.h"

namespace art::display {

// The glass of a display w x h as seen from its pixel `at`, so that a power-off cover
// standing at `at` repeats it exactly: near-black, a shade lighter toward the top, with
// a thin edge, inside a dark bezel `bezel` pixels wide.
void glass(const Canvas& c, int w, int h, frame::Point at = {0, 0}, int bezel = 0);

// A window that shows its moving image everywhere: left clear.
void see_through(Canvas& c);

// A slim needle from x 0 to its point at `tip` on row `y`, 2.8 wide, tapering over its last `taper`.
void needle(const Canvas& c, double y, double tip, double taper, Colour colour);

// A drum counter's window: the drum darkens over `depth` rows at top and bottom as it curves away.
void drum_shading(const Canvas& c, double depth);
// The same across: a card or strip seen through its window darkens over `depth` columns at
// its left and right ends.
void strip_shading(const Canvas& c, double depth);

// A readout's glass at x, y, w, h (under the host's digits) in a dark bezel with a lit lower lip.
void readout_glass(const Canvas& c, double x, double y, double w, double h, double bezel = 2);

// A round instrument face of radius `r`: matt black in a bezel ring lit from above.
void dial_face(const Canvas& c, Point centre, double r, double bezel = 3);

// A dial's graduations inward from `r`: `majors` long marks from `from_deg` to `to_deg` (both
// included; a full turn marks its start once) with `minors` short marks in each space.
void dial_graduations(const Canvas& c, Point centre, double r, double from_deg, double to_deg, int majors, int minors,
                      Colour colour = WHITE);

}  // namespace art::display
