#pragma once
// The element numbers of the chain, in drawing order, the root being 0: the declaration
// and the tests name elements by these.
#include <cstddef>

namespace eicas_secondary::element {

enum : std::size_t {
    BACKGROUND,
    SYMBOLOGY,
    CAB_ALT_LABEL,
    CAB_DP_LABEL,
    CAB_RATE_LABEL,
    APU_LABEL,
    CAB_ALT,
    CAB_DP,
    FT_LABEL,
    PSI_LABEL,
    FPM_LABEL,
    CAB_RATE,
    ROLL,
    ROLL_LABEL,
    YAW_LABEL,
    PITCH_LABEL,
    YAW,
    PITCH,
    PITCH_UP_READOUT,
    UP_LABEL,
    DN_LABEL,
    PITCH_DOWN_READOUT,
    ON_LABEL,
    AVAIL_LABEL,
    COVER,
    COUNT
};

}  // namespace eicas_secondary::element
