#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace spoiler_arm_switch::element {

enum : std::size_t { BACKGROUND, BUTTON, SPOILER_TEXT, ARM_TEXT, ARM_LIGHT, COUNT };

}  // namespace spoiler_arm_switch::element
