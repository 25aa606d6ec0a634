#pragma once
// Panel scripts: one command per line, driving a panel from files and tests. The verbs,
// their arguments and what each does are the table Script::verbs(); `panelhost run --help`
// prints it, and a line with the wrong arguments is refused with the verb's usage.
//
// `#` starts a comment; numbers may be decimal or 0x-hex; tokens and events may be
// catalogue names. In "quoted text", \" and \\ stand for " and \; any other backslash
// is itself, so "sound\CLICK.WAV" names that file. <element> is the element's place in
// its chain, the root being 0.
// An error names the file and line and stops the run; a failed expect is reported
// the same way and the run goes on, ending with a failure.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel.h"
#include "host/simulator.h"

namespace host {

class Controls;
class Renderer;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptHooks {
    // Loads the modules of a layout file into the panel; throws std::runtime_error.
    std::function<void(const std::filesystem::path& layout)> layout;
    // Draws the layout, or one gauge, to a PNG file; throws std::runtime_error.
    std::function<void(const std::filesystem::path& png, const Gauge* only)> render;
    // Readies the simulator a name stands for, to go behind the tokens; it serves the
    // slots of the script's token store. Throws std::runtime_error for an unknown name.
    std::function<Simulator&(const std::string& name)> simulator;
    // Draws the texts whose ink `dump` reports; without one, dump reports no ink.
    const Renderer* renderer = nullptr;
    // Saves the flight to a file: the simulator's state and the panel's switches; throws
    // std::runtime_error.
    std::function<void(const std::filesystem::path& file)> save;
};

class Script {
public:
    Script(Panel& panel, TokenStore& tokens, std::filesystem::path module_dir, std::ostream& out, std::ostream& err,
           ScriptHooks hooks = {});
    ~Script();

    // Runs a script; returns the number of failed expects. Throws ScriptError.
    int run_file(const std::filesystem::path& file);
    int run_text(std::string_view text, const std::string& name);

    // The file a module name stands for: <module_dir>/<name>.so, or the name itself
    // where it is a path.
    std::filesystem::path module_file(std::string_view name) const;

    struct Line;  // one parsed line of a script

    // One verb of the language. Its usage gives one word per argument; words in [ ] are
    // optional and a word or group ending in ... may repeat. A line is checked against
    // the usage before the verb runs.
    struct Verb {
        std::string_view name;   // one to three words: "tick", "expect text", "expect no sound"
        std::string_view usage;  // the arguments: "<module> <x> <y>"
        std::string_view about;  // one line for --help and the README's list
        void (Script::*run)(const Line&);

        std::string command() const;  // name and usage: "expect event <event> <value>"
    };
    // Every verb, in the order --help lists them.
    static std::span<const Verb> verbs();
    // The verb table as --help prints it: usage and about, one verb a line. The host knows
    // no simulator by name: `sim`'s line ends with the names given, as the program has them.
    static std::string help(std::string_view simulators = {});

private:
    void execute(Line& line);
    void fail(const Line& line, const std::string& what);
    Gauge& gauge(const Line& line, std::size_t word) const;
    // Presses the mouse; a point in no area is worth a warning, not an error.
    void press(const Line& line, Gauge& gauge, frame::Point point);

    // The verbs, in table order.
    void load(const Line&);
    void layout(const Line&);
    void token(const Line&);
    void tick(const Line&);
    void click(const Line&);
    void hold(const Line&);
    void drag(const Line&);
    void act(const Line&);  // click, press, release, turn and drag by name (host/controls.h)
    void shared(const Line&);
    void render(const Line&);
    void dump(const Line&);
    void sim(const Line&);
    void control(const Line&);
    void save(const Line&);
    void expect_text(const Line&);
    void expect_flag(const Line&);  // shown, hidden, bright, dim
    void expect_value(const Line&);
    void expect_image(const Line&);
    void expect_shared(const Line&);
    void expect_event(const Line&);
    void expect_events(const Line&);
    void expect_no_event(const Line&);
    void expect_sound(const Line&);
    void expect_no_sound(const Line&);
    void expect_token(const Line&);

    Panel& panel_;
    TokenStore& tokens_;
    std::filesystem::path module_dir_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptHooks hooks_;
    int failures_ = 0;
    std::size_t warnings_shown_ = 0;
    std::unique_ptr<Controls> controls_;  // named for the gauges loaded when first needed
    std::size_t controls_gauges_ = 0;
};

}  // namespace host
