#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace panel_light_switch::element {

enum : std::size_t { BACKGROUND, KNOB, COUNT };

}  // namespace panel_light_switch::element
