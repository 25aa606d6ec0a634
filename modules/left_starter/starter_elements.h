#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace starter::element {

enum : std::size_t { BACKGROUND, KNOB_ICON, COUNT };

}  // namespace starter::element
