#pragma once
// Every token of the catalogue as the model serves it: read from the state in the
// panel's units, and, where the token stands for a quantity of the model, written back
// into the state when someone outside (a script, a test) writes the token.
#include <cstdint>
#include <span>

#include "state.h"

namespace aircraft_model {

struct NumberToken {
    std::uint32_t id;
    double low, high;  // the model keeps the token within these
    double (*read)(const State& s);
    // Takes a finite value within low to high. Null where the model derives the token
    // from other quantities: a write then lasts until the next step.
    void (*write)(State& s, double value) = nullptr;
};

struct PackedToken {
    std::uint32_t id;
    std::uint32_t Radios::*word;
    // Whether the model can take a written word; it keeps its own otherwise.
    bool (*valid)(const State& s, std::uint32_t word);
};

struct TextToken {
    std::uint32_t id;
    const char* (*read)(const State& s);
};

std::span<const NumberToken> number_tokens();
std::span<const PackedToken> packed_tokens();
std::span<const TextToken> text_tokens();
// Tokens the panel only refreshes and never reads: the model leaves them as written.
std::span<const std::uint32_t> held_tokens();

}  // namespace aircraft_model
