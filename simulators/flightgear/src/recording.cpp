// Recordings: "FGREC2\n", then per datagram its arrival time in microseconds, 64-bit, and
// its length, 32-bit, both little-endian, and its bytes. The first form, "FGREC1\n", had
// 32-bit times (they wrapped after 71 minutes) and is still read.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "flightgear_link/link.h"
#include "host/files.h"

namespace flightgear_link {

namespace {

// Both headers are 7 bytes long, so parse_recording() can start at MAGIC.size() for either form.
constexpr std::string_view MAGIC = "FGREC2\n";
constexpr std::string_view MAGIC_32_BIT_TIMES = "FGREC1\n";
constexpr std::uint32_t MAX_LENGTH = 65536;
constexpr std::size_t RECORD_HEADER_BYTES = 12;  // a datagram's time and length

// Shifting the value out byte by byte keeps the file independent of the machine's byte order:
// put(out, 0x0102, 4) writes 02 01 00 00. The count may be at most 8, the size of the local array.
void put(std::ostream& out, std::uint64_t v, int bytes) {
    char b[8];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<char>(v >> (8 * i) & 0xFF);
    out.write(b, bytes);
}

// The caller must have checked that the range lies inside the text. The cast to unsigned char
// keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
std::uint64_t get(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < count; ++i) v |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return v;
}

}  // namespace

void write_recording_header(std::ostream& out) { out.write(MAGIC.data(), MAGIC.size()); }

void write_recorded_datagram(std::ostream& out, const RecordedDatagram& d) {
    // The comparison is false for NaN, which becomes 0 like a negative time. The cap of 1e12
    // seconds gives 1e18 microseconds, which still fits the 64-bit result of llround().
    const double seconds = d.seconds > 0 ? std::min(d.seconds, 1e12) : 0.0;  // NaN too
    put(out, static_cast<std::uint64_t>(std::llround(seconds * 1e6)), 8);
    put(out, d.bytes.size(), 4);
    out.write(reinterpret_cast<const char*>(d.bytes.data()), static_cast<std::streamsize>(d.bytes.size()));
}

std::vector<RecordedDatagram> parse_recording(std::string_view bytes, const std::string& name) {
    const bool wide = bytes.starts_with(MAGIC);
    if (!wide && !bytes.starts_with(MAGIC_32_BIT_TIMES))
        throw std::runtime_error(name + ": not a FlightGear recording (no FGREC2 or FGREC1 header)");
    const std::size_t time_bytes = wide ? 8 : 4;
    std::vector<RecordedDatagram> out;
    // An empty datagram still moves the position on by its time and length, so the loop ends,
    // either exactly at the end of the text or by an exception.
    for (std::size_t at = MAGIC.size(); at < bytes.size();) {
        auto refuse = [&](const std::string& why) {
            return std::runtime_error(name + ": datagram " + std::to_string(out.size() + 1) + " at byte " +
                                      std::to_string(at) + " " + why);
        };
        if (bytes.size() - at < time_bytes + 4) throw refuse("is cut short in its time or length");
        const std::uint64_t micros = get(bytes, at, time_bytes);
        const std::uint64_t length = get(bytes, at + time_bytes, 4);
        if (length > MAX_LENGTH) throw refuse("has no valid length (" + std::to_string(length) + " bytes)");
        // The check above has made sure that this subtraction cannot pass below zero. Comparing
        // what is left avoids adding an unverified length to the position.
        if (bytes.size() - at - time_bytes - 4 < length) throw refuse("is cut short in its bytes");
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data() + at + time_bytes + 4);
        out.push_back({static_cast<double>(micros) / 1e6, std::vector<std::uint8_t>(data, data + length)});
        at += time_bytes + 4 + length;
    }
    return out;
}

std::vector<RecordedDatagram> read_recording(const std::string& path) {
    return parse_recording(host::read_file(path, MAX_RECORDING_BYTES, "recording"), path);
}

std::size_t record_datagrams(const LinkOptions& options, const std::string& path, double seconds,
                             const volatile bool& stop) {
    // Checked before the socket and the file are opened, so a refused duration neither creates nor
    // truncates a file.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > MAX_RECORDING_SECONDS)
        throw std::runtime_error("a recording lasts more than 0 and at most " +
                                 std::to_string(static_cast<int>(MAX_RECORDING_SECONDS)) + " seconds");
    // The socket comes before the file: if the port cannot be bound, the exception leaves an
    // existing recording at this path untouched.
    auto transport = make_udp_transport(options);
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error(path + ": cannot write the recording");
    write_recording_header(out);
    std::uint64_t written = MAGIC.size();
    const auto start = Clock::now();
    std::optional<Clock::time_point> first;
    std::size_t saved = 0;
    for (;;) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (stop || elapsed >= seconds) break;
        auto d = transport->receive();
        // The transport does not block, so an empty answer sleeps for a millisecond instead of
        // spinning, and the loop comes round to see the stop flag and the duration.
        if (!d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // A flood of datagrams ends the recording where a replay would stop reading it.
        written += RECORD_HEADER_BYTES + d->size();
        // The count includes the header, and so is the file's size with this datagram. One that
        // would pass the limit is left out whole.
        if (written > MAX_RECORDING_BYTES) break;
        // Times count from the first datagram, so that a replay starts at once.
        if (!first) first = Clock::now();
        write_recorded_datagram(out, {std::chrono::duration<double>(Clock::now() - *first).count(), std::move(*d)});
        ++saved;
    }
    // The stream keeps an earlier write error, so this one check covers the header and the
    // datagrams too.
    if (!out.flush()) throw std::runtime_error(path + ": cannot write the recording");
    return saved;
}

ReplayTransport::ReplayTransport(std::vector<RecordedDatagram> datagrams, std::function<double()> seconds_now)
    : datagrams_(std::move(datagrams)), now_(std::move(seconds_now)) {}

std::optional<std::vector<std::uint8_t>> ReplayTransport::receive() {
    // A datagram that is not yet due stays next. Several that are due come out one per call, in
    // their recorded order, so a caller drains them by calling until nothing is returned.
    if (next_ >= datagrams_.size() || datagrams_[next_].seconds > now_()) return std::nullopt;
    return datagrams_[next_++].bytes;
}

}  // namespace flightgear_link
