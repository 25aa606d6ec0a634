#pragma once
// The panel side of the server: the real-time cycle, the browsers' views, their frames,
// their mouse and their sounds. Knows nothing of sockets: a browser is a Client.
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/layout.h"
#include "host/panel.h"
#include "server/change.h"
#include "server/log_limit.h"
#include "server/pacing.h"
#include "server/png.h"
#include "server/protocol.h"
#include "server/view.h"
#include "simulators/simulation.h"

namespace server {

// The most of one cycle that frame production takes.
inline constexpr std::chrono::milliseconds FRAME_BUDGET{25};
// A frame goes out once its pictures took this long; the rest follow in the next one,
// smallest first, so that a click's own control shows without waiting for big displays.
inline constexpr std::chrono::milliseconds FRAME_PART_BUDGET{6};
// Changed pixels are found and sent in tiles of this many canvas pixels a side.
inline constexpr int TILE = 32;

using Surface = std::shared_ptr<cairo_surface_t>;

class Client {
public:
    virtual ~Client() = default;
    virtual void send(std::shared_ptr<const std::string> message, bool binary) = 0;
    // A message to this browser is being written.
    virtual bool writing() const = 0;

    int id = 0;
    bool has_view = false;
    View view;
    Pacer pacer;
    int cursor = -2;  // the cursor code last sent
    Surface canvas;   // what the page's canvas shows, as sent
    bool told_malformed = false, told_oversized = false;
    LogLimit log_limit;  // of the lines its commands write
    std::chrono::steady_clock::time_point heard{};  // its last message
};

class Cockpit {
public:
    Cockpit(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator, std::ostream& log);

    void connected(Client& client);
    void disconnected(Client& client);
    // A message from the page; anything malformed is dropped and logged once per browser.
    void received(Client& client, std::string_view message, bool binary);

    // One real-time step: a panel cycle unless paused, then frames for the browsers.
    void step(std::chrono::steady_clock::time_point now);
    // Frames for the browsers that can take one; also called when a write ends.
    void serve_frames();

    std::size_t pictures() const { return placements_.size(); }

private:
    struct Placed {
        const host::Placement* placement;
        host::Gauge* gauge;  // null when the module was left out
    };
    struct Cached {
        const Client* owner;  // whose view drew it
        std::size_t picture;
        std::uint64_t version;
        FrameRect rect;
        Surface surface;
    };
    struct Part {
        FrameRect rect;
        std::shared_ptr<const std::string> png;
    };

    void command(Client& client, const Command& c);
    void build_frame(Client& client);
    // The layout drawn through a rectangle of the client's view (shared by equal views
    // within a cycle).
    Surface picture(const Client& client, std::size_t picture, const FrameRect& rect);
    // The tiles of `drawn` that differ from the client's canvas, as parts; the canvas
    // takes them.
    void changed_tiles(Client& client, cairo_surface_t* drawn, const FrameRect& rect, std::vector<Part>& parts);
    std::shared_ptr<const std::string> encode(cairo_surface_t* surface, int x, int y, int width, int height);
    // The topmost gauge at a canvas point of the client's view, and the point in its pixels.
    int gauge_at(const View& view, double x, double y, frame::Point& point) const;
    frame::Point gauge_point(std::size_t placed, const View& view, double x, double y) const;
    void update_cursor(Client& client, double x, double y);
    void release_mouse();
    void send_sounds();
    void broadcast(const std::string& json);
    std::string status() const;
    void malformed(Client& client, bool oversized);
    // A line of the log about one browser, within its budget.
    void note(Client& client, const std::string& line);

    host::Panel& panel_;
    host::PanelView& view_;
    simulators::Simulation& simulator_;
    std::ostream& log_;
    // Lines any new browser causes (connecting, going, its first bad message): one budget
    // for them all, so that reconnecting does not flood the log either.
    LogLimit connections_log_;
    std::vector<Placed> placements_;
    ChangeTracker changes_;
    std::vector<Client*> clients_;
    std::size_t next_client_ = 0;  // round robin of frame production
    int next_id_ = 1;
    std::vector<Cached> cache_;  // pictures drawn this cycle, shared by equal views
    PngEncoder encoder_;
    std::vector<std::size_t> owed_;

    bool paused_ = false;
    Client* holder_ = nullptr;  // the browser holding the button
    std::size_t held_ = 0;      // the placement it pressed in
    std::size_t sounds_told_ = 0;
    std::uint64_t steps_ = 0;
    std::vector<std::chrono::steady_clock::time_point> cycle_times_;  // the last second's cycles
    double rate_ = 0;
};

}  // namespace server
