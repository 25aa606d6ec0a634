#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace vertical_speed_knob::element {

enum : std::size_t { BACKGROUND, WHEEL, CAPTION, COUNT };

}  // namespace vertical_speed_knob::element
