#include "host/utf8.h"

#include <cstdint>

namespace host {
namespace {

// Length of the well-formed character at the start of `text`, 0 when there is none.
std::size_t character_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(0);
    if (first < 0x80) return 1;
    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte (RFC 3629)
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;   // no overlong forms
        if (first == 0xED) high = 0x9F;  // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;   // no overlong forms
        if (first == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool is_utf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = character_length(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string to_utf8(std::string_view text, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = character_length(text);
        if (n == 0) {
            out += replacement;
            text.remove_prefix(1);
        } else {
            out += text.substr(0, n);
            text.remove_prefix(n);
        }
    }
    return out;
}

std::string_view without_cut_character(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const std::string_view tail = text.substr(text.size() - back);
        const auto first = static_cast<std::uint8_t>(tail[0]);
        if ((first & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t wanted = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        // Cut short only if what is there is the well-formed start of that character: a
        // lead byte alone, or one with its first continuation bytes (the last ones of a
        // character take any continuation byte, so padding with one tells).
        const bool lead = first >= 0xC2 && first <= 0xF4;
        if (wanted > back && lead &&
            (back == 1 || character_length(std::string(tail) + std::string(wanted - back, '\x80')) == wanted))
            return text.substr(0, text.size() - back);
        break;
    }
    return text;
}

std::string_view cut_utf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Back over continuation bytes to the start of the character the limit falls in.
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80 && limit - end < 3) --end;
    return text.substr(0, end);
}

}  // namespace host
