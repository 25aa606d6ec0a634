#pragma once
// The simulators a served panel can run against, chosen by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/simulator.h"

namespace server {

class ServedSimulator {
public:
    virtual ~ServedSimulator() = default;
    // What the panel reads and where its key events go.
    virtual host::Simulator& simulator() = 0;
    // For the status overlay: the model's name, its initial states and the one it started in.
    virtual std::string model() const = 0;
    virtual std::vector<std::string> states() const = 0;
    virtual std::string state() const = 0;
    // Back to an initial state; throws std::runtime_error naming the states there are.
    virtual void reset(std::string_view state) = 0;
};

// The names `--sim` takes: the aircraft model's initial states, "flightgear" (a running
// FlightGear, linked on loopback), then "tokens" (the bare token store, moved only by
// scripts).
std::vector<std::string> simulator_names();
inline constexpr const char* DEFAULT_SIMULATOR = "cold-and-dark";

// A simulator serving the tokens of `tokens` (which must outlive it). Throws
// std::runtime_error naming the names there are.
std::unique_ptr<ServedSimulator> make_simulator(std::string_view name, host::TokenStore& tokens);

}  // namespace server
