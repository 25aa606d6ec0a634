/*
 * Turns the plain numbers of FlightGear's records into what the panel's tokens hold, and steps
 * tuned values by the shared radio rules. Frequencies are first rounded to whole kilohertz or
 * tenths of a kilohertz, so that the radio rules work on integers. The conversions to words or
 * text give nothing for a value out of range, while the step functions hand such a value back
 * unchanged. No state is kept between calls.
 */
#include "convert.h"

#include <cmath>
#include <iterator>

namespace flightgear_link {

namespace {

// Whole kilohertz, so that 118.1 stored as 118.09999 is still 118.100.
std::optional<int> kilohertz(double megahertz) {
    if (!std::isfinite(megahertz) || megahertz < 100 || megahertz >= 200) return std::nullopt;
    return static_cast<int>(std::lround(megahertz * 1000));
}

std::optional<int> tenths(double kilohertz) {
    // The range is tested before rounding, so the result fits an int: 350.5 kHz gives 3505.
    if (!std::isfinite(kilohertz) || kilohertz < 0 || kilohertz >= 10000) return std::nullopt;
    return static_cast<int>(std::lround(kilohertz * 10));
}

// A step that changes nothing gives back FlightGear's own value, so that no command goes
// out for the difference of a rounding.
double stepped(double value, std::optional<int> units, double per_unit, auto step) {
    if (!units) return value;
    // For 118.1 MHz `units` is 118100 and `per_unit` 1000, so a step to 119100 gives back 119.1.
    const int tuned = step(*units);
    return tuned == *units ? value : tuned / per_unit;
}

}  // namespace

std::optional<std::uint32_t> radio_word(double megahertz, Band band) {
    const auto khz = kilohertz(megahertz);
    return khz ? radio::frequency_word(*khz, band) : std::nullopt;
}

std::optional<AdfWords> adf_words(double kilohertz) {
    const auto t = tenths(kilohertz);
    return t ? radio::adf_words(*t) : std::nullopt;
}

std::optional<std::uint32_t> squawk_word(double code) {
    if (!std::isfinite(code) || code < 0 || code > 7777 || code != std::floor(code)) return std::nullopt;
    // The tests above still let 1289 through; its digits are left to the radio rules, which judge
    // the packed word.
    const std::uint32_t word = radio::packed(static_cast<std::uint32_t>(code), 4);
    if (!radio::valid_transponder(word)) return std::nullopt;
    return word;
}

std::optional<std::string> packed_text(double value) {
    // Seven characters of 7 bits fill 49 bits, which a double holds exactly.
    constexpr double LIMIT = 562949953421312.0;  // 2^49
    if (!std::isfinite(value) || value < 0 || value >= LIMIT || value != std::floor(value)) return std::nullopt;
    auto bits = static_cast<std::uint64_t>(value);
    std::string text;
    for (int i = 6; i >= 0; --i) {
        const auto c = static_cast<char>(bits >> (7 * i) & 0x7F);
        if (c == 0) continue;
        if (c < 0x20 || c > 0x7E) return std::nullopt;
        text += c;
    }
    return text;
}

// Text past the seventh character is dropped and shorter text is padded with zeros at the end, so
// "A" becomes 65 * 2^42.
double text_value(const std::string& text) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 7; ++i)
        bits = bits << 7 | (i < text.size() ? static_cast<std::uint64_t>(text[i] & 0x7F) : 0);
    return static_cast<double>(bits);
}

double flap_token(double surface) {
    if (!(surface > FLAP_DETENTS[0].surface)) return FLAP_DETENTS[0].token;  // and NaN
    for (std::size_t i = 1; i < std::size(FLAP_DETENTS); ++i) {
        // A surface of 14/45 is halfway between 8/45 and 20/45, so it gives 4096 + 0.5 * 5461 =
        // 6826.5.
        const FlapDetent &a = FLAP_DETENTS[i - 1], &b = FLAP_DETENTS[i];
        if (surface <= b.surface)
            return a.token + (surface - a.surface) / (b.surface - a.surface) * (b.token - a.token);
    }
    return std::end(FLAP_DETENTS)[-1].token;
}

double step_megahertz(double megahertz, Band band, int steps) {
    return stepped(megahertz, kilohertz(megahertz), 1000, [&](int k) { return radio::step_megahertz(k, band, steps); });
}

double step_fraction(double megahertz, Band band, int steps) {
    return stepped(megahertz, kilohertz(megahertz), 1000, [&](int k) { return radio::step_fraction(k, band, steps); });
}

double step_adf(double kilohertz, int step) {
    return stepped(kilohertz, tenths(kilohertz), 10, [&](int t) { return radio::step_adf(t, step); });
}

int step_squawk(int code, int digit) {
    const auto word = squawk_word(code);
    if (!word) return code;
    return static_cast<int>(*radio::unpacked(radio::step_transponder(*word, digit), 4));
}

}  // namespace flightgear_link
