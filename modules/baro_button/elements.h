#pragma once
// The element numbers of the chain, the root being 0: the chain is the one transparent
// image.
#include <cstddef>

namespace baro_button::element {

enum : std::size_t { BACKGROUND, COUNT };

}  // namespace baro_button::element
