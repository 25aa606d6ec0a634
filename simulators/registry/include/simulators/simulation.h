#pragma once
// A simulator made from the registry, as the live cockpit runs it: what the panel reads,
// and what the status strip shows of it and does with it. The registry's header says which
// simulators there are and how each is made; this one is all the server sees of them.
#include <string>
#include <string_view>
#include <vector>

#include "host/simulator.h"

namespace simulators {

class Simulation {
public:
    virtual ~Simulation() = default;
    // What the panel reads and where its key events go.
    virtual host::Simulator& simulator() = 0;
    // For the status strip: the model's name, its initial states, the state it is in.
    virtual std::string model() const = 0;
    virtual std::vector<std::string> states() const = 0;
    virtual std::string state() const = 0;
    // Back to an initial state; throws std::runtime_error where that cannot be done here.
    virtual void reset(std::string_view state) = 0;
    // Whether the panel's values are the simulator's now: false while an outside simulator
    // is not heard, silent or crashed, and the page flags its displays.
    virtual bool current() const { return true; }
    // The panel paused or run: a simulator of its own clock pauses with it.
    virtual void pause(bool) {}
};

}  // namespace simulators
