#pragma once
// The built-in aircraft model: the systems of a twin-engine regional jet with simple
// point-mass flight, deterministic, one step per panel cycle (one tick, 1/18 s).
//
// It serves and moves the tokens of a TokenStore, so that it can take the store's place
// behind a panel that is already running. A token written into the store between two
// steps (by a script or a test) sets the model's quantity behind it at the next event or
// step; the model ignores a write it cannot take (not finite, a packed word that is no
// frequency of the radio) and clamps one outside the token's range. Tokens the model
// derives from others (deviations, bus voltages, warnings) take a write only until the
// next step derives them again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/simulator.h"

namespace aircraft_model {

struct State;

class AircraftModel final : public host::Simulator {
public:
    // `tokens` must outlive the model. Starts in the named initial state (see start()),
    // writing it into the store.
    explicit AircraftModel(host::TokenStore& tokens, std::string_view state = "cold-and-dark");
    ~AircraftModel() override;
    AircraftModel(const AircraftModel&) = delete;
    AircraftModel& operator=(const AircraftModel&) = delete;

    // Puts the aircraft in a named initial state; the tick counter runs on. Throws
    // std::runtime_error naming the states there are.
    AircraftModel& start(std::string_view state);
    static std::vector<std::string> states();

    // Calm unless set.
    void set_wind(double from_degrees, double knots);

    const host::TokenSlot* slot(std::uint32_t token) override;
    void key_event(const host::KeyEvent& event) override;
    void advance_tick() override;

    // The model's own quantities, for its tests.
    const State& state() const { return *state_; }

private:
    struct Published;
    void take_writes();
    void publish();

    host::TokenStore& tokens_;
    std::unique_ptr<State> state_;
    std::unique_ptr<Published> published_;
};

}  // namespace aircraft_model
