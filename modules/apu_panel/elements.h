#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace apu_panel::element {

enum : std::size_t { BACKGROUND, KNOB, OFF_TEXT, ON_TEXT, START_TEXT, COUNT };

}  // namespace apu_panel::element
