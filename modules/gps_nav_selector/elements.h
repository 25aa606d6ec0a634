#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace gps_nav_selector::element {

enum : std::size_t { BACKGROUND, NAV_LABEL, GPS_LABEL, COUNT };

}  // namespace gps_nav_selector::element
