/*
 * Converts radio settings between integers and packed-decimal words, and steps them round their
 * ranges. Each conversion that can meet a bad value checks it first and returns nullopt, while
 * each step hands a bad value back unchanged. The band limits come from one table of whole
 * megahertz, and the COM, NAV and ADF steps share one wrapping helper. Nothing here keeps state,
 * so calls may come in any order.
 */
#include "radio/radio.h"

namespace radio {

namespace {

struct Range {
    int low, high;  // whole megahertz
};
Range range(Band band) { return band == Band::Com ? Range{118, 136} : Range{108, 117}; }

constexpr int FRACTION_STEP = 50;  // kilohertz

// Both ends are inclusive. C++'s % keeps the sign of a negative left side, hence the added span
// and second %: 117 in 118 to 136 gives -1, then 18, then 136.
int wrap(int value, int low, int high) {
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

}  // namespace

std::optional<std::uint32_t> unpacked(std::uint32_t word, int digits) {
    // Shifting a 32-bit word by 32 is undefined, so eight digits skip the test; they fill the word
    // anyway.
    if (digits < 8 && word >> (4 * digits)) return std::nullopt;
    std::uint32_t number = 0;
    for (int d = digits - 1; d >= 0; --d) {
        const std::uint32_t digit = word >> (4 * d) & 0xF;
        if (digit > 9) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

std::uint32_t packed(std::uint32_t number, int digits) {
    std::uint32_t word = 0;
    for (int d = 0; d < digits; ++d, number /= 10) word |= (number % 10) << (4 * d);
    return word;
}

bool in_band(int kilohertz, Band band) {
    // The upper limit is exclusive at the next megahertz, so 136999 is still COM and 137000 is
    // not.
    return kilohertz >= range(band).low * 1000 && kilohertz < (range(band).high + 1) * 1000;
}

std::optional<int> frequency(std::uint32_t word, Band band) {
    const auto number = unpacked(word, 4);
    if (!number) return std::nullopt;
    const int kilohertz = 100000 + static_cast<int>(*number) * 10;
    if (!in_band(kilohertz, band)) return std::nullopt;
    return kilohertz;
}

std::optional<std::uint32_t> frequency_word(int kilohertz, Band band) {
    if (!in_band(kilohertz, band)) return std::nullopt;
    return packed(static_cast<std::uint32_t>((kilohertz - 100000) / 10), 4);
}

int step_megahertz(int kilohertz, Band band, int steps) {
    if (!in_band(kilohertz, band)) return kilohertz;
    return wrap(kilohertz / 1000 + steps, range(band).low, range(band).high) * 1000 + kilohertz % 1000;
}

int step_fraction(int kilohertz, Band band, int steps) {
    if (!in_band(kilohertz, band)) return kilohertz;
    return kilohertz / 1000 * 1000 + wrap(kilohertz % 1000 + FRACTION_STEP * steps, 0, 999);
}

std::optional<int> adf_tenths(AdfWords words) {
    const auto middle = unpacked(words.middle, 3);
    const auto leading = unpacked(words.extra >> 8, 1), tenths = unpacked(words.extra & 0xF, 1);
    // Bits 4 to 7 need their own test because neither nibble read covers them; bits above 11
    // already fail the one-digit unpacking of the leading digit.
    if (!middle || !leading || !tenths || (words.extra & 0xF0)) return std::nullopt;
    const int value = static_cast<int>(*leading * 10000 + *middle * 10 + *tenths);
    if (value < ADF_LOWEST || value > ADF_HIGHEST) return std::nullopt;
    return value;
}

std::optional<AdfWords> adf_words(int tenths) {
    if (tenths < ADF_LOWEST || tenths > ADF_HIGHEST) return std::nullopt;
    const auto t = static_cast<std::uint32_t>(tenths);
    return AdfWords{packed(t / 10 % 1000, 3), (t / 10000) << 8 | t % 10};
}

int step_adf(int tenths, int step) {
    if (tenths < ADF_LOWEST || tenths > ADF_HIGHEST) return tenths;
    return wrap(tenths + step, ADF_LOWEST, ADF_HIGHEST);
}

bool valid_transponder(std::uint32_t code) {
    if (code > 0xFFFF) return false;
    for (int d = 0; d < 4; ++d)
        if ((code >> (4 * d) & 0xF) > 7) return false;
    return true;
}

std::uint32_t step_transponder(std::uint32_t code, int digit) {
    if (!valid_transponder(code) || digit < 0 || digit > 3) return code;
    // Digit 0 is leftmost, so it sits at shift 12 and digit 3 at shift 0.
    const int shift = 4 * (3 - digit);
    const std::uint32_t value = ((code >> shift & 0xF) + 1) % 8;
    return (code & ~(0xFu << shift)) | value << shift;
}

}  // namespace radio
