#pragma once
// The live cockpit: runs the panel in real time and serves it to browsers.
//
//   - HTTP and WebSocket on one port (Boost.Beast). GET / is the page, /ws its channel
//     (protocol.h). Only the page's own files are served, from a fixed table, with
//     /controls.json (the named controls, host/controls.h) and /bindings.json.
//   - Hardware channels (channel.h) take named actions one a line and report lights.
//   - A request under a host name this server does not answer to is refused (hosts.h),
//     and a WebSocket whose Origin is not this server's own, so that no other web page a
//     user visits can operate the panel, whatever its name resolves to.
//   - The panel cycles CYCLES_PER_SECOND times a second on one thread, which also
//     dispatches the browsers' mouse between cycles, in the order it arrives, and draws
//     their frames (pacing.h). A cycle that falls behind is skipped, not rushed.
//   - Frame production takes at most FRAME_BUDGET of each cycle; browsers not served in
//     one cycle are served first in the next, with whatever has changed by then.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "host/layout.h"
#include "host/panel.h"
#include "simulators/simulation.h"

namespace server {

struct ServeOptions {
    std::string bind = "127.0.0.1";
    unsigned short port = 8080;      // 0: any free port
    std::filesystem::path web;       // the page's files
    std::filesystem::path bindings;  // keys and game controllers (bindings.h); none when empty
    // Hardware channels (channel.h): udp:[<address>:]<port> or serial:<device>[,<baud>].
    std::vector<std::string> controls;
    std::filesystem::path flights = ".";  // where the Save button writes flights
    // Host names the page is served under besides the address it is reached at (and
    // localhost, on loopback); see hosts.h.
    std::vector<std::string> allow_hosts{};
};

class Server {
public:
    // Binds the port and reads the page's files; throws std::runtime_error naming what
    // failed. The panel must be started and its layout loaded.
    Server(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator, const ServeOptions& options,
           std::ostream& log);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The port bound, and the page's address on it.
    unsigned short port() const;
    std::string url() const;
    // Whether only this machine can reach it.
    bool loopback() const;
    // Serves until stop(), SIGINT or SIGTERM.
    void run();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
