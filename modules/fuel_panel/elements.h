#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace fuel_panel::element {

enum : std::size_t {
    BACKGROUND,
    PUMP_A,
    PUMP_B,
    VALVE_1,
    VALVE_2,
    TITLE,
    ALL_CAPTION,
    PUMP_A_OFF,
    PUMP_B_OFF,
    PUMP_A_ON,
    PUMP_B_ON,
    PUMP_A_CAPTION,
    PUMP_B_CAPTION,
    VALVE_1_OFF,
    VALVE_1_ON,
    VALVE_2_OFF,
    VALVE_2_ON,
    VALVE_1_CAPTION,
    VALVE_2_CAPTION,
    RIGHT_CAPTION,
    LEFT_CAPTION,
    SELECTOR,
    COUNT
};

}  // namespace fuel_panel::element
