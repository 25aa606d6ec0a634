#pragma once
// Conversions between FlightGear's units and the panel's token forms, and the radios'
// tuning arithmetic. A conversion that cannot give a value the panel can show gives none.
#include <cstdint>
#include <optional>
#include <string>

namespace flightgear_link {

enum class Band { Com, Nav };

// Megahertz to the four packed digits after the leading 1 (118.10 is 0x1810); 25 kHz
// channels show their first two decimals (118.025 is 0x1802). None outside the band.
std::optional<std::uint32_t> radio_word(double megahertz, Band band);
struct AdfWords {
    std::uint32_t middle, extra;  // three middle digits; leading digit << 8 | tenths
};
std::optional<AdfWords> adf_words(double kilohertz);  // 190.0 to 1799.9 kHz
std::optional<std::uint32_t> squawk_word(double code);  // four octal digits, e.g. 1200
// Up to seven 7-bit characters, the first in the highest bits (character i at
// 2^(7*(6-i))); zero characters are padding. None unless all are printable.
std::optional<std::string> packed_text(double value);
double text_value(const std::string& text);  // the inverse, for recordings made by tests

// Tuning: the frequency after stepping, wrapping as a radio's knobs do.
double step_megahertz(double megahertz, Band band, int steps);
double step_fraction(double megahertz, Band band, int steps);  // 50 kHz per step
double step_adf(double kilohertz, int tenths);
int step_squawk(int code, int digit);  // digit 0 is the thousands; 7 wraps to 0

}  // namespace flightgear_link
