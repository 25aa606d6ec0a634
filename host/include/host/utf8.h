#pragma once
// Text the host passes on (to Cairo, to JSON) must be valid UTF-8; text from modules and
// the simulator need not be.
#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// U+FFFD, shown in place of bytes that are not UTF-8.
inline constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

bool is_utf8(std::string_view text);

// The text with each byte that does not belong to a well-formed character (overlong
// forms, surrogates and code points above U+10FFFF included) replaced by U+FFFD, or by
// another replacement (for a font that has no U+FFFD).
std::string to_utf8(std::string_view text, std::string_view replacement = REPLACEMENT_CHARACTER);

// The text without a character cut short at its end (the start of a well-formed
// character whose last bytes are missing), as a writer that ran out of room leaves it.
std::string_view without_cut_character(std::string_view text);

// The longest prefix of `text` of at most `limit` bytes that does not end inside a
// character: where a limit cuts text, it cuts between characters.
std::string_view cut_utf8(std::string_view text, std::size_t limit);

}  // namespace host
