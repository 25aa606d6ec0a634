#pragma once
// Which names a request may give in its Host header. A browser sends the name it looked
// up, so a page under a foreign name that resolves to this machine (DNS rebinding) gives
// that foreign name: only the names this server answers to are accepted, for the page and
// its WebSocket alike. These are the address the connection came in on (an IPv6 one in
// brackets), `localhost` on a loopback connection, and the names of `--allow-host`. The
// port is not compared, so that a tunnel to another port still reaches the page.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class HostNames {
public:
    HostNames() = default;
    // Throws std::runtime_error naming a name that is not a host name or address.
    explicit HostNames(const std::vector<std::string>& allowed);

    // `host`: the Host header; `local`: the address the connection came in on, as text
    // (an IPv4 address mapped into IPv6 given as IPv4).
    bool accepts(std::string_view host, std::string_view local, bool loopback) const;

private:
    std::vector<std::string> allowed_;  // lower case
};

// The name part of a Host header, lower case, without its port and a final dot; IPv6
// addresses keep their brackets. Nullopt when it is not a name or address.
std::optional<std::string> host_name(std::string_view host);

}  // namespace server
