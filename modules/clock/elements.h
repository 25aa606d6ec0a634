#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace clock_gauge::element {

enum : std::size_t {
    CASE,
    DIAL,
    LOWER_WINDOW,
    CHRONO_SECONDS,
    CHRONO_MINUTES,
    HOUR_HAND,
    MINUTE_HAND,
    SECOND_HAND,
    CHRONO_BUTTON,
    COUNT
};

}  // namespace clock_gauge::element
