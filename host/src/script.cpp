/*
 * Runs scripts against a panel, one line at a time: a line is split into words, matched against a
 * table of verbs and handed to that verb's handler, which operates the panel or checks its state.
 * run_file reads the text and passes it to run_text, which calls split and then execute for each
 * line. Trouble takes two ways: Line::error throws a ScriptError with file and line number and
 * ends the run, while a check that does not hold goes through Script::fail, which counts it and
 * lets the script go on. The count is what a run returns. Handlers rely on execute having checked
 * the number of arguments against the verb's usage text before it calls them.
 */
#include "host/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <sstream>

#include "host/controls.h"
#include "host/conventions.h"
#include "host/dump.h"
#include "host/files.h"
#include "host/utf8.h"

namespace host {

// One script line, split, with the place it came from, so that a helper given the line can report
// an error at the right spot.
struct Script::Line {
    struct Word {
        std::string text;
        // Kept because quoting changes the meaning: "5" in quotes is refused as a number, and a
        // quoted word does not match a verb's name or a comparison sign.
        bool quoted;
    };
    std::string file;
    int number;
    std::vector<Word> words;
    const Verb* verb = nullptr;  // the verb the line begins with, once known

    // Throws, so helpers that call it need no return value after it; the script stops at this
    // line.
    [[noreturn]] void error(const std::string& what) const {
        throw ScriptError(file + ":" + std::to_string(number) + ": " + what);
    }
    // Reads `verb` without a test: to be called only after execute has set it.
    [[noreturn]] void usage() const { error("usage: " + verb->command()); }
    // The checked way to a word: `what` names the missing argument in the message. The reference
    // points into `words` and lasts as long as the line does.
    const Word& word(std::size_t i, const char* what) const {
        if (i >= words.size()) error(std::string("missing ") + what);
        return words[i];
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
                // Steps over the backslash so that the character after it is added as it is, and
                // an escaped quote does not end the loop. A backslash that is the last character
                // of the text is kept as itself.
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                word += text[i];
            }
            // The loop also stops at the end of the text; only a closing quote leaves i short of
            // it.
            if (i >= text.size()) line.error("unterminated quoted text");
            ++i;
            // Pushed even when empty, so "" is an argument of its own. Text right behind the
            // closing quote starts another word: "a"b gives two.
            words.push_back({word, true});
        } else {
            // A bare word ends at blank space alone, so a # or a quote in its middle belongs to
            // it: a#b is one word, while a #b is a word and a remark.
            const std::size_t end = text.find_first_of(" \t\r", i);
            // At the end of the text `end` is npos; npos - i is then a huge count, which substr
            // cuts to what is left.
            words.push_back({text.substr(i, end - i), false});
            i = end == std::string::npos ? text.size() : end;
        }
    }
    // A NUL would end the word early wherever it is passed on as a C string (a path).
    for (const Line::Word& w : words) {
        // Both kinds of word are searched, bare and quoted.
        if (w.text.find('\0') == std::string::npos) continue;
        std::string shown;
        for (const char c : w.text) shown += c ? std::string(1, c) : "\\0";
        line.error("a NUL byte in the word '" + to_utf8(shown) + "'");
    }
    return words;
}

// Decimal text goes through from_chars, which stops at the x of 0x10, so text with an x is tried
// as an integer first. The whole text must be used up: 12abc gives nothing. from_chars also reads
// inf and nan, so callers with a range must reckon with them.
std::optional<double> to_number(std::string_view text) {
    if (auto integer = to_integer(text); integer && text.find_first_of("xX") != std::string_view::npos)
        return static_cast<double>(*integer);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The word at i as a 64-bit integer; a missing, quoted or malformed word ends the script, with
// `what` naming what was wanted.
std::int64_t integer(const Line& line, std::size_t i, const char* what) {
    const Line::Word& w = line.word(i, what);
    auto value = to_integer(w.text);
    if (!value || w.quoted) line.error(std::string("expected ") + what + ", got '" + w.text + "'");
    return *value;
}

// As integer() does, but for any number that to_number reads, fractions and hexadecimal included.
double number(const Line& line, std::size_t i, const char* what) {
    const Line::Word& w = line.word(i, what);
    auto value = to_number(w.text);
    if (!value || w.quoted) line.error(std::string("expected ") + what + ", got '" + w.text + "'");
    return *value;
}

// Takes the signed and the unsigned 32-bit range together, -2147483648 to 4294967295, and keeps
// the bits: 0xFFFFFFFF comes out as -1, and so does -1.
std::int32_t int32(const Line& line, std::size_t i, const char* what) {
    const std::int64_t value = integer(line, i, what);
    if (value < INT32_MIN || value > UINT32_MAX) line.error(std::string(what) + " out of range: " + line.words[i].text);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Elements in braces are evaluated left to right, so a missing x is reported before a missing y.
frame::Point point(const Line& line, std::size_t i) { return {int32(line, i, "x"), int32(line, i + 1, "y")}; }

// bcd:<digits>: one decimal digit per 4 bits, lowest digit lowest.
std::optional<std::uint32_t> packed(std::string_view text) {
    if (text.rfind("bcd:", 0) == 0) {
        text.remove_prefix(4);
        // Eight digits of 4 bits fill the 32-bit word; a ninth would push the first one out.
        if (text.empty() || text.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            // Each digit moves the earlier ones up by 4 bits: for bcd:125 the value goes 0x1,
            // 0x12, 0x125, which is 293 as a plain integer.
            value = value << 4 | static_cast<std::uint32_t>(c - '0');
        }
        return value;
    }
    // Hexadecimal is taken as the packed word itself, so 0x125 and bcd:125 are the same value. A
    // plain 125 falls through to no value, since it could mean either reading.
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
        auto value = to_integer(text);
        if (!value || *value < 0 || *value > UINT32_MAX) return std::nullopt;
        return static_cast<std::uint32_t>(*value);
    }
    return std::nullopt;
}

// A packed-decimal token's value, written as the `token` command takes it.
std::uint32_t packed_value(const Line& line, std::size_t i, const std::string& token) {
    // A quoted word is treated like one that packed() cannot read, so both end in the same
    // message.
    const Line::Word& w = line.word(i, "a value");
    auto word = w.quoted ? std::nullopt : packed(w.text);
    if (!word)
        line.error("token " + token + " is packed decimal: expected bcd:<digits> or 0x<hex>, got '" + w.text + "'");
    return *word;
}

// Returns a reference to the word in the line, not a copy, so it must not outlive the line.
const std::string& text_value(const Line& line, std::size_t i, const std::string& token) {
    const Line::Word& w = line.word(i, "a value");
    if (!w.quoted) line.error("token " + token + " is text: expected \"text\", got '" + w.text + "'");
    return w.text;
}

// Turns a catalogue name into its id or ends the script; callers can use the id without a further
// check.
std::uint32_t token_id(const Line& line, std::size_t i) {
    const std::string& name = line.word(i, "token").text;
    auto id = token_by_name(name);
    if (!id) line.error("unknown token '" + name + "'");
    return *id;
}

std::uint32_t event_id(const Line& line, std::size_t i) {
    const std::string& name = line.word(i, "event").text;
    auto id = event_by_name(name);
    if (!id) line.error("unknown event '" + name + "'");
    return *id;
}

// Event values are 32-bit words; a negative value stands for its two's complement.
std::uint32_t event_value(const Line& line, std::size_t i) {
    return static_cast<std::uint32_t>(int32(line, i, "an event value"));
}

std::int64_t cycle_count(const Line& line, std::size_t i) {
    const std::int64_t n = integer(line, i, "a cycle count");
    // The upper limit also keeps the count within an int, to which tick and hold cast it. Zero is
    // allowed.
    if (n < 0 || n > 100000000) line.error("cycle count out of range: " + std::to_string(n));
    return n;
}

std::size_t element(const Line& line, const Gauge& g, std::size_t i) {
    const std::int64_t index = integer(line, i, "an element index");
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // positive one. What comes back is a valid index into g.elements().
    if (index < 0 || static_cast<std::size_t>(index) >= g.elements().size())
        line.error("element " + std::to_string(index) + " out of range: " + g.name() + " has elements 0 to " +
                   std::to_string(g.elements().size() - 1));
    return static_cast<std::size_t>(index);
}

// Equality for values that went through arithmetic: within 1e-9 up to a size of 1, in proportion
// above it, so 2000 allows 0.000002 either way. The special cases come first because NaN equals
// nothing, and an infinite expectation would give an infinite tolerance that accepts every finite
// value.
bool same(double actual, double expected) {
    if (std::isnan(expected)) return std::isnan(actual);
    if (std::isinf(expected)) return actual == expected;
    return std::fabs(actual - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

// Within 0.5 % of the expected value. About 0 it is within 0.005 (0.5 % of 1): a
// tolerance of 0.5 % of nothing would make `~ 0` an exact test.
bool near(double actual, double expected) {
    // The same special cases as in same(), for the same reasons. Otherwise an expected 200 allows
    // 199 to 201, and an expected -200 the like, as fabs keeps the tolerance positive.
    if (std::isnan(expected)) return std::isnan(actual);
    if (std::isinf(expected)) return actual == expected;
    const double tolerance = expected == 0 ? 0.005 : 0.005 * std::fabs(expected);
    return std::fabs(actual - expected) <= tolerance;
}

// An operator as the script writes it and the test behind it; the argument order matters, with the
// actual value on the left of the sign.
struct Comparison {
    std::string_view op;
    bool (*holds)(double actual, double expected);
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. The four ordering tests are exact, without the tolerance that = has.
constexpr Comparison comparisons[] = {
    {"=", same},
    {"<", [](double a, double e) { return a < e; }},
    {">", [](double a, double e) { return a > e; }},
    {"<=", [](double a, double e) { return a <= e; }},
    {">=", [](double a, double e) { return a >= e; }},
    {"~", near},
};

// Returns a reference into the constant table, so it stays valid for as long as the program runs.
const Comparison& comparison(const Line& line, std::size_t i) {
    const Line::Word& w = line.word(i, "a comparison");
    for (const Comparison& c : comparisons)
        if (!w.quoted && w.text == c.op) return c;
    line.error("expected a comparison =, <, >, <=, >= or ~, got '" + w.text + "'");
}

// The shortest text that reads back as the same value.
std::string show(double value) {
    // to_chars writes no terminating NUL, so the string is built from the start of the buffer to
    // the end pointer it returns. The shortest form of a double takes at most 24 characters, so 32
    // are enough.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string hex(std::uint64_t value) {
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << value;
    return s.str();
}

// An event as a script writes it: its catalogue name (or number) and its value.
std::string show_event(std::uint32_t id, std::uint32_t value) {
    // event_name gives null for an id without a name; the id is then shown in hexadecimal.
    const char* name = event_name(id);
    return (name ? std::string(name) : hex(id)) + " " + std::to_string(value);
}

// Joins the events with commas, or says "none", so that a failure message does not end in nothing.
std::string show_sent(const std::vector<SentEvent>& events) {
    std::string sent;
    for (const SentEvent& e : events) sent += (sent.empty() ? "" : ", ") + show_event(e.id, e.value);
    return sent.empty() ? "none" : sent;
}

// The one test of what counts as a sound for both sound expectations; records of other calls are
// passed over.
bool played(const PlayedSound& s) { return s.call == SoundCall::Play || s.call == SoundCall::System; }

// The words are views into `text`, which must outlive them. Repeated spaces yield no empty words,
// and an empty text yields no words at all, which is how a verb without arguments gets an arity of
// 0.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        if (end > i) words.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// The arguments a usage allows: one per word, words in [ ] optional, and no limit
// where a word or group ends in "...".
std::pair<std::size_t, std::size_t> arity(std::string_view usage) {
    // For "<event> <value> [<event> <value>]..." the first two words count as required, `[<event>`
    // opens a group, and `<value>]...` lies in it and lifts the limit: 2 to SIZE_MAX.
    std::size_t least = 0, most = 0;
    int depth = 0;
    for (std::string_view w : words_of(usage)) {
        // `depth` is still the one before this word, so a word that closes a group counts as
        // inside it; one that opens a group is caught by its first character.
        if (depth == 0 && !w.starts_with('[')) ++least;
        ++most;
        depth += static_cast<int>(std::count(w.begin(), w.end(), '[') - std::count(w.begin(), w.end(), ']'));
        // The word with the dots has to be the last of a usage: one more ++most after it would
        // wrap round to 0.
        if (w.ends_with("...")) most = SIZE_MAX;
    }
    return {least, std::max(least, most)};
}

// How many of the line's first words agree with the verb's name.
std::size_t agreeing(std::string_view name, const Line& line) {
    // Stops at the first difference, so the result is the length of the common beginning: `expect
    // no wind` agrees with "expect no event" in 2 words. The name matches in full when the result
    // equals its own word count.
    std::size_t n = 0;
    for (std::string_view w : words_of(name)) {
        if (n >= line.words.size() || line.words[n].quoted || line.words[n].text != w) break;
        ++n;
    }
    return n;
}

// Makes "a", "a or b", "a, b or c". The test for the first name comes before the one for the last,
// so a single name gets no "or" before it.
std::string one_of(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

// A line that begins with no verb: names what it lacks and lists what would do.
[[noreturn]] void unknown(const Line& line, std::span<const Script::Verb> verbs) {
    // The best agreement with any verb chooses the message: 0 means that even the first word is
    // unknown, more means that it begins a verb of several words but the rest does not fit.
    std::size_t depth = 0;
    for (const Script::Verb& v : verbs) depth = std::max(depth, agreeing(v.name, line));
    const std::string& first = line.words[0].text;
    std::vector<std::string> names;
    for (const Script::Verb& v : verbs) {
        std::string name(v.name);
        // Just the first word of each verb is offered here; for a name without a space, find gives
        // npos and substr keeps the whole name.
        if (depth == 0)
            name = name.substr(0, name.find(' '));
        else if (name.rfind(first + " ", 0) == 0)
            name.erase(0, first.size() + 1);
        else
            continue;
        // The same name can come up more than once: "click" and "drag" each stand twice in the
        // table, and the expectations all shorten to "expect".
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (depth == 0) line.error("unknown command '" + first + "' (expected " + one_of(names) + ")");
    if (line.words.size() == 1) line.error("missing what to " + first + " (expected " + one_of(names) + ")");
    // `expect` is the one verb with sub-verbs.
    std::string what;
    // Quotes the words up to and including the first that did not agree: `expect no wind` has
    // depth 2 and gives "no wind". The second bound covers a line that stops early, such as
    // `expect no`.
    for (std::size_t i = 1; i <= depth && i < line.words.size(); ++i) what += (i > 1 ? " " : "") + line.words[i].text;
    line.error("unknown expectation '" + what + "' (expected " + one_of(names) + ")");
}

}  // namespace

// The table serves three ends: execute finds handlers in it, help prints it, and unknown lists its
// names. The usage texts are not mere documentation, since arity derives the permitted argument
// counts from them; changing one changes which lines are accepted. Verbs that share a name need
// counts that do not overlap, as click has with 3 and 1 and drag with 5 and 2.
std::span<const Script::Verb> Script::verbs() {
    // Static, because the span returned refers to this array after the function has ended.
    static constexpr Verb table[] = {
        {"load", "<module>...", "load modules, then install and initialise them", &Script::load},
        {"layout", "<file.toml>", "load the modules a layout places, likewise", &Script::layout},
        {"token", "<token> <value>", "set a token: a number; bcd:<digits> or 0x<hex> if packed; \"text\"",
         &Script::token},
        {"tick", "[n]", "run n panel cycles (default 1)", &Script::tick},
        {"click", "<module> <x> <y>", "left click at gauge pixel x,y", &Script::click},
        {"hold", "<module> <x> <y> <cycles>", "press, keep held for that many cycles, release", &Script::hold},
        {"drag", "<module> <x> <y> <x2> <y2>", "press at x,y, move to x2,y2, release", &Script::drag},
        {"click", "<control>", "click a named control (module.NAME, as /controls.json lists them)", &Script::act},
        {"press", "<control>", "press a named control and keep it held", &Script::act},
        {"release", "<control>", "let go of it", &Script::act},
        {"turn", "<knob> <n>", "n clicks on a knob's up area (n > 0) or down area (n < 0)", &Script::act},
        {"drag", "<control> <dy>", "press a named control, move dy pixels down, release", &Script::act},
        {"shared", "<name> <value>", "write a shared variable", &Script::shared},
        {"render", "<file.png> [<module>]", "draw the layout (or one gauge) to a PNG", &Script::render},
        {"dump", "[<module>]", "print the state as JSON", &Script::dump},
        {"sim", "<name>", "put a simulator behind the tokens", &Script::sim},
        {"save", "<file.toml>", "save the flight: the simulator's state and the panel's switches", &Script::save},
        {"control", "<name> <value>", "set a flight control, held until set again", &Script::control},
        {"expect text", "<module> <element> \"<text>\"", "a string element's text", &Script::expect_text},
        {"expect shown", "<module> <element>", "the element is not hidden", &Script::expect_flag},
        {"expect hidden", "<module> <element>", "the element is hidden", &Script::expect_flag},
        {"expect bright", "<module> <element>", "the element is lit (not darkened at night)", &Script::expect_flag},
        {"expect dim", "<module> <element>", "the element is not lit (darkened at night)", &Script::expect_flag},
        {"expect value", "<module> <element> <number> [x|y|rotation]",
         "a callback's result: axis x (the default), y or rotation", &Script::expect_value},
        {"expect image", "<module> <element> <id>|none", "the image the element draws", &Script::expect_image},
        {"expect shared", "<name> <value>", "a shared variable's value", &Script::expect_shared},
        {"expect token", "<token> <op> <value>", "the token's value; op = < > <= >= or ~ (within 0.5 %; 0.005 at 0)",
         &Script::expect_token},
        {"expect event", "<event> <value>", "this event was sent since the last cycle began", &Script::expect_event},
        {"expect events", "<event> <value> [<event> <value>]...",
         "exactly these, in this order, since the last cycle began", &Script::expect_events},
        {"expect no event", "", "no event was sent since the last cycle began", &Script::expect_no_event},
        {"expect sound", "<module> \"<file>\"", "the module played this sound since the last cycle began",
         &Script::expect_sound},
        {"expect no sound", "", "no sound was played since the last cycle began", &Script::expect_no_sound},
    };
    return table;
}

// A verb with an empty usage gets no trailing space.
std::string Script::Verb::command() const {
    return std::string(name) + (usage.empty() ? "" : " ") + std::string(usage);
}

std::string Script::help(std::string_view simulators) {
    constexpr std::size_t column = 38;  // where the about texts begin
    std::string text;
    for (const Verb& v : verbs()) {
        std::string line = "  " + v.command();
        // At least two spaces must part the command from its description. A longer command stands
        // on a line of its own, and the cleared `line` then makes the padding a full 38 spaces, so
        // the description still begins in its column.
        if (line.size() + 2 > column) {
            text += line + "\n";
            line.clear();
        }
        text += line + std::string(column - line.size(), ' ') + std::string(v.about);
        // Verbs are recognised by their handler, not by name, to append the names that sim and
        // control accept.
        if (v.run == &Script::sim && !simulators.empty()) text += ": " + std::string(simulators);
        if (v.run == &Script::control) text += ": " + flight_control_names();
        text += "\n";
    }
    return text;
}

// warnings_shown_ starts at the number of warnings the panel already has, so run_text prints just
// those that arise later.
Script::Script(Panel& panel, TokenStore& tokens, std::filesystem::path module_dir, std::ostream& out, std::ostream& err,
               ScriptHooks hooks)
    : panel_(panel),
      tokens_(tokens),
      module_dir_(std::move(module_dir)),
      out_(out),
      err_(err),
      hooks_(std::move(hooks)),
      warnings_shown_(panel.warnings().size()) {}

// Defined here, where controls.h is included: destroying a std::unique_ptr needs the complete type
// it points to.
Script::~Script() = default;

// A bare name is looked up in the module directory, so abc becomes abc.so there. A name with a
// slash or ending in .so is taken as a path as it stands, which makes abc.so relative to the
// working directory.
std::filesystem::path Script::module_file(std::string_view name) const {
    if (name.find('/') != std::string_view::npos || name.ends_with(".so")) return std::filesystem::path(name);
    return module_dir_ / (std::string(name) + ".so");
}

int Script::run_file(const std::filesystem::path& file) {
    std::string text;
    try {
        text = read_file(file, MAX_SCRIPT_BYTES, "script");  // a regular file, of bounded size
    } catch (const std::runtime_error& e) {
        // No line is being run yet, so the message carries no line number; callers get the same
        // exception type as for an error within the script.
        throw ScriptError(e.what());
    }
    return run_text(text, file.string());
}

int Script::run_text(std::string_view text, const std::string& name) {
    // Each run counts its own failures, even when one Script runs several texts.
    failures_ = 0;
    std::istringstream in{std::string(text)};
    std::string source;
    for (int number = 1; std::getline(in, source); ++number) {
        // The line gets its name and number before it is split, so that split can report errors
        // through it. Numbers start at 1 and go up for blank lines too.
        Line line{name, number, {}};
        line.words = split(source, line);
        if (line.words.empty()) continue;
        try {
            execute(line);
        } catch (const ScriptError&) {
            // It has its file and line already; passed on unchanged, so that the place is not put
            // in front twice.
            throw;
        } catch (const std::runtime_error& e) {  // a module refused, a file system error: this line's
            line.error(e.what());
        }
        // Prints what this line added to the panel's warnings. The index is kept between lines, so
        // a warning is shown once.
        for (; warnings_shown_ < panel_.warnings().size(); ++warnings_shown_)
            err_ << "warning: " << panel_.warnings()[warnings_shown_] << "\n";
    }
    return failures_;
}

void Script::execute(Line& line) {
    // The verb whose whole name the line begins with; the longest, should one name begin
    // another. Of two verbs of one name (click by pixel and by name), the one whose
    // arguments fit.
    std::size_t named = 0;
    for (const Verb& v : verbs()) {
        const std::size_t n = agreeing(v.name, line);
        // Strictly greater: of two verbs with the same name the first in the table is kept for
        // now, and the loop further down settles which one is meant.
        if (n == words_of(v.name).size() && n > named) {
            line.verb = &v;
            named = n;
        }
    }
    if (!line.verb) unknown(line, verbs());
    // Counts the words after the verb's name, so `expect text` with its three arguments has 3
    // here, not 4 or 5.
    const std::size_t arguments = line.words.size() - named;
    auto fits = [&](const Verb& v) {
        const auto [least, most] = arity(v.usage);
        return arguments >= least && arguments <= most;
    };
    for (const Verb& v : verbs())
        if (v.name == line.verb->name && fits(v)) {
            // The first verb of that name whose counts fit replaces the provisional one. If none
            // fits, the provisional one stays and its usage is shown: `click a b` gets the usage
            // by pixel.
            line.verb = &v;
            break;
        }
    // Past this point the required words are there, which is why handlers index line.words
    // directly; only optional words need a test of the size.
    if (!fits(*line.verb)) line.usage();
    (this->*line.verb->run)(line);
}

// The way from a module's name to its gauge for all handlers; a module that is not loaded is an
// error, not a failed expectation.
Gauge& Script::gauge(const Line& line, std::size_t i) const {
    const Line::Word& w = line.word(i, "module");
    Gauge* g = panel_.find(w.text);
    if (!g) line.error("unknown module '" + w.text + "' (not loaded)");
    return *g;
}

void Script::sim(const Line& line) {
    if (!hooks_.simulator) line.error("simulators are not available here");
    try {
        panel_.set_simulator(hooks_.simulator(line.words[1].text));
    } catch (const std::runtime_error& e) {
        line.error(e.what());
    } catch (const std::invalid_argument& e) {
        // std::invalid_argument is a logic_error, not a runtime_error, so the general handler in
        // run_text would let it through without file and line.
        line.error(e.what());
    }
}

void Script::save(const Line& line) {
    if (!hooks_.save) line.error("saved flights are not available here");
    try {
        hooks_.save(line.words[1].text);
    } catch (const std::runtime_error& e) {
        line.error(e.what());
    }
}

void Script::control(const Line& line) {
    const std::string& name = line.words[1].text;
    const std::optional<FlightControl> control = flight_control_by_name(name);
    if (!control) line.error("unknown flight control '" + name + "' (expected " + flight_control_names() + ")");
    const FlightControlInfo& info = flight_control_info(*control);
    const double value = number(line, 2, "a number");
    // Written as a negation so that NaN is refused as well: it can be typed as nan, and every
    // comparison with it is false.
    if (!(value >= info.low && value <= info.high))
        line.error("flight control " + name + " takes " + show(info.low) + " to " + show(info.high) + ", got " +
                   line.words[2].text);
    panel_.simulator().control(*control, value);
}

void Script::load(const Line& line) {
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        const std::filesystem::path file = module_file(line.words[i].text);
        // With an error_code, exists() returns false instead of throwing, so a path that cannot be
        // examined gets the same message as one that is not there.
        std::error_code unreadable;
        if (!std::filesystem::exists(file, unreadable))
            line.error("unknown module '" + line.words[i].text + "': no file " + file.string());
        panel_.load(file);
    }
    // Called once after all the modules of the line are loaded, so none is started before the
    // others are in place.
    panel_.start();
}

void Script::layout(const Line& line) {
    if (!hooks_.layout) line.error("layouts are not available here");
    try {
        hooks_.layout(line.words[1].text);
    } catch (const std::runtime_error& e) {
        line.error(e.what());
    }
    // The hook does the loading; starting the panel is left to this handler, as in load.
    panel_.start();
}

void Script::token(const Line& line) {
    const std::uint32_t id = token_id(line, 1);
    const std::string& name = line.words[1].text;
    // The token's own form decides how the value word is read, so a word of the wrong kind is
    // refused before the store is touched.
    switch (*tokens_.form(id)) {
        case frame::Form::Number: tokens_.set_number(id, number(line, 2, "a number")); break;
        case frame::Form::Packed: tokens_.set_packed(id, packed_value(line, 2, name)); break;
        case frame::Form::Text: tokens_.set_text(id, text_value(line, 2, name)); break;
    }
}

void Script::tick(const Line& line) {
    panel_.cycle(static_cast<int>(line.words.size() > 1 ? cycle_count(line, 1) : 1));
}

void Script::click(const Line& line) {
    // Press and release follow each other with no panel cycle between them; hold is the verb that
    // runs cycles while the button is down.
    press(line, gauge(line, 1), point(line, 2));
    panel_.release();
}

void Script::hold(const Line& line) {
    Gauge& g = gauge(line, 1);
    const frame::Point p = point(line, 2);
    // Read before the press, so that a bad count ends the script without leaving the mouse button
    // down.
    const std::int64_t cycles = cycle_count(line, 4);
    press(line, g, p);
    panel_.cycle(static_cast<int>(cycles));
    panel_.release();
}

void Script::drag(const Line& line) {
    Gauge& g = gauge(line, 1);
    // Both points are read before anything is pressed, for the same reason as in hold.
    const frame::Point from = point(line, 2), to = point(line, 4);
    press(line, g, from);
    panel_.move(to);
    panel_.release();
}

void Script::act(const Line& line) {
    // Named by the modules loaded so far.
    if (!controls_ || controls_gauges_ != panel_.gauges().size()) {
        // Built on first use and again when the number of gauges has changed, since a newly loaded
        // module brings controls of its own. Problems found in the naming are printed at each
        // rebuild, not at each action.
        controls_ = std::make_unique<Controls>(panel_);
        controls_gauges_ = panel_.gauges().size();
        for (const std::string& problem : controls_->problems()) err_ << "warning: " << problem << "\n";
    }
    // The verb itself stays in the list, because five verbs share this handler and parse_action
    // has to tell them apart. The views point into the line, which outlives the call.
    std::vector<std::string_view> words;
    for (const Line::Word& w : line.words) words.push_back(w.text);
    try {
        perform(panel_, parse_action(words, *controls_));
    } catch (const ActionError& e) {
        line.error(e.what());
    }
}

void Script::shared(const Line& line) {
    if (!panel_.set_shared(line.words[1].text, int32(line, 2, "a 32-bit value")))
        line.error("unknown shared variable '" + line.words[1].text + "'");
}

void Script::render(const Line& line) {
    // Null stands for the whole layout.
    const Gauge* only = line.words.size() > 2 ? &gauge(line, 2) : nullptr;
    if (!hooks_.render) line.error("rendering is not available here");
    try {
        hooks_.render(line.words[1].text, only);
    } catch (const std::runtime_error& e) {
        line.error(e.what());
    }
}

void Script::dump(const Line& line) {
    write_json(out_, panel_, line.words.size() > 1 ? &gauge(line, 1) : nullptr, hooks_.renderer);
}

void Script::expect_text(const Line& line) {
    const Gauge& g = gauge(line, 2);
    const std::size_t e = element(line, g, 3);
    // A check that cannot apply to this element is a mistake in the script and stops it; text that
    // merely differs is counted as a failure below.
    if (g.elements()[e]->kind != frame::KIND_STRING) line.error("element " + std::to_string(e) + " is no string");
    const std::string& expected = line.words[4].text;
    if (g.text(e) != expected) fail(line, "text \"" + expected + "\", got \"" + std::string(g.text(e)) + "\"");
}

void Script::expect_flag(const Line& line) {
    struct Flag {
        std::uint32_t bit;
        std::string_view set, clear;
    };
    // Each row holds one bit and the words for its two states, so four verbs need one handler.
    static constexpr Flag flags[] = {{frame::IMAGE_FLAG_HIDDEN, "hidden", "shown"},
                                     {frame::IMAGE_FLAG_BRIGHT, "bright", "dim"}};
    const std::string& what = line.words[1].text;
    const Gauge& g = gauge(line, 2);
    const std::uint32_t image_flags = g.elements()[element(line, g, 3)]->image_flags;
    for (const Flag& f : flags) {
        if (what != f.set && what != f.clear) continue;
        const bool set = image_flags & f.bit;
        // Fails when the bit and the wanted word disagree. For `expect shown` on a hidden element,
        // set is true while "shown" is not the row's set word, which gives "shown, got hidden".
        if (set != (what == f.set)) fail(line, what + ", got " + std::string(set ? f.set : f.clear));
    }
}

void Script::expect_value(const Line& line) {
    const Gauge& g = gauge(line, 2);
    const std::size_t e = element(line, g, 3);
    const double expected = number(line, 4, "a number");
    // Index into the element's values: 0 for x, 1 for y, 2 for rotation.
    std::size_t axis = 0;
    if (line.words.size() > 5) {
        const std::string& a = line.words[5].text;
        if (a == "x")
            axis = 0;
        else if (a == "y")
            axis = 1;
        else if (a == "rotation")
            axis = 2;
        else
            line.error("expected axis x, y or rotation, got '" + a + "'");
    }
    const double actual = g.states()[e].values[axis];
    if (!same(actual, expected)) fail(line, "value " + show(expected) + ", got " + show(actual));
}

void Script::expect_image(const Line& line) {
    const Gauge& g = gauge(line, 2);
    const std::int64_t actual = g.states()[element(line, g, 3)].image;
    // "none" becomes -1, and a negative id is printed as "none", so both sides of the message read
    // the way a script writes them.
    const std::int64_t expected = line.words[4].text == "none" ? -1 : integer(line, 4, "an image id or none");
    auto name = [](std::int64_t id) { return id < 0 ? std::string("none") : hex(static_cast<std::uint64_t>(id)); };
    if (actual != expected) fail(line, "image " + name(expected) + ", got " + name(actual));
}

void Script::expect_shared(const Line& line) {
    const auto actual = panel_.shared(line.words[2].text);
    if (!actual) line.error("unknown shared variable '" + line.words[2].text + "'");
    const std::int32_t expected = int32(line, 3, "a 32-bit value");
    if (*actual != expected)
        fail(line,
             "shared " + line.words[2].text + " " + std::to_string(expected) + ", got " + std::to_string(*actual));
}

// Reads the token from the simulator behind the panel, where the modules read it.
void Script::expect_token(const Line& line) {
    const std::uint32_t id = token_id(line, 2);
    const std::string& name = line.words[2].text;
    const Comparison& c = comparison(line, 3);
    // Null when the simulator does not serve this token. That ends the script, because there is no
    // value to compare.
    const TokenSlot* slot = panel_.simulator().slot(id);
    if (!slot) line.error("token " + name + " is not served by the simulator");
    const std::string expectation = "token " + name + " " + std::string(c.op) + " ";
    switch (slot->form) {
        case frame::Form::Number: {
            const double expected = number(line, 4, "a number"), actual = slot->value.number;
            if (!c.holds(actual, expected)) fail(line, expectation + show(expected) + ", got " + show(actual));
            break;
        }
        case frame::Form::Packed: {
            // Compared as the 32-bit integer the modules read.
            const std::uint32_t expected = packed_value(line, 4, name), actual = slot->value.packed;
            // Packed digits keep their order as integers (0x0999 is below 0x1000), so < and > give
            // the same answer as on the decimal numbers.
            if (!c.holds(actual, expected)) fail(line, expectation + hex(expected) + ", got " + hex(actual));
            break;
        }
        case frame::Form::Text: {
            if (c.op != "=")
                line.error("token " + name + " is text: only = compares it, got '" + std::string(c.op) + "'");
            const std::string& expected = text_value(line, 4, name);
            // A null text pointer counts as empty text, so it can be matched with "" and is not
            // handed to the string comparison.
            const char* actual = slot->value.text ? slot->value.text : "";
            if (expected != actual) fail(line, expectation + "\"" + expected + "\", got \"" + actual + "\"");
            break;
        }
    }
}

void Script::expect_event(const Line& line) {
    const std::uint32_t id = event_id(line, 2), value = event_value(line, 3);
    bool seen = false;
    // One matching event anywhere in the list is enough; order and other events do not matter
    // here, unlike in expect_events.
    for (const SentEvent& e : panel_.events()) seen |= e.id == id && e.value == value;
    if (!seen) fail(line, "event " + show_event(id, value) + "; sent: " + show_sent(panel_.events()));
}

void Script::expect_events(const Line& line) {
    // arity can ask for two arguments or more but not for pairs. With the two words of the verb a
    // complete line has an even count; `expect events A 1 B` has 5 words and is refused.
    if (line.words.size() % 2 != 0) line.usage();  // "expect events" and then pairs
    std::vector<SentEvent> expected;
    for (std::size_t i = 2; i < line.words.size(); i += 2)
        expected.push_back({nullptr, event_id(line, i), event_value(line, i + 1)});
    const std::vector<SentEvent>& sent = panel_.events();
    // Compares id and value alone: the expected events are built with a null first member, which
    // need not agree with that of the sent ones.
    auto same_event = [](const SentEvent& a, const SentEvent& b) { return a.id == b.id && a.value == b.value; };
    // With both end iterators given, lists of different length are unequal, so a missing or an
    // extra event fails as well.
    if (!std::equal(expected.begin(), expected.end(), sent.begin(), sent.end(), same_event))
        fail(line, "events " + show_sent(expected) + "; sent: " + show_sent(sent));
}

void Script::expect_no_event(const Line& line) {
    if (!panel_.events().empty()) fail(line, "no event; sent: " + show_sent(panel_.events()));
}

void Script::expect_sound(const Line& line) {
    const Gauge& g = gauge(line, 2);
    const std::string& file = line.words[3].text;
    bool heard = false;
    // The gauge is compared by address, so the same file played by another module does not count.
    // The name must agree exactly, letter case included.
    for (const PlayedSound& s : panel_.sounds()) heard |= s.gauge == &g && played(s) && file == s.file.data();
    if (!heard) fail(line, "sound \"" + file + "\" from " + g.name());
}

void Script::expect_no_sound(const Line& line) {
    std::string heard;
    // Gathers all the sounds that break the expectation for the message; a sound without a gauge
    // is put down to "host".
    for (const PlayedSound& s : panel_.sounds())
        if (played(s))
            heard += (heard.empty() ? "" : ", ") + ("\"" + std::string(s.file.data()) + "\" from ") +
                     (s.gauge ? s.gauge->name() : std::string("host"));
    if (!heard.empty()) fail(line, "no sound; played: " + heard);
}

// A point outside every mouse area gives a warning, not an error: the script goes on, and the
// callers still move and release as usual.
void Script::press(const Line& line, Gauge& gauge, frame::Point point) {
    if (!panel_.press(gauge, point))
        err_ << line.file << ":" << line.number << ": warning: " << point.x << "," << point.y
             << " is in no mouse area of " << gauge.name() << "\n";
}

// Returns normally, so a handler that calls it carries on after the failed check and the next line
// of the script is still run.
void Script::fail(const Line& line, const std::string& what) {
    ++failures_;
    err_ << line.file << ":" << line.number << ": expect failed: " << what << "\n";
}

}  // namespace host
