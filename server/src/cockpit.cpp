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

Cockpit::Cockpit(host::Panel& panel, host::PanelView& view, simulators::Simulation& simulator, std::ostream& log)
    : panel_(panel), view_(view), simulator_(simulator), log_(log), changes_(view.layout().gauges.size()) {
    for (const host::Placement& p : view.layout().gauges) placements_.push_back({&p, panel.find(p.module)});
    cycle_times_.reserve(host::CYCLES_PER_SECOND + 1);
    owed_.reserve(placements_.size());
}

void Cockpit::connected(Client& client) {
    client.id = next_id_++;
    clients_.push_back(&client);
    log_ << "browser " << client.id << " connected (" << clients_.size() << " now)\n";
    client.send(std::make_shared<const std::string>(status()), false);
}

void Cockpit::disconnected(Client& client) {
    if (holder_ == &client) release_mouse();  // a drag ends with its browser
    std::erase(clients_, &client);
    std::erase_if(cache_, [&](const Cached& c) { return c.owner == &client; });
    log_ << "browser " << client.id << " disconnected (" << clients_.size() << " left)\n";
}

void Cockpit::malformed(Client& client, bool oversized) {
    bool& told = oversized ? client.told_oversized : client.told_malformed;
    if (told) return;
    told = true;
    log_ << "browser " << client.id << ": dropped " << (oversized ? "an oversized" : "a malformed")
         << " message (further ones are dropped silently)\n";
}

void Cockpit::received(Client& client, std::string_view message, bool binary) {
    if (message.size() > MAX_COMMAND_BYTES) return malformed(client, true);
    const std::optional<Command> c = binary ? std::nullopt : parse_command(message);
    if (!c) return malformed(client, false);
    command(client, *c);
}

void Cockpit::command(Client& client, const Command& c) {
    if (auto* v = std::get_if<command::View>(&c)) {
        const bool night = client.view.night;
        client.view = View(view_.layout(), v->region, v->width, v->height, v->ratio);
        client.view.night = night;
        client.has_view = true;
        client.pacer.reset_view(pictures());
        client.send(std::make_shared<const std::string>(view_message(client.view.width(), client.view.height(),
                                                                     client.view.scale(), client.view.region(),
                                                                     view_.layout().regions)),
                    false);
    } else if (auto* n = std::get_if<command::Night>(&c)) {
        client.view.night = n->on;
        client.pacer.reset_view(pictures());
    } else if (auto* a = std::get_if<command::Ack>(&c)) {
        client.pacer.acked(a->frame);
    } else if (auto* d = std::get_if<command::Down>(&c)) {
        frame::Point point{};
        const int placed = client.has_view ? gauge_at(client.view, d->x, d->y, point) : -1;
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
            panel_.move(gauge_point(held_, client.view, m->x, m->y));
            send_sounds();
        } else {
            update_cursor(client, m->x, m->y);
        }
    } else if (std::holds_alternative<command::Up>(c)) {
        if (holder_ == &client) release_mouse();
    } else if (auto* w = std::get_if<command::Wheel>(&c)) {
        frame::Point point{};
        const int placed = client.has_view && !holder_ ? gauge_at(client.view, w->x, w->y, point) : -1;
        for (int i = 0; placed >= 0 && i < std::abs(w->notches); ++i) {
            panel_.press(*placements_[static_cast<std::size_t>(placed)].gauge, point);
            panel_.release();
        }
        send_sounds();
    } else if (auto* p = std::get_if<command::Pause>(&c)) {
        paused_ = p->on;
        simulator_.pause(paused_);
        log_ << "browser " << client.id << ": " << (paused_ ? "paused" : "running") << "\n";
        broadcast(status());
    } else if (auto* r = std::get_if<command::Reset>(&c)) {
        try {
            release_mouse();
            simulator_.reset(r->state);
            log_ << "browser " << client.id << ": reset to " << r->state << "\n";
        } catch (const std::exception& e) {
            log_ << "browser " << client.id << ": " << e.what() << "\n";
        }
        broadcast(status());
    }
}

void Cockpit::release_mouse() {
    panel_.release();
    holder_ = nullptr;
}

int Cockpit::gauge_at(const View& view, double x, double y, frame::Point& point) const {
    const double px = view.panel_x(x), py = view.panel_y(y);
    for (std::size_t i = placements_.size(); i-- > 0;) {
        const Placed& p = placements_[i];
        if (!p.gauge) continue;
        const double gx = (px - p.placement->x) / p.placement->scale, gy = (py - p.placement->y) / p.placement->scale;
        if (gx < 0 || gy < 0 || gx >= p.gauge->width() || gy >= p.gauge->height()) continue;
        point = {static_cast<std::int32_t>(gx), static_cast<std::int32_t>(gy)};
        return static_cast<int>(i);
    }
    return -1;
}

frame::Point Cockpit::gauge_point(std::size_t placed, const View& view, double x, double y) const {
    const host::Placement& p = *placements_[placed].placement;
    const double gx = std::floor((view.panel_x(x) - p.x) / p.scale), gy = std::floor((view.panel_y(y) - p.y) / p.scale);
    constexpr double LIMIT = 1 << 20;
    return {static_cast<std::int32_t>(std::clamp(gx, -LIMIT, LIMIT)), static_cast<std::int32_t>(std::clamp(gy, -LIMIT, LIMIT))};
}

void Cockpit::update_cursor(Client& client, double x, double y) {
    frame::Point point{};
    int cursor = frame::CURSOR_NONE;
    if (const int placed = gauge_at(client.view, x, y, point); placed >= 0)
        for (const frame::MouseArea* area : placements_[static_cast<std::size_t>(placed)].gauge->areas())
            if (point.x >= area->box.x && point.y >= area->box.y && point.x - area->box.x < area->box.width &&
                point.y - area->box.y < area->box.height) {
                cursor = area->cursor;
                break;
            }
    if (std::string_view(css_cursor(cursor)) == css_cursor(client.cursor)) return;
    client.cursor = cursor;
    client.send(std::make_shared<const std::string>(cursor_message(css_cursor(cursor))), false);
}

void Cockpit::send_sounds() {
    const auto& sounds = panel_.sounds();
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

void Cockpit::step(Clock::time_point now) {
    if (!paused_) {
        panel_.cycle();
        sounds_told_ = 0;  // the cycle began a new log
        send_sounds();
        for (std::size_t i = 0; i < placements_.size(); ++i)
            if (placements_[i].gauge) changes_.note(i, fingerprint(*placements_[i].gauge));
        if (cycle_times_.size() == cycle_times_.capacity()) cycle_times_.erase(cycle_times_.begin());
        cycle_times_.push_back(now);
    }
    if (paused_)
        rate_ = 0;
    else if (cycle_times_.size() >= 2 && cycle_times_.back() > cycle_times_.front())
        rate_ = static_cast<double>(cycle_times_.size() - 1) /
                std::chrono::duration<double>(cycle_times_.back() - cycle_times_.front()).count();
    if (++steps_ % host::CYCLES_PER_SECOND == 0) broadcast(status());
    cache_.clear();
    serve_frames();
}

void Cockpit::serve_frames() {
    const auto start = Clock::now();
    const std::size_t n = clients_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t index = (next_client_ + k) % n;
        Client& client = *clients_[index];
        if (!client.has_view || !client.pacer.ready(client.writing())) continue;
        if (Clock::now() - start > FRAME_BUDGET) {
            next_client_ = index;  // first in line next time
            return;
        }
        build_frame(client);
    }
}

namespace {

Surface surface(int width, int height) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
}

std::uint32_t* row(cairo_surface_t* s, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

}  // namespace

void Cockpit::build_frame(Client& client) {
    std::vector<Part> parts;
    const auto& versions = changes_.versions();
    if (client.pacer.whole()) {
        const FrameRect whole = client.view.whole();
        client.canvas = surface(whole.width, whole.height);
        cairo_t* cr = cairo_create(client.canvas.get());
        client.view.transform(cr, whole);
        view_.draw(cr, host::DrawOptions{.night = client.view.night});
        cairo_destroy(cr);
        if (auto png = encode(client.canvas.get(), 0, 0, whole.width, whole.height)) parts.push_back({whole, png});
        client.pacer.sent_whole(versions);
    } else {
        owed_.clear();
        client.pacer.owed(versions, owed_);
        auto area = [&](std::size_t i) {
            const Placed& p = placements_[i];
            return p.gauge ? p.gauge->width() * p.gauge->height() * p.placement->scale * p.placement->scale : 0.0;
        };
        std::sort(owed_.begin(), owed_.end(), [&](std::size_t a, std::size_t b) { return area(a) < area(b); });
        const auto start = Clock::now();
        for (std::size_t i : owed_) {
            if (!parts.empty() && Clock::now() - start > FRAME_PART_BUDGET) break;  // the rest in the next frame
            client.pacer.sent(i, versions[i]);
            const Placed& p = placements_[i];
            if (!p.gauge) continue;
            if (auto rect = client.view.rect_of(*p.placement, p.gauge->width(), p.gauge->height()))
                if (Surface drawn = picture(client, i, *rect)) changed_tiles(client, drawn.get(), *rect, parts);
        }
    }
    if (parts.empty()) return;
    auto message = std::make_shared<std::string>();
    std::size_t bytes = FRAME_HEADER_BYTES;
    for (const Part& p : parts) bytes += FRAME_RECT_BYTES + p.png->size();
    message->reserve(bytes);
    write_frame_header(*message, client.pacer.next_frame(), parts.size());
    for (const Part& p : parts) write_frame_rect(*message, p.rect, static_cast<std::uint32_t>(p.png->size()));
    for (const Part& p : parts) message->append(*p.png);
    client.send(std::move(message), true);
}

void Cockpit::changed_tiles(Client& client, cairo_surface_t* drawn, const FrameRect& rect, std::vector<Part>& parts) {
    cairo_surface_t* canvas = client.canvas.get();
    cairo_surface_flush(drawn);
    cairo_surface_flush(canvas);
    auto differs = [&](int tx, int ty, int tw, int th) {
        for (int y = ty; y < ty + th; ++y) {
            const std::uint32_t* a = row(drawn, y) + tx;
            const std::uint32_t* b = row(canvas, rect.y + y) + rect.x + tx;
            for (int x = 0; x < tw; ++x)
                if ((a[x] ^ b[x]) & 0xFFFFFF) return true;
        }
        return false;
    };
    // Runs of changed tiles along each row of tiles, one part per run.
    for (int ty = 0; ty < rect.height; ty += TILE) {
        const int th = std::min(TILE, rect.height - ty);
        for (int tx = 0; tx < rect.width;) {
            if (!differs(tx, ty, std::min(TILE, rect.width - tx), th)) {
                tx += TILE;
                continue;
            }
            int end = tx + TILE;
            while (end < rect.width && differs(end, ty, std::min(TILE, rect.width - end), th)) end += TILE;
            const int tw = std::min(end, static_cast<int>(rect.width)) - tx;
            for (int y = ty; y < ty + th; ++y)
                std::copy_n(row(drawn, y) + tx, tw, row(canvas, rect.y + y) + rect.x + tx);
            if (auto png = encode(drawn, tx, ty, tw, th))
                parts.push_back({FrameRect{static_cast<std::uint16_t>(rect.x + tx), static_cast<std::uint16_t>(rect.y + ty),
                                           static_cast<std::uint16_t>(tw), static_cast<std::uint16_t>(th)},
                                 png});
            tx = end;
        }
    }
    cairo_surface_mark_dirty(canvas);
}

std::shared_ptr<const std::string> Cockpit::encode(cairo_surface_t* s, int x, int y, int width, int height) {
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    cairo_surface_t* part = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * stride + x * 4, CAIRO_FORMAT_RGB24, width,
        height, stride);
    auto png = std::make_shared<std::string>();
    const bool ok = encoder_.encode(part, *png);
    cairo_surface_destroy(part);
    if (!ok) {
        log_ << "a picture of " << width << "x" << height << " would not encode\n";
        return nullptr;
    }
    return png;
}

Surface Cockpit::picture(const Client& client, std::size_t index, const FrameRect& rect) {
    const std::uint64_t version = changes_.versions()[index];
    for (const Cached& c : cache_)
        if (c.picture == index && c.version == version && c.owner->view.same_pictures(client.view)) return c.surface;
    Surface drawn = surface(rect.width, rect.height);
    cairo_t* cr = cairo_create(drawn.get());
    client.view.transform(cr, rect);
    view_.draw(cr, host::DrawOptions{.night = client.view.night});
    cairo_destroy(cr);
    cache_.push_back({&client, index, version, rect, drawn});
    return drawn;
}

}  // namespace server
