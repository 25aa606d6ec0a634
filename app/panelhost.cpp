// panelhost: loads gauge modules, feeds them simulator state, runs their cycles and
// scripts, and draws them. Its simulators, for `serve --sim` and a script's `sim` alike,
// are the registry's (simulators/registry.h).
#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "flightgear_link/link.h"
#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/script.h"
#include "host/simulator.h"
#include "server/server.h"
#include "simulators/registry.h"

namespace fs = std::filesystem;

namespace {

// Defaults relative to the program: <prefix>/bin/panelhost, <prefix>/modules, <prefix>/lib.
fs::path program_prefix() {
    // With an error_code the call reports failure instead of throwing. A link to
    // /opt/panel/bin/panelhost gives /opt/panel after two steps up; if the link can't be read, the
    // current folder stands in as the prefix.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path().parent_path();
}

// The parser writes straight into these fields, so the object must outlive the parse. The field
// initialisers are the defaults, worked out when it is constructed.
struct Options {
    fs::path modules = program_prefix() / "modules";
    fs::path sound_library = program_prefix() / "lib" / "libGaugeSound.so";
    fs::path fonts = host::DEFAULT_FONT_DIR;
    bool no_sound = false;
    bool night = false;
};

// Binds the options to the same fields under each subcommand that calls this; since one subcommand
// is chosen per run, they don't compete. capture_default_str copies the field's value into the
// help text at once, so defaults must be set before this call.
void add_common(CLI::App& command, Options& options) {
    command.add_option("--modules", options.modules, "folder of the gauge modules (<name>.so)")->capture_default_str();
    command.add_option("--sound-library", options.sound_library, "the sound library the modules load by name")
        ->capture_default_str();
    command.add_flag("--no-sound", options.no_sound, "run with the sound library absent: every gauge stays silent");
    command.add_option("--fonts", options.fonts, "folder of the Liberation font files")->capture_default_str();
}

void add_night(CLI::App& command, Options& options) {
    command.add_flag("--night", options.night, "night lighting: dim everything not lit");
}

// The live cockpit: the panel against the chosen simulator, served to browsers.
struct ServeOptions {
    fs::path layout = program_prefix() / "share" / "panelhost" / "layouts" / "cockpit.toml";
    fs::path script;
    std::string simulator{simulators::DEFAULT};
    bool remote_flightgear = false;
    // Fields of net not named here, such as port and bind, keep the defaults of their own type,
    // and add_serve shows those in the help.
    server::ServeOptions net{.web = program_prefix() / "share" / "panelhost" / "web",
                             .bindings = program_prefix() / "share" / "panelhost" / "bindings.toml",
                             .controls = {}};
};

// The options of the live cockpit but its simulator.
void add_serve(CLI::App& command, ServeOptions& serve_options, Options& options) {
    // The caller adds --sim itself, because replay shares these options but sets the simulator
    // from its recording.
    command.add_option("--layout", serve_options.layout, "the layout file (.toml)")->capture_default_str();
    command.add_option("--port", serve_options.net.port, "the port of the page and its WebSocket (0: any free one)")
        ->capture_default_str();
    command
        .add_option("--bind", serve_options.net.bind,
                    "the address to serve on; only this machine by default: another address (e.g. 0.0.0.0) lets "
                    "anyone who reaches it see and operate the panel")
        ->capture_default_str();
    command.add_option("--allow-host", serve_options.net.allow_hosts,
                       "a host name the page is served under besides the address bound (and localhost); repeat "
                       "for more. Requests naming any other host are refused");
    command.add_option("--script", serve_options.script, "a script to run once the panel has started");
    command.add_option("--web", serve_options.net.web, "folder of the page's files")->capture_default_str();
    command.add_option("--bindings", serve_options.net.bindings, "keys and game controllers to named actions (.toml)")
        ->capture_default_str();
    command.add_option("--control", serve_options.net.controls,
                       "a hardware channel of named actions: udp:[<address>:]<port> (127.0.0.1 unless given) "
                       "or serial:<device>[,<baud>]; may repeat");
    command.add_option("--flights", serve_options.net.flights, "folder the Save button writes flights to")
        ->capture_default_str();
    add_common(command, options);
}

int serve(const Options& options, const ServeOptions& serve_options) {
    // Locals are destroyed in reverse order, so the tokens and the simulation outlive the panel
    // built on them, and the panel and renderer outlive the view.
    host::TokenStore tokens;
    // The page shows whether FlightGear is heard yet, so the cockpit starts without waiting.
    simulators::Options no_wait;
    no_wait.first_record_wait = std::chrono::milliseconds::zero();
    // The options are const and the name as typed is needed again after the panel starts, so the
    // address parsing gets a copy.
    std::string name = serve_options.simulator;
    simulators::parse_flightgear_address(name, no_wait, serve_options.remote_flightgear);
    const auto simulation = simulators::make(name, tokens, no_wait);
    host::Panel panel(simulation->simulator());
    host::Renderer renderer(options.fonts);
    host::PanelView view(panel, renderer, options.modules, std::cerr);
    // With --no-sound the left side is false and the library is never tried. A library that fails
    // to attach costs only the sound: the cockpit still starts.
    if (!options.no_sound && !panel.attach_sound_library(options.sound_library))
        std::cerr << "warning: " << options.sound_library.string()
                  << ": sound library will not load; running without sound\n";
    view.load(serve_options.layout);
    panel.start();
    // A saved flight gives the panel its switches once the modules have started.
    if (simulators::is_saved_flight(serve_options.simulator)) simulation->restart(panel, serve_options.simulator);
    if (!serve_options.script.empty()) {
        // The view's hooks go in unchanged here, whereas Session::run_script replaces the
        // simulator and save hooks with its own.
        host::Script script(panel, tokens, options.modules, std::cout, std::cerr, view.hooks());
        // Failed expectations are only reported; the cockpit is served all the same and they don't
        // change the exit status. An exception from the script does end the program, through
        // main's handler.
        if (const int failures = script.run_file(serve_options.script))
            std::cerr << serve_options.script.string() << ": " << failures << " expectation(s) failed\n";
    }
    server::Server cockpit(panel, view, *simulation, serve_options.net, std::cerr);
    if (!cockpit.loopback())
        std::cerr << "warning: serving on " << serve_options.net.bind
                  << ": anyone who can reach this address can see and operate the panel\n";
    // Printed before run takes over this thread, and flushed by endl so that a program reading the
    // output through a pipe gets the address at once.
    std::cout << "the cockpit is at " << cockpit.url() << std::endl;
    cockpit.run();
    return 0;
}

// One panel on the token store, with the simulators its scripts choose, sound, renderer and view.
struct Session {
    // Members are initialised in the order they are declared, not the order of this list, so
    // tokens, sims, panel and renderer exist before the members that take them. warnings_shown is
    // already 0 when the body calls report_warnings.
    explicit Session(const Options& options)
        : sims(tokens), panel(tokens), renderer(options.fonts), view(panel, renderer, options.modules, std::cerr) {
        view.options.night = options.night;
        // True only when sound was wanted and the library failed to attach; --no-sound gives false
        // without trying it, so no warning follows.
        const bool silent = !options.no_sound && !panel.attach_sound_library(options.sound_library);
        report_warnings();  // why the library was refused, if it was
        if (silent) std::cerr << "warning: running without sound\n";
    }
    // The panel's warnings not shown yet (a script shows those of its own lines).
    void report_warnings() {
        // warnings_shown is the index of the first warning not yet printed. With 3 warnings and a
        // value of 1, this prints entries 1 and 2 and leaves 3, so calling again prints nothing
        // until the panel adds more.
        for (; warnings_shown < panel.warnings().size(); ++warnings_shown)
            std::cerr << "warning: " << panel.warnings()[warnings_shown] << "\n";
    }
    int run_script(const fs::path& file, const Options& options) {
        host::ScriptHooks hooks = view.hooks();
        // The return type is spelled out because a lambda's deduced type would drop the reference.
        // Both hooks capture this, so they must not be used after the session is gone.
        hooks.simulator = [this](const std::string& name) -> host::Simulator& { return sims.choose(name, &panel); };
        hooks.save = [this](const fs::path& flight) { sims.save(panel, flight); };
        host::Script script(panel, tokens, options.modules, std::cout, std::cerr, hooks);
        const int failures = script.run_file(file);
        // Moves the mark past the warnings the script has already shown, so the next
        // report_warnings doesn't repeat them. Earlier warnings must be reported before a script
        // runs, or this step skips them for good.
        warnings_shown = panel.warnings().size();
        if (failures) std::cerr << file.string() << ": " << failures << " expectation(s) failed\n";
        return failures;
    }
    // The order of these members matters: each is built after those it uses and destroyed before
    // them.
    host::TokenStore tokens;
    simulators::ScriptSimulators sims;  // before the panel, which may hold one of them
    host::Panel panel;
    host::Renderer renderer;
    host::PanelView view;
    std::size_t warnings_shown = 0;
};

}  // namespace

// Binds each subcommand's options to local variables, parses once, then runs the chosen
// subcommand. serve, replay and record return early; run and render share a Session.
int main(int argc, char** argv) {
    CLI::App app{"panelhost: runs the panel's gauge modules outside the simulator"};
    // Exactly one subcommand is required, so once serve, replay and record are ruled out below,
    // what remains is run or render.
    app.require_subcommand(1);
    Options options;

    // Shared by run, where it is required, and render, where an empty path means no script.
    fs::path script_file;
    CLI::App* run = app.add_subcommand("run", "run a panel script; exit 0 only when every expect held");
    run->footer("Script commands, one a line (# starts a comment):\n" +
                host::Script::help(simulators::listed() + "; or a saved flight's .toml file") +
                "\nExit status: 0 when every expect held, 1 when one failed, 2 on an error (named by file and line).");
    run->add_option("script", script_file, "the script file")->required();
    add_common(*run, options);
    add_night(*run, options);

    fs::path layout_file, png_file;
    int cycles = 1;
    CLI::App* render = app.add_subcommand("render", "draw a layout to a PNG");
    render->footer(
        "Exit status: 0 when the whole layout was drawn; 1 when the picture was written without some of it (a gauge "
        "left out, an element that failed) or an expect of the script failed; 2 on an error.");
    render->add_option("layout", layout_file, "the layout file (.toml)")->required();
    render->add_option("-o,--output", png_file, "the PNG to write")->required();
    render->add_option("--script", script_file, "a script to run after loading the layout, before drawing");
    render->add_option("--cycles", cycles, "panel cycles to run before drawing (after the script)")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    add_common(*render, options);
    add_night(*render, options);

    ServeOptions serve_options;
    CLI::App* serve_command =
        app.add_subcommand("serve", "run the panel in real time and serve the live cockpit to browsers");
    serve_command
        ->add_option("--sim", serve_options.simulator,
                     "the simulator behind the tokens: " + simulators::listed() +
                         "; flightgear:HOST[:OUT,IN] for FlightGear at HOST, its records on port OUT (5500) and its "
                         "commands to port IN (5501); or a saved flight's .toml file")
        ->capture_default_str();
    serve_command->add_flag("--allow-remote-flightgear", serve_options.remote_flightgear,
                            "let --sim flightgear:HOST name another machine: anyone who reaches the link's ports could "
                            "feed the panel or fly the aircraft");
    add_serve(*serve_command, serve_options, options);

    std::string replay_file;
    CLI::App* replay = app.add_subcommand(
        "replay", "serve the live cockpit with a recording of FlightGear behind it (serve --sim replay:FILE)");
    replay->add_option("recording", replay_file, "the recording (panelhost record)")->required();
    add_serve(*replay, serve_options, options);

    flightgear_link::LinkOptions link;
    std::string record_file;
    double record_seconds = 60;
    CLI::App* record = app.add_subcommand("record", "save FlightGear's records, with their timing, for replays");
    record->add_option("-o,--output", record_file, "the recording to write")->required();
    record->add_option("--seconds", record_seconds, "how long to record (Ctrl-C stops earlier)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 86400.0));
    record->add_option("--bind", link.bind_address, "address to receive on")->capture_default_str();
    record->add_option("--port", link.record_port, "port FlightGear sends its records to")->capture_default_str();

    // On a bad command line, or for --help, this macro prints the message and returns from main
    // with CLI11's own status, so those cases don't reach the handler below that returns 2.
    CLI11_PARSE(app, argc, argv);
    try {
        if (serve_command->parsed()) return serve(options, serve_options);
        if (replay->parsed()) {
            // The recording becomes a simulator name, so flight.rec turns into replay:flight.rec
            // and takes the same path as serve --sim.
            serve_options.simulator = "replay:" + replay_file;
            return serve(options, serve_options);
        }
        if (record->parsed()) {
            // std::signal takes a plain function pointer, so the handlers can't capture anything;
            // a static variable is one they can still reach.
            static volatile bool stop = false;
            std::signal(SIGINT, [](int) { stop = true; });
            std::signal(SIGTERM, [](int) { stop = true; });
            // Ctrl-C sets the flag instead of killing the process, so the count is still printed
            // and the status is 0.
            const std::size_t n = flightgear_link::record_datagrams(link, record_file, record_seconds, stop);
            std::cerr << "panelhost record: " << n << " datagrams saved to " << record_file << "\n";
            return 0;
        }
        Session session(options);
        // The count is reduced to 0 or 1 because the system keeps only the low 8 bits of an exit
        // status: 256 failures returned as they are would read as success.
        if (run->parsed()) return session.run_script(script_file, options) ? 1 : 0;

        session.view.load(layout_file);
        session.panel.start();
        // Shows the warnings from loading and starting now, because run_script moves the mark past
        // whatever is in the list when it ends.
        session.report_warnings();
        const int failures = script_file.empty() ? 0 : session.run_script(script_file, options);
        // Runs after the script, so the picture shows the panel as these cycles leave it, not as
        // the script's last line did.
        session.panel.cycle(cycles);
        const bool complete = session.view.render(png_file);
        session.report_warnings();
        if (!complete) std::cerr << png_file.string() << ": written without part of the layout\n";
        // The condition groups as (failures || !complete), so 2 failures with a full picture give
        // 1, and so does an incomplete picture with none.
        return failures || !complete ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}
