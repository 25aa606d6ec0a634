/*
 * Turns a flight into TOML text and back: the model's quantities go under [aircraft.SYSTEM], the
 * shared variables under [panel]. Reading parses the whole text first, then walks the tree and
 * throws at the first entry of the wrong type or place, so the caller gets a complete flight or
 * none. Whether a quantity's name exists or its value suits the model is not checked here.
 */
#include "saved_flight.h"

#include <toml++/toml.h>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "host/files.h"
#include "simulators/registry.h"

namespace simulators {

namespace {

// A saved flight is a few kilobytes; anything far larger is no flight.
constexpr std::size_t MAX_FLIGHT_BYTES = 1 << 20;

// A null node, or one without a source position, leaves the line out and names the file alone.
[[noreturn]] void refuse(const std::filesystem::path& file, const toml::node* at, const std::string& what) {
    std::string where = file.string();
    if (at && at->source().begin) where += ":" + std::to_string(at->source().begin.line);
    throw std::runtime_error(where + ": " + what);
}

}  // namespace

// Looks at the ending only: a missing file still counts as a flight and fails later, in
// read_flight.
bool is_saved_flight(std::string_view name) { return name.ends_with(".toml"); }

SavedFlight read_flight(const std::filesystem::path& file) {
    const std::string text = host::read_file(file, MAX_FLIGHT_BYTES, "saved flight");
    toml::table root;
    try {
        root = toml::parse(text, file.string());
    } catch (const toml::parse_error& e) {
        throw std::runtime_error(file.string() + ":" + std::to_string(e.source().begin.line) + ": " +
                                 std::string(e.description()));
    }
    SavedFlight flight;
    for (const auto& [key, node] : root) {
        const toml::table* section = node.as_table();
        if (key == "aircraft" && section) {
            for (const auto& [system, quantities] : *section) {
                const toml::table* table = quantities.as_table();
                if (!table) refuse(file, &quantities, "[aircraft." + std::string(system.str()) + "] is no table");
                for (const auto& [name, value] : *table) {
                    // Whole numbers are taken as doubles too, so feed = 3 passes here, as does
                    // inf.
                    const std::optional<double> number = value.value<double>();
                    if (!number) refuse(file, &value, std::string(name.str()) + " is no number");
                    flight.aircraft.emplace_back(std::string(system.str()) + "." + std::string(name.str()), *number);
                }
            }
        } else if (key == "panel" && section) {
            for (const auto& [name, value] : *section) {
                // Read as 64 bits so that the range check sees the real value: 4294967296 cast
                // straight to 32 bits would become 0.
                const std::optional<std::int64_t> number = value.value<std::int64_t>();
                if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
                    *number > std::numeric_limits<std::int32_t>::max())
                    refuse(file, &value, std::string(name.str()) + " is no 32-bit whole number");
                flight.panel.emplace_back(std::string(name.str()), static_cast<std::int32_t>(*number));
            }
        } else {
            // Also reached when aircraft or panel is a plain value and not a table.
            refuse(file, &node, "unknown " + std::string(key.str()) + " (expected the tables aircraft and panel)");
        }
    }
    return flight;
}

void write_flight(const std::filesystem::path& file, const SavedFlight& flight) {
    toml::table aircraft;
    for (const auto& [name, value] : flight.aircraft) {
        // Splits at the first dot, flight.altitude into flight and altitude; read_flight joins
        // them again with a dot.
        const std::size_t dot = name.find('.');
        const std::string system = name.substr(0, dot), quantity = name.substr(dot + 1);
        if (!aircraft.contains(system)) aircraft.insert(system, toml::table{});
        aircraft[system].as_table()->insert_or_assign(quantity, value);
    }
    toml::table panel;
    for (const auto& [name, value] : flight.panel) panel.insert_or_assign(name, static_cast<std::int64_t>(value));
    toml::table root;
    root.insert("aircraft", std::move(aircraft));
    root.insert("panel", std::move(panel));

    std::ofstream out(file);
    out << "# A flight saved by panelhost: the aircraft model's quantities and the panel's switches.\n" << root << "\n";
    // Flushed before the test because a short text may still sit in the buffer; a file that failed
    // to open ends here too.
    if (!out.flush()) throw std::runtime_error(file.string() + ": cannot write the saved flight");
}

}  // namespace simulators
