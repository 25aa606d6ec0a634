#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace landing_lights_panel::element {

enum : std::size_t {
    BACKGROUND,
    LANDING_CAPTION,
    TAXI_CAPTION,
    ON_1,
    ON_2,
    ON_3,
    OFF_1,
    OFF_2,
    OFF_3,
    LANDING_1,
    LANDING_2,
    LANDING_3,
    TAXI,
    COUNT
};

}  // namespace landing_lights_panel::element
