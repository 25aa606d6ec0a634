// The registry's entries: the aircraft model, a running FlightGear, a recording of it and
// the bare token store, each behind the host's Simulator interface.
#include "simulators/registry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "aircraft_model/aircraft_model.h"
#include "host/conventions.h"
#include "saved_flight.h"

namespace simulators {
namespace {

// What a simulation shows of its entry: the entry its state belongs to.
class Listed : public Simulation {
public:
    explicit Listed(std::string_view state) : entry_(entry(state)) {}
    std::string model() const override { return entry_.name; }
    std::vector<std::string> states() const override { return entry_.states; }
    void restart(host::Panel& panel, std::string_view state) override {
        reset(state);
        panel.restart();
    }
    void save(const host::Panel&, const std::filesystem::path&) override {
        throw std::runtime_error("only the aircraft model's flights are saved, not the " + entry_.name + "'s");
    }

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

// The built-in aircraft model, moving the store's tokens; in an initial state or a saved
// flight.
class Aircraft final : public Listed {
public:
    Aircraft(host::TokenStore& tokens, std::string_view state) : Listed(state), model_(tokens) { reset(state); }
    host::Simulator& simulator() override { return model_; }
    std::string state() const override { return state_; }
    std::vector<std::string> states() const override {
        std::vector<std::string> all = Listed::states();
        all.insert(all.end(), flights_.begin(), flights_.end());
        return all;
    }
    void reset(std::string_view state) override {
        if (is_saved_flight(state)) {
            const SavedFlight flight = read_flight(std::string(state));
            model_.restore(flight.aircraft);
            panel_ = flight.panel;
            seen(std::string(state));
        } else {
            model_.start(state);
            panel_.clear();
        }
        state_ = state;
    }
    void restart(host::Panel& panel, std::string_view state) override {
        reset(state);
        panel.restart();
        // The fuel selector comes up at L after every load of its module, and so the feed.
        model_.key_event({frame::evt::FUEL_SELECTOR_LEFT, 0});
        if (panel_.empty()) return;
        // The modules' first draw resets the shared variables: the saved ones come after.
        // The modules' own switches (the fuel pumps, the starter knobs) come up as after
        // every load.
        panel.cycle();
        for (const auto& [name, value] : panel_) panel.set_shared(name, value);
    }
    void save(const host::Panel& panel, const std::filesystem::path& file) override {
        SavedFlight flight{model_.save(), {}};
        for (const host::SharedVariable& v : panel.shared()) flight.panel.emplace_back(v.name, *v.storage);
        write_flight(file, flight);
        seen(file.string());
    }

private:
    void seen(const std::string& flight) {
        if (std::find(flights_.begin(), flights_.end(), flight) == flights_.end()) flights_.push_back(flight);
    }
    aircraft_model::AircraftModel model_;
    std::string state_;
    std::vector<std::pair<std::string, std::int32_t>> panel_;  // the saved flight's switches, if in one
    std::vector<std::string> flights_;                         // the saved flights it has been in or written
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

// A recording of FlightGear played through the link, on the wall clock from the first
// datagram asked for. Its state says whether it plays; once it has ended the link keeps
// the last values (and goes stale). Reset plays it again from the start, or another one.
class Replay final : public Listed {
public:
    Replay(host::TokenStore& tokens, std::string_view name) : Listed(name), tokens_(tokens) { reset(name); }
    host::Simulator& simulator() override { return *link_; }
    std::string state() const override {
        return (replay_->ended() ? "ended: " : "playing ") + std::filesystem::path(file_).filename().string();
    }
    void reset(std::string_view name) override {
        const std::size_t colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) != file_) {
            const std::string file(name.substr(colon + 1));
            auto transport = std::make_unique<flightgear_link::ReplayTransport>(flightgear_link::read_recording(file),
                                                                                [this] { return seconds(); });
            replay_ = transport.get();
            link_ = std::make_unique<flightgear_link::FlightGearLink>(tokens_, std::move(transport));
            file_ = file;
        } else if (name != "replay" && name != "replay:" + file_) {
            throw std::runtime_error("a replay resets to replay or replay:FILE");
        }
        replay_->restart();
        start_.reset();
    }

private:
    double seconds() {
        const auto now = std::chrono::steady_clock::now();
        if (!start_) start_ = now;
        return std::chrono::duration<double>(now - *start_).count();
    }
    host::TokenStore& tokens_;
    std::string file_;
    flightgear_link::ReplayTransport* replay_ = nullptr;  // the link's
    std::unique_ptr<flightgear_link::FlightGearLink> link_;
    std::optional<std::chrono::steady_clock::time_point> start_;
};

// A simulator on the wall clock, ticked no sooner than one panel cycle after the last
// tick, so that a script's `tick n` takes n/18 s as the panel would live.
class WallClock final : public host::Simulator {
public:
    explicit WallClock(host::Simulator& inner) : inner_(inner) {}
    const host::TokenSlot* slot(std::uint32_t token) override { return inner_.slot(token); }
    void key_event(const host::KeyEvent& event) override { inner_.key_event(event); }
    void control(host::FlightControl control, double value) override { inner_.control(control, value); }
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
        {"FlightGear recording",
         {"replay"},
         Pacing::RealTime,
         [](host::TokenStore& tokens, std::string_view name, const Options&) -> std::unique_ptr<Simulation> {
             return std::make_unique<Replay>(tokens, name);
         },
         "FILE"},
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
    for (const Entry& e : entries())
        for (const std::string& state : e.states) all.push_back(e.argument.empty() ? state : state + ":" + e.argument);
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
        return std::runtime_error("--sim " + name + ": " + why +
                                  " (flightgear[:HOST[:OUT,IN]], e.g. flightgear:127.0.0.1:5500,5501)");
    };
    const std::size_t colon = spec.find(':');
    const std::string host = spec.substr(0, colon);
    flightgear_link::LinkOptions link = options.flightgear;
    int a = 0, b = 0, c = 0, d = 0;
    char end = 0;
    if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &end) != 4 || std::min({a, b, c, d}) < 0 ||
        std::max({a, b, c, d}) > 255)
        throw bad("'" + host + "' is no IPv4 address");
    const bool loopback = a == 127;
    if (!loopback && !allow_remote)
        throw bad(host +
                  " is not this machine: anyone who reaches the link's ports could feed the panel or fly the "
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
    if (is_saved_flight(name)) return entries().front();
    const std::size_t colon = name.find(':');
    for (const Entry& e : entries()) {
        const bool argument = colon != std::string_view::npos && colon + 1 < name.size();
        const std::string_view state = argument ? name.substr(0, colon) : name;
        if (argument == !e.argument.empty() && std::find(e.states.begin(), e.states.end(), state) != e.states.end())
            return e;
    }
    throw std::runtime_error("unknown simulator '" + std::string(name) + "' (expected " + listed() + ")");
}

std::unique_ptr<Simulation> make(std::string_view name, host::TokenStore& tokens, const Options& options) {
    return entry(name).make(tokens, name, options);
}

ScriptSimulators::ScriptSimulators(host::TokenStore& tokens, Options options)
    : tokens_(tokens), options_(std::move(options)) {}

ScriptSimulators::~ScriptSimulators() = default;

host::Simulator& ScriptSimulators::choose(std::string_view name, host::Panel* panel) {
    const Entry& chosen = entry(name);
    auto made = std::find_if(made_.begin(), made_.end(), [&](const Made& m) { return m.entry == &chosen; });
    if (made == made_.end()) {
        Made m{&chosen, chosen.make(tokens_, name, options_), nullptr};
        if (chosen.pacing == Pacing::RealTime) m.paced = std::make_unique<WallClock>(m.simulation->simulator());
        made = made_.insert(made_.end(), std::move(m));
    } else if ((chosen.states.size() > 1 || !chosen.argument.empty()) && !(is_saved_flight(name) && panel)) {
        made->simulation->reset(name);
    }
    chosen_ = made->simulation.get();
    host::Simulator& simulator = made->paced ? *made->paced : made->simulation->simulator();
    if (is_saved_flight(name) && panel) {
        panel->set_simulator(simulator);
        made->simulation->restart(*panel, name);
    }
    return simulator;
}

void ScriptSimulators::save(const host::Panel& panel, const std::filesystem::path& file) {
    if (!chosen_) throw std::runtime_error("no simulator behind the panel to save (sim cold-and-dark, for one)");
    chosen_->save(panel, file);
}

}  // namespace simulators
