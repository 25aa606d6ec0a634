#include "convert.h"

#include <cmath>

namespace flightgear_link {

namespace {

struct Range {
    int low, high;  // whole megahertz
};
Range range(Band band) { return band == Band::Com ? Range{118, 136} : Range{108, 117}; }

int wrap(int value, int low, int high) {
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

std::uint32_t packed(std::uint32_t number, int digits) {
    std::uint32_t word = 0;
    for (int d = 0; d < digits; ++d, number /= 10) word |= (number % 10) << (4 * d);
    return word;
}

// Whole kilohertz, so that 118.1 stored as 118.09999 is still 118.100.
std::optional<long> kilohertz(double megahertz) {
    if (!std::isfinite(megahertz) || megahertz < 100 || megahertz >= 200) return std::nullopt;
    return std::lround(megahertz * 1000);
}

}  // namespace

std::optional<std::uint32_t> radio_word(double megahertz, Band band) {
    const auto khz = kilohertz(megahertz);
    if (!khz || *khz < range(band).low * 1000L || *khz >= (range(band).high + 1) * 1000L) return std::nullopt;
    return packed(static_cast<std::uint32_t>((*khz - 100000) / 10), 4);
}

std::optional<AdfWords> adf_words(double kilohertz) {
    if (!std::isfinite(kilohertz)) return std::nullopt;
    const long tenths = std::lround(kilohertz * 10);
    if (tenths < 1900 || tenths > 17999) return std::nullopt;
    const auto t = static_cast<std::uint32_t>(tenths);
    return AdfWords{packed(t / 10 % 1000, 3), (t / 10000 % 10) << 8 | t % 10};
}

std::optional<std::uint32_t> squawk_word(double code) {
    if (!std::isfinite(code) || code < 0 || code > 7777 || code != std::floor(code)) return std::nullopt;
    auto c = static_cast<std::uint32_t>(code);
    for (std::uint32_t rest = c; rest; rest /= 10)
        if (rest % 10 > 7) return std::nullopt;
    return packed(c, 4);
}

std::optional<std::string> packed_text(double value) {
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

double text_value(const std::string& text) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 7; ++i)
        bits = bits << 7 | (i < text.size() ? static_cast<std::uint64_t>(text[i] & 0x7F) : 0);
    return static_cast<double>(bits);
}

double step_megahertz(double megahertz, Band band, int steps) {
    const auto khz = kilohertz(megahertz);
    if (!khz) return megahertz;
    const int whole = static_cast<int>(*khz / 1000), fraction = static_cast<int>(*khz % 1000);
    return wrap(whole + steps, range(band).low, range(band).high) + fraction / 1000.0;
}

double step_fraction(double megahertz, Band band, int steps) {
    const auto khz = kilohertz(megahertz);
    if (!khz) return megahertz;
    const int whole = static_cast<int>(*khz / 1000), fraction = static_cast<int>(*khz % 1000);
    (void)band;
    return whole + wrap(fraction / 10 + 5 * steps, 0, 99) / 100.0;
}

double step_adf(double kilohertz, int tenths) {
    if (!std::isfinite(kilohertz)) return kilohertz;
    return wrap(static_cast<int>(std::lround(kilohertz * 10)) + tenths, 1900, 17999) / 10.0;
}

int step_squawk(int code, int digit) {
    if (digit < 0 || digit > 3 || code < 0 || code > 7777) return code;
    int place = 1;
    for (int d = 3; d > digit; --d) place *= 10;
    const int value = code / place % 10;
    return code + ((value + 1) % 8 - value) * place;
}

}  // namespace flightgear_link
