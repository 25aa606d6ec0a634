// `panelhost serve` probed on loopback as a foreign page, a silent browser, a chatty one
// and a machine out of file descriptors would: raw HTTP and WebSocket clients against
// the program itself.
#include <gtest/gtest.h>

#include <fstream>

#include "served.h"

namespace {

using namespace served;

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
    for (const char* bad : {"evil.example:80", "[::1", "a b", ""}) {
        SCOPED_TRACE(bad);
        FILE* pipe =
            popen((std::string(PANELHOST) + " serve --port 0 --no-sound --sim tokens --allow-host '" + bad + "' 2>&1")
                      .c_str(),
                  "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[512];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2);
        EXPECT_EQ(output, "--allow-host " + std::string(bad) + ": not a host name or address\n");
    }
}

}  // namespace
