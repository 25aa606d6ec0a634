/*
 * Runs one panel for several browsers at once. Messages come in through received(), which parses
 * them for command(); step() runs the panel, passes on its sounds, draws the views and hands out
 * frames. Browsers with the same picture share one ViewStream, which counts them and is dropped
 * with the last. The panel has one mouse, so holder_ and held_ tell which browser has a button
 * down and on which gauge. Clients are kept as plain pointers: each must be reported to
 * disconnected() before it is destroyed.
 */
#include "cockpit.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "host/conventions.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

const char* css_cursor(int code) {
    switch (code) {
        case frame::CURSOR_HAND: return "pointer";
        case frame::CURSOR_UP_ARROW: return "n-resize";
        case frame::CURSOR_DOWN_ARROW: return "s-resize";
        default: return "default";
    }
}

// The page's name for a sound file the modules play; null for one it has no sound for.
const char* sound_name(std::string_view file) {
    const std::size_t slash = file.find_last_of("\\/");
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    // Only the file's letters are raised, so the name passed in must be in capitals:
    // SOUND\click.wav loses its folder and then matches CLICK.WAV.
    auto is = [&](std::string_view name) {
        return file.size() == name.size() && std::equal(file.begin(), file.end(), name.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == b;
               });
    };
    if (is("CLICK.WAV")) return "click";
    if (is("SWITCH.WAV")) return "switch";
    return nullptr;
}

}  // namespace

Cockpit::Cockpit(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator, std::ostream& log,
                 std::filesystem::path flights)
    : panel_(panel), view_(view), simulator_(simulator), log_(log), flights_(std::move(flights)) {
    // A placement whose module the panel does not have stays in the list with a null gauge, which
    // later loops skip. The entries point into the view's layout, so that must outlive this
    // object.
    for (const host::Placement& p : view.layout().gauges) placements_.push_back({&p, panel.find(p.module)});
    cycle_times_.reserve(host::CYCLES_PER_SECOND + 1);
}

void Cockpit::connected(Client& client) {
    client.id = next_id_++;
    clients_.push_back(&client);
    connections_log_.write(
        log_, "browser " + std::to_string(client.id) + " connected (" + std::to_string(clients_.size()) + " now)");
    client.send(std::make_shared<const std::string>(status()), false);
}

void Cockpit::disconnected(Client& client) {
    if (holder_ == &client) release_mouse();  // a drag ends with its browser
    std::erase(clients_, &client);
    detach(client);
    connections_log_.write(
        log_, "browser " + std::to_string(client.id) + " disconnected (" + std::to_string(clients_.size()) + " left)");
}

void Cockpit::malformed(Client& client, bool oversized) {
    bool& told = oversized ? client.told_oversized : client.told_malformed;
    if (told) return;
    told = true;
    connections_log_.write(log_, "browser " + std::to_string(client.id) + ": dropped " +
                                     (oversized ? "an oversized" : "a malformed") +
                                     " message (further ones are dropped silently)");
}

void Cockpit::note(Client& client, const std::string& line) {
    client.log_limit.write(log_, "browser " + std::to_string(client.id) + ": " + line);
}

void Cockpit::received(Client& client, std::string_view message, bool binary) {
    // Stamped before the checks: even a message that is refused counts as a sign of life for the
    // HOLD_SILENCE test in step().
    client.heard = Clock::now();
    if (message.size() > MAX_COMMAND_BYTES) return malformed(client, true);
    const std::optional<Command> c = binary ? std::nullopt : parse_command(message);
    if (!c) return malformed(client, false);
    command(client, *c);
}

void Cockpit::command(Client& client, const Command& c) {
    if (auto* v = std::get_if<command::View>(&c)) {
        // The View built next starts afresh, so the night setting is carried over by hand.
        const bool night = client.view.night;
        client.view = View(view_.layout(), v->region, v->width, v->height, v->ratio);
        client.view.night = night;
        client.has_view = true;
        attach(client);
        // Tells the page which gauges fall within its region and where; the rest, and placements
        // without a gauge, are left out.
        std::vector<ShownGauge> gauges;
        for (const Placed& p : placements_)
            if (p.gauge)
                if (auto rect = client.view.rect_of(*p.placement, p.gauge->width(), p.gauge->height()))
                    gauges.push_back({p.placement->module, *rect});
        client.send(std::make_shared<const std::string>(view_message(client.view.width(), client.view.height(),
                                                                     client.view.scale(), client.view.region(),
                                                                     view_.layout().regions, gauges)),
                    false);
    } else if (auto* n = std::get_if<command::Night>(&c)) {
        client.view.night = n->on;
        // Before the first view there is nothing to attach to; the flag waits in client.view until
        // then.
        if (client.has_view) attach(client);
    } else if (auto* a = std::get_if<command::Ack>(&c)) {
        client.pacer.acked(a->frame);
    } else if (auto* d = std::get_if<command::Down>(&c)) {
        frame::Point point{};
        const int placed = client.has_view ? gauge_at(client.view, d->x, d->y, point) : -1;
        // A press that hits takes the hold over from whichever browser had it, since the panel has
        // one mouse.
        if (placed >= 0 && panel_.press(*placements_[static_cast<std::size_t>(placed)].gauge, point)) {
            holder_ = &client;
            held_ = static_cast<std::size_t>(placed);
        } else if (holder_) {
            release_mouse();  // a press in no area lets go of what was held, as a real button would
        }
        send_sounds();
    } else if (auto* m = std::get_if<command::Move>(&c)) {
        if (!client.has_view) return;
        if (holder_ == &client) {
            // The held gauge goes on receiving the pointer even outside its bounds, so a drag may
            // leave it.
            panel_.move(gauge_point(held_, client.view, m->x, m->y));
            send_sounds();
        } else {
            update_cursor(client, m->x, m->y);
        }
    } else if (std::holds_alternative<command::Up>(c)) {
        if (holder_ == &client) release_mouse();
    } else if (auto* w = std::get_if<command::Wheel>(&c)) {
        frame::Point point{};
        // While any browser holds a button, the wheel does nothing.
        const int placed = client.has_view && !holder_ ? gauge_at(client.view, w->x, w->y, point) : -1;
        if (placed >= 0) wheel(client, static_cast<std::size_t>(placed), point, w->notches);
        send_sounds();
    } else if (auto* named = std::get_if<command::Act>(&c)) {
        const std::string& line = named->action;
        client.send(std::make_shared<const std::string>(action_message(line, act(line, &client))), false);
    } else if (auto* p = std::get_if<command::Pause>(&c)) {
        paused_ = p->on;
        simulator_.pause(paused_);
        note(client, paused_ ? "paused" : "running");
        broadcast(status());
    } else if (auto* r = std::get_if<command::Reset>(&c)) {
        reset(client, r->state);
    } else if (std::holds_alternative<command::Save>(c)) {
        save(client);
    } else if (auto* f = std::get_if<command::Control>(&c)) {
        panel_.simulator().control(f->control, f->value);
    }
}

// Panel and simulator together, to one of the states the status lists: the page names
// no other file.
void Cockpit::reset(Client& client, const std::string& state) {
    const std::vector<std::string> states = simulator_.states();
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        note(client, "no state " + state + " to reset to");
        return;
    }
    try {
        // Letting go first keeps a drag from carrying over into the restarted state. The status
        // goes out below whether the restart worked or threw.
        release_mouse();
        simulator_.restart(panel_, state);
        note(client, "reset to " + state);
    } catch (const std::exception& e) {
        note(client, e.what());
    }
    broadcast(status());
}

// To the first free flight-<n>.toml of the flights folder.
void Cockpit::save(Client& client) {
    std::filesystem::path file;
    std::error_code error;
    // The empty path makes the loop run at least once; with flight-1.toml present it goes on to
    // flight-2.toml. If the check itself fails, exists() returns false and the loop ends with that
    // name, leaving the outcome to the save below.
    for (int n = 1; file.empty() || std::filesystem::exists(file, error); ++n)
        file = flights_ / ("flight-" + std::to_string(n) + ".toml");
    try {
        simulator_.save(panel_, file);
        note(client, "saved the flight to " + file.string());
    } catch (const std::exception& e) {
        note(client, e.what());
    }
    broadcast(status());
}

void Cockpit::release_mouse() {
    // Panel and holder are cleared together; held_ keeps its old value, which means nothing while
    // holder_ is null.
    panel_.release();
    holder_ = nullptr;
}

int Cockpit::gauge_at(const View& view, double x, double y, frame::Point& point) const {
    const double px = view.panel_x(x), py = view.panel_y(y);
    // Goes from the last placement to the first, so where gauges overlap the later one gets the
    // mouse.
    for (std::size_t i = placements_.size(); i-- > 0;) {
        const Placed& p = placements_[i];
        if (!p.gauge) continue;
        // From panel to gauge pixels: for a gauge placed at x 100 with scale 2, panel x 150 is
        // gauge x 25.
        const double gx = (px - p.placement->x) / p.placement->scale, gy = (py - p.placement->y) / p.placement->scale;
        if (gx < 0 || gy < 0 || gx >= p.gauge->width() || gy >= p.gauge->height()) continue;
        point = {static_cast<std::int32_t>(gx), static_cast<std::int32_t>(gy)};
        return static_cast<int>(i);
    }
    return -1;
}

frame::Point Cockpit::gauge_point(std::size_t placed, const View& view, double x, double y) const {
    const host::Placement& p = *placements_[placed].placement;
    // Unlike in gauge_at(), the point may lie left of or above the gauge. floor() puts -0.5 at -1,
    // where a plain cast would give 0 and count as inside. The clamp keeps far-off values within
    // what an int32 can hold.
    const double gx = std::floor((view.panel_x(x) - p.x) / p.scale), gy = std::floor((view.panel_y(y) - p.y) / p.scale);
    constexpr double LIMIT = 1 << 20;
    return {static_cast<std::int32_t>(std::clamp(gx, -LIMIT, LIMIT)),
            static_cast<std::int32_t>(std::clamp(gy, -LIMIT, LIMIT))};
}

void Cockpit::update_cursor(Client& client, double x, double y) {
    frame::Point point{};
    int cursor = frame::CURSOR_NONE;
    if (const int placed = gauge_at(client.view, x, y, point); placed >= 0)
        if (const frame::MouseArea* area =
                host::MouseDispatch::area_at(*placements_[static_cast<std::size_t>(placed)].gauge, point))
            cursor = area->cursor;
    // Compares the CSS names, not the codes, so moving between areas whose codes share a name
    // sends nothing.
    if (std::string_view(css_cursor(cursor)) == css_cursor(client.cursor)) return;
    client.cursor = cursor;
    client.send(std::make_shared<const std::string>(cursor_message(css_cursor(cursor))), false);
}

void Cockpit::send_sounds() {
    const auto& sounds = panel_.sounds();
    // sounds_told_ marks how far the panel's log has been passed on, so calls after a press and
    // after a wheel turn do not repeat a sound.
    for (; sounds_told_ < sounds.size(); ++sounds_told_) {
        const host::PlayedSound& s = sounds[sounds_told_];
        if (s.call != host::SoundCall::Play && s.call != host::SoundCall::System) continue;
        if (const char* name = sound_name(s.file.data())) broadcast(sound_message(name));
    }
}

void Cockpit::broadcast(const std::string& json) {
    auto message = std::make_shared<const std::string>(json);
    for (Client* c : clients_) c->send(message, false);
}

std::string Cockpit::status() const {
    return status_message({.model = simulator_.model(),
                           .state = simulator_.state(),
                           .states = simulator_.states(),
                           .current = simulator_.current(),
                           .paused = paused_,
                           .rate = rate_,
                           .cycles = panel_.cycles(),
                           .browsers = clients_.size()});
}

void Cockpit::attach(Client& client) {
    // Leaving first destroys a stream that this browser alone used, even if the new view matches
    // it; a fresh one is then made.
    detach(client);
    auto same = std::find_if(streams_.begin(), streams_.end(),
                             [&](const auto& s) { return s->view().same_pictures(client.view); });
    if (same == streams_.end()) {
        streams_.push_back(std::make_unique<ViewStream>(view_, client.view, log_));
        same = streams_.end() - 1;
    }
    client.stream = same->get();
    ++client.stream->browsers;
    // The frames it was shown belong to the former stream and say nothing about this one.
    client.pacer.reset_view();
}

void Cockpit::detach(Client& client) {
    if (!client.stream) return;
    // client.stream is cleared after the erase because the search compares against it.
    if (--client.stream->browsers == 0)
        std::erase_if(streams_, [&](const auto& s) { return s.get() == client.stream; });
    client.stream = nullptr;
}

void Cockpit::step(Clock::time_point now) {
    spent_ = {};
    // Each message refreshes heard, so a browser must keep sending during a long press, or its
    // button is let go before the panel cycles.
    if (holder_ && now - holder_->heard > HOLD_SILENCE) {
        note(*holder_, "let go of the button it held: nothing heard from it for a second");
        release_mouse();
    }
    if (!paused_) {
        panel_.cycle();
        sounds_told_ = 0;  // the cycle began a new log
        send_sounds();
        if (cycle_times_.size() == cycle_times_.capacity()) cycle_times_.erase(cycle_times_.begin());
        cycle_times_.push_back(now);
    }
    // The times bound one interval fewer than their number: 11 of them spanning 2 seconds give 10
    // / 2 = 5 cycles a second.
    if (paused_)
        rate_ = 0;
    else if (cycle_times_.size() >= 2 && cycle_times_.back() > cycle_times_.front())
        rate_ = static_cast<double>(cycle_times_.size() - 1) /
                std::chrono::duration<double>(cycle_times_.back() - cycle_times_.front()).count();
    // Counts steps, not panel cycles, so the status keeps going out while paused.
    if (++steps_ % host::CYCLES_PER_SECOND == 0) broadcast(status());
    // Frames are served from what was just drawn, so drawing comes first; its time counts against
    // the same budget through spent_.
    draw_views();
    serve_frames();
}

// Each view once a cycle while the budget lasts, and at least one: a view left out is
// drawn first next time, with two cycles' changes, so that a view short of time runs
// slower as a whole.
void Cockpit::draw_views() {
    const auto start = Clock::now();
    const std::size_t n = streams_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The remainder keeps the index valid when streams have gone since it was stored.
        const std::size_t index = (next_stream_ + k) % n;
        if (k > 0 && Clock::now() - start > FRAME_BUDGET) {
            next_stream_ = index;
            break;
        }
        streams_[index]->draw();
    }
    spent_ += Clock::now() - start;
}

// Every browser that can take frames gets those it missed, made when its view was
// drawn. Whole frames, for new browsers and those far behind, are made within the
// budget, and one a cycle beyond it, shared by all that need it.
void Cockpit::serve_frames() {
    const auto start = Clock::now();
    const std::size_t n = clients_.size();
    std::size_t left_out = n;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t index = (next_client_ + k) % n;
        Client& client = *clients_[index];
        ViewStream* stream = client.stream;
        if (!stream || !client.pacer.ready(client.writing())) continue;
        const bool make = spent_ + (Clock::now() - start) <= FRAME_BUDGET || !stream->whole_made();
        messages_.clear();
        stream->frames(client.pacer.shown(), make, messages_);
        if (!messages_.empty()) {
            client.pacer.sent(stream->generation());
            for (ViewStream::Message& m : messages_) client.send(std::move(m), true);
        } else if (left_out == n && client.pacer.shown() != stream->generation()) {
            // Records the first browser that is behind yet got nothing; one already showing the
            // current generation has no claim to the next turn.
            left_out = index;
        }
    }
    if (left_out != n) next_client_ = left_out;  // first in line next time
    spent_ += Clock::now() - start;
}

}  // namespace server
