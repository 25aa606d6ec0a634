#pragma once
// Hardware channels: a UDP port or a serial line (a USB board, an Arduino) that works the
// panel by named actions and reads its lights back.
//
//   udp:[<address>:]<port>      datagrams of lines; the address is 127.0.0.1 unless given
//                               (0.0.0.0: the network, and anyone on it may work the panel)
//   serial:<device>[,<baud>]    a serial line at 115200 baud unless given; a device that
//                               goes away is opened again once it is back
//
// One line, one action (host/controls.h), or
//
//   watch <light>...            answered with `light <light> 0|1` for each at once, and
//                               again whenever one changes; on UDP to the address that
//                               asked
//
// A line that is no action gets one line back, `error <what is wrong>`, and changes
// nothing; good lines get no answer. Lines end with \n (\r\n too); an empty line or one
// starting with # is passed over; lines over MAX_LINE bytes are refused.
#include <iosfwd>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace server {

class Cockpit;

inline constexpr std::size_t MAX_LINE = 256;
// The most UDP senders whose watches are kept; the oldest goes first.
inline constexpr std::size_t MAX_WATCHERS = 16;

class Channel {
public:
    // Opens the channel; throws std::runtime_error for a malformed spec or a UDP port that
    // will not bind. A serial device that is not there yet is opened once it appears.
    Channel(boost::asio::io_context& io, Cockpit& cockpit, const std::string& spec, std::ostream& log);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // What it listens on, as a spec: udp:127.0.0.1:40123 (the port bound when 0 was asked).
    std::string where() const;
    // After each panel cycle: the watched lights that changed go to their watchers.
    void cycled();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
