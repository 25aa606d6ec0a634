#pragma once
// The FlightGear link: a simulator behind the panel's tokens whose values come from a
// running FlightGear and whose key events go to it.
//
// FlightGear sends one binary record per frame of its generic protocol (see
// link_table.def and flightgear/Protocol) over UDP; the link validates each record,
// converts it into the tokens of a TokenStore and keeps the last good values when
// records stop or go bad. Key events become one line of the input protocol per cycle,
// each field a relative change of one property.
//
// The link never blocks: a cycle takes whatever records have arrived since the last one.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/simulator.h"

namespace flightgear_link {

using Clock = std::chrono::steady_clock;

// Where records come from and commands go. The UDP transport is the real one; tests and
// replays feed recordings through the same link.
class Transport {
public:
    virtual ~Transport() = default;
    // The next datagram that has arrived, without waiting; none when there is none.
    virtual std::optional<std::vector<std::uint8_t>> receive() = 0;
    virtual void send(std::string_view line) = 0;
};

struct LinkOptions {
    std::string bind_address = "127.0.0.1";  // where records are received
    std::uint16_t record_port = 5500;
    std::string flightgear_address = "127.0.0.1";  // where commands go
    std::uint16_t command_port = 5501;
    std::chrono::milliseconds stale_after{2000};  // no good record for this long: stale
};

// Counts since the link started.
struct LinkStatus {
    // Crashed: live, with FlightGear's aircraft crashed (/sim/crashed); its values are no
    // flight's.
    enum class State { Waiting, Live, Stale, Crashed };
    State state = State::Waiting;
    std::uint64_t records = 0;       // good records taken
    std::uint64_t initialising = 0;  // good records of a FlightGear still starting, ignored
    std::uint64_t wrong_size = 0;    // short, oversized or foreign datagrams
    std::uint64_t bad_footer = 0;
    std::uint64_t rejected_values = 0;      // non-finite or unreadable values, last good kept
    std::uint64_t commands = 0;             // command lines sent
    std::uint64_t restarts = 0;             // FlightGears started (or reset) anew under the link
    bool frozen = false;                    // FlightGear's simulation paused (/sim/freeze/master)
    std::optional<double> above_ground_ft;  // the aircraft's reference point over the ground
    std::optional<double> seconds_since_record;
    const char* state_name() const;
};

class FlightGearLink final : public host::Simulator {
public:
    // `tokens` must outlive the link. `now` is the clock the link judges staleness by.
    FlightGearLink(host::TokenStore& tokens, std::unique_ptr<Transport> transport,
                   std::chrono::milliseconds stale_after = std::chrono::milliseconds(2000),
                   std::function<Clock::time_point()> now = Clock::now);
    ~FlightGearLink() override;
    FlightGearLink(const FlightGearLink&) = delete;
    FlightGearLink& operator=(const FlightGearLink&) = delete;

    const host::TokenSlot* slot(std::uint32_t token) override;
    void key_event(const host::KeyEvent& event) override;
    // Sends the cycle's commands, takes the records that have arrived, advances the tick.
    void advance_tick() override;
    // The flight controls, as the relative changes of FlightGear's control properties.
    void control(host::FlightControl control, double value) override;

    // FlightGear's simulation paused or run (its clock too), sent at once: a paused panel
    // runs no cycles.
    void freeze(bool on);
    // FlightGear back to its start (our aircraft's reset button, sent at once). A FlightGear
    // that starts anew, reset or restarted, is given the panel's start-up events again (those
    // the panel sent before the first record: panel_state's fuel valves), so that panel and
    // aircraft agree without the pilot.
    void reset_flightgear();

    // Takes whatever records have arrived now (also done by every tick).
    void poll();
    LinkStatus status() const;

    // One datagram, as the link takes it from its transport; for tests and replays.
    void take(std::span<const std::uint8_t> datagram);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A link on loopback UDP (or the addresses given). Throws std::runtime_error naming the
// address when a socket cannot be opened or bound.
std::unique_ptr<FlightGearLink> make_flightgear_link(host::TokenStore& tokens, const LinkOptions& options = {});
std::unique_ptr<Transport> make_udp_transport(const LinkOptions& options);

// A recording: datagrams with the time each arrived, as `panelhost record` saves them.
struct RecordedDatagram {
    double seconds;  // since the recording began
    std::vector<std::uint8_t> bytes;
};
// The longest recording `panelhost record` makes, and the largest file a replay reads: a
// day of FlightGear's records at 18 a second is about 720 MB.
inline constexpr double MAX_RECORDING_SECONDS = 86400;
inline constexpr std::uint64_t MAX_RECORDING_BYTES = 1ull << 30;
// A regular file of at most MAX_RECORDING_BYTES, read whole. Throws std::runtime_error
// naming the file, and for a datagram cut short or of no valid length its number and
// the byte it begins at.
std::vector<RecordedDatagram> read_recording(const std::string& path);
// The same on a recording's bytes, `name` naming them in errors.
std::vector<RecordedDatagram> parse_recording(std::string_view bytes, const std::string& name);
void write_recording_header(std::ostream& out);
void write_recorded_datagram(std::ostream& out, const RecordedDatagram& datagram);

// Receives datagrams as the link would and saves them with their timing until `seconds`
// have passed, `stop` turns true or the file has reached MAX_RECORDING_BYTES; returns how
// many were saved. Throws naming the file or the address on failure, and when `seconds` is
// not more than 0 and at most MAX_RECORDING_SECONDS.
std::size_t record_datagrams(const LinkOptions& options, const std::string& path, double seconds,
                             const volatile bool& stop);

// Plays a recording back as a transport: a datagram arrives once `now` has reached its
// time (the replay's clock starts at the first receive). Commands are kept.
class ReplayTransport final : public Transport {
public:
    ReplayTransport(std::vector<RecordedDatagram> datagrams, std::function<double()> seconds_now);
    std::optional<std::vector<std::uint8_t>> receive() override;
    void send(std::string_view line) override { sent.emplace_back(line); }
    std::vector<std::string> sent;
    // Every datagram has arrived.
    bool ended() const { return next_ >= datagrams_.size(); }
    // Plays it again from its start (the clock given starts again with it).
    void restart() { next_ = 0; }

private:
    std::vector<RecordedDatagram> datagrams_;
    std::function<double()> now_;
    std::size_t next_ = 0;
};

}  // namespace flightgear_link
