#include "host/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <sstream>

#include "host/conventions.h"
#include "host/dump.h"
#include "host/files.h"
#include "host/utf8.h"

namespace host {

struct Script::Line {
    struct Word {
        std::string text;
        bool quoted;
    };
    std::string file;
    int number;
    std::vector<Word> words;

    [[noreturn]] void error(const std::string& what) const {
        throw ScriptError(file + ":" + std::to_string(number) + ": " + what);
    }
    const Word& word(std::size_t i, const char* what) const {
        if (i >= words.size()) error(std::string("missing ") + what);
        return words[i];
    }
    void arity(std::size_t min, std::size_t max, const char* usage) const {
        if (words.size() < min || words.size() > max) error(std::string("usage: ") + usage);
    }
};

namespace {

using Line = Script::Line;

// Splits a line into words; "quoted text" is one word, in which \" and \\ stand for " and
// \ and any other backslash is itself ("sound\CLICK.WAV"); # outside quotes ends the line.
std::vector<Line::Word> split(const std::string& text, const Line& line) {
    std::vector<Line::Word> words;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                word += text[i];
            }
            if (i >= text.size()) line.error("unterminated quoted text");
            ++i;
            words.push_back({word, true});
        } else {
            const std::size_t end = text.find_first_of(" \t\r", i);
            words.push_back({text.substr(i, end - i), false});
            i = end == std::string::npos ? text.size() : end;
        }
    }
    // A NUL would end the word early wherever it is passed on as a C string (a path).
    for (const Line::Word& w : words) {
        if (w.text.find('\0') == std::string::npos) continue;
        std::string shown;
        for (const char c : w.text) shown += c ? std::string(1, c) : "\\0";
        line.error("a NUL byte in the word '" + to_utf8(shown) + "'");
    }
    return words;
}

// A whole number, strictly: at most one minus sign, then decimal digits or 0x and hex
// digits, nothing else, and within 64 bits.
std::optional<std::int64_t> to_integer(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars would take a second sign after the one taken off above.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    if (magnitude > largest + (negative ? 1 : 0)) return std::nullopt;
    if (negative) return magnitude == largest + 1 ? std::numeric_limits<std::int64_t>::min()
                                                  : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> to_number(std::string_view text) {
    if (auto integer = to_integer(text); integer && text.find_first_of("xX") != std::string_view::npos)
        return static_cast<double>(*integer);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int64_t integer(const Line& line, std::size_t i, const char* what) {
    const Line::Word& w = line.word(i, what);
    auto value = to_integer(w.text);
    if (!value || w.quoted) line.error(std::string("expected ") + what + ", got '" + w.text + "'");
    return *value;
}

double number(const Line& line, std::size_t i, const char* what) {
    const Line::Word& w = line.word(i, what);
    auto value = to_number(w.text);
    if (!value || w.quoted) line.error(std::string("expected ") + what + ", got '" + w.text + "'");
    return *value;
}

std::int32_t int32(const Line& line, std::size_t i, const char* what) {
    const std::int64_t value = integer(line, i, what);
    if (value < INT32_MIN || value > UINT32_MAX)
        line.error(std::string(what) + " out of range: " + line.words[i].text);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

frame::Point point(const Line& line, std::size_t i) {
    return {int32(line, i, "x"), int32(line, i + 1, "y")};
}

// bcd:<digits>: one decimal digit per 4 bits, lowest digit lowest.
std::optional<std::uint32_t> packed(std::string_view text) {
    if (text.rfind("bcd:", 0) == 0) {
        text.remove_prefix(4);
        if (text.empty() || text.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value << 4 | static_cast<std::uint32_t>(c - '0');
        }
        return value;
    }
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
        auto value = to_integer(text);
        if (!value || *value < 0 || *value > UINT32_MAX) return std::nullopt;
        return static_cast<std::uint32_t>(*value);
    }
    return std::nullopt;
}

bool same(double actual, double expected) {
    if (std::isnan(expected)) return std::isnan(actual);
    if (std::isinf(expected)) return actual == expected;
    return std::fabs(actual - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

std::string show(double value) {
    std::ostringstream s;
    s.precision(17);
    s << value;
    return s.str();
}

}  // namespace

Script::Script(Panel& panel, TokenStore& tokens, std::filesystem::path module_dir, std::ostream& out,
               std::ostream& err, ScriptHooks hooks)
    : panel_(panel),
      tokens_(tokens),
      module_dir_(std::move(module_dir)),
      out_(out),
      err_(err),
      hooks_(std::move(hooks)),
      warnings_shown_(panel.warnings().size()) {}

std::filesystem::path Script::module_file(std::string_view name) const {
    if (name.find('/') != std::string_view::npos || name.ends_with(".so")) return std::filesystem::path(name);
    return module_dir_ / (std::string(name) + ".so");
}

int Script::run_file(const std::filesystem::path& file) {
    std::string text;
    try {
        text = read_file(file, MAX_SCRIPT_BYTES, "script");  // a regular file, of bounded size
    } catch (const std::runtime_error& e) {
        throw ScriptError(e.what());
    }
    return run_text(text, file.string());
}

int Script::run_text(std::string_view text, const std::string& name) {
    failures_ = 0;
    std::istringstream in{std::string(text)};
    std::string source;
    for (int number = 1; std::getline(in, source); ++number) {
        Line line{name, number, {}};
        line.words = split(source, line);
        if (line.words.empty()) continue;
        try {
            execute(line);
        } catch (const ScriptError&) {
            throw;
        } catch (const std::runtime_error& e) {  // a module refused, a file system error: this line's
            line.error(e.what());
        }
        for (; warnings_shown_ < panel_.warnings().size(); ++warnings_shown_)
            err_ << "warning: " << panel_.warnings()[warnings_shown_] << "\n";
    }
    return failures_;
}

void Script::execute(const Line& line) {
    const std::string& verb = line.words[0].text;
    auto gauge = [&](std::size_t i) -> Gauge& {
        const Line::Word& w = line.word(i, "module");
        Gauge* g = panel_.find(w.text);
        if (!g) line.error("unknown module '" + w.text + "' (not loaded)");
        return *g;
    };

    if (verb == "load") {
        line.arity(2, SIZE_MAX, "load <module>...");
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const std::filesystem::path file = module_file(line.words[i].text);
            std::error_code unreadable;
            if (!std::filesystem::exists(file, unreadable))
                line.error("unknown module '" + line.words[i].text + "': no file " + file.string());
            panel_.load(file);
        }
        panel_.start();
    } else if (verb == "layout") {
        line.arity(2, 2, "layout <file.toml>");
        if (!hooks_.layout) line.error("layouts are not available here");
        try {
            hooks_.layout(line.words[1].text);
        } catch (const std::runtime_error& e) {
            line.error(e.what());
        }
        panel_.start();
    } else if (verb == "token") {
        line.arity(3, 3, "token <token> <value>");
        const std::string& name = line.words[1].text;
        auto id = token_by_name(name);
        if (!id) line.error("unknown token '" + name + "'");
        const Line::Word& value = line.words[2];
        switch (*tokens_.form(*id)) {
            case frame::Form::Number:
                tokens_.set_number(*id, number(line, 2, "a number"));
                break;
            case frame::Form::Packed: {
                auto word = value.quoted ? std::nullopt : packed(value.text);
                if (!word) line.error("token " + name + " is packed decimal: expected bcd:<digits> or 0x<hex>, got '" +
                                      value.text + "'");
                tokens_.set_packed(*id, *word);
                break;
            }
            case frame::Form::Text:
                if (!value.quoted) line.error("token " + name + " is text: expected \"text\", got '" + value.text + "'");
                tokens_.set_text(*id, value.text);
                break;
        }
    } else if (verb == "tick") {
        line.arity(1, 2, "tick [n]");
        const std::int64_t n = line.words.size() > 1 ? integer(line, 1, "a cycle count") : 1;
        if (n < 0 || n > 100000000) line.error("cycle count out of range: " + std::to_string(n));
        panel_.cycle(static_cast<int>(n));
    } else if (verb == "click") {
        line.arity(4, 4, "click <module> <x> <y>");
        Gauge& g = gauge(1);
        press(line, g, point(line, 2));
        panel_.release();
    } else if (verb == "hold") {
        line.arity(5, 5, "hold <module> <x> <y> <cycles>");
        Gauge& g = gauge(1);
        const frame::Point p = point(line, 2);
        const std::int64_t cycles = integer(line, 4, "a cycle count");
        if (cycles < 0 || cycles > 100000000) line.error("cycle count out of range: " + std::to_string(cycles));
        press(line, g, p);
        panel_.cycle(static_cast<int>(cycles));
        panel_.release();
    } else if (verb == "drag") {
        line.arity(6, 6, "drag <module> <x> <y> <x2> <y2>");
        Gauge& g = gauge(1);
        const frame::Point from = point(line, 2), to = point(line, 4);
        press(line, g, from);
        panel_.move(to);
        panel_.release();
    } else if (verb == "shared") {
        line.arity(3, 3, "shared <name> <value>");
        if (!panel_.set_shared(line.words[1].text, int32(line, 2, "a 32-bit value")))
            line.error("unknown shared variable '" + line.words[1].text + "'");
    } else if (verb == "render") {
        line.arity(2, 3, "render <file.png> [<module>]");
        const Gauge* only = line.words.size() > 2 ? &gauge(2) : nullptr;
        if (!hooks_.render) line.error("rendering is not available here");
        try {
            hooks_.render(line.words[1].text, only);
        } catch (const std::runtime_error& e) {
            line.error(e.what());
        }
    } else if (verb == "dump") {
        line.arity(1, 2, "dump [<module>]");
        write_json(out_, panel_, line.words.size() > 1 ? &gauge(1) : nullptr);
    } else if (verb == "expect") {
        expect(line);
    } else {
        line.error("unknown command '" + verb +
                   "' (expected load, layout, token, tick, click, hold, drag, shared, render, dump or expect)");
    }
}

void Script::expect(const Line& line) {
    const std::string& what = line.word(1, "what to expect").text;
    auto gauge = [&](std::size_t i) -> const Gauge& {
        const Line::Word& w = line.word(i, "module");
        const Gauge* g = panel_.find(w.text);
        if (!g) line.error("unknown module '" + w.text + "' (not loaded)");
        return *g;
    };
    auto element = [&](const Gauge& g, std::size_t i) -> std::size_t {
        const std::int64_t index = integer(line, i, "an element index");
        if (index < 0 || static_cast<std::size_t>(index) >= g.elements().size())
            line.error("element " + std::to_string(index) + " out of range: " + g.name() + " has elements 0 to " +
                       std::to_string(g.elements().size() - 1));
        return static_cast<std::size_t>(index);
    };

    if (what == "text") {
        line.arity(5, 5, "expect text <module> <element> \"<text>\"");
        const Gauge& g = gauge(2);
        const std::size_t e = element(g, 3);
        if (g.elements()[e]->kind != frame::KIND_STRING) line.error("element " + std::to_string(e) + " is no string");
        const std::string& expected = line.words[4].text;
        if (g.text(e) != expected)
            fail(line, "text \"" + expected + "\", got \"" + std::string(g.text(e)) + "\"");
    } else if (what == "shown" || what == "hidden") {
        line.arity(4, 4, "expect shown|hidden <module> <element>");
        const Gauge& g = gauge(2);
        const bool hidden = g.elements()[element(g, 3)]->image_flags & frame::IMAGE_FLAG_HIDDEN;
        if (hidden != (what == "hidden")) fail(line, what + ", got " + (hidden ? "hidden" : "shown"));
    } else if (what == "value") {
        line.arity(5, 6, "expect value <module> <element> <number> [x|y|rotation]");
        const Gauge& g = gauge(2);
        const std::size_t e = element(g, 3);
        const double expected = number(line, 4, "a number");
        std::size_t axis = 0;
        if (line.words.size() > 5) {
            const std::string& a = line.words[5].text;
            if (a == "x") axis = 0;
            else if (a == "y") axis = 1;
            else if (a == "rotation") axis = 2;
            else line.error("expected axis x, y or rotation, got '" + a + "'");
        }
        const double actual = g.states()[e].values[axis];
        if (!same(actual, expected)) fail(line, "value " + show(expected) + ", got " + show(actual));
    } else if (what == "image") {
        line.arity(5, 5, "expect image <module> <element> <id>|none");
        const Gauge& g = gauge(2);
        const std::int64_t actual = g.states()[element(g, 3)].image;
        const std::int64_t expected = line.words[4].text == "none" ? -1 : integer(line, 4, "an image id or none");
        auto name = [](std::int64_t id) {
            if (id < 0) return std::string("none");
            std::ostringstream s;
            s << "0x" << std::hex << std::uppercase << id;
            return s.str();
        };
        if (actual != expected) fail(line, "image " + name(expected) + ", got " + name(actual));
    } else if (what == "shared") {
        line.arity(4, 4, "expect shared <name> <value>");
        const auto actual = panel_.shared(line.words[2].text);
        if (!actual) line.error("unknown shared variable '" + line.words[2].text + "'");
        const std::int32_t expected = int32(line, 3, "a 32-bit value");
        if (*actual != expected)
            fail(line, "shared " + line.words[2].text + " " + std::to_string(expected) + ", got " + std::to_string(*actual));
    } else if (what == "event") {
        line.arity(4, 4, "expect event <event> <value>");
        auto id = event_by_name(line.words[2].text);
        if (!id) line.error("unknown event '" + line.words[2].text + "'");
        const std::int64_t value = integer(line, 3, "an event value");
        bool seen = false;
        for (const SentEvent& e : panel_.events()) seen |= e.id == *id && e.value == value;
        if (!seen) {
            std::string sent;
            for (const SentEvent& e : panel_.events()) {
                std::ostringstream s;
                s << (sent.empty() ? "" : ", ") << "0x" << std::hex << std::uppercase << e.id << std::dec << " "
                  << e.value;
                sent += s.str();
            }
            fail(line, "event " + line.words[2].text + " " + std::to_string(value) + ", sent: " +
                           (sent.empty() ? "none" : sent));
        }
    } else if (what == "no") {
        line.arity(3, 3, "expect no event");
        if (line.words[2].text != "event") line.error("usage: expect no event");
        if (!panel_.events().empty()) fail(line, "no event, got " + std::to_string(panel_.events().size()));
    } else if (what == "sound") {
        line.arity(4, 4, "expect sound <module> \"<file>\"");
        const Gauge& g = gauge(2);
        const std::string& file = line.words[3].text;
        bool heard = false;
        for (const PlayedSound& s : panel_.sounds())
            heard |= s.gauge == &g && (s.call == SoundCall::Play || s.call == SoundCall::System) &&
                     file == s.file.data();
        if (!heard) fail(line, "sound \"" + file + "\" from " + g.name());
    } else {
        line.error("unknown expectation '" + what +
                   "' (expected text, shown, hidden, value, image, shared, event, no event or sound)");
    }
}

void Script::press(const Line& line, Gauge& gauge, frame::Point point) {
    if (!panel_.press(gauge, point))
        err_ << line.file << ":" << line.number << ": warning: " << point.x << "," << point.y << " is in no mouse area of "
             << gauge.name() << "\n";
}

void Script::fail(const Line& line, const std::string& what) {
    ++failures_;
    err_ << line.file << ":" << line.number << ": expect failed: " << what << "\n";
}

}  // namespace host
