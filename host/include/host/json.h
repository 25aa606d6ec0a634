#pragma once
// The one JSON writer of the host and the server: objects, arrays, keys and values
// written as they come, always valid JSON. Strings are repaired to UTF-8 (bytes that are
// not show as U+FFFD) with control characters escaped; numbers that are not finite are
// written as null; integers are exact; other numbers have 17 significant digits, so
// they read back as the same double.
//
//     JsonWriter json;
//     json.begin_object().key("type").string("sound").key("sound").string(name).end_object();
//     send(json.take());
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class JsonWriter {
public:
    enum class Style {
        Compact,  // {"a":1,"b":[1,2]}: for machines
        Spaced,   // {"a": 1, "b": [1, 2]}: for people
    };

    explicit JsonWriter(Style style = Style::Compact) : style_(style) {}

    JsonWriter& begin_object() { return open('{'); }
    JsonWriter& end_object() { return close('}'); }
    JsonWriter& begin_array() { return open('['); }
    JsonWriter& end_array() { return close(']'); }
    // The key of the object member whose value comes next.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& number(double value);
    template <std::integral T>
    JsonWriter& integer(T value) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return raw(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    JsonWriter& boolean(bool value) { return raw(value ? "true" : "false"); }
    JsonWriter& null() { return raw("null"); }

    // The next member or element starts a line of its own, indented two spaces for each
    // enclosing container whose items are on lines of their own; such a container
    // closes on a line of its own.
    JsonWriter& line() {
        line_ = true;
        return *this;
    }

    // The text so far (whole JSON once every container is closed).
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    struct Level {
        bool empty = true;    // nothing written in it yet
        bool broken = false;  // its items are on lines of their own
    };

    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    JsonWriter& raw(std::string_view text);
    // What comes before an item: the separator, the line break.
    void separate();
    void indent();
    void quoted(std::string_view text);

    Style style_;
    std::string out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
    bool line_ = false;
};

}  // namespace host
