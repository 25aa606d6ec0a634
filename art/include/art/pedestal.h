#pragma once
// Drawing pieces of the pedestal: the painted plate, the slots levers ride in with the
// notches they rest in, engraved marks, and the levers' arms and grips. Captions and lines
// are engraved as on the overhead (art/overhead.h).
#include <string_view>

#include "art/art.h"

namespace art::pedestal {

// The painted plate with a quarter-turn fastener `inset` from each corner.
void plate(const Canvas& c, double inset = 4.5);

// A vertical slot cut through the plate, centred on x from `top` to `bottom`, with
// rounded ends: dark inside, one lip in shadow and the other catching the light.
void slot(const Canvas& c, double x, double top, double bottom, double width);

// A notch in a slot of `slot_width` where a lever rests at height y: the cut widened by
// `reach` on each side.
void notch(const Canvas& c, double x, double y, double slot_width, double reach = 2.5);

// An engraved mark across from x1 to x2 at height y.
void mark(const Canvas& c, double x1, double x2, double y, double width = 1.2);

// An engraved caption, centred on x.
void caption(const Canvas& c, double x, double baseline, std::string_view s, double size, Font font = Font::NarrowBold);

// A lever's arm where it leaves its slot: a shaded bar `width` wide from `top` to `bottom`.
void arm(const Canvas& c, double x, double top, double bottom, double width);

// A grip: a rounded bar x, y, w, h lit from above, `light` on its upper face to `dark`
// below, with a fine edge and a highlight along its top; `shadow` casts it on the plate.
void grip(const Canvas& c, double x, double y, double w, double h, double radius, Colour light, Colour dark,
          bool shadow = true);

}  // namespace art::pedestal
