#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace nav_computer::element {

enum : std::size_t {
    BACKGROUND,
    POS_LT_N,
    POS_LT_S,
    LAT_DEGREES,
    LAT_MINUTES,
    LAT_HUNDREDTHS,
    POS_LN_E,
    POS_LN_W,
    LON_DEGREES,
    LON_MINUTES,
    LON_HUNDREDTHS,
    WP_LT_N,
    WP_LT_S,
    WP_LAT_DEGREES,
    WP_LAT_MINUTES,
    WP_LN_E,
    WP_LN_W,
    WP_LON_DEGREES,
    WP_LON_MINUTES,
    HEIGHT_ABOVE_GROUND,
    CHRONO_HOURS,
    CHRONO_MINUTES,
    CHRONO_SECONDS,
    ALTITUDE_FEET,
    ALTITUDE_METRES,
    GROUND_SPEED,
    BEARING,
    DISTANCE,
    WAYPOINT_ID,
    WP_ID_LABEL,
    COVER,
    COUNT
};

}  // namespace nav_computer::element
