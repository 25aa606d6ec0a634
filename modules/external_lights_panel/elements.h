#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace external_lights_panel::element {

enum : std::size_t { BACKGROUND, TITLE, REC_CAPTION, WING_CAPTION, REC, WING, ON_CAPTION, OFF_CAPTION, COUNT };

}  // namespace external_lights_panel::element
