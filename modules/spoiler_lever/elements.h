#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace spoiler_lever::element {

enum : std::size_t { BACKGROUND, CLOSED_TEXT, OPEN_TEXT, LEVER, COUNT };

}  // namespace spoiler_lever::element
