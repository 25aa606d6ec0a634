// `panelhost serve` probed on loopback as a foreign page, a silent browser, a chatty one
// and a machine out of file descriptors would: raw HTTP and WebSocket clients against
// the program itself.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>

#include <sstream>

#include "flightgear_link/link.h"
#include "served.h"

namespace {

using namespace served;

// A panel of the probe alone (80 x 40), whose repeating area at 20,0 is held as long as
// the button is.
std::vector<std::string> probe_panel() {
    const std::string layout = ::testing::TempDir() + "probe_panel.toml";
    std::ofstream(layout) << "[panel]\nwidth = 80\nheight = 40\n\n[[gauge]]\nmodule = \"probe\"\nx = 0\ny = 0\n";
    return {"--sim", "tokens", "--modules", PANEL_TEST_MODULE_DIR, "--layout", layout};
}

// DNS rebinding: a foreign page whose name resolves to this machine sends its own name as
// Host, and as Origin. Only the server's own names are served, page and WebSocket alike.
TEST(Loopback, OnlyTheServersOwnHostNamesAreServed) {
    const Server server({"--sim", "tokens", "--allow-host", "Cockpit.lan"});
    const std::string port = ":" + std::to_string(server.port());
    const struct {
        std::string host;
        int page;
    } pages[] = {
        {"127.0.0.1" + port, 200},
        {"localhost" + port, 200},
        {"LOCALHOST." + port, 200},
        {"localhost", 200},
        {"cockpit.lan" + port, 200},
        {"evil.example" + port, 403},
        {"127.0.0.1.evil.example", 403},
        {"[::1]" + port, 403},  // not the address it came in on
        {"", 403},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(request(server.port(), "/", {{http::field::host, c.host}}), c.page);
        EXPECT_EQ(request(server.port(), "/cockpit.js", {{http::field::host, c.host}}), c.page);
    }
    const struct {
        std::string host, origin;
        int status;
    } sockets[] = {
        {"127.0.0.1" + port, "http://127.0.0.1" + port, 101},
        {"cockpit.lan" + port, "http://cockpit.lan" + port, 101},
        {"evil.example" + port, "http://evil.example" + port, 403},  // rebound: Host and Origin agree
        {"127.0.0.1" + port, "http://evil.example" + port, 403},
        {"localhost" + port, "http://127.0.0.1" + port, 403},
    };
    for (const auto& c : sockets) {
        SCOPED_TRACE(c.host + " from " + c.origin);
        EXPECT_EQ(request(server.port(), "/ws", upgrade(c.host, c.origin)), c.status);
    }
    EXPECT_TRUE(server.logged("refused a request for the host name 'evil.example" + port + "'"));
}

TEST(Loopback, AnAllowedHostMustBeANameOrAddress) {
    std::string arguments;
    for (const std::string& word : probe_panel()) arguments += word + " ";
    for (const char* bad : {"evil.example:80", "[::1", "a b", ""}) {
        const auto [status, output] =
            panelhost("serve --port 0 --no-sound --allow-host '" + std::string(bad) + "' " + arguments);
        EXPECT_EQ(status, 2) << bad;
        EXPECT_EQ(output, "--allow-host " + std::string(bad) + ": not a host name or address\n");
    }
}

// A recording of FlightGear played into the live cockpit: a second of the approach, taken
// by the cockpit's cycles through the link until it has ended, as the status strip says.
// A file that is no recording is refused.
TEST(Loopback, AReplayPlaysIntoTheLiveCockpit) {
    auto datagrams = flightgear_link::read_recording(FLIGHTGEAR_RECORDINGS_DIR "/approach.fgrec");
    std::erase_if(datagrams, [](const flightgear_link::RecordedDatagram& d) { return d.seconds > 1; });
    const std::string file = ::testing::TempDir() + "second.fgrec";
    {
        std::ofstream out(file, std::ios::binary);
        flightgear_link::write_recording_header(out);
        for (const auto& d : datagrams) flightgear_link::write_recorded_datagram(out, d);
    }
    for (const auto& [command, arguments] : {std::pair{"serve", std::vector<std::string>{"--sim", "replay:" + file}},
                                             std::pair{"replay", std::vector<std::string>{file}}}) {
        const Server server(arguments, std::nullopt, command);
        Browser browser(server);
        EXPECT_TRUE(browser.read_until("\"model\":\"FlightGear recording\",\"state\":\"playing second.fgrec\""));
        EXPECT_TRUE(browser.read_until("\"state\":\"ended: second.fgrec\"", 4000ms));
    }
    for (const char* command : {"serve --sim replay:/nonexistent.fgrec", "replay /nonexistent.fgrec"}) {
        const auto [status, output] = panelhost(std::string(command) + " --port 0 --no-sound");
        EXPECT_EQ(status, 2) << command;
        EXPECT_TRUE(output.starts_with("/nonexistent.fgrec: ")) << output;
    }
}

// A browser that goes silent while it holds a button lets go of it a second later; one
// that pings, or lifts the button, keeps it as it says.
TEST(Loopback, ASilentBrowserLetsGoOfTheButton) {
    const Server server(probe_panel());
    Browser silent(server), pinging(server);
    for (Browser* b : {&silent, &pinging}) {
        b->send("view 80 40 1");
        ASSERT_TRUE(b->read_until("\"type\":\"view\""));
    }
    silent.send("down 25 5");
    EXPECT_TRUE(server.logged("browser 1: let go of the button it held", 3000ms)) << server.log();

    pinging.send("down 25 5");
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(250ms);
        pinging.send("ping");
    }
    pinging.send("up");
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(server.log().find("browser 2: let go"), std::string::npos) << server.log();
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Valid commands that log a line each, and refused requests, sent by the thousand: the
// log takes a few of them and then says how many it left out.
TEST(Loopback, NoClientFloodsTheLog) {
    const Server server({"--sim", "tokens"});
    Browser browser(server);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) browser.send(i % 2 ? "pause 0" : "pause 1");
    for (int i = 0; i < 200; ++i) request(server.port(), "/", {{http::field::host, "evil.example"}});
    std::this_thread::sleep_for(1100ms);
    browser.send("pause 1");
    request(server.port(), "/", {{http::field::host, "evil.example"}});
    ASSERT_TRUE(server.logged("earlier lines left out)\n", 3000ms));
    std::this_thread::sleep_for(200ms);
    const std::string log = server.log();
    // Ten lines at once, then one a second, whatever the flood: a slow build (the
    // sanitizers') spreads the flood over more seconds, each worth a line and a summary.
    const auto seconds =
        static_cast<std::size_t>(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() + 1);
    EXPECT_LE(count(log, "browser 1: "), 10 + seconds) << log;
    EXPECT_LE(count(log, "refused a request"), 10 + seconds) << log;
    const std::size_t summaries = count(log, "earlier lines left out)");
    EXPECT_GE(summaries, 2u) << log;
    EXPECT_LE(summaries, 2 * seconds) << log;
}

// The descriptors a process has open, and the processor time it has used.
int open_files(pid_t pid) {
    DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    int n = 0;
    while (dir && readdir(dir)) ++n;
    if (dir) closedir(dir);
    return n - 2;  // . and ..
}
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), {}};
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) fields >> field;  // up to utime, field 14
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// With its descriptors used up the server stops accepting, without spinning, serves the
// browsers it has, and accepts again once descriptors are free.
TEST(Loopback, RunningOutOfDescriptorsWaitsAndRecovers) {
#if defined(__SANITIZE_ADDRESS__)
    // Their runtime opens descriptors of its own to check memory, and with none left
    // reports sound objects as broken.
    GTEST_SKIP() << "not under the sanitizers";
#endif
    constexpr rlim_t LIMIT = 128;
    const Server server({"--sim", "tokens"}, LIMIT);
    Browser browser(server);
    asio::io_context io;
    std::vector<tcp::socket> held;
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), server.port());
    for (int i = open_files(server.pid()); i < static_cast<int>(LIMIT) + 8; ++i) held.emplace_back(io).connect(at);
    EXPECT_TRUE(server.logged("cannot accept connections (Too many open files): waiting for descriptors"));

    const double before = cpu_seconds(server.pid());
    EXPECT_TRUE(browser.read_until("\"type\":\"status\"", 3000ms));  // about one a second
    std::this_thread::sleep_for(1s);
    EXPECT_LT(cpu_seconds(server.pid()) - before, 0.5) << "the accept loop spins";

    held.clear();
    EXPECT_EQ(request(server.port(), "/", {{http::field::host, server.host()}}), 200);
    EXPECT_TRUE(server.logged("accepting connections again"));
    EXPECT_TRUE(browser.read_until("\"type\":\"status\""));
}

}  // namespace
