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
//
// What it leaves out, by system:
//   - World: flat ground at the home airport's elevation everywhere, a standard day,
//     calm air unless set_wind(), no magnetic variation (the compass card only lags).
//     The aircraft parks on the runway 27 threshold and goes where it is steered.
//   - Flight: a point mass with a pitch and a roll attitude, flown by the flight controls
//     (control()) or the autopilot: the stick commands pitch and roll rates, the aircraft
//     returns to the incidence its pitch trim sets and rolls off slowly when banked, and
//     the wing stalls past its greatest lift. No sideslip, no ground effect, no flare
//     help: touchdown happens at any vertical speed, gear down or not, and is kept.
//   - Engines: the starters turn on APU bleed air, or electrically on the main bus. An
//     engine lights at 20 % N2 with its valve open and fuel in its tank, then runs up to
//     idle by itself; one windmilling past 20 % with fuel relights.
//   - Electrics: one main bus, the battery, two engine generators and the APU's; the APU
//     itself runs on the panel (its knob and start), which tells the model when it is
//     available (panel_systems()); it burns no fuel. The fuel pumps are the panel's own. Fuel: three
//     tanks without crossfeed; ALL feeds the centre tank first.
//   - Radios tune by the rules the simulators share (radio/radio.h), with or without
//     power; the receivers and the GPS need the bus. Stations reach to their range or the
//     radio horizon, without errors; the bearing pointers park at 90 degrees without a
//     station. The flight plan is fixed.
//   - Autopilot: engages only in the air; lets go at touchdown and when the pilot pushes
//     the stick hard. ALT approaches the selected altitude at the selected vertical speed
//     (500 ft/min at least); without ALT it flies the selected vertical speed and
//     captures the selected altitude. The autothrottle is engaged with SPD or MAC.
//   - Trims: the pitch trim is the pilot's (control pitch_trim) and the engaged
//     autopilot's; roll and yaw trims follow the flight. Warnings: 1 low oil pressure on
//     a running engine, 2 low fuel in a wing tank, 3 configuration (take-off thrust on
//     the ground with the parking brake set, the flaps up or the spoilers out; landing
//     flaps in the air with the gear not down), 4 speed: overspeed (320 knots, Mach
//     0.78, 230 knots with flaps) or the stall's buffet.
//   - The clock's lower window shows the day of the month; its buttons step the local
//     time by an hour.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/simulator.h"

namespace aircraft_model {

struct State;

// A saved flight's quantities, each by its name ("flight.latitude"), in the model's units.
using Quantities = std::vector<std::pair<std::string, double>>;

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

    // Every quantity the aircraft cannot derive from the others, for a saved flight; and
    // the aircraft put in a saved flight: cold and dark but for the quantities given, the
    // tick counter running on. Throws std::runtime_error for a name or value it cannot take,
    // leaving the aircraft as it was.
    Quantities save();
    AircraftModel& restore(const Quantities& quantities);

    // Calm unless set.
    void set_wind(double from_degrees, double knots);

    const host::TokenSlot* slot(std::uint32_t token) override;
    void key_event(const host::KeyEvent& event) override;
    void advance_tick() override;
    // Thrust moves both levers and pitch_trim the trim when set; the others act at every
    // step while they hold.
    void control(host::FlightControl control, double value) override;
    void panel_systems(const host::PanelSystems& systems) override;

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
