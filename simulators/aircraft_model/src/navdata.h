#pragma once
// The model's world: one home airport on flat ground, its ILS, two VORs, an NDB and a
// short flight plan west from runway 27. No magnetic variation: true and magnetic
// headings agree.
#include <array>
#include <cstdint>

#include "geo.h"

namespace aircraft_model::navdata {

struct Airport {
    const char* ident;
    double elevation;       // metres; the ground everywhere
    geo::LatLon threshold;  // runway 27, where the aircraft parks
    double runway_heading;
};

inline constexpr Airport HOME{"XKVL", 125.0, {48.249999, 10.766216}, 270.0};

enum class Kind { Vor, Localizer, Ndb };

struct Navaid {
    const char* ident;
    Kind kind;
    std::uint32_t frequency;  // packed word of a NAV frequency; kilohertz tenths for an NDB
    geo::LatLon position;     // the antenna (the localizer's, at the far end of the runway)
    double range;             // nautical miles
    bool dme;
    // Localizers: the inbound course (as charted; the beam runs through the runway
    // threshold), and the glide path's antenna and angle.
    double course = 0;
    geo::LatLon glideslope{};
    double glide_path = 0;
};

inline constexpr std::array<Navaid, 4> NAVAIDS{{
    {"IKVL", Kind::Localizer, 0x1030, {48.249998, 10.729730}, 25, true, 270.0, {48.249999, 10.762162}, 3.0},
    {"KVL", Kind::Vor, 0x1340, {48.276995, 10.750000}, 130, true},
    {"DOR", Kind::Vor, 0x1680, {48.474134, 9.805119}, 130, true},
    {"KV", Kind::Ndb, 3750, {48.249955, 10.866325}, 50, false},
}};

struct Waypoint {
    const char* ident;
    geo::LatLon position;
};

// The flight plan: the first leg starts at the runway 27 threshold.
inline constexpr std::array<Waypoint, 4> FLIGHT_PLAN{{
    {"ERMIN", {48.249609, 10.449676}},
    {"FOLKA", {48.320698, 10.132968}},
    {"DOR", {48.474134, 9.805119}},
    {"HUBEN", {48.451971, 7.543406}},
}};

}  // namespace aircraft_model::navdata
