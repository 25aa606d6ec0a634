/*
 * Checks the text by recursive descent and builds nothing: value() picks a rule from the next
 * character, members() calls back into value() for nested content, and all of them advance the one
 * position at_. When value() fails, at_ may stand inside a token, so callers give up instead of
 * backtracking.
 */
#pragma once
// Whether text is one JSON value as a strict reader (a browser's JSON.parse) takes it:
// the grammar of RFC 8259, in UTF-8, with nothing after it but white space.
#include <cctype>
#include <cstring>
#include <string_view>

#include "host/utf8.h"

namespace panel_test {
namespace detail {

class JsonCheck {
public:
    static bool valid(std::string_view text) {
        if (!host::is_utf8(text)) return false;
        JsonCheck check(text);
        return check.value() && (check.space(), check.at_ == text.size());
    }

private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c) { return peek() == c && (++at_, true); }
    bool word(std::string_view w) { return text_.substr(at_, w.size()) == w && (at_ += w.size(), true); }
    void space() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') ++at_;
    }
    bool digits() {
        const std::size_t start = at_;
        while (std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
        return at_ > start;
    }

    bool value() {
        space();
        switch (peek()) {
            case '{': return members('}', true);
            case '[': return members(']', false);
            case '"': return string();
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            default: return number();
        }
    }
    // An object's members or an array's elements, from the opening bracket on.
    bool members(char close, bool keyed) {
        ++at_;
        space();
        // Only an empty pair may close here; after a comma another member must follow, so "[1,]"
        // fails when number() meets the bracket.
        if (take(close)) return true;
        do {
            space();
            if (keyed && !(string() && (space(), take(':')))) return false;
            if (!value()) return false;
            space();
        } while (take(','));
        return take(close);
    }
    bool string() {
        if (!take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') continue;
            const char e = peek();
            ++at_;
            if (e == 'u') {
                for (int i = 0; i < 4; ++i, ++at_)
                    if (!std::isxdigit(static_cast<unsigned char>(peek()))) return false;
            } else if (!e || !std::strchr("\"\\/bfnrt", e)) {
                return false;
            }
        }
        return false;
    }
    bool number() {
        take('-');
        // A leading zero stands alone: for "01" this takes the 0 and number() succeeds, then
        // valid() fails because at_ is 1 and the size 2.
        if (!take('0') && !(std::isdigit(static_cast<unsigned char>(peek())) && digits())) return false;
        if (take('.') && !digits()) return false;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace detail

inline bool is_json(std::string_view text) { return detail::JsonCheck::valid(text); }

}  // namespace panel_test
