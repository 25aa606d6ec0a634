/*
 * Turns radio words into plain integers, steps those and packs them again. Each step function
 * checks its word first and hands an invalid one back unchanged, so stepping never makes a valid
 * frequency or code out of a bad word. COM, NAV and ADF steps share wrap, while the transponder is
 * changed digit by digit in place.
 */
#include "radios.h"

namespace aircraft_model::radios {

namespace {

struct Range {
    int low, high;  // megahertz
};
// Both ends are inclusive and compare whole megahertz only, so 136.95 is still in the COM band.
Range range(Band band) { return band == Band::Com ? Range{118, 136} : Range{108, 117}; }

constexpr int ADF_LOW = 1900, ADF_HIGH = 17999;  // tenths of a kilohertz: 190.0 to 1799.9
constexpr int FRACTION_STEP = 5;                 // hundredths of a megahertz

// The second addition of span lifts the negative remainder C++ gives below low: in 118 to 136, 117
// leaves -1, then 18, and so 136, while 137 gives 118.
int wrap(int value, int low, int high) {
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// A COM or NAV word as whole megahertz and hundredths.
struct Frequency {
    int megahertz, hundredths;
};
std::optional<Frequency> frequency(std::uint32_t word) {
    auto number = unpacked(word, 4);
    if (!number) return std::nullopt;
    return Frequency{100 + static_cast<int>(*number / 100), static_cast<int>(*number % 100)};
}
std::uint32_t word(Frequency f) { return packed(static_cast<std::uint32_t>((f.megahertz - 100) * 100 + f.hundredths), 4); }

}  // namespace

std::optional<std::uint32_t> unpacked(std::uint32_t word, int digits) {
    // Refuses digits beyond the asked width. With 8 digits the shift would be 32, which is
    // undefined for a 32-bit word, and nothing could lie beyond anyway.
    if (digits < 8 && word >> (4 * digits)) return std::nullopt;
    std::uint32_t number = 0;
    for (int d = digits - 1; d >= 0; --d) {
        const std::uint32_t digit = word >> (4 * d) & 0xF;
        if (digit > 9) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

// Keeps the lowest digits and drops the rest: 12345 in 4 digits is 0x2345.
std::uint32_t packed(std::uint32_t number, int digits) {
    std::uint32_t word = 0;
    for (int d = 0; d < digits; ++d, number /= 10) word |= (number % 10) << (4 * d);
    return word;
}

bool valid_frequency(std::uint32_t w, Band band) {
    const auto f = frequency(w);
    return f && f->megahertz >= range(band).low && f->megahertz <= range(band).high;
}

std::uint32_t step_megahertz(std::uint32_t w, Band band, int steps) {
    if (!valid_frequency(w, band)) return w;
    Frequency f = *frequency(w);
    f.megahertz = wrap(f.megahertz + steps, range(band).low, range(band).high);
    return word(f);
}

std::uint32_t step_fraction(std::uint32_t w, Band band, int steps) {
    if (!valid_frequency(w, band)) return w;
    Frequency f = *frequency(w);
    // The megahertz never carries: 118.95 stepped up once becomes 118.00.
    f.hundredths = wrap(f.hundredths + FRACTION_STEP * steps, 0, 99);
    return word(f);
}

std::optional<int> adf_tenths(AdfWords words) {
    const auto middle = unpacked(words.middle, 3);
    const auto leading = unpacked(words.extra >> 8, 1), tenths = unpacked(words.extra & 0xF, 1);
    // Bits 4 to 7 of the extra word belong to no digit and must be clear; the shift by 8 already
    // makes anything above bit 11 fail as a second digit.
    if (!middle || !leading || !tenths || (words.extra & 0xF0)) return std::nullopt;
    const int value = static_cast<int>(*leading * 10000 + *middle * 10 + *tenths);
    if (value < ADF_LOW || value > ADF_HIGH) return std::nullopt;
    return value;
}

AdfWords adf_words(int tenths) {
    const auto t = static_cast<std::uint32_t>(tenths);
    // 13455 splits into 345 for the middle word and 1 and 5 for the extra one, 0x105.
    return {packed(t / 10 % 1000, 3), (t / 10000 % 10) << 8 | t % 10};
}

AdfWords step_adf(AdfWords words, int tenths) {
    const auto value = adf_tenths(words);
    if (!value) return words;
    return adf_words(wrap(*value + tenths, ADF_LOW, ADF_HIGH));
}

bool valid_transponder(std::uint32_t code) {
    if (code > 0xFFFF) return false;
    for (int d = 0; d < 4; ++d)
        if ((code >> (4 * d) & 0xF) > 7) return false;
    return true;
}

std::uint32_t step_transponder(std::uint32_t code, int digit) {
    if (!valid_transponder(code) || digit < 0 || digit > 3) return code;
    // Digit 0 is the leftmost, so it sits at bit 12. Stepping digit 1 of 0x1200 gives 0x1300, with
    // no carry into its neighbours.
    const int shift = 4 * (3 - digit);
    const std::uint32_t value = ((code >> shift & 0xF) + 1) % 8;
    return (code & ~(0xFu << shift)) | value << shift;
}

}  // namespace aircraft_model::radios
