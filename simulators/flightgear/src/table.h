#pragma once
// The link table (link_table.def) as run-time arrays.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace flightgear_link {

enum class ChunkType : std::uint8_t { Float, Double, Int, Bool };
enum class Form : std::uint8_t { Number, Flag, Com, Nav, AdfMiddle, AdfExtra, Squawk, Text, Flaps };
enum class Action : std::uint8_t {
    Toggle,
    Step,
    StepBoth,
    Set,
    Flip,
    Lever,
    Press,
    Swap,
    TuneComMegahertz,
    TuneComFraction,
    TuneNavMegahertz,
    TuneNavFraction,
    TuneAdf,
    TuneSquawk,
    Ignore,
};

inline constexpr std::uint32_t NO_TOKEN = 0xFFFFFFFF;

struct Output {
    std::uint32_t token;  // NO_TOKEN for a value only the event table reads
    const char* property;
    ChunkType type;
    Form form;
    double factor, offset, low, high;
    bool fallback = false;  // FlightGear's standard property, for an aircraft not ours
};

struct Input {
    const char* property;
    ChunkType type;
    double low, high;
    bool wrap;
};

struct EventRule {
    std::uint32_t event;
    Action action;
    const char* property;
    const char* other;
    double amount;
};

std::span<const Output> outputs();
std::span<const Input> inputs();
std::span<const EventRule> event_rules();

std::size_t chunk_size(ChunkType type);
std::size_t record_size();                           // the chunks and the footer
inline constexpr std::uint32_t FOOTER = 0x52545731;  // "RTW1"

// The input chunk of a property, by position in inputs(); none when absent.
int input_index(std::string_view property);
// The first output of a property, by position in outputs(); none when absent.
int output_index(std::string_view property);
const EventRule* event_rule(std::uint32_t event);

const char* type_name(ChunkType type);

}  // namespace flightgear_link
