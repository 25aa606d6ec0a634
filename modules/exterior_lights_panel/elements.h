#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace exterior_lights_panel::element {

enum : std::size_t {
    BACKGROUND,
    TITLE,
    BCN_CAPTION,
    STRB_CAPTION,
    NAV_CAPTION,
    LOGO_CAPTION,
    LOGO,
    NAV,
    STRB,
    BCN,
    LOGO_OFF,
    NAV_OFF,
    STRB_OFF,
    LOGO_ON,
    NAV_ON,
    STRB_ON,
    COUNT
};

}  // namespace exterior_lights_panel::element
