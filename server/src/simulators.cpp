/*
 * Maps a simulator name to one of three wrappers that present different sources of flight data
 * through one ServedSimulator interface. Each wrapper is built on the caller's token store: one
 * exposes the store itself, one runs the aircraft model on it, one hands it to a FlightGear link.
 * The wrappers take the store by reference and never own it, so it has to outlive them.
 */
#include "server/simulators.h"

#include <stdexcept>

#include "aircraft_model/aircraft_model.h"
#include "flightgear_link/link.h"

namespace server {
namespace {

// The bare token store: nothing moves but what is written into it.
class Tokens final : public ServedSimulator {
public:
    explicit Tokens(host::TokenStore& tokens) : tokens_(tokens) {}
    host::Simulator& simulator() override { return tokens_; }
    std::string model() const override { return "token store"; }
    std::vector<std::string> states() const override { return {"tokens"}; }
    std::string state() const override { return "tokens"; }
    void reset(std::string_view state) override {
        if (state != "tokens") throw std::runtime_error("the token store has one state: tokens");
    }

private:
    host::TokenStore& tokens_;
};

// The built-in aircraft model, moving the store's tokens.
class Aircraft final : public ServedSimulator {
public:
    // The model takes its starting state from the argument, and state_ keeps its own copy of the
    // name, so the caller's view need not last beyond the constructor.
    Aircraft(host::TokenStore& tokens, std::string_view state) : model_(tokens, state), state_(state) {}
    host::Simulator& simulator() override { return model_; }
    std::string model() const override { return "aircraft model"; }
    std::vector<std::string> states() const override { return aircraft_model::AircraftModel::states(); }
    std::string state() const override { return state_; }
    void reset(std::string_view state) override {
        // The model starts first: if it throws, for instance, state_ still holds the previous
        // name.
        model_.start(state);
        state_ = state;
    }

private:
    aircraft_model::AircraftModel model_;
    std::string state_;
};

// A running FlightGear, linked on loopback; its state is the link's: waiting for the
// first record, live, or stale (the last good values stay in place).
class FlightGear final : public ServedSimulator {
public:
    explicit FlightGear(host::TokenStore& tokens) : link_(flightgear_link::make_flightgear_link(tokens)) {}
    host::Simulator& simulator() override { return *link_; }
    std::string model() const override { return "FlightGear"; }
    std::vector<std::string> states() const override { return {"flightgear"}; }
    std::string state() const override {
        switch (link_->status().state) {
            case flightgear_link::LinkStatus::State::Waiting: return "waiting for FlightGear";
            case flightgear_link::LinkStatus::State::Live: return "live";
            case flightgear_link::LinkStatus::State::Stale: return "stale: no record for 2 s";
        }
        // Reached only when the status holds none of the three values above.
        return "";
    }
    void reset(std::string_view) override {
        throw std::runtime_error("FlightGear is reset in FlightGear (scripts/flightgear --state ...)");
    }

private:
    std::unique_ptr<flightgear_link::FlightGearLink> link_;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    // The separator goes in only once there is text before it: {"a", "b"} gives "a, b", and an
    // empty list gives an empty string.
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

// The names make_simulator() accepts, also quoted in its error message; a name added there has to
// be added here too.
std::vector<std::string> simulator_names() {
    std::vector<std::string> names = aircraft_model::AircraftModel::states();
    names.emplace_back("flightgear");
    names.emplace_back("tokens");
    return names;
}

std::unique_ptr<ServedSimulator> make_simulator(std::string_view name, host::TokenStore& tokens) {
    // The two fixed names are tested before the model's states, so they would win over a model
    // state of the same name. Matching is exact, case included.
    if (name == "tokens") return std::make_unique<Tokens>(tokens);
    if (name == "flightgear") return std::make_unique<FlightGear>(tokens);
    for (const std::string& state : aircraft_model::AircraftModel::states())
        if (name == state) return std::make_unique<Aircraft>(tokens, state);
    throw std::runtime_error("unknown simulator '" + std::string(name) + "' (there are: " + joined(simulator_names()) +
                             ")");
}

}  // namespace server
