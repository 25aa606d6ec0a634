#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace flap_lever::element {

enum : std::size_t {
    BACKGROUND,
    UP_TEXT,
    DOWN_TEXT,
    RIGHT_0,
    RIGHT_8,
    RIGHT_20,
    RIGHT_45,
    LEFT_0,
    LEFT_8,
    LEFT_20,
    LEFT_45,
    LEVER,
    COUNT
};

}  // namespace flap_lever::element
