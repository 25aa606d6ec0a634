#pragma once
// The element numbers of the chain, the root being 0: the chain is the one transparent
// image.
#include <cstddef>

namespace adf_vor_selector::element {

enum : std::size_t { BACKGROUND, COUNT };

}  // namespace adf_vor_selector::element
