/*
 * Keeps panel tokens in step with a running FlightGear and turns panel events into relative
 * property changes. A tick first sends the changes gathered since the last line, then takes
 * arrived records, then advances the token store. Incoming records pass size, footer and start-up
 * tests before their values reach the raw table and the tokens. Outgoing events add to one row of
 * deltas, worked out from the last known or just commanded value of a property, so setting a
 * property needs a record first. Both directions share the raw and pending values, which a
 * FlightGear started anew partly resets.
 */
#include "flightgear_link/link.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "convert.h"
#include "table.h"

namespace flightgear_link {

namespace {

constexpr auto PENDING = std::chrono::milliseconds(500);  // a command's value is trusted this long

std::uint32_t big_endian_32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Chunks arrive in network byte order, so the bytes are assembled by hand whatever the host's own
// order. The cast through int32 keeps the sign: FF FF FF FF is -1, not 4294967295.
double chunk_value(ChunkType type, const std::uint8_t* p) {
    switch (type) {
        case ChunkType::Bool: return *p ? 1.0 : 0.0;
        case ChunkType::Int: return static_cast<double>(static_cast<std::int32_t>(big_endian_32(p)));
        case ChunkType::Float: return static_cast<double>(std::bit_cast<float>(big_endian_32(p)));
        case ChunkType::Double:
            return std::bit_cast<double>(std::uint64_t{big_endian_32(p)} << 32 | big_endian_32(p + 4));
    }
    return 0;
}

}  // namespace

const char* LinkStatus::state_name() const {
    switch (state) {
        case State::Waiting: return "waiting";
        case State::Live: return "live";
        case State::Stale: return "stale";
        case State::Crashed: return "crashed";
    }
    // Reached only by a value outside the enumeration.
    return "waiting";
}

// `raw` and `have` are indexed by output row and `deltas` by input row. They are sized once here
// from the two tables, so an index from output_index must not be used on `deltas`, nor one from
// input_index on `raw`.
struct FlightGearLink::Impl {
    Impl(host::TokenStore& t, std::unique_ptr<Transport> tr, std::chrono::milliseconds stale,
         std::function<Clock::time_point()> clock)
        : tokens(t),
          transport(std::move(tr)),
          stale_after(stale),
          now(std::move(clock)),
          raw(outputs().size(), 0.0),
          have(outputs().size(), false),
          deltas(inputs().size(), 0.0) {}

    host::TokenStore& tokens;
    std::unique_ptr<Transport> transport;
    std::chrono::milliseconds stale_after;
    std::function<Clock::time_point()> now;

    LinkStatus counts;
    // Empty until the first good record. Until then send holds its line back and status reports
    // Waiting.
    std::optional<Clock::time_point> last_record;
    std::vector<double> raw;  // the last good value of every output, in its property's units
    std::vector<bool> have;   // whether it has one yet
    struct Pending {
        double value;
        Clock::time_point when;
    };
    // Keyed by property name. An entry loses its effect by age, not by comparison with what a
    // record says: current ignores it once PENDING has passed and take then erases it. A restart
    // of FlightGear clears the map at once.
    std::map<std::string, Pending> pending;  // values commanded and not yet seen back
    std::vector<double> deltas;              // the cycle's line, one field per input
    // Set by add, even when the change is zero or cancels an earlier one; send looks at the deltas
    // themselves before it writes a line.
    bool dirty = false;
    std::vector<host::KeyEvent> startup;  // the events sent before the first record
    double last_elapsed = 0;              // FlightGear's elapsed time in the last record
    bool replay_startup = false;          // a new FlightGear: give it the start-up events
    std::uint64_t ticks = 0;

    // A fresh command wins over the last record, because records already on their way still carry
    // the old value. With 100 in the record, two steps of +1 in one cycle give 101 and then 102,
    // and the line carries 2; without the pending value the second step would start from 100
    // again.
    std::optional<double> current(std::string_view property) {
        if (auto it = pending.find(std::string(property)); it != pending.end() && now() - it->second.when < PENDING)
            return it->second.value;
        const int i = output_index(property);
        if (i < 0 || !have[static_cast<std::size_t>(i)]) return std::nullopt;
        return raw[static_cast<std::size_t>(i)];
    }

    void add(std::string_view property, double delta) {
        const int i = input_index(property);
        if (i < 0) return;
        // Changes add up until the next line goes out. A property that has no input row is
        // ignored.
        deltas[static_cast<std::size_t>(i)] += delta;
        dirty = true;
    }

    // Sets a property through its relative chunk: the difference from what it holds now.
    void set(std::string_view property, double value) {
        const auto present = current(property);
        if (!present) return;  // nothing known of it yet: a click before the first record
        const int i = input_index(property);
        if (i < 0) return;
        // A Bool chunk can only toggle, so one toggle is added when the two truth values differ.
        // Other types add the difference: 0.75 over a present 0.25 adds 0.5.
        if (inputs()[static_cast<std::size_t>(i)].type == ChunkType::Bool) {
            if ((*present != 0) != (value != 0)) add(property, 1);
        } else if (value != *present) {
            add(property, value - *present);
        }
        // Renewed even when nothing had to change, so an older record arriving next does not undo
        // what current reports.
        pending[std::string(property)] = {value, now()};
    }

    void event(const host::KeyEvent& e) {
        // The panel's start: what it sends before FlightGear is heard or in its first cycles.
        if ((!last_record || ticks < 3) && startup.size() < 64) startup.push_back(e);
        // An event with no rule changes nothing, though the start-up list above may already hold
        // it.
        const EventRule* rule = event_rule(e.id);
        if (!rule) return;
        const std::string_view p = rule->property;
        const double a = rule->amount;
        // Steps the current value of the property; with no value known yet the click is dropped.
        const auto tune = [&](auto step) {
            if (auto f = current(p)) set(p, step(*f));
        };
        switch (rule->action) {
            case Action::Toggle:
                add(p, 1);
                // `other` is an empty string when the rule has no second property.
                if (*rule->other) add(rule->other, 1);
                break;
            case Action::Step:
            case Action::Press: add(p, rule->action == Action::Press ? 1 : a); break;
            case Action::StepBoth: add(p, a), add(rule->other, a); break;
            case Action::Set: set(p, a); break;
            case Action::Flip:
                // Unlike Toggle, this needs a known value, and it records the result as pending.
                if (auto f = current(p)) set(p, *f >= 0.5 ? 0 : 1);
                break;
            // `amount` is the event value at full travel: with an amount of 100, a value of 25
            // sets 0.25, and 130 is held at 1.
            case Action::Lever: set(p, std::clamp(e.value / a, 0.0, 1.0)); break;
            case Action::Swap: {
                // Both values are read before either is set, since the first set would otherwise
                // change what the second one reads. For 118.1 and 121.5 the deltas are +3.4 and
                // -3.4. Nothing is swapped while one of them is unknown.
                const auto first = current(p), second = current(rule->other);
                if (first && second) set(p, *second), set(rule->other, *first);
                break;
            }
            case Action::TuneComMegahertz: tune([&](double f) { return step_megahertz(f, Band::Com, int(a)); }); break;
            case Action::TuneComFraction: tune([&](double f) { return step_fraction(f, Band::Com, int(a)); }); break;
            case Action::TuneNavMegahertz: tune([&](double f) { return step_megahertz(f, Band::Nav, int(a)); }); break;
            case Action::TuneNavFraction: tune([&](double f) { return step_fraction(f, Band::Nav, int(a)); }); break;
            case Action::TuneAdf: tune([&](double f) { return step_adf(f, int(a)); }); break;
            case Action::TuneSquawk:
                tune([&](double f) { return double(step_squawk(int(std::lround(f)), int(a))); });
                break;
            case Action::Ignore: break;
        }
    }

    void send() {
        // Until FlightGear is heard from, the line waits for it: the panel's start-up
        // events (panel_state's fuel valves) would otherwise go to nobody.
        if (!last_record) return;
        // Changes that cancelled out, such as a step up and a step down in one cycle, send no
        // line.
        if (!dirty || std::all_of(deltas.begin(), deltas.end(), [](double d) { return d == 0; }))
            return dirty = false, void();
        std::string line;
        char field[32];
        for (std::size_t i = 0; i < deltas.size(); ++i) {
            const Input& in = inputs()[i];
            if (i) line += ',';
            if (in.type == ChunkType::Bool) {
                // An even number of toggles leaves the property as it was, so only the parity
                // counts: three toggles send 1, two send 0.
                line += std::fmod(std::fabs(deltas[i]), 2.0) >= 1 ? '1' : '0';
            } else if (in.type == ChunkType::Int) {
                std::snprintf(field, sizeof field, "%ld", std::lround(deltas[i]));
                line += field;
            } else {
                // Nine significant digits are enough to carry a float unchanged, and the longest
                // such number fits the 32 bytes.
                std::snprintf(field, sizeof field, "%.9g", deltas[i]);
                line += field;
            }
        }
        line += '\n';
        transport->send(line);
        ++counts.commands;
        // The changes are relative, so a delta left standing here would be applied again with the
        // next line.
        std::fill(deltas.begin(), deltas.end(), 0.0);
        dirty = false;
    }

    void take(std::span<const std::uint8_t> d) {
        // The exact size is required before anything is read, as the footer test and the decoding
        // loop below rely on it for their bounds.
        if (d.size() != record_size()) {
            ++counts.wrong_size;
            return;
        }
        if (big_endian_32(d.data() + d.size() - 4) != FOOTER) {
            ++counts.bad_footer;
            return;
        }
        const auto outs = outputs();
        // The whole record is decoded into a local copy first, so one dropped as initialising
        // leaves raw values and tokens untouched.
        std::vector<double> values(outs.size());
        const std::uint8_t* p = d.data();
        for (std::size_t i = 0; i < outs.size(); ++i) {
            values[i] = chunk_value(outs[i].type, p);
            p += chunk_size(outs[i].type);
        }
        // The first chunk is FlightGear's elapsed time: 0 while it initialises, with
        // zeroed values that are no aircraft's.
        if (!(values[0] > 0)) {
            // An elapsed time that is not a number also ends up here. `last_record` stays as it
            // was, so such records do not keep the link live.
            ++counts.initialising;
            return;
        }
        // Elapsed time going back is a FlightGear started anew (restarted or reset): what
        // was known or commanded of the old one is no more.
        if (last_record && values[0] + 1 < last_elapsed) {
            // More than one second backwards is needed: after 100, a record at 99.5 counts as the
            // same run and one at 98 as a new one.
            ++counts.restarts;
            pending.clear();
            std::fill(deltas.begin(), deltas.end(), 0.0);
            dirty = false;
            replay_startup = true;
        }
        // Must follow the comparison above, which needs the time of the previous record.
        last_elapsed = values[0];
        ++counts.records;
        last_record = now();
        // Our aircraft gives its own systems; another gives FlightGear's standard properties.
        static const int present = output_index("/regional-twin/present");
        // Decides for this record which rows may write tokens, so a change of aircraft takes
        // effect with its first record.
        const bool ours = present >= 0 && values[static_cast<std::size_t>(present)] != 0;
        // The rows another aircraft takes from a fallback row instead.
        static const std::vector<bool> replaced = [&] {
            std::vector<bool> r(outs.size());
            for (std::size_t i = 0; i < outs.size(); ++i) r[i] = !outs[i].fallback && has_fallback(outs[i].token);
            return r;
        }();
        for (std::size_t i = 0; i < outs.size(); ++i) {
            const Output& o = outs[i];
            // Skips rows that must not write their token: fallback rows with our aircraft, and
            // with another one our own systems' rows and those a fallback row replaces. Rows
            // without a token go on to apply.
            if (o.token != NO_TOKEN && (o.fallback ? ours : !ours && (is_own_system(o) || replaced[i]))) {
                // The raw value is still kept, so current can answer for the property although its
                // token is not written.
                raw[i] = values[i], have[i] = std::isfinite(values[i]);
                // A token that a fallback row fills is not blanked, or two rows would write
                // different values to it within one record.
                if (!o.fallback && !replaced[i]) blank(o);
                continue;
            }
            apply(o, i, values[i]);
        }
        // Runs after the rows have been applied, so that set works out its differences from the
        // new FlightGear's values and not from the old ones. The resulting changes wait in the
        // deltas for the next send.
        if (replay_startup) {
            replay_startup = false;
            for (const host::KeyEvent& e : startup) event(e);
        }
        // Values seen back end the trust in what was commanded.
        for (auto it = pending.begin(); it != pending.end();)
            it = now() - it->second.when >= PENDING ? pending.erase(it) : std::next(it);
    }

    static bool is_own_system(const Output& o) { return std::string_view(o.property).starts_with("/regional-twin/"); }
    // Tells whether a fallback row exists for the same token.
    static bool has_fallback(std::uint32_t token) {
        const auto outs = outputs();
        return std::any_of(outs.begin(), outs.end(), [&](const Output& o) { return o.fallback && o.token == token; });
    }
    // A token the aircraft has no value for: 0, or no text.
    void blank(const Output& o) {
        // Radio, transponder and flap tokens are left as they are. Text is cleared only when there
        // is some.
        if (o.form == Form::Text) {
            if (const host::TokenSlot* s = tokens.slot(o.token); s && !s->text.empty()) tokens.set_text(o.token, "");
        } else if (o.form == Form::Number || o.form == Form::Flag) {
            tokens.set_number(o.token, 0);
        }
    }

    // `i` must be the row of `o`, as it selects the raw value to update. A value that is not
    // finite leaves both the raw value and the token alone.
    void apply(const Output& o, std::size_t i, double v) {
        if (!std::isfinite(v)) {
            ++counts.rejected_values;
            return;
        }
        // Stored before the conversion, which may still refuse it: current then gives FlightGear's
        // value while the token keeps its last good one.
        raw[i] = v;
        have[i] = true;
        if (o.token == NO_TOKEN) return;
        bool ok = true;
        switch (o.form) {
            // Scaled, shifted and then clamped: 2 with factor 100 and offset 5 gives 205, unless
            // `high` is lower.
            case Form::Number: tokens.set_number(o.token, std::clamp(v * o.factor + o.offset, o.low, o.high)); break;
            case Form::Flag: tokens.set_number(o.token, v != 0 ? 1.0 : 0.0); break;
            case Form::Flaps: tokens.set_number(o.token, flap_token(v)); break;
            case Form::Com:
            case Form::Nav:
                if (auto w = radio_word(v, o.form == Form::Com ? Band::Com : Band::Nav))
                    tokens.set_packed(o.token, *w);
                else
                    ok = false;
                break;
            case Form::AdfMiddle:
            case Form::AdfExtra:
                // One frequency needs two words, so two forms read the same conversion and each
                // takes its part.
                if (auto w = adf_words(v))
                    tokens.set_packed(o.token, o.form == Form::AdfMiddle ? w->middle : w->extra);
                else
                    ok = false;
                break;
            case Form::Squawk:
                if (auto w = squawk_word(v))
                    tokens.set_packed(o.token, *w);
                else
                    ok = false;
                break;
            case Form::Text:
                if (auto t = packed_text(v)) {
                    // The store is written only when the text differs from what the token holds.
                    if (const host::TokenSlot* s = tokens.slot(o.token); s && s->text != *t)
                        tokens.set_text(o.token, *t);
                } else {
                    ok = false;
                }
                break;
        }
        if (!ok) ++counts.rejected_values;
    }

    void poll() {
        // Bounded, so that a flood cannot hold the cycle.
        for (int n = 0; n < 256; ++n) {
            // After 256 datagrams the rest wait in the transport for the next poll.
            auto d = transport->receive();
            if (!d) break;
            take(*d);
        }
    }
};

FlightGearLink::FlightGearLink(host::TokenStore& tokens, std::unique_ptr<Transport> transport,
                               std::chrono::milliseconds stale_after, std::function<Clock::time_point()> now)
    : impl_(std::make_unique<Impl>(tokens, std::move(transport), stale_after, std::move(now))) {}

FlightGearLink::~FlightGearLink() = default;

const host::TokenSlot* FlightGearLink::slot(std::uint32_t token) { return impl_->tokens.slot(token); }

void FlightGearLink::key_event(const host::KeyEvent& event) { impl_->event(event); }

void FlightGearLink::advance_tick() {
    // Sending comes first, so events since the last tick go out before new records are taken; what
    // those records replay waits until the next send.
    impl_->send();
    impl_->poll();
    impl_->tokens.advance_tick();
    // Counted last, so the events of the first three cycles still join the start-up list.
    ++impl_->ticks;
}

void FlightGearLink::control(host::FlightControl control, double value) {
    const host::FlightControlInfo& info = host::flight_control_info(control);
    // The clamp alone would pass NaN through, so a value that is not finite becomes 0 first.
    value = std::isfinite(value) ? std::clamp(value, info.low, info.high) : 0.0;
    Impl& l = *impl_;
    switch (control) {
        // Pitch and its trim run opposite to FlightGear's properties: a pitch of 0.3 sets the
        // elevator to -0.3.
        case host::FlightControl::Pitch: l.set("/controls/flight/elevator", -value); break;
        case host::FlightControl::Roll: l.set("/controls/flight/aileron", value); break;
        case host::FlightControl::Yaw: l.set("/controls/flight/rudder", value); break;
        case host::FlightControl::PitchTrim: l.set("/controls/flight/elevator-trim", -value); break;
        case host::FlightControl::BrakeLeft: l.set("/controls/gear/brake-left", value); break;
        case host::FlightControl::BrakeRight: l.set("/controls/gear/brake-right", value); break;
        case host::FlightControl::Thrust:
            // One thrust value drives both engines.
            l.set("/controls/engines/engine[0]/throttle", value);
            l.set("/controls/engines/engine[1]/throttle", value);
            break;
        case host::FlightControl::Steering: l.set("/controls/gear/steering", value); break;
    }
}

void FlightGearLink::freeze(bool on) {
    // Uses set, so asking twice for the same state does not toggle it back. Before a record has
    // given these properties a value, the call changes nothing.
    impl_->set("/sim/freeze/master", on);
    impl_->set("/sim/freeze/clock", on);
    impl_->send();
}

void FlightGearLink::reset_flightgear() {
    // Needs no known value, unlike set, so a request made before the first record stays in the
    // deltas until a later send.
    impl_->add("/regional-twin/panel/reset", 1);
    impl_->send();
}

void FlightGearLink::poll() { impl_->poll(); }

void FlightGearLink::take(std::span<const std::uint8_t> datagram) { impl_->take(datagram); }

LinkStatus FlightGearLink::status() const {
    // Works on a copy: the state, age, freeze and height are worked out at each call, and Impl's
    // own counts keep their defaults for them.
    LinkStatus s = impl_->counts;
    if (impl_->last_record) {
        const auto age = impl_->now() - *impl_->last_record;
        s.seconds_since_record = std::chrono::duration<double>(age).count();
        // The age must exceed the limit: at exactly 2000 ms with the default the link is still
        // live.
        s.state = age > impl_->stale_after ? LinkStatus::State::Stale : LinkStatus::State::Live;
        if (s.state == LinkStatus::State::Live && impl_->current("/sim/crashed").value_or(0) != 0)
            s.state = LinkStatus::State::Crashed;
        // Goes through current, so a freeze just commanded shows at once, before a record confirms
        // it. The height below is the last one known, also when the link is stale.
        s.frozen = impl_->current("/sim/freeze/master").value_or(0) != 0;
        s.above_ground_ft = impl_->current("/position/altitude-agl-ft");
    }
    return s;
}

std::unique_ptr<FlightGearLink> make_flightgear_link(host::TokenStore& tokens, const LinkOptions& options) {
    // The addresses and ports go to the transport and the stale limit to the link, which judges
    // age by the steady clock by default.
    return std::make_unique<FlightGearLink>(tokens, make_udp_transport(options), options.stale_after);
}

}  // namespace flightgear_link
