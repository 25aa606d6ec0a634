// The simulator registry: its names, each state made over the token store, FlightGear's
// first record, the pacing of each entry, and the script verb `sim` and `serve --sim`
// taking the same names.
#include "simulators/registry.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "frame/catalogue.h"
#include "host/panel.h"
#include "host/script.h"
#include "records.h"

namespace {

namespace tok = frame::tok;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string UNKNOWN =
    "unknown simulator 'hangar' (expected cold-and-dark, cruise, flightgear, replay:FILE or tokens)";
const std::string APPROACH = FLIGHTGEAR_RECORDINGS_DIR "/approach.fgrec";

// A UDP socket on loopback, on a port of its own.
struct Socket {
    Socket() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("no loopback socket");
        port = ntohs(a.sin_port);
    }
    ~Socket() { close(fd); }
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    std::uint16_t port = 0;
};

// FlightGear as the link sees it, on ports of the test's own: a record every 20 ms to the
// link (good ones, or only those of a FlightGear still starting), and a socket that takes
// the link's commands.
class FakeFlightGear {
public:
    enum class Sends { Good, Initialising, Nothing };
    explicit FakeFlightGear(Sends sends = Sends::Good) {
        {
            const Socket free;  // a free port for the link, given back at once
            options.flightgear.record_port = free.port;
        }
        options.flightgear.command_port = commands_.port;
        options.first_record_wait = 5s;
        if (sends == Sends::Nothing) return;
        const auto record = flightgear_link::testing::record(
            sends == Sends::Good ? std::map<std::string, double>{}
                                 : std::map<std::string, double>{{"/sim/time/elapsed-sec", 0}});
        sender_ = std::jthread([this, record](std::stop_token stop) {
            const Socket out;
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(options.flightgear.record_port);
            while (!stop.stop_requested()) {
                (void)sendto(out.fd, record.data(), record.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                             sizeof to);
                std::this_thread::sleep_for(20ms);
            }
        });
    }
    simulators::Options options;

private:
    Socket commands_;
    std::jthread sender_;
};

TEST(Registry, NamesAreEveryEntrysStatesInOrder) {
    EXPECT_EQ(simulators::names(),
              (std::vector<std::string>{"cold-and-dark", "cruise", "flightgear", "replay:FILE", "tokens"}));
    EXPECT_EQ(simulators::listed(), "cold-and-dark, cruise, flightgear, replay:FILE or tokens");
    EXPECT_EQ(simulators::entry(simulators::DEFAULT).name, "aircraft model");
}

// The model and the token store tick as fast as they are asked; FlightGear runs on the
// wall clock.
TEST(Registry, EachNameChoosesItsEntryAndPacing) {
    using simulators::Pacing;
    const struct {
        const char* name;
        const char* entry;
        Pacing pacing;
    } cases[] = {
        {"cold-and-dark", "aircraft model", Pacing::Ticks},
        {"cruise", "aircraft model", Pacing::Ticks},
        {"flightgear", "FlightGear", Pacing::RealTime},
        {"replay:flight.fgrec", "FlightGear recording", Pacing::RealTime},
        {"tokens", "token store", Pacing::Ticks},
    };
    for (const auto& c : cases) {
        const simulators::Entry& e = simulators::entry(c.name);
        EXPECT_EQ(e.name, c.entry) << c.name;
        EXPECT_EQ(e.pacing, c.pacing) << c.name;
    }
}

TEST(Registry, AnUnknownNameIsRefusedNamingTheChoices) {
    host::TokenStore tokens;
    simulators::ScriptSimulators chosen(tokens);
    for (const auto& refuse : std::vector<std::function<void()>>{
             [] { simulators::entry("hangar"); },
             [&] { simulators::make("hangar", tokens); },
             [&] { chosen.choose("hangar"); },
         }) {
        try {
            refuse();
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), UNKNOWN);
        }
    }
    // An entry's own name chooses nothing: only its states do.
    EXPECT_THROW(simulators::entry("aircraft model"), std::runtime_error);
    EXPECT_THROW(simulators::entry(""), std::runtime_error);
    // A replay is chosen by its state and a file, and only so.
    for (const char* name : {"replay", "replay:", "tokens:x", "FILE"})
        EXPECT_THROW(simulators::entry(name), std::runtime_error) << name;
}

// Every state makes a simulator that can go behind a running panel, shows its entry to
// the status strip and ticks.
TEST(Registry, EachStateIsMadeOverTheTokenStore) {
    const FakeFlightGear flightgear;
    for (std::string name : simulators::names()) {
        if (name == "replay:FILE") name = "replay:" + APPROACH;
        SCOPED_TRACE(name);
        host::TokenStore tokens;
        const auto simulation = simulators::make(name, tokens, flightgear.options);
        host::Panel panel(tokens);
        EXPECT_EQ(simulation->model(), simulators::entry(name).name);
        EXPECT_EQ(simulation->states(), simulators::entry(name).states);
        EXPECT_EQ(simulation->state(), name == "flightgear"         ? "flightgear"
                                       : name.starts_with("replay") ? "playing approach.fgrec"
                                                                    : name);
        ASSERT_NO_THROW(panel.set_simulator(simulation->simulator()));
        const double tick = tokens.number(tok::TICK);
        panel.cycle();
        EXPECT_EQ(tokens.number(tok::TICK), tick + 1);
    }
}

TEST(Registry, ResetGoesBackToAnInitialStateWhereThereIsOne) {
    host::TokenStore tokens;
    const auto model = simulators::make("cruise", tokens);
    model->reset("cold-and-dark");
    EXPECT_EQ(model->state(), "cold-and-dark");
    EXPECT_EQ(tokens.number(tok::AP_ENGAGED), 0);
    EXPECT_THROW(model->reset("hangar"), std::runtime_error);
    EXPECT_EQ(model->state(), "cold-and-dark");

    const auto store = simulators::make("tokens", tokens);
    EXPECT_NO_THROW(store->reset("tokens"));
    EXPECT_THROW(store->reset("cruise"), std::runtime_error);

    const FakeFlightGear flightgear;
    const auto link = simulators::make("flightgear", tokens, flightgear.options);
    EXPECT_NO_THROW(link->reset("flightgear"));  // our aircraft's reset, sent to FlightGear
}

// No good record (none at all, or only those of a FlightGear still starting): the link
// gives up after the wait, naming where it listened.
TEST(Registry, FlightGearIsWaitedForAndNamedWhenItDoesNotCome) {
    for (const auto sends : {FakeFlightGear::Sends::Nothing, FakeFlightGear::Sends::Initialising}) {
        FakeFlightGear flightgear(sends);
        flightgear.options.first_record_wait = 300ms;
        host::TokenStore tokens;
        const auto start = Clock::now();
        try {
            simulators::make("flightgear", tokens, flightgear.options);
            ADD_FAILURE() << "made without a record";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "no record from FlightGear on 127.0.0.1:" +
                                    std::to_string(flightgear.options.flightgear.record_port) +
                                    " within 0.3 s (start it with scripts/flightgear --headless)");
        }
        EXPECT_GE(Clock::now() - start, 300ms);
    }
}

// A recording plays through the link on the wall clock from its first record: the
// approach's first records are there at once, its last ones not yet; it plays again
// from the start on reset. A file that is no recording is refused naming it.
TEST(Registry, AReplayPlaysARecordingThroughTheLink) {
    host::TokenStore tokens;
    const auto replay = simulators::make("replay:" + APPROACH, tokens);
    host::Panel panel(tokens);
    panel.set_simulator(replay->simulator());
    panel.start();
    panel.cycle(3);
    const double altitude = tokens.number(tok::ALTITUDE);
    EXPECT_GT(altitude, 500);
    EXPECT_LT(altitude, 10000);
    EXPECT_EQ(replay->state(), "playing approach.fgrec");
    replay->reset("replay");
    EXPECT_EQ(replay->state(), "playing approach.fgrec");
    EXPECT_THROW(replay->reset("cruise"), std::runtime_error);

    for (const std::string& file : {std::string("/nonexistent.fgrec"), std::string(PANEL_SOURCE_DIR)}) {
        try {
            simulators::make("replay:" + file, tokens);
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(file + ": ")) << e.what();
        }
    }
}

// The live cockpit makes FlightGear at once and shows the link's state: waiting until the
// first good record, live from then on.
TEST(Registry, FlightGearWithoutAWaitIsMadeAtOnceAndWaits) {
    FakeFlightGear flightgear(FakeFlightGear::Sends::Initialising);
    flightgear.options.first_record_wait = 0ms;
    host::TokenStore tokens;
    const auto start = Clock::now();
    const auto simulation = simulators::make("flightgear", tokens, flightgear.options);
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(simulation->state(), "waiting for FlightGear");
}

// A panel on a token store with the simulators a script chooses, as panelhost has it.
struct Scripted : ::testing::Test {
    int run(const std::string& text) {
        host::ScriptHooks hooks;
        hooks.simulator = [this](const std::string& name) -> host::Simulator& { return chosen.choose(name); };
        host::Script script(panel, tokens, ".", out, err, hooks);
        return script.run_text(text, "flight.panel");
    }
    std::string error_of(const std::string& text) {
        try {
            run(text);
        } catch (const host::ScriptError& e) {
            return e.what();
        }
        return "no error";
    }
    double seconds_of(const std::string& text) {
        const auto start = Clock::now();
        EXPECT_EQ(run(text), 0) << text;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    FakeFlightGear flightgear;
    host::TokenStore tokens;
    simulators::ScriptSimulators chosen{tokens, flightgear.options};
    host::Panel panel{tokens};
    std::ostringstream out, err;
};

TEST_F(Scripted, SimPutsTheModelBehindTheTokens) {
    EXPECT_EQ(run("tick 5\nsim cruise\ntick\n"), 0);
    host::Simulator* const model = &panel.simulator();
    EXPECT_NE(model, &tokens);
    EXPECT_EQ(tokens.number(tok::AP_ENGAGED), 1);
    EXPECT_EQ(tokens.number(tok::TICK), 6);  // the tick runs on
    // The same model, restarted; a token line sets its quantity and it moves it from there.
    EXPECT_EQ(run("sim cold-and-dark\ntoken N2_ENG1 40\ntick\n"), 0);
    EXPECT_EQ(&panel.simulator(), model);
    EXPECT_EQ(tokens.number(tok::AP_ENGAGED), 0);
    EXPECT_NEAR(tokens.number(tok::N2_ENG1), 40 * (1 - 1.0 / 90), 1e-9);
    EXPECT_EQ(tokens.number(tok::TICK), 7);
    EXPECT_EQ(run("sim tokens\n"), 0);
    EXPECT_EQ(&panel.simulator(), &tokens);
}

// Behind FlightGear a script's ticks take a panel cycle each; behind the model they run at
// once (90 ticks paced would take 5 s). Going to the model and back keeps the one link,
// whose port a second one could not bind.
TEST_F(Scripted, SimFlightGearPacesTicksOnTheWallClock) {
    EXPECT_GE(seconds_of("sim flightgear\ntick 4\n"), 3.0 / 18);
    host::Simulator* const link = &panel.simulator();
    EXPECT_LT(seconds_of("sim cruise\ntick 90\n"), 2.5);
    EXPECT_GE(seconds_of("sim flightgear\ntick 4\n"), 3.0 / 18);
    EXPECT_EQ(&panel.simulator(), link);
    EXPECT_EQ(tokens.number(tok::TICK), 98);
}

TEST_F(Scripted, ErrorsNameTheFileAndLine) {
    EXPECT_EQ(error_of("tick\nsim hangar\n"), "flight.panel:2: " + UNKNOWN);
    EXPECT_EQ(error_of("sim\n"), "flight.panel:1: usage: sim <name>");
    EXPECT_EQ(error_of("sim cruise extra\n"), "flight.panel:1: usage: sim <name>");
    EXPECT_EQ(&panel.simulator(), &tokens);
}

// What panelhost prints and how it exits, run as a program.
struct Program {
    int status;
    std::string output;  // standard output and error
};
Program panelhost(const std::string& arguments) {
    FILE* pipe = popen((std::string("'") + PANELHOST + "' " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run panelhost");
    Program p{0, {}};
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) p.output.append(buffer, n);
    const int status = pclose(pipe);
    p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return p;
}

// `serve --sim` and a script's `sim` take the registry's names: their help lists them and
// both refuse another name with the registry's error.
TEST(Panelhost, ServeAndScriptsTakeTheRegistrysNames) {
    EXPECT_NE(panelhost("serve --help").output.find("the simulator behind the tokens: " + simulators::listed()),
              std::string::npos);
    EXPECT_NE(panelhost("run --help").output.find("put a simulator behind the tokens: " + simulators::listed()),
              std::string::npos);

    const Program serve = panelhost("serve --port 0 --sim hangar");
    EXPECT_EQ(serve.status, 2);
    EXPECT_EQ(serve.output, UNKNOWN + "\n");

    const std::string script = ::testing::TempDir() + "hangar.panel";
    std::ofstream(script) << "sim hangar\n";
    const Program run = panelhost("run --no-sound '" + script + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, script + ":1: " + UNKNOWN + "\n");
}

TEST(Panelhost, TheReadmeListsTheRegistrysNames) {
    std::ifstream in(std::string(PANEL_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(readme.find("simulators by name: " + simulators::listed() + "."), std::string::npos);
}

// `--sim flightgear:HOST[:OUT,IN]`: the link's addresses, loopback unless asked for.
TEST(Registry, FlightGearAddressIsReadAndAnotherMachineOnlyWhenAskedFor) {
    struct Case {
        std::string spec;
        bool allow_remote;
        bool ok;
        std::string bind = "", to = "";
        std::uint16_t out = 5500, in = 5501;
    } cases[] = {
        {"flightgear", false, true, "127.0.0.1", "127.0.0.1"},
        {"flightgear:127.0.0.2", false, true, "127.0.0.1", "127.0.0.2"},
        {"flightgear:127.0.0.1:6000,6001", false, true, "127.0.0.1", "127.0.0.1", 6000, 6001},
        {"flightgear:192.168.1.20", false, false},
        {"flightgear:192.168.1.20:6000,6001", true, true, "0.0.0.0", "192.168.1.20", 6000, 6001},
        {"flightgear:localhost", false, false},
        {"flightgear:127.0.0.1:6000", false, false},
        {"flightgear:127.0.0.1:6000,6000", false, false},
        {"flightgear:127.0.0.1:0,6001", false, false},
        {"flightgear:127.0.0.1:6000,70000", false, false},
        {"flightgear:256.0.0.1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string name = c.spec;
        simulators::Options options;
        if (!c.ok) {
            EXPECT_THROW(simulators::parse_flightgear_address(name, options, c.allow_remote), std::runtime_error);
            continue;
        }
        ASSERT_NO_THROW(simulators::parse_flightgear_address(name, options, c.allow_remote));
        EXPECT_EQ(name, "flightgear");
        EXPECT_EQ(options.flightgear.bind_address, c.bind);
        EXPECT_EQ(options.flightgear.flightgear_address, c.to);
        EXPECT_EQ(options.flightgear.record_port, c.out);
        EXPECT_EQ(options.flightgear.command_port, c.in);
    }
    std::string model = "cruise";
    simulators::Options options;
    simulators::parse_flightgear_address(model, options, false);
    EXPECT_EQ(model, "cruise");
}

}  // namespace
