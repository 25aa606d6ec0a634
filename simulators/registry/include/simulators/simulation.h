#pragma once
// A simulator made from the registry, as the live cockpit runs it: what the panel reads,
// and what the status strip shows of it and does with it. The registry's header says which
// simulators there are and how each is made; this one is all the server sees of them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel.h"
#include "host/simulator.h"

namespace simulators {

class Simulation {
public:
    virtual ~Simulation() = default;
    // What the panel reads and where its key events go.
    virtual host::Simulator& simulator() = 0;
    // For the status strip: the model's name, its initial states (and the saved flights
    // it has been in or written), the state it is in.
    virtual std::string model() const = 0;
    virtual std::vector<std::string> states() const = 0;
    virtual std::string state() const = 0;
    // The simulator alone back to an initial state or a saved flight; throws
    // std::runtime_error where that cannot be done here.
    virtual void reset(std::string_view state) = 0;
    // Panel and simulator together: the simulator reset, the panel's modules started
    // afresh and, in a saved flight, given its switches once their first draw is past (a
    // cycle). Throws std::runtime_error.
    virtual void restart(host::Panel& panel, std::string_view state) = 0;
    // Writes the flight, the simulator's state and the panel's switches, to a file (a
    // TOML file, see registry.h), which is one of states() from then on. Throws
    // std::runtime_error where the simulator's state cannot be saved or the file written.
    virtual void save(const host::Panel& panel, const std::filesystem::path& file) = 0;
    // Whether the panel's values are the simulator's now: false while an outside simulator
    // is not heard, silent or crashed, and the page flags its displays.
    virtual bool current() const { return true; }
    // The panel paused or run: a simulator of its own clock pauses with it.
    virtual void pause(bool) {}
};

}  // namespace simulators
