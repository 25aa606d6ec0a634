#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace electrical_panel::element {

enum : std::size_t {
    BACKGROUND,
    GEN1_KNOB,
    GEN2_KNOB,
    BATTERY_KNOB,
    TITLE,
    GEN1_CAPTION,
    GEN2_CAPTION,
    GEN1_OFF,
    GEN1_ON,
    GEN2_OFF,
    GEN2_ON,
    BATTERY_CAPTION,
    BATTERY_OFF,
    BATTERY_ON,
    GEN1_LAMP,
    GEN2_LAMP,
    COUNT
};

}  // namespace electrical_panel::element
