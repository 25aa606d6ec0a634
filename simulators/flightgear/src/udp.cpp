// The UDP transport: records received on a bound socket, commands sent to FlightGear's
// input port. Both sockets are non-blocking; the receiving one binds loopback unless
// told otherwise.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "flightgear_link/link.h"

namespace flightgear_link {

namespace {

constexpr std::size_t MAX_DATAGRAM = 65536;

sockaddr_in address(const std::string& host, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1)
        throw std::runtime_error("FlightGear link: '" + host + "' is no IPv4 address");
    return a;
}

std::string where(const std::string& host, std::uint16_t port) { return host + ":" + std::to_string(port); }

class UdpTransport final : public Transport {
public:
    explicit UdpTransport(const LinkOptions& o)
        : to_(address(o.flightgear_address, o.command_port)),
          // Off this machine, records are taken from FlightGear's address alone.
          only_from_(o.bind_address.starts_with("127.") ? 0 : to_.sin_addr.s_addr) {
        const sockaddr_in from = address(o.bind_address, o.record_port);
        in_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        out_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (in_ < 0 || out_ < 0) fail("cannot open a UDP socket");
        if (bind(in_, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0)
            fail("cannot receive on " + where(o.bind_address, o.record_port) + ": " + std::strerror(errno));
        buffer_.resize(MAX_DATAGRAM);
    }
    ~UdpTransport() override { close_all(); }

    std::optional<std::vector<std::uint8_t>> receive() override {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        ssize_t n = -1;
        int tries = 0;  // bounded: a flood of foreign datagrams cannot hold the cycle
        do {
            from_size = sizeof from;
            n = recvfrom(in_, buffer_.data(), buffer_.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from),
                         &from_size);
        } while (n >= 0 && only_from_ != 0 && from.sin_addr.s_addr != only_from_ && ++tries < 256);
        if (n < 0 || (only_from_ != 0 && from.sin_addr.s_addr != only_from_))
            return std::nullopt;  // nothing waiting (or a transient error: try next cycle)
        // A datagram larger than the buffer reports its full size: keep it oversized.
        const auto size = static_cast<std::size_t>(n);
        std::vector<std::uint8_t> d(buffer_.begin(),
                                    buffer_.begin() + static_cast<std::ptrdiff_t>(std::min(size, buffer_.size())));
        if (size > buffer_.size()) d.push_back(0);
        return d;
    }

    void send(std::string_view line) override {
        // A full or refused socket loses this line; the panel carries on.
        (void)sendto(out_, line.data(), line.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        close_all();
        throw std::runtime_error("FlightGear link: " + what);
    }
    void close_all() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        in_ = out_ = -1;
    }
    sockaddr_in to_;
    in_addr_t only_from_;  // 0: any sender
    int in_ = -1, out_ = -1;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace

std::unique_ptr<Transport> make_udp_transport(const LinkOptions& options) {
    return std::make_unique<UdpTransport>(options);
}

}  // namespace flightgear_link
