#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace guidance_panel::element {

enum : std::size_t {
    BACKGROUND,
    FD1_LIGHT,
    CRS1_KNOB,
    HDG_LIGHT,
    NAV_LIGHT,
    APP_LIGHT,
    BC_LIGHT,
    AP_LIGHT,
    SPD_LIGHT,
    MAC_LIGHT,
    ALT_LIGHT,
    HDG_KNOB,
    SPEED_KNOB,
    ASEL_KNOB,
    YD_LIGHT,
    FD1_LABEL,
    HDG_LABEL,
    NAV_LABEL,
    APP_LABEL,
    BC_LABEL,
    CRS1_LABEL,
    CRS1_PUSH_LABEL,
    HDG_PUSH_LABEL,
    AP_LABEL,
    CPL_LABEL,
    YD_LABEL,
    SPD_LABEL,
    SPEED_KNOB_LABEL,
    MAC_LABEL,
    VS_LABEL,
    SPEED_PUSH_LABEL,
    ALT_LABEL,
    FD2_LABEL,
    CRS2_LABEL,
    ASEL_LABEL,
    CRS2_PUSH_LABEL,
    COUNT
};

}  // namespace guidance_panel::element
