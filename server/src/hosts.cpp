/*
 * Brings a host string to one spelling, without its port, and decides by it whether a request
 * means this server. host_name parses for both sides: the constructor runs it over the allowed
 * names, accepts over the request's host, so comparing is plain string equality. What cannot be
 * parsed makes the constructor throw and accepts return false.
 */
#include "server/hosts.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace server {

std::optional<std::string> host_name(std::string_view host) {
    std::string_view name, port;
    const bool bracketed = host.starts_with('[');
    // An address in brackets has colons of its own, so it ends at ']'; a plain name ends at the
    // first ':' or, with none, at npos, the whole text.
    const std::size_t end = bracketed ? host.find(']') : host.find(':');
    if (bracketed && end == std::string_view::npos) return std::nullopt;
    name = host.substr(0, bracketed ? end + 1 : end);
    port = host.substr(name.size());
    // The port still has its colon, so 2 to 6 characters are one to five digits: ':8080' passes, a
    // bare ':' does not.
    if (!port.empty() && (port[0] != ':' || port.size() < 2 || port.size() > 6 ||
                          port.find_first_not_of("0123456789", 1) != std::string_view::npos))
        return std::nullopt;
    if (bracketed) {
        // One spelling of each address, as the system writes it, so that any other matches.
        const std::string inner(name.substr(1, name.size() - 2));
        in6_addr address{};
        char text[INET6_ADDRSTRLEN];
        if (inet_pton(AF_INET6, inner.c_str(), &address) != 1 || !inet_ntop(AF_INET6, &address, text, sizeof text))
            return std::nullopt;
        return "[" + std::string(text) + "]";
    }
    if (name.ends_with('.')) name.remove_suffix(1);  // the absolute form of the same name
    if (name.empty() || name.size() > 253 || !std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
        }))
        return std::nullopt;
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

HostNames::HostNames(const std::vector<std::string>& allowed) {
    for (const std::string& a : allowed) {
        const auto name = host_name(a);
        // host_name drops a port silently, so it is looked for apart.
        const bool has_port = a.starts_with('[') ? !a.ends_with(']') : a.find(':') != std::string::npos;
        if (!name || has_port) throw std::runtime_error("--allow-host " + a + ": not a host name or address");
        allowed_.push_back(*name);
    }
}

bool HostNames::accepts(std::string_view host, std::string_view local, bool loopback) const {
    const auto name = host_name(host);
    if (!name) return false;
    if (loopback && *name == "localhost") return true;
    const bool v6 = local.find(':') != std::string_view::npos;
    if (v6 ? *name == "[" + std::string(local) + "]" : *name == local) return true;
    return std::find(allowed_.begin(), allowed_.end(), *name) != allowed_.end();
}

}  // namespace server
