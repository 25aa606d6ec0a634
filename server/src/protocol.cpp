/*
 * Turns the page's text messages into Commands and builds what goes back: binary frame headers and
 * JSON messages. parse_command cuts a message into words, picks the case by the first word and the
 * word count, and has number, flag, is_name or is_state judge the arguments, so the numbers in a
 * Command are within their ranges; what does not fit gives nullopt. The writers keep no state: the
 * frame functions append to the caller's string, and the message functions return a finished JSON
 * object.
 */
#include "server/protocol.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "host/json.h"
#include "host/layout.h"

namespace server {
namespace {

// At most `N` words split by single spaces; false when there are more or the text holds
// anything but printable ASCII.
template <std::size_t N>
bool split(std::string_view text, std::array<std::string_view, N>& words, std::size_t& count) {
    count = 0;
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    while (!text.empty()) {
        // Runs of spaces part words like a single one, and trailing ones end the loop here.
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        // Checked only once another word is found, so N words followed by spaces still pass.
        if (count == N) return false;
        words[count++] = text.substr(0, end);
        text.remove_prefix(end);
    }
    return count > 0;
}

// The word must be a number from end to end, so '12px' fails, as do an empty word and a leading
// '+'. from_chars also reads 'inf' and 'nan', which isfinite turns away; both bounds are allowed
// values.
std::optional<double> number(std::string_view word, double low, double high) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<bool> flag(std::string_view word) {
    if (word == "0") return false;
    if (word == "1") return true;
    return std::nullopt;
}

// Names of regions and initial states: letters, digits, '-' and '_'.
bool is_name(std::string_view word) {
    if (word.empty() || word.size() > 64) return false;
    for (char c : word)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// States: names as above, and saved flights' files, which may have a folder and a dot.
bool is_state(std::string_view word) {
    // Two dots in a row are refused wherever they stand: 'a.b/c' passes, 'a/../b' and 'a..b' do
    // not.
    if (word.empty() || word.size() > 128 || word.find("..") != std::string_view::npos) return false;
    for (char c : word)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '/'))
            return false;
    return true;
}

constexpr double MAX_COORDINATE = 65535;

}  // namespace

// The size is checked before anything is read. A message gives one whole command or nullopt, with
// nothing half-filled in between.
std::optional<Command> parse_command(std::string_view text) {
    if (text.size() > MAX_COMMAND_BYTES) return std::nullopt;
    // An action's own words are the controls' parser's to judge (host/controls.h).
    if (text.starts_with("act ")) {
        // This path goes round split, so it makes the same character check itself.
        for (char c : text)
            if (c < 0x20 || c > 0x7E) return std::nullopt;
        return command::Act{std::string(text.substr(4))};
    }
    std::array<std::string_view, 5> w;
    std::size_t n = 0;
    if (!split(text, w, n)) return std::nullopt;
    const std::string_view verb = w[0];
    // Words that were not sent are empty views, which number refuses, so w[1] and w[2] can be read
    // before n is checked.
    auto point = [&](auto make) -> std::optional<Command> {
        const auto x = number(w[1], -MAX_COORDINATE, MAX_COORDINATE), y = number(w[2], -MAX_COORDINATE, MAX_COORDINATE);
        if (n != 3 || !x || !y) return std::nullopt;
        return make(*x, *y);
    };
    if (verb == "view" && (n == 4 || n == 5)) {
        const auto width = number(w[1], 1, MAX_VIEW_SIDE), height = number(w[2], 1, MAX_VIEW_SIDE);
        const auto ratio = number(w[3], 0.25, MAX_PIXEL_RATIO);
        if (!width || !height || !ratio || (n == 5 && !is_name(w[4]))) return std::nullopt;
        return command::View{*width, *height, *ratio, n == 5 ? std::string(w[4]) : std::string()};
    }
    if (verb == "night" && n == 2) {
        if (auto on = flag(w[1])) return command::Night{*on};
        return std::nullopt;
    }
    if (verb == "pause" && n == 2) {
        if (auto on = flag(w[1])) return command::Pause{*on};
        return std::nullopt;
    }
    if (verb == "down") return point([](double x, double y) { return command::Down{x, y}; });
    if (verb == "move") return point([](double x, double y) { return command::Move{x, y}; });
    if (verb == "up" && n == 1) return command::Up{};
    if (verb == "ping" && n == 1) return command::Ping{};
    if (verb == "wheel" && n == 4) {
        const auto x = number(w[1], -MAX_COORDINATE, MAX_COORDINATE), y = number(w[2], -MAX_COORDINATE, MAX_COORDINATE);
        const auto notches = number(w[3], -10, 10);
        // Fractions of a notch are refused rather than rounded: '2' and '2.0' pass, '1.5' does
        // not.
        if (!x || !y || !notches || *notches != std::trunc(*notches)) return std::nullopt;
        return command::Wheel{*x, *y, static_cast<int>(*notches)};
    }
    if (verb == "ack" && n == 2) {
        // The bound is the largest 32-bit number; a double holds every whole number up to it
        // exactly, so the cast loses nothing.
        const auto frame = number(w[1], 0, 4294967295.0);
        if (!frame || *frame != std::trunc(*frame)) return std::nullopt;
        return command::Ack{static_cast<std::uint32_t>(*frame)};
    }
    if (verb == "reset" && n == 2 && is_state(w[1])) return command::Reset{std::string(w[1])};
    if (verb == "save" && n == 1) return command::Save{};
    if (verb == "control" && n == 3) {
        const auto control = host::flight_control_by_name(w[1]);
        if (!control) return std::nullopt;
        // Each control brings its own range, so the name must be known before the value can be
        // judged.
        const host::FlightControlInfo& info = host::flight_control_info(*control);
        if (auto value = number(w[2], info.low, info.high)) return command::Control{*control, *value};
        return std::nullopt;
    }
    // Unknown verbs end here, and so do known ones with a wrong number of words or an unusable
    // state name.
    return std::nullopt;
}

namespace {
// Low byte first, on any machine: 0x0102 is written as 02 01.
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
    // Low half first, so the four bytes run from lowest to highest: 0x01020304 becomes 04 03 02
    // 01.
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

// Eight bytes: a 32-bit frame number, then the rectangle count and the flags in 16 bits each. The
// count is narrowed, so callers must stay below 65536.
void write_frame_header(std::string& out, std::uint32_t frame, std::size_t rects, std::uint16_t flags) {
    put32(out, frame);
    put16(out, static_cast<std::uint16_t>(rects));
    put16(out, flags);
}

void write_frame_rect(std::string& out, const FrameRect& rect) {
    put16(out, rect.x);
    put16(out, rect.y);
    put16(out, rect.width);
    put16(out, rect.height);
}

std::string view_message(int width, int height, double scale, std::string_view region,
                         const std::vector<host::Region>& regions, const std::vector<ShownGauge>& gauges) {
    host::JsonWriter json;
    json.begin_object().key("type").string("view").key("width").integer(width).key("height").integer(height);
    json.key("scale").number(scale).key("region").string(region).key("regions").begin_array();
    for (const host::Region& r : regions) json.string(r.name);
    json.end_array();
    // The key is left out, not sent as an empty list, when there are no gauges to tell of.
    if (!gauges.empty()) {
        json.key("gauges").begin_array();
        for (const ShownGauge& g : gauges)
            json.begin_object()
                .key("module")
                .string(g.module)
                .key("x")
                .integer(g.rect.x)
                .key("y")
                .integer(g.rect.y)
                .key("width")
                .integer(g.rect.width)
                .key("height")
                .integer(g.rect.height)
                .end_object();
        json.end_array();
    }
    return json.end_object().take();
}

std::string status_message(const Status& status) {
    host::JsonWriter json;
    json.begin_object().key("type").string("status").key("model").string(status.model);
    json.key("state").string(status.state).key("states").begin_array();
    for (const std::string& s : status.states) json.string(s);
    json.end_array()
        .key("current")
        .boolean(status.current)
        .key("paused")
        .boolean(status.paused)
        .key("rate")
        .number(status.rate);
    json.key("cycles").integer(status.cycles).key("browsers").integer(status.browsers);
    return json.end_object().take();
}

std::string sound_message(std::string_view sound) {
    host::JsonWriter json;
    json.begin_object().key("type").string("sound").key("sound").string(sound);
    return json.end_object().take();
}

std::string action_message(std::string_view action, std::string_view error) {
    host::JsonWriter json;
    json.begin_object().key("type").string("action").key("action").string(action);
    // An empty error means there is nothing to report, and the key is left out.
    if (!error.empty()) json.key("error").string(error);
    return json.end_object().take();
}

std::string cursor_message(std::string_view cursor) {
    host::JsonWriter json;
    json.begin_object().key("type").string("cursor").key("cursor").string(cursor);
    return json.end_object().take();
}

}  // namespace server
