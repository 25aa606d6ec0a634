#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace ice_protection_panel::element {

enum : std::size_t {
    BACKGROUND,
    TITLE,
    ANTI_ICE_KNOB,
    PITOT_KNOB,
    ANTI_ICE_LIGHT,
    PIT_LIGHT,
    ANTI_ICE_LIGHT_CAPTION,
    PIT_LIGHT_CAPTION,
    ANTI_ICE_CAPTION,
    PITOT_CAPTION,
    KNOBS_CAPTION,
    COUNT
};

}  // namespace ice_protection_panel::element
