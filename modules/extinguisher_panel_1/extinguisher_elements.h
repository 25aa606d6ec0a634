#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace extinguisher::element {

enum : std::size_t { BACKGROUND, HANDLE, COUNT };

}  // namespace extinguisher::element
