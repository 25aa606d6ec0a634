#pragma once
// The radios' rules, one place for every simulator: the COM and NAV bands, the ADF's
// limits, the transponder's octal digits, the packed-decimal words the radio units read
// them in, and how the units' tuning strips step them. The aircraft model keeps its radios
// in the words; the FlightGear link turns FlightGear's numbers into these forms.
//
// Packed decimal: one decimal digit per 4 bits, the lowest digit lowest.
//
// COM and NAV frequencies are whole kilohertz here (118100 is 118.10 MHz), so that a
// 25 kHz channel keeps its last digit; a word holds the four digits after the leading 1
// and so the first two decimals (0x1810 is 118.10, and 118.025 is 0x1802). The bands are
// whole megahertz: COM 118.000 to 136.999, NAV 108.000 to 117.999. Tuning steps whole
// megahertz, wrapping within the band, or 50 kHz, wrapping within the megahertz as a real
// radio's inner knob does.
//
// The ADF frequency is tenths of a kilohertz, 190.0 to 1799.9 kHz: the readout has a
// tenths digit. Its two words are the three middle digits, and the leading digit (bits 8
// to 11) with the tenths (bits 0 to 3): 1345.5 kHz is 0x345 and 0x105. The strips step
// 0.5 or 10 kHz round a dial from 190.0 to 1800.0, so 1799.5 steps up to 190.0 and a
// frequency on a half kilohertz stays on one across the wrap.
//
// The transponder code is four octal digits, one per 4 bits (0x1200 is 1200), each
// stepped on its own.
//
// A step of something that is no valid value leaves it as it is: the units show only
// valid values, and a strip tunes what they show.
#include <cstdint>
#include <optional>

namespace radio {

// The word as a number (0x1810 is 1810); none when a nibble is no decimal digit or the
// word has more digits.
std::optional<std::uint32_t> unpacked(std::uint32_t word, int digits);
std::uint32_t packed(std::uint32_t number, int digits);

enum class Band { Com, Nav };

bool in_band(int kilohertz, Band band);
// None unless the word is a frequency in the band.
std::optional<int> frequency(std::uint32_t word, Band band);
// None outside the band.
std::optional<std::uint32_t> frequency_word(int kilohertz, Band band);
int step_megahertz(int kilohertz, Band band, int steps);
int step_fraction(int kilohertz, Band band, int steps);  // 50 kHz a step

inline constexpr int ADF_LOWEST = 1900, ADF_HIGHEST = 17999;  // tenths of a kilohertz
struct AdfWords {
    std::uint32_t middle, extra;
};
// None unless the words are a frequency in range.
std::optional<int> adf_tenths(AdfWords words);
// None out of range.
std::optional<AdfWords> adf_words(int tenths);
int step_adf(int tenths, int step);

bool valid_transponder(std::uint32_t code);
// Steps digit 0 (the thousands) to 3 (the units) up by one, 7 wrapping to 0.
std::uint32_t step_transponder(std::uint32_t code, int digit);

}  // namespace radio
