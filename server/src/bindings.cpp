/*
 * Turns a TOML file of key and game controller bindings into JSON for the page, checking each
 * binding against the controls of the loaded layout. Each input passes the name rule of its
 * section, then `check_action`, and its action text is copied unchanged. A bad entry throws with
 * its file and line, so no partial JSON is returned. A binding for a module the layout lacks is
 * dropped from the JSON and noted instead.
 */
#include "bindings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "host/conventions.h"
#include "host/files.h"
#include "host/json.h"

namespace server {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const toml::node& at, const std::string& what) {
    std::ostringstream s;
    s << file.string() << ":" << at.source().begin.line << ": " << what;
    throw std::runtime_error(s.str());
}

// Whether the layout holds the module a control name ("<module>.<NAME>") belongs to.
bool module_placed(std::string_view name, const host::Controls& controls) {
    // Without a dot, `find` gives `npos` and the whole name is taken as the module.
    const std::string_view module = name.substr(0, name.find('.'));
    return std::any_of(controls.all().begin(), controls.all().end(), [&](const host::Control& c) {
        // The dot must follow the prefix directly, or module `nav` would match a control
        // `nav_display.X`; the size test keeps that index in range.
        return c.name.size() > module.size() && c.name.compare(0, module.size(), module) == 0 &&
               c.name[module.size()] == '.';
    });
}

// A flight binding, "flight <control> [<amount>]", or an action for the controls. False
// for an action on a module the layout does not place: one bindings file serves every
// layout, so such a binding is passed over (and said so in `passed_over`).
bool check_action(const std::filesystem::path& file, const toml::node& node, const std::string& input,
                  const host::Controls& controls, bool whole_axis, std::vector<std::string>& passed_over) {
    const auto text = node.value<std::string>();
    if (!node.is_string() || !text) fail(file, node, input + ": an action must be a string");
    const auto words = host::action_words(*text);
    if (!words.empty() && words[0] == "flight") {
        const bool known = words.size() >= 2 && std::any_of(std::begin(FLIGHT_CONTROLS), std::end(FLIGHT_CONTROLS),
                                                            [&](const char* c) { return words[1] == c; });
        double amount = 0;
        // A missing amount reads as 1, full deflection in the positive sense.
        std::istringstream number(words.size() == 3 ? std::string(words[2]) : "1");
        // The `eof` test refuses trailing text: `0.5` reads to the end, while `0.5x` stops at the
        // x and fails.
        if (!known || words.size() > 3 || !(number >> amount) || !number.eof() || amount < -1 || amount > 1)
            fail(file, node, input + ": expected flight <control> [<amount from -1 to 1>]");
        return true;
    }
    // Flight bindings have already returned, so whatever else is bound to a whole axis is refused,
    // even a valid panel action.
    if (whole_axis) fail(file, node, input + ": a whole axis drives a flight control (flight <control>)");
    try {
        host::parse_action(words, controls);
    } catch (const host::ActionError& e) {
        // Looked at only after parsing failed: a misspelt control on a placed module stays an
        // error, and only an absent module is passed over. Event actions get no such leniency.
        if (words.size() >= 2 && words[0] != "event" && !module_placed(words[1], controls)) {
            passed_over.push_back(file.string() + ":" + std::to_string(node.source().begin.line) + ": " + input +
                                  ": no " + std::string(words[1].substr(0, words[1].find('.'))) +
                                  " in this layout; passed over");
            return false;
        }
        fail(file, node, input + ": " + e.what());
    }
    return true;
}

bool key_name(std::string_view key) {
    if (key.empty() || key.size() > 40) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+'; });
}

}  // namespace

std::string bindings_json(const std::filesystem::path& file, const host::Controls& controls,
                          std::vector<std::string>* passed_over) {
    // Collected locally and handed over at the end, so the caller's list is untouched when this
    // throws and replaced, not extended, when it succeeds.
    std::vector<std::string> passed;
    toml::table root;
    try {
        root = toml::parse(host::read_file(file, host::MAX_LAYOUT_BYTES, "bindings file"), file.string());
    } catch (const toml::parse_error& e) {
        std::ostringstream s;
        s << file.string() << ":" << e.source().begin.line << ": " << e.description();
        throw std::runtime_error(s.str());
    }
    host::JsonWriter json;
    json.begin_object();
    // Each table of inputs, with the rule its input names follow.
    auto section = [&](const char* name, const toml::node* node, auto&& valid, const char* expected) {
        // Written even when the table is absent, so the JSON has `keys`, `buttons` and `axes`
        // every time, empty if need be.
        json.key(name).begin_object();
        if (node) {
            const toml::table* table = node->as_table();
            if (!table) fail(file, *node, std::string(name) + " must be a table");
            for (const auto& [key, value] : *table) {
                const std::string input(key.str());
                if (!valid(input)) fail(file, value, "'" + input + "': expected " + expected);
                // `3` is a whole axis, `3+` and `3-` its halves. `back()` needs a non-empty name,
                // which the `valid` check just before ensures.
                const bool whole_axis = std::string_view(name) == "axes" && input.back() != '+' && input.back() != '-';
                // The dereference below relies on `check_action` having thrown for anything but a
                // string.
                if (check_action(file, value, input, controls, whole_axis, passed))
                    json.key(input).string(*value.template value<std::string>());
            }
        }
        json.end_object();
    };
    // One to three digits, so `0` to `999`; signs and spaces fail.
    auto whole = [](std::string_view s) {
        return !s.empty() && s.size() <= 3 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const auto& [key, value] : root)
        if (key.str() != "keys" && key.str() != "gamepad")
            fail(file, value, "unknown table '" + std::string(key.str()) + "'");
    section(
        "keys", root.get("keys"), [](const std::string& k) { return key_name(k) && k != "Shift+Slash"; },
        "a key such as G, 1, ArrowUp or Shift+G");
    const toml::table* gamepad = root["gamepad"].as_table();
    section("buttons", gamepad ? gamepad->get("buttons") : nullptr, whole, "a button number");
    section(
        "axes", gamepad ? gamepad->get("axes") : nullptr,
        [&](const std::string& k) {
            // One trailing sign is cut before the digit check: `2-` is tested as `2`, and a lone
            // `-` leaves nothing and is refused.
            const bool half = !k.empty() && (k.back() == '+' || k.back() == '-');
            return whole(half ? std::string_view(k).substr(0, k.size() - 1) : std::string_view(k));
        },
        "an axis number, with + or - for one half of it");
    json.end_object();
    if (passed_over) *passed_over = std::move(passed);
    return json.take();
}

}  // namespace server
