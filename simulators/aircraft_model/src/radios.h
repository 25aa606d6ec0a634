#pragma once
// Tuning arithmetic on the radios' packed-decimal words: one decimal digit per 4 bits,
// lowest digit lowest.
//
// COM and NAV words hold the four digits after the leading 1 of the frequency:
// 0x1810 is 118.10 MHz. Tuning steps whole megahertz, wrapping within the band, or
// 50 kHz, wrapping within the megahertz as a real radio's inner knob does.
// The ADF frequency is two words: the three middle digits, and the leading digit
// (bits 8 to 11) with the tenths (bits 0 to 3): 1345.5 kHz is 0x345 and 0x105. It
// steps 0.5 or 10 kHz and wraps within 190.0 to 1799.5 kHz.
// The transponder code is four octal digits, each stepped on its own.
#include <cstdint>
#include <optional>

namespace aircraft_model::radios {

enum class Band { Com, Nav };

// The word as a number (0x1810 is 1810); none when a nibble is no decimal digit.
std::optional<std::uint32_t> unpacked(std::uint32_t word, int digits);
std::uint32_t packed(std::uint32_t number, int digits);

bool valid_frequency(std::uint32_t word, Band band);
std::uint32_t step_megahertz(std::uint32_t word, Band band, int steps);
std::uint32_t step_fraction(std::uint32_t word, Band band, int steps);

struct AdfWords {
    std::uint32_t middle, extra;
};
// The ADF frequency in tenths of a kilohertz; none unless the words are one in range.
std::optional<int> adf_tenths(AdfWords words);
AdfWords adf_words(int tenths);
AdfWords step_adf(AdfWords words, int tenths);

bool valid_transponder(std::uint32_t code);
// Steps digit 0 (the thousands) to 3 (the units) up by one, 7 wrapping to 0.
std::uint32_t step_transponder(std::uint32_t code, int digit);

}  // namespace aircraft_model::radios
