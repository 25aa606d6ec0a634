/*
 * Names the mouse areas and lights of a panel's gauges, and turns lines of text into presses,
 * drags and events on that panel. A gauge's .controls file, found beside its library, is matched
 * by order against the areas the gauge declares; accepted names become controls, and pairs of them
 * become knobs that point into the control list. parse_action looks names up there and builds an
 * Action with range-checked numbers, which perform then plays on the panel. Controls point to
 * gauges, and Actions point to controls and knobs, so the panel must outlive the Controls, and the
 * Controls must outlive the Actions parsed from it.
 */
#include "host/controls.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "host/json.h"

namespace host {
namespace {

// The left and top edges belong to the box, the right and bottom ones do not: a box at x 10 of
// width 5 holds 10 to 14. A box of width or height 0 holds no point.
bool contains(const frame::Rect& box, frame::Point p) {
    return p.x >= box.x && p.y >= box.y && p.x - box.x < box.width && p.y - box.y < box.height;
}

// Drag is tested first, so an area with both drag and repeat flags is a Drag. One bit in common
// with the drag mask is enough, whereas the whole repeat mask must be set: an area with just part
// of it counts as a Click.
ControlKind kind_of(const frame::MouseArea& area) {
    if (area.trigger_flags & frame::TRIGGER_LEFT_DRAG) return ControlKind::Drag;
    if ((area.trigger_flags & frame::TRIGGER_LEFT_REPEAT) == frame::TRIGGER_LEFT_REPEAT) return ControlKind::Repeat;
    return ControlKind::Click;
}

// The point a press of area `index` reaches it at: the centre of its rectangle unless an
// area before it in hit-test order holds that, else the first point of its own.
std::optional<frame::Point> press_point(const Gauge& gauge, std::size_t index) {
    const auto& areas = gauge.areas();
    const frame::Rect& box = areas[index]->box;
    // Returns the index of the first area that holds the point, or areas.size(), which equals no
    // index, when none does.
    auto first_holder = [&](frame::Point p) {
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (contains(areas[i]->box, p)) return i;
        return areas.size();
    };
    // Integer division rounds down: x 10 and width 5 give 12. An empty box does not hold its own
    // centre, so it fails the test below, finds no point in the loops and ends as nullopt.
    const frame::Point centre{box.x + box.width / 2, box.y + box.height / 2};
    if (first_holder(centre) == index) return centre;
    // Searches row by row from the top left, so the point found is the leftmost one in the highest
    // row that is not covered.
    for (std::int32_t y = box.y; y < box.y + box.height; ++y)
        for (std::int32_t x = box.x; x < box.x + box.width; ++x)
            if (first_holder({x, y}) == index) return frame::Point{x, y};
    return std::nullopt;
}

// The box a light shows in: its image at its position, or a text's box.
frame::Rect light_box(const Gauge& gauge, const frame::ElementHeader& element) {
    if (element.kind == frame::KIND_STRING) {
        const auto& s = reinterpret_cast<const frame::String&>(element);
        return {element.position.x, element.position.y, s.width, s.height};
    }
    // An image that is not found gives a box of size 0 at the element's position, so the light is
    // still listed.
    const Image* image = gauge.images().find(element.resource_id);
    return {element.position.x, element.position.y, image ? image->width() : 0, image ? image->height() : 0};
}

// A whole number as an action writes it: a script's, with a plus sign allowed, within 2^40.
std::optional<long long> whole_number(std::string_view text) {
    // to_integer refuses a plus sign, so it is taken off here: "+12" is parsed as "12".
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const std::optional<std::int64_t> n = to_integer(text);
    constexpr std::int64_t LIMIT = std::int64_t{1} << 40;
    if (!n || *n > LIMIT || *n < -LIMIT) return std::nullopt;
    return *n;
}

// The range is symmetric and includes both ends: with a limit of 100, "-100" passes and "101"
// throws. The limit is an int, so the cast after the check loses nothing.
int bounded(std::string_view text, int limit, const char* what) {
    const auto n = whole_number(text);
    if (!n || *n < -limit || *n > limit)
        throw ActionError(std::string("expected ") + what + " from " + std::to_string(-limit) + " to " +
                          std::to_string(limit) + ", got '" + std::string(text) + "'");
    return static_cast<int>(*n);
}

}  // namespace

// Without a default case a compiler can warn when a new kind has no name here; "?" covers values
// outside the enumeration.
const char* control_kind_name(ControlKind kind) {
    switch (kind) {
        case ControlKind::Click: return "click";
        case ControlKind::Repeat: return "repeat";
        case ControlKind::Drag: return "drag";
        case ControlKind::Light: return "light";
    }
    return "?";
}

// Works in two passes: the files of all gauges are read first, then the pairs are resolved. A pair
// may therefore name areas of another gauge, or areas listed after it.
Controls::Controls(const Panel& panel) {
    std::vector<std::array<std::string, 3>> pairs;  // name, down, up
    for (const auto& gauge : panel.gauges()) read(*gauge, pairs);
    // controls_ is complete now, so knobs may point into it.
    for (const auto& [name, down, up] : pairs) {
        // Both ends must exist and must not be lights, since a light has no point to press. A pair
        // that fails this is reported in problems_ and makes no knob.
        const Control* d = find(down);
        const Control* u = find(up);
        if (d && u && d->kind != ControlKind::Light && u->kind != ControlKind::Light)
            knobs_.push_back({name, d, u});
        else
            problems_.push_back("knob " + name + ": no areas " + down + " and " + up);
    }
}

// Collects the names of one gauge in local lists and hands them over only after the number of area
// lines has matched the gauge. Problems found on the way are recorded and reading goes on.
void Controls::read(Gauge& gauge, std::vector<std::array<std::string, 3>>& pairs) {
    std::filesystem::path file = gauge.library().file();
    file.replace_extension(".controls");
    std::ifstream in(file);
    // A gauge whose file cannot be opened just has no named controls; this is not recorded as a
    // problem.
    if (!in) return;
    const std::string where = file.string() + ": ";
    std::vector<Control> named;
    std::vector<std::array<std::string, 3>> knobs;
    std::size_t areas = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string what, name;
        words >> what >> name;
        if (what == "area") {
            // The position of an area line decides which area it names. Lines beyond the declared
            // areas are still counted, for the comparison after the loop: with 3 areas and 5
            // lines, the last two are skipped here but the count ends at 5.
            const std::size_t index = areas++;
            if (index >= gauge.areas().size()) continue;
            // An area that cannot be reached has already used up its index, so the names after it
            // do not shift.
            if (const auto at = press_point(gauge, index))
                named.push_back({name, kind_of(*gauge.areas()[index]), &gauge, index, gauge.areas()[index]->box, *at});
            else
                problems_.push_back(where + name + " lies wholly under areas before it");
        } else if (what == "pair") {
            // Kept as names, because the controls they refer to may not have been read yet.
            std::string down, up;
            words >> down >> up;
            knobs.push_back({name, down, up});
        } else if (what == "light") {
            // A light gives its element index outright and does not count as an area. A missing or
            // malformed number puts the stream in a failed state, which the test below reports
            // along with an index out of range.
            std::size_t element = 0;
            words >> element;
            if (words && element < gauge.elements().size())
                named.push_back(
                    {name, ControlKind::Light, &gauge, element, light_box(gauge, *gauge.elements()[element]), {}});
            else
                problems_.push_back(where + "line " + std::to_string(number) + ": no such element");
        } else if (!what.empty()) {
            problems_.push_back(where + "line " + std::to_string(number) + ": unknown line '" + line + "'");
        }
    }
    // Names of another build of the module would name the wrong areas.
    if (areas != gauge.areas().size()) {
        problems_.push_back(where + "names " + std::to_string(areas) + " areas, " + gauge.name() + " declares " +
                            std::to_string(gauge.areas().size()) + ": its controls are left unnamed");
        return;
    }
    // This may move the controls already stored, so no pointer into controls_ may be taken until
    // the last gauge has been read.
    controls_.insert(controls_.end(), named.begin(), named.end());
    pairs.insert(pairs.end(), knobs.begin(), knobs.end());
}

// Names are compared exactly, case included, and the first of several equal names wins. Lights are
// found too, so a caller that wants to press the result must check its kind.
const Control* Controls::find(std::string_view name) const {
    for (const Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

// A knob answers to its own name and to the names of its two areas, so naming either end reaches
// the same knob. The first match in file order wins.
const Knob* Controls::knob(std::string_view name) const {
    for (const Knob& k : knobs_)
        if (k.name == name || k.down->name == name || k.up->name == name) return &k;
    return nullptr;
}

// The argument must be a Light: its index then counts elements, whereas the index of other kinds
// counts mouse areas. The answer reflects the gauge's last evaluation.
bool Controls::lit(const Control& light) {
    const ElementState& state = light.gauge->states()[light.index];
    const bool text = light.gauge->elements()[light.index]->kind == frame::KIND_STRING;  // draws no image
    return !(state.flags & frame::IMAGE_FLAG_HIDDEN) && (text || state.image >= 0);
}

std::string Controls::json() const {
    JsonWriter json;
    json.begin_array();
    for (const Control& c : controls_) {
        json.line().begin_object();
        json.key("name").string(c.name).key("kind").string(control_kind_name(c.kind));
        json.key("module").string(c.gauge->name());
        json.key("rect")
            .begin_array()
            .integer(c.rect.x)
            .integer(c.rect.y)
            .integer(c.rect.width)
            .integer(c.rect.height)
            .end_array();
        // Comparing addresses works because knobs point at the entries of controls_ themselves.
        // Direction is 1 for the area that turns the knob up and -1 for the one that turns it
        // down.
        for (const Knob& k : knobs_)
            if (k.down == &c || k.up == &c)
                json.key("knob").string(k.name).key("direction").integer(k.up == &c ? 1 : -1);
        json.end_object();
    }
    json.end_array();
    return json.take();
}

// The words are views into the line, so the line's text must outlive them. Runs of blanks make no
// empty words: " turn  a 3" gives "turn", "a" and "3".
std::vector<std::string_view> action_words(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n') {
            ++i;
            continue;
        }
        // For a last word with no blank after it the search returns npos, which min turns into the
        // end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t\r\n", i), line.size());
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

Action parse_action(std::string_view line, const Controls& controls) {
    const auto words = action_words(line);
    return parse_action(words, controls);
}

// Throws ActionError at the first thing that does not fit, so a returned Action has its names
// resolved and its numbers in range.
Action parse_action(std::span<const std::string_view> words, const Controls& controls) {
    if (words.empty()) throw ActionError("empty action");
    const std::string_view verb = words[0];
    auto arguments = [&](std::size_t n, const char* usage) {
        // The verb is a word too, so n arguments make n + 1 words; an extra word is refused just
        // as a missing one is.
        if (words.size() != n + 1) throw ActionError("usage: " + std::string(verb) + " " + usage);
    };
    auto area = [&](std::string_view name) -> const Control& {
        const Control* c = controls.find(name);
        if (!c) throw ActionError("unknown control '" + std::string(name) + "'");
        if (c->kind == ControlKind::Light) throw ActionError(std::string(name) + " is a light, not a control");
        return *c;
    };
    Action a{};
    if (verb == "press" || verb == "release" || verb == "click") {
        arguments(1, "<control>");
        a.verb = verb == "press"     ? Action::Verb::Press
                 : verb == "release" ? Action::Verb::Release
                                     : Action::Verb::Click;
        a.control = &area(words[1]);
    } else if (verb == "turn") {
        arguments(2, "<knob> <n>");
        a.verb = Action::Verb::Turn;
        a.knob = controls.knob(words[1]);
        if (!a.knob) {
            // Tells a known name that belongs to no knob from a name that does not exist at all.
            if (controls.find(words[1])) throw ActionError(std::string(words[1]) + " is no knob (no pair of areas)");
            throw ActionError("unknown knob '" + std::string(words[1]) + "'");
        }
        a.amount = bounded(words[2], MAX_TURN, "a number of clicks");
    } else if (verb == "drag") {
        arguments(2, "<control> <dy>");
        a.verb = Action::Verb::Drag;
        a.control = &area(words[1]);
        a.amount = bounded(words[2], MAX_DRAG, "a distance in gauge pixels");
    } else if (verb == "event") {
        arguments(2, "<event> <value>");
        a.verb = Action::Verb::Event;
        const auto id = event_by_name(words[1]);
        if (!id) throw ActionError("unknown event '" + std::string(words[1]) + "'");
        a.event = *id;
        const auto value = whole_number(words[2]);
        // Takes the signed and the unsigned 32-bit range alike. The cast below wraps modulo 2^32,
        // so -1 becomes 4294967295, while 4294967296 is refused.
        if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
            *value > std::numeric_limits<std::uint32_t>::max())
            throw ActionError("expected a 32-bit event value, got '" + std::string(words[2]) + "'");
        a.value = static_cast<std::uint32_t>(*value);
    } else {
        throw ActionError("unknown action '" + std::string(verb) +
                          "' (expected press, release, click, turn, drag or event)");
    }
    return a;
}

void perform(Panel& panel, const Action& a) {
    switch (a.verb) {
        case Action::Verb::Press: panel.press(*a.control->gauge, a.control->at); break;
        case Action::Verb::Release: panel.release(); break;
        case Action::Verb::Click:
            panel.press(*a.control->gauge, a.control->at);
            panel.release();
            break;
        case Action::Verb::Turn: {
            // The sign picks the area and the size gives the number of clicks: -3 clicks the down
            // area three times, and 0 clicks nothing.
            const Control& c = a.amount > 0 ? *a.knob->up : *a.knob->down;
            for (int i = 0; i < std::abs(a.amount); ++i) {
                panel.press(*c.gauge, c.at);
                panel.release();
            }
            break;
        }
        case Action::Verb::Drag:
            panel.press(*a.control->gauge, a.control->at);
            // Moves straight up or down from the pressed point: pressed at y 40 with an amount of
            // -15, the pointer goes to y 25. The move has to come between press and release to
            // count as a drag.
            panel.move({a.control->at.x, a.control->at.y + a.amount});
            panel.release();
            break;
        case Action::Verb::Event: panel.send_key_event(a.event, a.value); break;
    }
}

// A whole number, strictly: at most one minus sign, then decimal digits or 0x and hex
// digits, nothing else, and within 64 bits.
std::optional<std::int64_t> to_integer(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    // A bare "0x" is not taken as hex; it is then read as decimal, stops at the x and is refused
    // below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars would take a second sign after the one taken off above.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Parsing must use up the whole text: "12a" stops at the a and is refused, as is a number too
    // large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    // A negative number may reach 2^63, one more than a positive one. That magnitude has no
    // positive counterpart in int64_t, so it is returned as the minimum rather than negated.
    if (magnitude > largest + (negative ? 1 : 0)) return std::nullopt;
    if (negative)
        return magnitude == largest + 1 ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace host
