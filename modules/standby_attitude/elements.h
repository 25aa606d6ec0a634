#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace standby_attitude::element {

enum : std::size_t {
    BACKGROUND,
    SPHERE,
    SPEED_TAPE,
    ALTITUDE_TAPE,
    LAST_TWO_DRUM,
    HEADING_STRIP,
    ROLL_POINTER,
    HUNDREDS,
    BARO_SETTING,
    HPA_LABEL,
    COVER,
    COUNT
};

}  // namespace standby_attitude::element
