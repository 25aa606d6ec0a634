#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace parking_brake::element {

enum : std::size_t { BACKGROUND, HANDLE, PARK_TEXT, BRAKE_TEXT, COUNT };

}  // namespace parking_brake::element
