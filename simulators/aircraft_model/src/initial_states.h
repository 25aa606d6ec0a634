#pragma once
// The named states the model starts from.
#include <span>
#include <string_view>

#include "state.h"

namespace aircraft_model {

struct InitialState {
    const char* name;
    void (*make)(State& s);
};

std::span<const InitialState> initial_states();
const InitialState* initial_state(std::string_view name);

// Runs the systems half a minute where they stand, so that the engines, electrics and
// trims of a made state agree with one another, then puts the aircraft back in its
// place with its fuel, its clock and its tick.
void settle(State& s);

}  // namespace aircraft_model
