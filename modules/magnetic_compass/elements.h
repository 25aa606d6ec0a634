#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace magnetic_compass::element {

enum : std::size_t { BACKGROUND, CARD, COUNT };

}  // namespace magnetic_compass::element
