// The registry's entries: the aircraft model, a running FlightGear and the bare token
// store, each behind the host's Simulator interface.
#include "simulators/registry.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "aircraft_model/aircraft_model.h"
#include "host/conventions.h"

namespace simulators {
namespace {

// What a simulation shows of its entry: the entry its state belongs to.
class Listed : public Simulation {
public:
    explicit Listed(std::string_view state) : entry_(entry(state)) {}
    std::string model() const override { return entry_.name; }
    std::vector<std::string> states() const override { return entry_.states; }

private:
    const Entry& entry_;
};

// The bare token store: nothing moves but what is written into it.
class Tokens final : public Listed {
public:
    explicit Tokens(host::TokenStore& tokens) : Listed("tokens"), tokens_(tokens) {}
    host::Simulator& simulator() override { return tokens_; }
    std::string state() const override { return "tokens"; }
    void reset(std::string_view state) override {
        if (state != "tokens") throw std::runtime_error("the token store has one state: tokens");
    }

private:
    host::TokenStore& tokens_;
};

// The built-in aircraft model, moving the store's tokens.
class Aircraft final : public Listed {
public:
    Aircraft(host::TokenStore& tokens, std::string_view state) : Listed(state), model_(tokens, state), state_(state) {}
    host::Simulator& simulator() override { return model_; }
    std::string state() const override { return state_; }
    void reset(std::string_view state) override {
        model_.start(state);
        state_ = state;
    }

private:
    aircraft_model::AircraftModel model_;
    std::string state_;
};

// A running FlightGear, linked once its first good record has come (or at once, when there
// is no wait); its state is the link's: waiting, live, or stale (the last good values stay
// in place).
class FlightGear final : public Listed {
public:
    FlightGear(host::TokenStore& tokens, const Options& options)
        : Listed("flightgear"), link_(flightgear_link::make_flightgear_link(tokens, options.flightgear)) {
        if (options.first_record_wait <= std::chrono::milliseconds::zero()) return;
        const auto give_up = std::chrono::steady_clock::now() + options.first_record_wait;
        for (link_->poll(); link_->status().state != flightgear_link::LinkStatus::State::Live; link_->poll()) {
            if (std::chrono::steady_clock::now() >= give_up) {
                std::ostringstream what;
                what << "no record from FlightGear on " << options.flightgear.bind_address << ":"
                     << options.flightgear.record_port << " within "
                     << std::chrono::duration<double>(options.first_record_wait).count()
                     << " s (start it with scripts/flightgear --headless)";
                throw std::runtime_error(what.str());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    host::Simulator& simulator() override { return *link_; }
    // A paused panel runs no cycles: the records are taken here too, so that the state
    // shown is FlightGear's now.
    std::string state() const override {
        link_->poll();
        const flightgear_link::LinkStatus s = link_->status();
        switch (s.state) {
            case flightgear_link::LinkStatus::State::Waiting: return "waiting for FlightGear";
            case flightgear_link::LinkStatus::State::Live: return s.frozen ? "flightgear (frozen)" : "flightgear";
            case flightgear_link::LinkStatus::State::Stale: return "stale: no record for 2 s";
            case flightgear_link::LinkStatus::State::Crashed: return "crashed (FlightGear)";
        }
        return "";
    }
    bool current() const override { return link_->status().state == flightgear_link::LinkStatus::State::Live; }
    void pause(bool on) override { link_->freeze(on); }
    // To the start FlightGear was given (scripts/flightgear --state, --airport).
    void reset(std::string_view) override { link_->reset_flightgear(); }

private:
    std::unique_ptr<flightgear_link::FlightGearLink> link_;
};

// A simulator on the wall clock, ticked no sooner than one panel cycle after the last
// tick, so that a script's `tick n` takes n/18 s as the panel would live.
class WallClock final : public host::Simulator {
public:
    explicit WallClock(host::Simulator& inner) : inner_(inner) {}
    const host::TokenSlot* slot(std::uint32_t token) override { return inner_.slot(token); }
    void key_event(const host::KeyEvent& event) override { inner_.key_event(event); }
    void control(host::Control control, double value) override { inner_.control(control, value); }
    void panel_systems(const host::PanelSystems& systems) override { inner_.panel_systems(systems); }
    void advance_tick() override {
        const auto now = std::chrono::steady_clock::now();
        if (next_ > now) std::this_thread::sleep_until(next_);
        next_ = std::max(now, next_) + CYCLE;
        inner_.advance_tick();
    }

private:
    static constexpr std::chrono::nanoseconds CYCLE{1'000'000'000 / host::CYCLES_PER_SECOND};
    host::Simulator& inner_;
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {"aircraft model", aircraft_model::AircraftModel::states(), Pacing::Ticks,
         [](host::TokenStore& tokens, std::string_view state, const Options&) -> std::unique_ptr<Simulation> {
             return std::make_unique<Aircraft>(tokens, state);
         }},
        {"FlightGear",
         {"flightgear"},
         Pacing::RealTime,
         [](host::TokenStore& tokens, std::string_view, const Options& options) -> std::unique_ptr<Simulation> {
             return std::make_unique<FlightGear>(tokens, options);
         }},
        {"token store",
         {"tokens"},
         Pacing::Ticks,
         [](host::TokenStore& tokens, std::string_view, const Options&) -> std::unique_ptr<Simulation> {
             return std::make_unique<Tokens>(tokens);
         }},
    };
    return table;
}

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const Entry& e : entries()) all.insert(all.end(), e.states.begin(), e.states.end());
    return all;
}

std::string listed() {
    const std::vector<std::string> all = names();
    std::string text;
    for (std::size_t i = 0; i < all.size(); ++i) text += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i];
    return text;
}

void parse_flightgear_address(std::string& name, Options& options, bool allow_remote) {
    constexpr std::string_view PREFIX = "flightgear:";
    if (!std::string_view(name).starts_with(PREFIX)) return;
    const std::string spec = name.substr(PREFIX.size());
    const auto bad = [&](const std::string& why) {
        return std::runtime_error("--sim " + name + ": " + why + " (flightgear[:HOST[:OUT,IN]], e.g. flightgear:127.0.0.1:5500,5501)");
    };
    const std::size_t colon = spec.find(':');
    const std::string host = spec.substr(0, colon);
    flightgear_link::LinkOptions link = options.flightgear;
    int a = 0, b = 0, c = 0, d = 0;
    char end = 0;
    if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &end) != 4 ||
        std::min({a, b, c, d}) < 0 || std::max({a, b, c, d}) > 255)
        throw bad("'" + host + "' is no IPv4 address");
    const bool loopback = a == 127;
    if (!loopback && !allow_remote)
        throw bad(host + " is not this machine: anyone who reaches the link's ports could feed the panel or fly the "
                  "aircraft; add --allow-remote-flightgear to mean it");
    link.flightgear_address = host;
    link.bind_address = loopback ? "127.0.0.1" : "0.0.0.0";
    if (colon != std::string::npos) {
        unsigned out = 0, in = 0;
        const std::string ports = spec.substr(colon + 1);
        if (std::sscanf(ports.c_str(), "%u,%u%c", &out, &in, &end) != 2 || out == 0 || in == 0 || out > 65535 ||
            in > 65535 || out == in)
            throw bad("'" + ports + "' is not two different ports OUT,IN");
        link.record_port = static_cast<std::uint16_t>(out);
        link.command_port = static_cast<std::uint16_t>(in);
    }
    options.flightgear = link;
    name = "flightgear";
}

const Entry& entry(std::string_view name) {
    for (const Entry& e : entries())
        if (std::find(e.states.begin(), e.states.end(), name) != e.states.end()) return e;
    throw std::runtime_error("unknown simulator '" + std::string(name) + "' (expected " + listed() + ")");
}

std::unique_ptr<Simulation> make(std::string_view name, host::TokenStore& tokens, const Options& options) {
    return entry(name).make(tokens, name, options);
}

ScriptSimulators::ScriptSimulators(host::TokenStore& tokens, Options options)
    : tokens_(tokens), options_(std::move(options)) {}

ScriptSimulators::~ScriptSimulators() = default;

host::Simulator& ScriptSimulators::choose(std::string_view name) {
    const Entry& chosen = entry(name);
    auto made = std::find_if(made_.begin(), made_.end(), [&](const Made& m) { return m.entry == &chosen; });
    if (made == made_.end()) {
        Made m{&chosen, chosen.make(tokens_, name, options_), nullptr};
        if (chosen.pacing == Pacing::RealTime) m.paced = std::make_unique<WallClock>(m.simulation->simulator());
        made = made_.insert(made_.end(), std::move(m));
    } else if (chosen.states.size() > 1) {
        made->simulation->reset(name);
    }
    return made->paced ? *made->paced : made->simulation->simulator();
}

}  // namespace simulators
