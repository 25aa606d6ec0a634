#pragma once
// The fire-extinguisher handles, shared by the declaration, the artwork and the tests.
// One source serves both panels: EXTINGUISHER_HANDLE (1 or 2) picks the handle.
#include <cstdint>

#include "frame/abi.h"
#include "frame/catalogue.h"

#ifndef EXTINGUISHER_HANDLE
#error "EXTINGUISHER_HANDLE must be 1 or 2"
#endif

namespace extinguisher {

// Images: the whole panel with the handle stowed, and with the handle pulled.
inline constexpr std::uint32_t STOWED = 0x100;
inline constexpr std::uint32_t PULLED = 0x101;
inline constexpr int WIDTH = 89, HEIGHT = 95;

struct Handle {
    const char* module;
    const char* number;    // the number on the handle
    std::uint32_t event;   // sent on pulling: the engine's fuel valve / fire handle
    frame::Rect area;      // the handle's click box
    bool refreshes_valve;  // handle 1 refreshes the engine 1 valve record (never read)
};

inline constexpr Handle HANDLES[2] = {
    {"extinguisher_panel_1", "1", frame::evt::ENG1_FUEL_VALVE, {15, 14, 67, 57}, true},
    {"extinguisher_panel_2", "2", frame::evt::ENG2_FUEL_VALVE, {13, 12, 67, 58}, false},
};

static_assert(EXTINGUISHER_HANDLE == 1 || EXTINGUISHER_HANDLE == 2);
inline constexpr const Handle& HANDLE = HANDLES[EXTINGUISHER_HANDLE - 1];

}  // namespace extinguisher
