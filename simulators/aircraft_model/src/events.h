#pragma once
// What each key event of the catalogue does to the aircraft.
#include <cstdint>
#include <span>

#include "state.h"

namespace aircraft_model {

struct EventEffect {
    std::uint32_t event;
    void (*act)(State& s, std::uint32_t value);
    // For an event that never changes the aircraft: why. Null for all others.
    const char* inert = nullptr;
};

// Every event of the catalogue, in its order.
std::span<const EventEffect> event_effects();
const EventEffect* event_effect(std::uint32_t event);

// Fuel-valve events are resolved at the step: each toggles its valve, but the two
// together in one step, which the panel sends as it starts, open both.
void resolve_valve_requests(State& s);

// Flap lever detents.
inline constexpr double FLAPS_8 = 5461, FLAPS_20 = 10922, FLAPS_45 = 16383;

}  // namespace aircraft_model
