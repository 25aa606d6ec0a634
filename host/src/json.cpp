/*
 * Builds JSON text piece by piece. Keys and values first pass through separate(), which adds the
 * comma, space or line break their container needs; levels_ holds one entry per open container,
 * and after_key_ lets a value follow its key directly. Calls must nest: a key goes only inside an
 * open container, and its value must come before the next key or close.
 */
#include "host/json.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "host/utf8.h"

namespace host {

JsonWriter& JsonWriter::key(std::string_view name) {
    assert(!levels_.empty() && !after_key_);
    separate();
    quoted(name);
    out_ += style_ == Style::Spaced ? ": " : ":";
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    separate();
    quoted(text);
    return *this;
}

JsonWriter& JsonWriter::number(double value) {
    // JSON has no infinity or NaN, so these become null. 17 significant digits are enough for a
    // double to be read back exactly; 0.1 is written as 0.10000000000000001.
    if (!std::isfinite(value)) return null();
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    return raw(std::string_view(text, static_cast<std::size_t>(end - text)));
}

JsonWriter& JsonWriter::raw(std::string_view text) {
    separate();
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    levels_.push_back({});
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    assert(!levels_.empty() && !after_key_);
    const bool broken = levels_.back().broken;
    // The level goes before indent() counts, which sets the closing bracket back to the depth of
    // its container.
    levels_.pop_back();
    if (broken) indent();
    out_ += bracket;
    return *this;
}

void JsonWriter::separate() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    // line_ covers one item only; the container remembers it in broken, so close() puts the
    // bracket on a new line too.
    if (line_) {
        level.broken = true;
        indent();
    } else if (!level.empty && style_ == Style::Spaced) {
        out_ += ' ';
    }
    level.empty = false;
    line_ = false;
}

// A new line, indented for the open containers whose items are on lines of their own.
void JsonWriter::indent() {
    const auto broken = std::count_if(levels_.begin(), levels_.end(), [](const Level& l) { return l.broken; });
    out_ += '\n';
    out_.append(2 * static_cast<std::size_t>(broken), ' ');
}

void JsonWriter::quoted(std::string_view text) {
    std::string repaired;
    if (!is_utf8(text)) text = repaired = to_utf8(text);
    out_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char digits[] = "0123456789abcdef";
                    out_ += "\\u00";
                    // Two hex digits suffice below 0x20: the byte 0x1F ends in 1f.
                    out_ += digits[c >> 4];
                    out_ += digits[c & 0xF];
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

}  // namespace host
