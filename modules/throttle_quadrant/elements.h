#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace throttle_quadrant::element {

enum : std::size_t { BACKGROUND, LEFT_LEVER, RIGHT_LEVER, COUNT };

}  // namespace throttle_quadrant::element
