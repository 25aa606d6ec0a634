/*
 * Lets outside hardware work the cockpit through lines of text, over UDP or a serial device, and
 * reports watched lights back. The Channel constructor picks one of two implementations from the
 * spec; each feeds the bytes it receives through a LineReader to handle(), which applies a line
 * and gathers the reply. A Watch remembers the state last told for each light, so that cycled()
 * sends differences alone. UDP keeps a watch per sender, while a serial line has one that outlives
 * reconnects. Each completed read starts the next, so input advances while the io_context runs.
 */
#include "channel.h"

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <ostream>

#include "cockpit.h"

namespace server {
namespace {

namespace asio = boost::asio;
using udp = asio::ip::udp;

// Lights someone watches, with what they were last told.
struct Watch {
    std::vector<std::pair<const host::Control*, bool>> lights;

    // Watching a light a second time refreshes its entry in place of adding another, and answers
    // again with the present state. Storing the state just told keeps changes() from repeating it.
    void add(const host::Control& light, std::string& out) {
        const bool lit = host::Controls::lit(light);
        auto it = std::find_if(lights.begin(), lights.end(), [&](const auto& l) { return l.first == &light; });
        if (it == lights.end())
            lights.emplace_back(&light, lit);
        else
            it->second = lit;
        out += "light " + light.name + (lit ? " 1\n" : " 0\n");
    }
    // Compares with what was told last, so a light that goes on and off again between two calls
    // yields nothing.
    std::string changes() {
        std::string out;
        for (auto& [light, told] : lights)
            if (const bool lit = host::Controls::lit(*light); lit != told) {
                told = lit;
                out += "light " + light->name + (lit ? " 1\n" : " 0\n");
            }
        return out;
    }
};

// One line from a channel: an action or a watch; the answer, if any, in `out`.
void handle(Cockpit& cockpit, std::string_view line, Watch& watch, std::string& out) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = host::action_words(line);
    // Comes before the length check, so an overlong comment line is passed over without an error.
    if (words.empty() || words[0].starts_with("#")) return;
    if (line.size() > MAX_LINE) {
        out += "error line longer than " + std::to_string(MAX_LINE) + " bytes\n";
        return;
    }
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            out += "error control characters in the line\n";
            return;
        }
    if (words[0] == "watch") {
        if (words.size() == 1) {
            out += "error usage: watch <light>...\n";
            return;
        }
        // All names are looked up before any is added: one unknown name refuses the whole line and
        // leaves the watch as it was.
        std::vector<const host::Control*> lights;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const host::Control* c = cockpit.controls().find(words[i]);
            if (!c || c->kind != host::ControlKind::Light) {
                out += "error unknown light '" + std::string(words[i]) + "'\n";
                return;
            }
            lights.push_back(c);
        }
        for (const host::Control* c : lights) watch.add(*c, out);
        return;
    }
    if (const std::string error = cockpit.act(line); !error.empty()) out += "error " + error + "\n";
}

// Splits a byte stream into lines; a line too long is refused whole, once.
class LineReader {
public:
    template <class F>
    void feed(std::string_view bytes, F&& line) {
        for (char c : bytes) {
            if (c != '\n') {
                // Stops at MAX_LINE + 1 bytes: enough for handle() to see that the line is too
                // long, while input without newlines cannot grow the buffer further. With a limit
                // of 256, a 1000-byte line arrives as 257 bytes.
                if (pending_.size() <= MAX_LINE) pending_ += c;
                continue;
            }
            line(std::string_view(pending_));
            pending_.clear();
        }
    }

private:
    std::string pending_;
};

}  // namespace

// What the two transports share. The references are kept, not owned, so the io_context, the
// cockpit and the log must outlive the channel.
struct Channel::Impl {
    Impl(asio::io_context& io_, Cockpit& c, std::ostream& l) : io(io_), cockpit(c), log(l) {}
    virtual ~Impl() = default;
    virtual std::string where() const = 0;
    virtual void cycled() = 0;

    asio::io_context& io;
    Cockpit& cockpit;
    std::ostream& log;
};

namespace {

class UdpChannel final : public Channel::Impl {
public:
    UdpChannel(asio::io_context& io_, Cockpit& c, std::ostream& l, const std::string& address, unsigned short port)
        : Impl(io_, c, l), socket_(io_) {
        boost::system::error_code ec;
        const auto ip = asio::ip::make_address(address, ec);
        if (ec)
            throw std::runtime_error("--control udp:" + address + ":" + std::to_string(port) + ": not an IP address");
        const udp::endpoint endpoint(ip, port);
        socket_.open(endpoint.protocol());
        socket_.bind(endpoint, ec);
        if (ec)
            throw std::runtime_error("cannot take controls on udp " + address + " port " + std::to_string(port) + ": " +
                                     ec.message());
        if (!ip.is_loopback())
            log << "warning: controls on udp " << address << ": anyone who can reach it can operate the panel\n";
        receive();
    }

    std::string where() const override {
        const auto e = socket_.local_endpoint();
        return "udp:" + e.address().to_string() + ":" + std::to_string(e.port());
    }

    void cycled() override {
        for (auto& [peer, watch] : watchers_)
            if (std::string out = watch.changes(); !out.empty()) send(peer, std::move(out));
    }

private:
    void receive() {
        // buffer_ and sender_ are members because they must outlive this call. One receive is
        // pending at a time, so datagram() can use both before the next one overwrites them.
        socket_.async_receive_from(asio::buffer(buffer_), sender_, [this](boost::system::error_code ec, std::size_t n) {
            // Destroying the socket ends the receive this way; returning first keeps the handler
            // off an object that is gone.
            if (ec == asio::error::operation_aborted) return;
            if (!ec) datagram(std::string_view(buffer_.data(), n));
            receive();
        });
    }

    void datagram(std::string_view bytes) {
        auto it = std::find_if(watchers_.begin(), watchers_.end(), [&](const auto& w) { return w.first == sender_; });
        // A sender not yet known works on a scratch watch, which is kept below if it ended up with
        // lights. Senders of plain actions thus take none of the MAX_WATCHERS places.
        Watch scratch;
        Watch& watch = it != watchers_.end() ? it->second : scratch;
        std::string out;
        LineReader lines;
        lines.feed(bytes, [&](std::string_view line) { handle(cockpit, line, watch, out); });
        // A datagram ends its last line even without a newline; the reader is local, so no line
        // runs on into the next datagram.
        if (!bytes.empty() && bytes.back() != '\n')
            lines.feed("\n", [&](std::string_view line) { handle(cockpit, line, watch, out); });
        if (it == watchers_.end() && !scratch.lights.empty()) {
            // Drops the sender that was added first; watching again does not move a sender back in
            // the queue.
            if (watchers_.size() == MAX_WATCHERS) watchers_.pop_front();
            watchers_.emplace_back(sender_, std::move(scratch));
        }
        if (!out.empty()) send(sender_, std::move(out));
    }

    void send(const udp::endpoint& to, std::string text) {
        // The handler's copy of the pointer keeps the text alive until the send is done. The
        // result is ignored, so a lost light change is not sent again.
        auto message = std::make_shared<std::string>(std::move(text));
        socket_.async_send_to(asio::buffer(*message), to, [message](boost::system::error_code, std::size_t) {});
    }

    udp::socket socket_;
    udp::endpoint sender_;
    std::array<char, 4096> buffer_{};
    std::deque<std::pair<udp::endpoint, Watch>> watchers_;
};

speed_t baud_of(unsigned long baud) {
    switch (baud) {
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        case 230400: return B230400;
        // 0 stands for a rate not offered, which the Channel constructor turns into an error.
        default: return 0;
    }
}

class SerialChannel final : public Channel::Impl {
public:
    SerialChannel(asio::io_context& io_, Cockpit& c, std::ostream& l, std::string device, speed_t baud,
                  std::string spec)
        : Impl(io_, c, l), device_(std::move(device)), baud_(baud), spec_(std::move(spec)), port_(io_), retry_(io_) {
        open();
    }

    std::string where() const override { return spec_; }

    void cycled() override {
        if (!port_.is_open()) return;
        if (std::string out = watch_.changes(); !out.empty()) write(out);
    }

private:
    void open() {
        // O_NONBLOCK keeps open() from waiting for a carrier and a later write() from stalling the
        // thread; O_NOCTTY keeps the device from becoming the process's controlling terminal.
        const int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios tty{};
        if (fd < 0 || tcgetattr(fd, &tty) != 0) {
            if (!told_missing_) log << spec_ << ": " << std::strerror(errno) << "; trying again every second\n";
            told_missing_ = true;
            if (fd >= 0) ::close(fd);
            return again();
        }
        cfmakeraw(&tty);
        cfsetispeed(&tty, baud_);
        cfsetospeed(&tty, baud_);
        tty.c_cflag |= CLOCAL | CREAD;
        tcsetattr(fd, TCSANOW, &tty);
        port_.assign(fd);
        told_missing_ = false;
        // Drops a half line left from before the device went away, so that it does not join the
        // first new one.
        lines_ = {};
        log << spec_ << ": open\n";
        // A board that comes back is told its lights again.
        for (auto& light : watch_.lights) light.second = !host::Controls::lit(*light.first);
        // Each light was just marked as told the opposite of its state, so changes() reports all
        // of them.
        if (std::string changed = watch_.changes(); !changed.empty()) write(changed);
        read();
    }

    void again() {
        retry_.expires_after(std::chrono::seconds(1));
        retry_.async_wait([this](boost::system::error_code ec) {
            if (!ec) open();
        });
    }

    void read() {
        port_.async_read_some(asio::buffer(buffer_), [this](boost::system::error_code ec, std::size_t n) {
            if (ec == asio::error::operation_aborted) return;
            // An unplugged board shows up as a read error. The port is closed first because
            // again() leads to open(), which assigns a new descriptor to port_.
            if (ec) {
                log << spec_ << ": " << ec.message() << "; opening it again\n";
                boost::system::error_code ignored;
                port_.close(ignored);
                return again();
            }
            std::string out;
            lines_.feed(std::string_view(buffer_.data(), n),
                        [&](std::string_view line) { handle(cockpit, line, watch_, out); });
            if (!out.empty()) write(out);
            read();
        });
    }

    // Small lines to a line that keeps up; what a stalled one cannot take is dropped.
    void write(const std::string& text) {
        if (port_.is_open()) (void)!::write(port_.native_handle(), text.data(), text.size());
    }

    std::string device_;
    speed_t baud_;
    std::string spec_;
    asio::posix::stream_descriptor port_;
    asio::steady_timer retry_;
    std::array<char, 1024> buffer_{};
    LineReader lines_;
    Watch watch_;
    bool told_missing_ = false;
};

// Refuses empty text, signs, trailing characters and values too large for the type: "115200" gives
// 115200, while "12x" and "+5" give nothing.
std::optional<unsigned long> whole(std::string_view text) {
    unsigned long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

Channel::Channel(asio::io_context& io, Cockpit& cockpit, const std::string& spec, std::ostream& log) {
    const std::string_view s(spec);
    if (s.starts_with("udp:")) {
        std::string_view rest = s.substr(4);
        std::string address = "127.0.0.1";
        // Splits at the last colon, so an IPv6 address keeps its own: udp:::1:5000 gives the
        // address ::1 and port 5000. Without a colon the rest is the port.
        if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
            address = std::string(rest.substr(0, colon));
            rest.remove_prefix(colon + 1);
        }
        const auto port = whole(rest);
        // The range is checked here because the cast below would wrap 65536 to port 0.
        if (!port || *port > 65535) throw std::runtime_error("--control " + spec + ": expected udp:[<address>:]<port>");
        impl_ = std::make_unique<UdpChannel>(io, cockpit, log, address, static_cast<unsigned short>(*port));
    } else if (s.starts_with("serial:") && s.size() > 7) {
        std::string_view device = s.substr(7);
        unsigned long baud = 115200;
        if (const std::size_t comma = device.find(','); comma != std::string_view::npos) {
            const auto b = whole(device.substr(comma + 1));
            if (!b || !baud_of(*b))
                throw std::runtime_error("--control " + spec + ": baud 9600, 19200, 38400, 57600, 115200 or 230400");
            baud = *b;
            device = device.substr(0, comma);
        }
        impl_ = std::make_unique<SerialChannel>(io, cockpit, log, std::string(device), baud_of(baud), spec);
    } else {
        throw std::runtime_error("--control " + spec + ": expected udp:[<address>:]<port> or serial:<device>[,<baud>]");
    }
    log << "controls on " << where() << "\n";
}

Channel::~Channel() = default;

std::string Channel::where() const { return impl_->where(); }

void Channel::cycled() { impl_->cycled(); }

}  // namespace server
