/*
 * Keeps the aircraft's state and the token store in step, in both directions. Each slot is paired
 * with the value last written to it, so a differing value marks a write from outside. Such writes
 * are taken into the state before an event, a control, a save or a step acts on it, and publishing
 * then overwrites the slots from the state. Starting and restoring build a complete new state
 * aside and swap it in only at the end.
 */
#include "aircraft_model/aircraft_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "events.h"
#include "initial_states.h"
#include "navdata.h"
#include "saved.h"
#include "state.h"
#include "systems.h"
#include "tokens.h"

namespace aircraft_model {

// The store's slots of the model's tokens, and what the model last wrote into each, by
// which a write from outside shows.
struct AircraftModel::Published {
    // The token pointers refer into the token tables, so those tables must stay in place as long
    // as the model.
    struct Number {
        const NumberToken* token;
        host::TokenSlot* slot;
        double value;
    };
    struct Packed {
        const PackedToken* token;
        host::TokenSlot* slot;
        std::uint32_t value;
    };
    struct Text {
        const TextToken* token;
        host::TokenSlot* slot;
    };
    std::vector<Number> numbers;
    std::vector<Packed> packed;
    std::vector<Text> texts;
};

// The zeros recorded here are never compared with the store, because start() publishes before
// anything takes writes. Whatever the store held in these slots is overwritten, except that the
// tick count is carried over.
AircraftModel::AircraftModel(host::TokenStore& tokens, std::string_view state)
    : tokens_(tokens), state_(std::make_unique<State>()), published_(std::make_unique<Published>()) {
    for (const NumberToken& t : number_tokens()) published_->numbers.push_back({&t, tokens_.writable_slot(t.id), 0});
    for (const PackedToken& t : packed_tokens()) published_->packed.push_back({&t, tokens_.writable_slot(t.id), 0});
    for (const TextToken& t : text_tokens()) published_->texts.push_back({&t, tokens_.writable_slot(t.id)});
    start(state);
}

// Defined here, where State and Published are complete types, as the unique_ptr members need for
// deletion.
AircraftModel::~AircraftModel() = default;

std::vector<std::string> AircraftModel::states() {
    std::vector<std::string> names;
    for (const InitialState& s : initial_states()) names.emplace_back(s.name);
    return names;
}

AircraftModel& AircraftModel::start(std::string_view name) {
    const InitialState* initial = initial_state(name);
    if (!initial) {
        std::string known;
        for (const std::string& n : states()) known += (known.empty() ? "" : " or ") + n;
        throw std::runtime_error("unknown initial state '" + std::string(name) + "' (expected " + known + ")");
    }
    // Built aside, so that an exception on the way leaves the present flight untouched.
    State fresh;
    initial->make(fresh);
    settle(fresh);
    // The tick is read back from the store, not from the old state, so it also carries on from a
    // store that was already running.
    fresh.tick = tokens_.number(frame::tok::TICK);
    *state_ = fresh;
    publish();
    return *this;
}

Quantities AircraftModel::save() {
    take_writes();
    return saved(*state_);
}

AircraftModel& AircraftModel::restore(const Quantities& quantities) {
    State flight;
    initial_state("cold-and-dark")->make(flight);
    // Qualified because the member function of the same name would hide the free one.
    aircraft_model::restore(flight, quantities);
    Flight& f = flight.flight;
    f.altitude = std::clamp(f.altitude, navdata::HOME.elevation, CEILING);
    // A saved altitude at or below the field was raised to its elevation above, so it counts as on
    // the ground whatever the saved flag says.
    f.on_ground = f.on_ground || f.altitude <= navdata::HOME.elevation;
    flight.tick = tokens_.number(frame::tok::TICK);
    // The saved quantities leave out what follows from them, so it is derived again before
    // publish() reads the state.
    derive_air_data(flight);
    step_navigation(flight);
    step_warnings(flight);
    *state_ = flight;
    publish();
    return *this;
}

void AircraftModel::set_wind(double from_degrees, double knots) {
    if (!std::isfinite(from_degrees) || !std::isfinite(knots)) return;
    // The second fmod brings negative directions into 0 to 360: -90 becomes 270, and 450 becomes
    // 90.
    state_->flight.wind_from = std::fmod(std::fmod(from_degrees, 360.0) + 360.0, 360.0);
    state_->flight.wind_speed = std::clamp(knots, 0.0, 200.0) * 1852 / 3600;
}

const host::TokenSlot* AircraftModel::slot(std::uint32_t token) { return tokens_.slot(token); }

void AircraftModel::key_event(const host::KeyEvent& event) {
    // Pending writes go in first, so the event acts on the newest values. Its result reaches the
    // store with the next publish().
    take_writes();
    if (const EventEffect* effect = event_effect(event.id)) effect->act(*state_, event.value);
}

void AircraftModel::control(host::FlightControl control, double value) {
    if (!std::isfinite(value)) return;
    const host::FlightControlInfo& info = host::flight_control_info(control);
    value = std::clamp(value, info.low, info.high);
    // An older write still waiting in the store would otherwise be taken at the next step and
    // override this newer control.
    take_writes();
    State& s = *state_;
    Controls& c = s.controls;
    switch (control) {
        case host::FlightControl::Pitch: c.pitch = value; break;
        case host::FlightControl::Roll: c.roll = value; break;
        case host::FlightControl::Yaw: c.yaw = value; break;
        case host::FlightControl::PitchTrim: s.surfaces.pitch_trim = value * PITCH_TRIM_LIMIT; break;
        case host::FlightControl::BrakeLeft: c.brake_left = value; break;
        case host::FlightControl::BrakeRight: c.brake_right = value; break;
        case host::FlightControl::Thrust:
            for (Engine& e : s.engines) e.lever = value * LEVER_FULL;
            break;
        case host::FlightControl::Steering: c.steering = value; break;
    }
}

void AircraftModel::panel_systems(const host::PanelSystems& systems) { state_->apu.available = systems.apu_available; }

void AircraftModel::advance_tick() {
    take_writes();
    step(*state_);
    publish();
}

// Numbers without a write function are skipped, and the next publish() replaces what was written
// there.
void AircraftModel::take_writes() {
    for (Published::Number& n : published_->numbers) {
        const double written = n.slot->value.number;
        if (written == n.value || !n.token->write) continue;
        // Recorded even if rejected below, so that one write is not applied again before the next
        // publish().
        n.value = written;
        if (std::isfinite(written)) n.token->write(*state_, std::clamp(written, n.token->low, n.token->high));
    }
    for (Published::Packed& p : published_->packed) {
        const std::uint32_t written = p.slot->value.packed;
        if (written == p.value) continue;
        p.value = written;
        if (p.token->valid(*state_, written)) state_->radios.*(p.token->word) = written;
    }
}

void AircraftModel::publish() {
    const State& s = *state_;
    for (Published::Number& n : published_->numbers) n.slot->value.number = n.value = n.token->read(s);
    for (Published::Packed& p : published_->packed) {
        p.slot->value = {};
        p.slot->value.packed = p.value = s.radios.*(p.token->word);
    }
    for (Published::Text& t : published_->texts) {
        const char* text = t.token->read(s);
        if (t.slot->text != text) t.slot->text.assign(text);
        // Set every time, since assigning the text may have moved the string's buffer.
        t.slot->value.text = t.slot->text.c_str();
    }
}

}  // namespace aircraft_model
