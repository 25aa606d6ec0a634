#pragma once
// The simulators a panel can run against, chosen by name: one table that `panelhost run`,
// `panelhost serve` and the script verb `sim` share, and that their help texts list. Each
// entry is one simulator: its name, its initial states (the names that choose it), how it
// is made over the token store, and how its ticks are paced.
//
// FlightGear is made once its first good record has come, up to a minute after the link
// opens (`panelhost run` and `sim`); the live cockpit makes it at once and shows the link's
// state. It runs on the wall clock, so a script's ticks behind it take a panel cycle each;
// the live cockpit's cycle is real time whatever runs behind it. A recording of FlightGear
// (`replay:FILE`, made by `panelhost record`) plays through the same link on the wall
// clock from its first record, so that the panel sees what it saw.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flightgear_link/link.h"
#include "host/simulator.h"
#include "simulators/simulation.h"

namespace simulators {

enum class Pacing {
    Ticks,     // as fast as ticks come: `tick 1000` in a script runs at once
    RealTime,  // a tick no sooner than one panel cycle (1/18 s) after the last
};

struct Options {
    flightgear_link::LinkOptions flightgear;  // where FlightGear's records come from and its commands go
    // How long making FlightGear waits for its first good record; zero makes it at once, and
    // its state tells when the records come (the live cockpit shows it in its status strip).
    std::chrono::milliseconds first_record_wait{60'000};
};

struct Entry {
    std::string name;                 // as the status strip shows it: "aircraft model"
    std::vector<std::string> states;  // its initial states, which are the names that choose it
    Pacing pacing;
    // The simulator in one of its states over `tokens`, which must outlive it. Throws
    // std::runtime_error (FlightGear: naming its address when no record comes).
    std::function<std::unique_ptr<Simulation>(host::TokenStore& tokens, std::string_view state, const Options&)> make;
    // Non-empty: the entry's one state takes an argument, written "<state>:<argument>"
    // ("replay:FILE"), and only that spelling chooses it.
    std::string argument{};
};

// Every entry, in the order the help texts list them.
const std::vector<Entry>& entries();
// Saved flights: TOML files of the aircraft model's quantities ([aircraft.<system>]) and
// the panel's shared variables ([panel]). A name ending in ".toml" is a saved flight's
// file wherever a simulator is chosen by name; it chooses the aircraft model.
bool is_saved_flight(std::string_view name);

// The names `--sim` and `sim` take: every entry's states, in order ("replay:FILE" for
// one that takes an argument).
std::vector<std::string> names();
// The same as help texts and errors write them: "cold-and-dark, cruise, ..., tokens or replay:FILE".
std::string listed();
inline constexpr std::string_view DEFAULT = "cold-and-dark";

// A FlightGear elsewhere, as `--sim` writes it: "flightgear[:HOST[:OUT,IN]]", HOST
// FlightGear's IPv4 address (commands go there, records are taken from it alone), OUT the
// port its records come to, IN the port it reads commands on. The name without the
// address part (`flightgear`) into `name`, the link's addresses into `options`. Loopback
// unless `allow_remote`: anyone who reaches the ports could feed the panel or fly the
// aircraft. Throws std::runtime_error saying what is wrong; a name of another simulator
// is left as it is.
void parse_flightgear_address(std::string& name, Options& options, bool allow_remote);

// The entry a name chooses; throws std::runtime_error naming the names there are.
const Entry& entry(std::string_view name);
// The simulator a name chooses, made over `tokens`; throws std::runtime_error.
std::unique_ptr<Simulation> make(std::string_view name, host::TokenStore& tokens, const Options& options = {});

// The simulators a script's `sim` puts behind its panel, all over one token store (which
// must outlive them): each made when first chosen and then kept, so that a script can go
// from the model to FlightGear and back on one link. Their ticks are paced as their
// entries say.
class ScriptSimulators {
public:
    explicit ScriptSimulators(host::TokenStore& tokens, Options options = {});
    ~ScriptSimulators();
    ScriptSimulators(const ScriptSimulators&) = delete;
    ScriptSimulators& operator=(const ScriptSimulators&) = delete;

    // The simulator `name` chooses, for the panel: made when it is not yet, else restarted
    // in that state (one of a single state runs on as it is). A saved flight's file is the
    // aircraft model in that flight: put behind `panel`, which restarts in it with its
    // switches. Throws std::runtime_error.
    host::Simulator& choose(std::string_view name, host::Panel* panel = nullptr);
    // Saves the flight of the simulator chosen last, with the panel's switches.
    void save(const host::Panel& panel, const std::filesystem::path& file);

private:
    struct Made {
        const Entry* entry;
        std::unique_ptr<Simulation> simulation;
        std::unique_ptr<host::Simulator> paced;  // on the wall clock, for a real-time entry
    };
    host::TokenStore& tokens_;
    Options options_;
    std::vector<Made> made_;
    Simulation* chosen_ = nullptr;
};

}  // namespace simulators
