#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace gear_lever::element {

enum : std::size_t { BACKGROUND, KNOB, UP_TEXT, DN_TEXT, RELEASE_DN, RELEASE_LOCK, RELEASE_REL, COUNT };

}  // namespace gear_lever::element
