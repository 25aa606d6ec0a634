/*
 * Expands the macro lists of the link table into three constant arrays, for outputs, inputs and
 * event rules, and answers lookups in them. A row's position is also its place in the binary
 * record or in the command line, so the order of the rows is part of the protocol. Lookups scan
 * from the front and return the first match, or -1 or null when there is none.
 */
#include "table.h"

#include <algorithm>
#include <array>

#include "frame/catalogue.h"

#include "../link_table.def"

namespace flightgear_link {

namespace {

namespace tok {
using namespace frame::tok;
// The row macros put tok:: before the token's name, so a row without a token needs this name in
// the same namespace.
inline constexpr std::uint32_t NONE = NO_TOKEN;
}  // namespace tok

// The row macros paste _type onto the type column, so that a row can say float or double, which as
// keywords could not be names themselves.
constexpr ChunkType float_type = ChunkType::Float, double_type = ChunkType::Double, int_type = ChunkType::Int,
                    bool_type = ChunkType::Bool;

#define FG_OUTPUT(token, property, type, form, factor, offset, low, high) \
    Output{tok::token, property, type##_type, Form::form, factor, offset, low, high},
#define FG_FALLBACK(token, property, type, factor, offset, low, high) \
    Output{tok::token, property, type##_type, Form::Number, factor, offset, low, high, true},
// The fallbacks come after the ordinary outputs in one array, so output_index() finds an ordinary
// row first when both name the same property.
constexpr auto OUTPUTS = std::to_array<Output>({FLIGHTGEAR_OUTPUTS(FG_OUTPUT) FLIGHTGEAR_FALLBACKS(FG_FALLBACK)});
#undef FG_FALLBACK
#undef FG_OUTPUT

#define FG_INPUT(property, type, low, high, wrap) Input{property, type##_type, low, high, wrap},
constexpr auto INPUTS = std::to_array<Input>({FLIGHTGEAR_INPUTS(FG_INPUT)});
#undef FG_INPUT

#define FG_EVENT(event, action, property, other, amount) \
    EventRule{frame::evt::event, Action::action, property, other, amount},
constexpr auto EVENTS = std::to_array<EventRule>({FLIGHTGEAR_EVENTS(FG_EVENT)});
#undef FG_EVENT

// An event added to the catalogue stops the build here until the table has a row for it.
static_assert(EVENTS.size() == std::size(frame::event_catalogue), "every catalogued event has a rule");

}  // namespace

std::span<const Output> outputs() { return OUTPUTS; }
std::span<const Input> inputs() { return INPUTS; }
std::span<const EventRule> event_rules() { return EVENTS; }

std::size_t chunk_size(ChunkType type) {
    switch (type) {
        case ChunkType::Double: return 8;
        case ChunkType::Bool: return 1;
        // Float and Int both take 4 bytes in the record.
        default: return 4;
    }
}

std::size_t record_size() {
    std::size_t size = 4;  // footer
    for (const Output& o : OUTPUTS) size += chunk_size(o.type);
    return size;
}

int input_index(std::string_view property) {
    for (std::size_t i = 0; i < INPUTS.size(); ++i)
        if (property == INPUTS[i].property) return static_cast<int>(i);
    return -1;
}

int output_index(std::string_view property) {
    for (std::size_t i = 0; i < OUTPUTS.size(); ++i)
        if (property == OUTPUTS[i].property) return static_cast<int>(i);
    return -1;
}

const EventRule* event_rule(std::uint32_t event) {
    auto it = std::find_if(EVENTS.begin(), EVENTS.end(), [&](const EventRule& r) { return r.event == event; });
    return it == EVENTS.end() ? nullptr : &*it;
}

const char* type_name(ChunkType type) {
    switch (type) {
        case ChunkType::Float: return "float";
        case ChunkType::Double: return "double";
        case ChunkType::Int: return "int";
        case ChunkType::Bool: return "bool";
    }
    // Reached for a value outside the enumerators; the switch has no default.
    return "int";
}

}  // namespace flightgear_link
