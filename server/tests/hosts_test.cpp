// The names a Host header gives, and which of them the server answers to.
#include "server/hosts.h"

#include <gtest/gtest.h>

namespace {

// A nullopt in the table stands for a header that names no host, so a bad port spoils the whole
// header instead of being cut off: "localhost:123456" gives nothing, while "LocalHost:8080" gives
// "localhost". An IPv6 address keeps its brackets and takes its shortest spelling.
TEST(HostName, IsTheNameWithoutPortOrFinalDotInOneSpelling) {
    const struct {
        const char* header;
        std::optional<std::string> name;
    } cases[] = {
        {"localhost", "localhost"},
        {"LocalHost:8080", "localhost"},
        {"cockpit.lan.:80", "cockpit.lan"},
        {"127.0.0.1:65535", "127.0.0.1"},
        {"[::1]:8080", "[::1]"},
        {"[0:0:0:0:0:0:0:1]", "[::1]"},
        {"[::FFFF:127.0.0.1]", "[::ffff:127.0.0.1]"},
        {"", std::nullopt},
        {":8080", std::nullopt},
        {"localhost:", std::nullopt},
        {"localhost:8080:1", std::nullopt},
        {"localhost:123456", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]x", std::nullopt},
        {"[evil]", std::nullopt},
        {"evil.example/", std::nullopt},
        {"a b", std::nullopt},
        {"caf\xc3\xa9", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(server::host_name(c.header), c.name) << c.header;
}

TEST(HostNames, AcceptTheLocalAddressLocalhostOnLoopbackAndTheAllowedNames) {
    // Both names are spelled differently from the headers below, which match only if the two sides
    // are normalised alike: "[::2]" has to accept "[0::2]".
    const server::HostNames names({"Cockpit.lan", "[::2]"});
    const struct {
        const char* host;
        // The local address is bare, without port or brackets, whereas a Host must bracket IPv6:
        // "::1" is refused even on ::1.
        const char* local;
        bool loopback, accepted;
    } cases[] = {
        {"127.0.0.1:80", "127.0.0.1", true, true},
        {"localhost", "127.0.0.1", true, true},
        {"localhost", "192.168.1.5", false, false},  // someone else's localhost
        {"192.168.1.5:8080", "192.168.1.5", false, true},
        {"127.0.0.1", "192.168.1.5", false, false},
        {"[::1]:8080", "::1", true, true},
        {"::1", "::1", true, false},
        {"cockpit.LAN:8080", "192.168.1.5", false, true},
        {"[0::2]", "::1", true, true},
        {"evil.example", "127.0.0.1", true, false},
        {"127.0.0.1.evil.example", "127.0.0.1", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.accepts(c.host, c.local, c.loopback), c.accepted) << c.host << " on " << c.local;
    // An allowed name with a port is refused at construction.
    EXPECT_THROW(server::HostNames({"cockpit.lan:80"}), std::runtime_error);
    EXPECT_THROW(server::HostNames({"[::1]:80"}), std::runtime_error);
}

}  // namespace
