#pragma once
// The model over a token store of its own, driven as a panel drives it: key events,
// then a step per tick; read back through the tokens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "aircraft_model/aircraft_model.h"
#include "frame/catalogue.h"
#include "state.h"

namespace model_test {

namespace tok = frame::tok;
namespace evt = frame::evt;

inline constexpr int TICKS_PER_SECOND = 18;

struct Rig {
    explicit Rig(std::string_view state = "cold-and-dark") : model(tokens, state) {}

    void send(std::uint32_t event, std::uint32_t value = 0) { model.key_event({event, value}); }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) model.advance_tick();
    }
    void seconds(double s) { tick(static_cast<int>(s * TICKS_PER_SECOND + 0.5)); }
    // One event, then the step that acts on it.
    void press(std::uint32_t event, std::uint32_t value = 0) {
        send(event, value);
        tick();
    }

    double number(std::uint32_t token) const { return tokens.number(token); }
    std::uint32_t packed(std::uint32_t token) { return tokens.slot(token)->value.packed; }
    std::string text(std::uint32_t token) { return tokens.slot(token)->value.text; }
    void write(std::uint32_t token, double value) { tokens.set_number(token, value); }
    void write_packed(std::uint32_t token, std::uint32_t value) { tokens.set_packed(token, value); }
    const aircraft_model::State& state() const { return model.state(); }

    // Cold and dark, then the battery on and both engines started to idle with their
    // generators on line: the aircraft ready to taxi.
    void start_engines() {
        press(evt::MASTER_BATTERY_TOGGLE);
        press(evt::ENG1_FUEL_VALVE);
        press(evt::ENG2_FUEL_VALVE);
        start(0, 60);
        start(1, 60);
        press(evt::GENERATOR1_TOGGLE);
        press(evt::GENERATOR2_TOGGLE);
    }
    // Turns an engine's start knob to START for that many seconds: as the knob does, the
    // starter event at every cycle while N2 is below 24, until N2 first passes 24.
    // `each_tick` sees the rig after every tick.
    template <class EachTick>
    void start(int engine, double seconds, EachTick each_tick) {
        const std::uint32_t n2 = engine == 0 ? tok::N2_ENG1 : tok::N2_ENG2;
        bool turned = true;
        for (int i = 0; i < seconds * TICKS_PER_SECOND; ++i) {
            if (number(n2) > 24) turned = false;
            if (turned && number(n2) < 24) send(engine == 0 ? evt::ENG1_STARTER : evt::ENG2_STARTER);
            tick();
            each_tick(*this);
        }
    }
    void start(int engine, double seconds) {
        start(engine, seconds, [](const Rig&) {});
    }

    host::TokenStore tokens;
    aircraft_model::AircraftModel model;
};

inline double celsius(double rankine) { return rankine / 1.8 - 273.15; }

}  // namespace model_test
