#pragma once
// Panel scripts: one command per line, driving a panel from files and tests.
//
//   load <module>...                 load modules, then install and initialise them
//   layout <file.toml>               load the modules a layout places, likewise
//   token <token> <value>            a number, bcd:<digits> or 0x<hex> (packed), "text"
//   tick [n]                         run n panel cycles (default 1)
//   click <module> <x> <y>           left click at gauge pixel x,y
//   hold <module> <x> <y> <cycles>   press, keep held for that many cycles, release
//   drag <module> <x> <y> <x2> <y2>  press at x,y, move to x2,y2, release
//   shared <name> <value>            write a shared variable
//   render <file.png> [<module>]     draw the layout (or one gauge) to a PNG
//   dump [<module>]                  print the state as JSON
//   expect text <module> <element> "<text>"
//   expect shown|hidden <module> <element>
//   expect value <module> <element> <number> [x|y|rotation]
//   expect image <module> <element> <id>|none
//   expect shared <name> <value>
//   expect event <event> <value>     sent since the last cycle began
//   expect no event
//   expect sound <module> "<file>"
//   sim <name>                       put a simulator behind the tokens (the aircraft
//                                    model's initial states: cold-and-dark, cruise)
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
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel.h"
#include "host/simulator.h"

namespace host {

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
};

class Script {
public:
    Script(Panel& panel, TokenStore& tokens, std::filesystem::path module_dir, std::ostream& out,
           std::ostream& err, ScriptHooks hooks = {});

    // Runs a script; returns the number of failed expects. Throws ScriptError.
    int run_file(const std::filesystem::path& file);
    int run_text(std::string_view text, const std::string& name);

    // The file a module name stands for: <module_dir>/<name>.so, or the name itself
    // where it is a path.
    std::filesystem::path module_file(std::string_view name) const;

    struct Line;  // one parsed line of a script

private:
    void execute(const Line& line);
    void expect(const Line& line);
    void sim(const Line& line);
    void fail(const Line& line, const std::string& what);
    // Presses the mouse; a point in no area is worth a warning, not an error.
    void press(const Line& line, Gauge& gauge, frame::Point point);

    Panel& panel_;
    TokenStore& tokens_;
    std::filesystem::path module_dir_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptHooks hooks_;
    int failures_ = 0;
    std::size_t warnings_shown_ = 0;
};

}  // namespace host
