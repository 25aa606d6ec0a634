#pragma once
// The model's state as a saved flight keeps it, and back.
#include "aircraft_model/aircraft_model.h"
#include "state.h"

namespace aircraft_model {

Quantities saved(const State& s);
// Sets the quantities named; throws std::runtime_error, naming it, for a name the model
// does not save or a value its quantity cannot take.
void restore(State& s, const Quantities& quantities);

}  // namespace aircraft_model
