// The recording reader on any bytes, and what it reads played through the FlightGear link
// as a replay plays it: datagrams, or an error naming the datagram and its byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "flightgear_link/link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<flightgear_link::RecordedDatagram> datagrams;
    try {
        datagrams =
            flightgear_link::parse_recording(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fgrec");
    } catch (const std::runtime_error&) {
        return 0;
    }
    host::TokenStore tokens;
    flightgear_link::FlightGearLink link(
        tokens, std::make_unique<flightgear_link::ReplayTransport>(std::move(datagrams), [] { return 1e18; }));
    link.advance_tick();
    return 0;
}
