#pragma once
// Records as FlightGear sends them, built from property values for tests.
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "table.h"

namespace flightgear_link::testing {

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Every output chunk at its property's value (0 when not given), elapsed time 1 s, from
// our aircraft unless /regional-twin/present is given as 0.
inline std::vector<std::uint8_t> record(const std::map<std::string, double>& values) {
    std::vector<std::uint8_t> out;
    for (const Output& o : outputs()) {
        auto it = values.find(o.property);
        double v = it == values.end() ? 0 : it->second;
        if (it == values.end() &&
            (std::string(o.property) == "/sim/time/elapsed-sec" || std::string(o.property) == "/regional-twin/present"))
            v = 1;
        switch (o.type) {
            case ChunkType::Bool: out.push_back(v != 0); break;
            case ChunkType::Int: put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v))); break;
            case ChunkType::Float: put32(out, std::bit_cast<std::uint32_t>(static_cast<float>(v))); break;
            case ChunkType::Double: {
                const auto bits = std::bit_cast<std::uint64_t>(v);
                put32(out, static_cast<std::uint32_t>(bits >> 32));
                put32(out, static_cast<std::uint32_t>(bits));
                break;
            }
        }
    }
    put32(out, FOOTER);
    return out;
}

}  // namespace flightgear_link::testing
