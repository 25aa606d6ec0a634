#pragma once
// Named controls and the actions that work them, for every input that is not a pointer
// on the picture: panel scripts, the page's keys and game controllers, and hardware.
//
// A module's controls are named at build time (<module>.controls beside the module
// file): each mouse area as <module>.<NAME> after the geometry constant its declaration
// uses (HDG_UP_AREA is guidance_panel.HDG_UP), the pairs of areas that turn one knob
// down and up (guidance_panel.HDG: HDG_DOWN and HDG_UP), and the elements that light
// (guidance_panel.AP_LIGHT). Kind and rectangle come from the loaded declaration itself.
//
// Actions, one a line, words separated by blanks:
//
//   press <control>          press the control's area and keep it held (a repeating
//                            area repeats every cycle after its delay, as under a finger)
//   release <control>        let go of the button
//   click <control>          press and let go
//   turn <knob> <n>          n clicks on the knob's up area (n > 0) or down area (n < 0);
//                            <knob> is the pair's name or either of its areas
//   drag <control> <dy>      press, move dy gauge pixels down (up when negative), let go
//   event <event> <value>    send a key event: a catalogue name or a number
//
// Areas are pressed through the panel's mouse dispatch at a point of their rectangle
// that no area before them holds, so every input works a control exactly as a click
// on the picture does.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel.h"

namespace host {

enum class ControlKind { Click, Repeat, Drag, Light };
const char* control_kind_name(ControlKind kind);  // "click", "repeat", "drag", "light"

struct Control {
    std::string name;  // <module>.<NAME>
    ControlKind kind;
    Gauge* gauge;
    std::size_t index;  // the area's place in gauge->areas(), or the light's element
    frame::Rect rect;   // gauge pixels: the area, or the light's image or text box
    frame::Point at;    // where an area is pressed
};

struct Knob {
    std::string name;  // <module>.<NAME>
    const Control* down;
    const Control* up;
};

class Controls {
public:
    // The named controls of the panel's gauges, from the .controls file beside each
    // module file. A gauge without one has none; a file that does not fit its
    // declaration is passed over with a warning in problems().
    explicit Controls(const Panel& panel);
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    const std::vector<Control>& all() const { return controls_; }
    const std::vector<Knob>& knobs() const { return knobs_; }
    const Control* find(std::string_view name) const;
    // The knob of that name, or the knob one of whose areas has that name.
    const Knob* knob(std::string_view name) const;
    const std::vector<std::string>& problems() const { return problems_; }

    // Whether a light shows: its element is not hidden and draws its image (or its text).
    static bool lit(const Control& light);

    // The table as JSON: an array of {name, kind, module, rect: [x, y, width, height]},
    // with "knob" and "direction" (-1 down, 1 up) on the areas of a knob.
    std::string json() const;

private:
    void read(Gauge& gauge, std::vector<std::array<std::string, 3>>& pairs);

    std::vector<Control> controls_;
    std::vector<Knob> knobs_;
    std::vector<std::string> problems_;
};

class ActionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Action {
    enum class Verb { Press, Release, Click, Turn, Drag, Event };
    Verb verb;
    const Control* control = nullptr;  // Press, Release, Click, Drag
    const Knob* knob = nullptr;        // Turn
    int amount = 0;                    // Turn: clicks, signed; Drag: dy
    std::uint32_t event = 0, value = 0;
};

inline constexpr int MAX_TURN = 100;    // clicks in one turn action, either way
inline constexpr int MAX_DRAG = 10000;  // gauge pixels in one drag action, either way

// Reads one action; throws ActionError saying what is wrong (unknown verb or control,
// wrong kind, numbers missing or out of range).
Action parse_action(std::span<const std::string_view> words, const Controls& controls);
Action parse_action(std::string_view line, const Controls& controls);
// The words of a line, split on blanks.
std::vector<std::string_view> action_words(std::string_view line);

// A whole number as scripts and actions write it: at most one minus sign, then decimal
// digits or 0x and hex digits, nothing else, within 64 bits.
std::optional<std::int64_t> to_integer(std::string_view text);

// Works the action through the panel's mouse dispatch, or sends its event.
void perform(Panel& panel, const Action& action);

}  // namespace host
