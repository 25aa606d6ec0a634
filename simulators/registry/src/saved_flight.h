#pragma once
// A saved flight's file, read and written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "aircraft_model/aircraft_model.h"

namespace simulators {

struct SavedFlight {
    aircraft_model::Quantities aircraft;                      // "system.quantity", as the model names them
    std::vector<std::pair<std::string, std::int32_t>> panel;  // shared variables
};

// Throws std::runtime_error naming the file and, where it has one, the line at fault.
SavedFlight read_flight(const std::filesystem::path& file);
void write_flight(const std::filesystem::path& file, const SavedFlight& flight);

}  // namespace simulators
