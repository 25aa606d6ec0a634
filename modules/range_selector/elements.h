#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace range_selector::element {

enum : std::size_t { BACKGROUND, KNOB, LABEL_400, LABEL_200, LABEL_100, LABEL_50, LABEL_25, LABEL_10, CAPTION, COUNT };

}  // namespace range_selector::element
