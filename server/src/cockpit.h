#pragma once
// The panel side of the server: the real-time cycle, the browsers' views, their frames,
// their mouse and their sounds. Knows nothing of sockets: a browser is a Client.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/controls.h"
#include "host/layout.h"
#include "host/panel.h"
#include "server/log_limit.h"
#include "server/pacing.h"
#include "server/protocol.h"
#include "server/stream.h"
#include "server/view.h"
#include "simulators/simulation.h"

namespace server {

// The most of one cycle that frame production (drawing the views, making and sending
// their frames) takes, whatever number of writes it is spread over. Views not drawn and
// browsers not served within it come first in the next cycle.
inline constexpr std::chrono::milliseconds FRAME_BUDGET{25};

class Client {
public:
    virtual ~Client() = default;
    virtual void send(std::shared_ptr<const std::string> message, bool binary) = 0;
    // A message to this browser is being written.
    virtual bool writing() const = 0;

    int id = 0;
    bool has_view = false;
    View view;
    ViewStream* stream = nullptr;  // the view's pictures, shared with the browsers of the same view
    Pacer pacer;
    int cursor = -2;  // the cursor code last sent
    bool told_malformed = false, told_oversized = false;
    LogLimit log_limit;                             // of the lines its commands write
    std::chrono::steady_clock::time_point heard{};  // its last message
};

class Cockpit {
public:
    // Saved flights are written into `flights`.
    Cockpit(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator, std::ostream& log,
            std::filesystem::path flights = ".");

    void connected(Client& client);
    void disconnected(Client& client);
    // A message from the page; anything malformed is dropped and logged once per browser.
    void received(Client& client, std::string_view message, bool binary);

    // One real-time step: a panel cycle unless paused, then frames for the browsers.
    void step(std::chrono::steady_clock::time_point now);
    // Frames for the browsers that can take one; also called when a write ends.
    void serve_frames();

    // The distinct views shown.
    std::size_t views() const { return streams_.size(); }

    // Named controls and actions (act.cpp), for the page's keys and game controllers and
    // for hardware: does one action line, or says why not. A press by a browser is
    // that browser's to let go of, as with its pointer.
    const host::Controls& controls() const { return controls_; }
    std::string act(std::string_view line, Client* client = nullptr);

private:
    struct Placed {
        const host::Placement* placement;
        host::Gauge* gauge;  // null when the module was left out
    };
    void command(Client& client, const Command& c);
    // Shows the client's view: a stream of the same view, or a new one.
    void attach(Client& client);
    void detach(Client& client);
    void draw_views();

    // The topmost gauge at a canvas point of the client's view, and the point in its pixels.
    int gauge_at(const View& view, double x, double y, frame::Point& point) const;
    frame::Point gauge_point(std::size_t placed, const View& view, double x, double y) const;
    void update_cursor(Client& client, double x, double y);
    void release_mouse();
    // A wheel notch on one area of a knob turns the knob its way; elsewhere it clicks.
    void wheel(Client& client, std::size_t placed, frame::Point point, int notches);
    void send_sounds();
    void broadcast(const std::string& json);
    std::string status() const;
    void malformed(Client& client, bool oversized);
    void reset(Client& client, const std::string& state);
    void save(Client& client);
    // A line of the log about one browser, within its budget.
    void note(Client& client, const std::string& line);

    host::Panel& panel_;
    host::PanelView& view_;
    simulators::Simulation& simulator_;
    std::ostream& log_;
    std::filesystem::path flights_;
    // Lines any new browser causes (connecting, going, its first bad message): one budget
    // for them all, so that reconnecting does not flood the log either.
    LogLimit connections_log_;
    std::vector<Placed> placements_;
    host::Controls controls_{panel_};
    std::vector<Client*> clients_;
    std::vector<std::unique_ptr<ViewStream>> streams_;
    std::size_t next_client_ = 0;  // round robins of frame production
    std::size_t next_stream_ = 0;
    int next_id_ = 1;
    std::chrono::steady_clock::duration spent_{};  // on frames, this cycle
    std::vector<ViewStream::Message> messages_;

    bool paused_ = false;
    Client* holder_ = nullptr;  // the browser holding the button
    std::size_t held_ = 0;      // the placement it pressed in
    std::size_t sounds_told_ = 0;
    std::uint64_t steps_ = 0;
    std::vector<std::chrono::steady_clock::time_point> cycle_times_;  // the last second's cycles
    double rate_ = 0;
};

}  // namespace server
