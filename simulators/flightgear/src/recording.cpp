// Recordings: "FGREC1\n", then per datagram its arrival time in microseconds and its
// length, both 32-bit little-endian, and its bytes.
#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>
#include <stdexcept>

#include "flightgear_link/link.h"

namespace flightgear_link {

namespace {

constexpr char MAGIC[] = "FGREC1\n";
constexpr std::uint32_t MAX_LENGTH = 65536;

void put32(std::ostream& out, std::uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    out.write(bytes, 4);
}

bool get32(std::istream& in, std::uint32_t& v) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    v = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    return true;
}

}  // namespace

void write_recording_header(std::ostream& out) { out.write(MAGIC, sizeof MAGIC - 1); }

void write_recorded_datagram(std::ostream& out, const RecordedDatagram& d) {
    put32(out, static_cast<std::uint32_t>(d.seconds * 1e6));
    put32(out, static_cast<std::uint32_t>(d.bytes.size()));
    out.write(reinterpret_cast<const char*>(d.bytes.data()), static_cast<std::streamsize>(d.bytes.size()));
}

std::vector<RecordedDatagram> read_recording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the recording");
    char magic[sizeof MAGIC - 1];
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof magic) != 0)
        throw std::runtime_error(path + ": not a FlightGear recording (no FGREC1 header)");
    std::vector<RecordedDatagram> out;
    std::uint32_t micros = 0, length = 0;
    while (get32(in, micros)) {
        if (!get32(in, length) || length > MAX_LENGTH)
            throw std::runtime_error(path + ": datagram " + std::to_string(out.size() + 1) + " has no valid length");
        RecordedDatagram d{micros / 1e6, std::vector<std::uint8_t>(length)};
        if (!in.read(reinterpret_cast<char*>(d.bytes.data()), length))
            throw std::runtime_error(path + ": datagram " + std::to_string(out.size() + 1) + " is cut short");
        out.push_back(std::move(d));
    }
    return out;
}

std::size_t record_datagrams(const LinkOptions& options, const std::string& path, double seconds,
                             const volatile bool& stop) {
    auto transport = make_udp_transport(options);
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error(path + ": cannot write the recording");
    write_recording_header(out);
    const auto start = Clock::now();
    std::optional<Clock::time_point> first;
    std::size_t saved = 0;
    for (;;) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (stop || elapsed >= seconds) break;
        auto d = transport->receive();
        if (!d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Times count from the first datagram, so that a replay starts at once.
        if (!first) first = Clock::now();
        write_recorded_datagram(out, {std::chrono::duration<double>(Clock::now() - *first).count(), std::move(*d)});
        ++saved;
    }
    if (!out.flush()) throw std::runtime_error(path + ": cannot write the recording");
    return saved;
}

ReplayTransport::ReplayTransport(std::vector<RecordedDatagram> datagrams, std::function<double()> seconds_now)
    : datagrams_(std::move(datagrams)), now_(std::move(seconds_now)) {}

std::optional<std::vector<std::uint8_t>> ReplayTransport::receive() {
    if (next_ >= datagrams_.size() || datagrams_[next_].seconds > now_()) return std::nullopt;
    return datagrams_[next_++].bytes;
}

}  // namespace flightgear_link
