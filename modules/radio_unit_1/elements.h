#pragma once
// The element numbers of the chain (both units), in drawing order, the root being 0:
// the declaration and the tests name elements by these.
#include <cstddef>

namespace radio_unit::element {

enum : std::size_t {
    BACKGROUND,
    SCREEN,
    COM_FRAME,
    NAV_FRAME,
    XPDR_FRAME,
    ADF_FRAME,
    COM_LOWER,
    COM_UPPER,
    NAV_LOWER,
    NAV_UPPER,
    XPDR_CODE,
    ADF,
    COM_LABEL,
    NAV_LABEL,
    ATC_LABEL,
    ADF_LABEL,
    STNDBY_LABEL,
    STNDBY_ADF_LABEL,
    TCAS_LABEL,
    RANGE_LABEL,
    RANGE_VALUE_LABEL,
    ABOVE_LABEL,
    COVER,
    COUNT
};

}  // namespace radio_unit::element
